#include "tools/game_server/game_server_answers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json/json.h"

namespace game_testing {

namespace {
std::string Num(std::int64_t v) { return std::to_string(v); }
std::int64_t LongOf(const JSONNode* node) {
  try {
    return node ? std::stoll(node->AsString()) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}
std::string Text(const JSONNode* body, const char* key) {
  return body ? body->GetString(key).value_or("") : std::string();
}

std::string Quoted(const std::string& text) { return JSON::Serialize(text); }

std::vector<std::string> Texts(JSONNode* node) {
  std::vector<std::string> texts;
  if (auto* array = node ? dynamic_cast<JSONArray*>(node) : nullptr)
    for (JSONNode* item : *array) texts.push_back(item ? item->AsString() : "");
  return texts;
}

std::string List(const std::vector<std::string>& texts) {
  std::string list = "[";
  for (const auto& t : texts) list += (list.size() > 1 ? "," : "") + Quoted(t);
  return list + "]";
}

std::string Wheel(int freeSpins) {
  return "{\"jackpot\":{\"won\":0,\"level\":1},\"free_spins\":" + Num(freeSpins) + "}";
}

// The events, offers, wheels, gifts, life requests and tournament content.
std::optional<GameAnswer> ContentAnswer(ServerPlayer& p, const std::string& path, JSONNode* body) {
  if (path == "/events") {
    std::string list;
    for (const auto& e : p.events) {
      std::string rewards;
      for (const auto& [key, amount] : e.rewards) rewards += (rewards.empty() ? "" : ",") + Quoted(key) + ":" + Num(amount);
      list += (list.empty() ? "" : ",") + std::string("{\"id\":") + Quoted(e.id) + ",\"starts_at\":" + Quoted(e.startsAt) +
              ",\"ends_at\":" + Quoted(e.endsAt) + ",\"type\":" + Quoted(e.type) +
              ",\"client\":\"android\",\"min_level\":" + Num(e.minLevel) + ",\"ios_min_version\":\"1.0.0\"" +
              (e.withTutorial ? ",\"tutorial\":{\"rewards\":{" + rewards + "},\"claimed\":" + (e.claimed ? "true" : "false") + "}"
                              : std::string()) +
              "}";
    }
    return GameAnswer{200, "{\"events\":[" + list + "]}"};
  }
  if (path == "/events/tutorial") {
    auto it = std::find_if(p.events.begin(), p.events.end(), [&](const ServerPlayer::Event& e) { return e.id == Text(body, "id"); });
    if (it == p.events.end() || it->claimed) return GameAnswer{200, "{\"message\":\"already claimed\"}"};
    it->claimed = true;
    for (const auto& [key, amount] : it->rewards) p.boosts[key] += amount;
    return GameAnswer{200, "{\"message\":\"ok\"}"};
  }
  if (path == "/daily_spin/setup")
    return GameAnswer{200, "{\"wood\":" + Wheel(1) + ",\"diamond\":" + Wheel(0) + "}"};
  if (path == "/gift_links/gift_link") {
    auto it = p.giftLinks.find(Text(body, "hash"));
    if (it == p.giftLinks.end()) return GameAnswer{200, "{\"status\":\"not_available\"}"};
    auto& gift = it->second;
    std::string status = gift.claimed ? "already_accepted" : "accepted";
    gift.claimed = true;
    return GameAnswer{200, "{\"status\":\"" + status + "\",\"type\":" + Quoted(gift.type) +
                               ",\"amount\":" + Quoted(gift.amount) + "}"};
  }
  if (path == "/fyber2") {
    std::string id = Text(body, "transaction_id");
    if (std::find(p.videoTransactions.begin(), p.videoTransactions.end(), id) != p.videoTransactions.end())
      return GameAnswer{400, "{\"error\":\"settled before\"}"};
    p.videoTransactions.push_back(id);
    if (JSONNode* rewards = body ? body->GetNode("rewards") : nullptr) p.coins += static_cast<std::int32_t>(LongOf(rewards->GetNode("coins")));
    return GameAnswer{200, "{\"response\":\"ok\"}"};
  }
  if (path == "/promotions")
    return GameAnswer{200, "{\"id\":\"promo-1\",\"package_id\":\"gems.promo.1\",\"remaining_time\":3600,"
                           "\"filter\":{\"client\":\"android\",\"level\":{\"min\":2,\"max\":99}},"
                           "\"package\":{\"rewards\":{\"gold\":10,\"bomb\":2},\"price\":0.99},"
                           "\"text_keys\":{\"de\":{\"title\":\"Angebot\"}}}"};
  if (path == "/android_offers/generate")
    return GameAnswer{200, "{\"details\":{\"coins\":500},\"package_id\":\"gems.offer.1\",\"package_number\":1,"
                           "\"discount\":0.5}"};
  if (path == "/android_offers/reject" || path == "/offers/generate")
    return GameAnswer{200, path == "/offers/generate" ? "{\"type\":\"coins\",\"details\":{\"coins\":100}}"
                                                      : "{\"message\":\"ok\"}"};
  if (path == "/requests/prepare") {
    std::string action = Text(body, "request_action");
    return GameAnswer{200, "[{\"digest\":" + Quoted("digest-" + action) +
                               ",\"recipients\":" + List(Texts(body ? body->GetNode("recipients") : nullptr)) + "}]"};
  }
  if (path == "/requests/sent" || path == "/terms") return GameAnswer{200, "{}"};
  if (path == "/requests/accept") {
    std::vector<std::string> accepted, respondTo;
    if (auto* requests = body ? dynamic_cast<JSONArray*>(body->GetNode("requests")) : nullptr)
      for (JSONNode* request : *requests) {
        if (!request || !request->AsDictionary()) continue;
        accepted.push_back(Text(request, "id"));
        if (request->GetString("can_respond") == "True") respondTo.push_back(Text(request, "sender"));
      }
    p.lives += static_cast<std::int32_t>(accepted.size());
    return GameAnswer{200, "{\"accepted\":" + List(accepted) + ",\"requests\":[{\"digest\":\"digest-send_life\","
                           "\"recipients\":" + List(respondTo) + "}]}"};
  }
  if (path == "/game/tournament_scores") {
    std::string rows = "{\"user_id\":" + Quoted(Text(body, "user_id")) + ",\"week_highscore\":" + Num(p.weekHighscore) +
                       ",\"all_time_highscore\":" + Num(p.allTimeHighscore) + ",\"current_level\":" + Num(p.level) +
                       ",\"awards\":[],\"send_life_ttl\":0,\"ask_life_ttl\":0}";
    for (const auto& id : Texts(body ? body->GetNode("user_friends_playing") : nullptr)) {
      auto it = p.friendWeekScores.find(id);
      rows += ",{\"user_id\":" + Quoted(id) + ",\"week_highscore\":" + Num(it == p.friendWeekScores.end() ? 0 : it->second) +
              ",\"current_level\":5,\"awards\":[{\"id\":\"medal1\",\"count\":1}],\"send_life_ttl\":3600,"
              "\"ask_life_ttl\":0}";
    }
    return GameAnswer{200, "{\"friends_scores\":[" + rows + "],\"tournament_results\":[]}"};
  }
  auto leaguePlayer = [&] {
    return "\"country\":" + Quoted(p.country) + ",\"profile_image\":" + Quoted(p.profileImage) +
           ",\"league\":" + Quoted(p.league) + ",\"highest_league\":" + Quoted(p.league) +
           ",\"score\":" + Num(p.leagueScore);
  };
  if (path == "/gt/user") {
    if (body && body->HasKey("country")) p.country = Text(body, "country");
    if (body && body->HasKey("profile_image")) p.profileImage = Text(body, "profile_image");
    return GameAnswer{200, "{" + leaguePlayer() + ",\"current_league\":\"group-1\"}"};
  }
  if (path == "/gt/setup") {
    return GameAnswer{200, "{" + leaguePlayer() + ",\"league_id\":\"group-1\",\"tournament_ended\":false,"
                           "\"expired\":false,\"seconds_to_gt_end\":" + Num(p.leagueSecondsLeft) +
                           ",\"reward_config\":{\"" + p.league + "\":[[{\"type\":\"coins\",\"amount\":100},"
                           "{\"type\":\"bomb\",\"amount\":1}],[{\"type\":\"gold\",\"amount\":5}]]},"
                           "\"tournament_results\":{\"previous_league_id\":\"group-0\",\"previous_league\":\"bronze\","
                           "\"previous_ranking\":2},\"opponents\":{\"o1\":{\"country\":\"FR\",\"profile_image\":\"av2\","
                           "\"current_league\":\"group-1\",\"league\":" + Quoted(p.league) +
                           ",\"score\":700,\"fbuserid\":\"friend-1\"}}}"};
  }
  if (path == "/tb/setup") {
    return GameAnswer{200, "{\"battle_id\":" + Quoted(p.battleId) + ",\"remaining_time\":" + Num(p.battleSecondsLeft) +
                           ",\"users\":{\"blue\":[{\"user_id\":" + Quoted(Text(body, "user_id")) +
                           ",\"score\":" + Num(p.battleScore) + "}],\"red\":[{\"user_id\":\"rival\",\"score\":10}]},"
                           "\"reward\":" + (p.battleSecondsLeft <= 0 ? "true" : "false") +
                           ",\"played_today\":" + (p.roundsSettled["/tb/eor"] > 0 ? "true" : "false") + "}"};
  }
  if (path == "/tb/claim") {
    if (Text(body, "battle_id") != p.battleId || p.battleSecondsLeft > 0) return GameAnswer{200, "{\"reward\":{}}"};
    p.gold += p.jackpotGold;
    p.coins += p.jackpotCoins;
    return GameAnswer{200, "{\"reward\":{\"gold\":" + Num(p.jackpotGold) + ",\"coins\":" + Num(p.jackpotCoins) + "}}"};
  }
  return std::nullopt;
}
}  // namespace

GameAnswer AnswerFromState(ServerPlayer& p, const GameRequest& r) {
  auto body = JSON::Deserialize(r.body);
  auto boosts = [&] {
    return "\"bomb_boosts\":" + Num(p.boosts["bomb"]) + ",\"time_boosts\":" + Num(p.boosts["time"]) +
           ",\"color_boosts\":" + Num(p.boosts["color"]) + ",\"hole_boosts\":" + Num(p.boosts["hole"]) +
           ",\"sort_boosts\":" + Num(p.boosts["sort"]);
  };
  auto wholeState = [&] {
    return "{\"gamestate\":{\"level\":" + Num(p.level) + ",\"lifes\":" + Num(p.lives) + ",\"xp\":" + Num(p.xp) +
           ",\"coins\":" + Num(p.coins) + ",\"gold\":" + Num(p.gold) + ",\"week_highscore\":" + Num(p.weekHighscore) +
           ",\"all_time_highscore\":" + Num(p.allTimeHighscore) + "," + boosts() + "}}";
  };
  auto intOf = [&](const char* key) { return body ? body->GetInt(key) : 0; };
  const std::string& path = r.path;
  if (path == "/game/start_round" || path == "/gt/start_round") {
    if (!body || !body->GetNode("tutorial_round") || body->GetString("tutorial_round") != "true") p.lives -= 1;
    if (JSONArray* used = body ? body->GetCollection("used_boosts") : nullptr)
      for (int i = 0; i < used->Count(); ++i) p.boosts[used->At(i)->AsString()] -= 1;
    return {200, "{\"gamestate\":{\"lifes\":" + Num(p.lives) + "," + boosts() + "}}"};
  }
  if (path == "/game/get_life") {
    p.lives += intOf("lives");
    return {200, "{\"gamestate\":{\"lifes\":" + Num(p.lives) + "}}"};
  }
  if (path == "/game/buy_boost") {
    std::string item = body ? body->GetString("item_type").value_or("") : "";
    if (!p.boosts.count(item) || p.gold < 1) return {400, "{\"error\":\"not enough\"}"};
    p.boosts[item] += 1;
    return {200, "{\"gamestate\":{" + boosts() + ",\"gold\":" + Num(p.gold) + ",\"coins\":" + Num(p.coins) + "}}"};
  }
  if (path == "/game/use_currency") {
    int cash = intOf("cash_spent");
    if (cash > p.gold) return {400, "{\"error\":\"not enough\"}"};
    p.gold -= cash;
    p.lives += intOf("amount_bought");
    return {200, "{\"gamestate\":{\"lifes\":" + Num(p.lives) + ",\"gold\":" + Num(p.gold) + "}}"};
  }
  if (path == "/currency/spend") {
    int amount = intOf("amount");
    std::int32_t& purse = body && body->GetString("currency") == "gold" ? p.gold : p.coins;
    if (amount > purse) return {400, "{\"error\":\"not enough\"}"};
    purse -= amount;
    return {200, "{}"};
  }
  if (path == "/ios/merge_gamestate") {
    p.level = std::max(p.level, intOf("level"));
    p.xp = std::max<std::int64_t>(p.xp, LongOf(body ? body->GetNode("xp") : nullptr));
    p.lives += intOf("lifes_delta");
    p.coins += intOf("coins_delta");
    p.gold += intOf("gold_delta");
    p.boosts["bomb"] += intOf("bomb_boosts_delta");
    p.boosts["time"] += intOf("time_boosts_delta");
    p.boosts["color"] += intOf("color_boosts_delta");
    p.boosts["hole"] += intOf("hole_boosts_delta");
    p.boosts["sort"] += intOf("sort_boosts_delta");
    p.weekHighscore = std::max(p.weekHighscore, intOf("highscore"));
    return {200, wholeState()};
  }
  if (path == "/game/eor" || path == "/gt/eor" || path == "/tb/eor") {
    if (!body || !body->AsDictionary()) return {400, "{\"error\":\"body\"}"};
    p.roundsSettled[path] += 1;
    p.xp += std::max<std::int64_t>(0, LongOf(body->GetNode("xp")));
    p.level = std::max(p.level, intOf("level"));
    std::int32_t score = intOf("score");
    if (path == "/game/eor") {
      p.weekHighscore = std::max(p.weekHighscore, score);
      p.allTimeHighscore = std::max(p.allTimeHighscore, score);
      return {200, "{\"gamestate\":{\"level\":" + Num(p.level) + ",\"xp\":" + Num(p.xp) + ",\"week_highscore\":" +
                       Num(p.weekHighscore) + ",\"calendar_week\":" + Num(p.calendarWeek) +
                       ",\"all_time_highscore\":" + Num(p.allTimeHighscore) + "}}"};
    }
    if (path == "/gt/eor") {
      p.leagueScore = std::max(p.leagueScore, score);
      return {200, "{\"gamestate\":{\"xp\":" + Num(p.xp) + ",\"score\":" + Num(p.leagueScore) + "}}"};
    }
    std::string battle = body->GetString("battle_id").value_or("");
    if (battle.empty() || battle != p.battleId) return {400, "{\"error\":\"no battle\"}"};
    p.battleScore += std::max(0, intOf("total_score"));
    std::string user = body->GetString("user_id").value_or("");
    return {200, "{\"battle_id\":\"" + p.battleId + "\",\"remaining_time\":" + Num(p.battleSecondsLeft) +
                     ",\"users\":{\"blue\":[{\"user_id\":" + JSON::Serialize(user) + ",\"score\":" +
                     Num(p.battleScore) + ",\"round_count\":" + Num(p.roundsSettled[path]) +
                     ",\"boost_count\":0,\"daily_count\":1}],\"red\":[]}}"};
  }
  if (path == "/missions/eor") {
    if (JSONNode* rewards = body ? body->GetNode("rewards") : nullptr; rewards && rewards->AsDictionary()) {
      for (const auto& [key, value] : *rewards->AsDictionary()) p.missionRewards[std::string(key)] += LongOf(value);
      p.coins += rewards->GetInt("coins");
      p.gold += rewards->GetInt("gold");
      p.lives += rewards->GetInt("lives");
    }
    return {200, "{}"};
  }
  if (path == "/ios/merge_accounts") return {200, wholeState()};
  if (path == "/transactions/paying_user") return {200, "{\"result\":false}"};
  if (auto answer = ContentAnswer(p, path, body.get())) return *answer;
  if (path == "/game/setup") {
    return {200, "{\"user_data\":{\"lives_new\":" + Num(p.lives) + ",\"seconds_left_to_new_life\":0,\"current_level\":" +
                     Num(p.level) + ",\"xp\":" + Num(p.xp) + ",\"gold_total\":" + Num(p.gold) +
                     ",\"coins_total\":" + Num(p.coins) + "}}"};
  }
  return {200, "{}"};
}

}  // namespace game_testing
