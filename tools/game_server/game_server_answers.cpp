/*
 * Answers a request by matching its path and building JSON text by hand from one ServerPlayer,
 * which it also changes in place. AnswerFromState parses the body, tries its own paths (rounds,
 * purchases, merges), then passes the rest to ContentAnswer, which ends by asking
 * TournamentAnswer; an empty optional means the path belongs to neither. What one request changes,
 * later ones report: a life asked for through "/requests/sent" shows as a cooldown in
 * "/game/tournament_scores". Handlers therefore change the player first and write the answer
 * afterwards. A body that did not parse may be null, so the helpers accept null nodes.
 */
#include "tools/game_server/game_server_answers.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json/json.h"

namespace game_testing {

namespace {
std::string Num(std::int64_t v) { return std::to_string(v); }
// A missing node, text that does not start with a number and a number beyond 64 bits all count as
// 0, so a malformed amount changes nothing instead of throwing out of the handler.
std::int64_t LongOf(const JSONNode* node) {
  try {
    return node ? std::stoll(node->AsString()) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}
// Absent and empty are the same to callers: both read as "". Where the difference matters, as in
// "/gt/user", HasKey is asked first.
std::string Text(const JSONNode* body, const char* key) {
  return body ? body->GetString(key).value_or("") : std::string();
}

// The result brings its own quotation marks, so callers put none around it. It serves for object
// keys as well as values.
std::string Quoted(const std::string& text) { return JSON::Serialize(text); }

// Null and anything other than an array give an empty list. A null item becomes an empty text
// instead of being dropped, so the count and order stay those of the array.
std::vector<std::string> Texts(JSONNode* node) {
  std::vector<std::string> texts;
  if (auto* array = node ? dynamic_cast<JSONArray*>(node) : nullptr)
    for (JSONNode* item : *array) texts.push_back(item ? item->AsString() : "");
  return texts;
}

std::string List(const std::vector<std::string>& texts) {
  std::string list = "[";
  // The list already holds "[", so a size above 1 means an item was written and a comma is due: a
  // and b give ["a","b"], no items give [].
  for (const auto& t : texts) list += (list.size() > 1 ? "," : "") + Quoted(t);
  return list + "]";
}

std::string Wheel(int freeSpins) {
  return "{\"jackpot\":{\"won\":0,\"level\":1},\"free_spins\":" + Num(freeSpins) + "}";
}

std::string BattleUserJson(const ServerPlayer::BattleUser& u) {
  return "{\"user_id\":" + Quoted(u.userId) + ",\"score\":" + Num(u.score) + ",\"round_count\":" + Num(u.roundCount) +
         ",\"boost_count\":" + Num(u.boostCount) + ",\"daily_count\":" + Num(u.dailyCount) + "}";
}

// "remaining_time", "battle_id" and both teams, the player's own row first of blue.
std::string BattleJson(const ServerPlayer& p, const std::string& userId) {
  // A battle whose time is up reports -1 rather than 0 or a negative count of seconds.
  const bool over = p.battleSecondsLeft <= 0;
  std::string blue = BattleUserJson({userId, p.battleScore, p.battleRoundCount, p.battleBoostCount, p.battleDailyCount});
  for (const auto& u : p.blueUsers) blue += "," + BattleUserJson(u);
  std::string red;
  for (const auto& u : p.redUsers) red += (red.empty() ? "" : ",") + BattleUserJson(u);
  // Without a battle the rows built above are dropped and "users" goes out empty, with neither
  // team named.
  if (p.battleId.empty()) return "\"battle_id\":\"\",\"remaining_time\":-1,\"users\":{}";
  // The text has no outer braces, because "/tb/setup" adds "reward" and "played_today" behind it
  // while "/tb/eor" closes it at once.
  return "\"battle_id\":" + Quoted(p.battleId) + ",\"remaining_time\":" + Num(over ? -1 : p.battleSecondsLeft) +
         ",\"users\":{\"blue\":[" + blue + "],\"red\":[" + red + "]}";
}

// Applies a requested placement to the player first, then describes the resulting state, so the
// answer to a "place_me" already shows the new group and score.
std::string LeagueSetupJson(ServerPlayer& p, JSONNode* body) {
  // An absent flag stays an empty optional, which equals neither spelling, so the request is then
  // a plain read.
  const auto flag = body ? body->GetString("place_me") : std::nullopt;
  const bool placeMe = flag == "true" || flag == "True";
  // HasKey has to come before the dereference of GetNode. An explicit null counts as no score, and
  // an unplaced player then stays unplaced.
  const bool qualifying = body && body->HasKey("qualification_score") && !body->GetNode("qualification_score")->IsNull();
  bool reportPrevious = false;  // the placement out of an ended tournament still reports it
  if (placeMe && !p.leaguePlaced && qualifying) {
    p.leaguePlaced = true;
    p.leagueScore = body->GetInt("qualification_score");
  } else if (placeMe && p.leaguePlaced && (p.leagueEnded || p.leagueExpired)) {
    // A new group: the answer still reports how the last one ended.
    p.leaguePreviousGroup = "group-" + Num(p.leagueGroupNumber);
    p.leaguePreviousLeague = p.league;
    // Read before leagueEnded is cleared below, as the group name above is built before the number
    // rises. With group 1 ended, the player moves to group-2 with score 0 while the answer still
    // reports group-1. A move out of a merely expired tournament leaves this false and reports no
    // ranking.
    reportPrevious = p.leagueEnded;
    p.leagueGroupNumber += 1;
    p.leagueEnded = p.leagueExpired = false;
    p.leagueScore = 0;
    p.leagueSecondsLeft = p.leagueTournamentSeconds;
  }
  std::string results = "{\"previous_league_id\":\"\",\"previous_league\":\"bronze\"}";
  if (p.leagueEnded || reportPrevious) {
    // While the tournament is still marked ended, the group to report is the current one; after
    // the move it is the one saved above, since the current number has already gone up.
    const std::string group = p.leagueEnded ? "group-" + Num(p.leagueGroupNumber) : p.leaguePreviousGroup;
    const std::string league = p.leagueEnded ? p.league : p.leaguePreviousLeague;
    results = "{\"previous_league_id\":" + Quoted(group) + ",\"previous_league\":" + Quoted(league) +
              ",\"previous_ranking\":" + Num(p.leagueFinalRank) + "}";
  }
  std::string rewards;
  // The table is spliced in unquoted because it is JSON text already; quoting it would turn the
  // array into a string.
  for (const auto& [league, table] : p.leagueRewards) rewards += (rewards.empty() ? "" : ",") + Quoted(league) + ":" + table;
  std::string opponents;
  int index = 0;
  for (const auto& o : p.leagueOpponents) {
    char key[16];
    // Zero padding makes text order match number order: o002 comes before o010, whereas o10 would
    // sort before o2. This holds up to 999 opponents.
    std::snprintf(key, sizeof key, "o%03d", ++index);  // keys sort in the scripted order
    opponents += std::string(opponents.empty() ? "" : ",") + Quoted(key) + ":{\"country\":" + Quoted(o.country) +
                 ",\"profile_image\":" + Quoted(o.profileImage) + ",\"current_league\":" +
                 Quoted("group-" + Num(p.leagueGroupNumber)) + ",\"league\":" + Quoted(p.league) +
                 ",\"score\":" + Num(o.score) + ",\"fbuserid\":" + Quoted(o.fbUserId) + "}";
  }
  // An unplaced player gets an unquoted null here, and below a score of 0, an empty "league_id"
  // and no opponents. The reward tables are sent either way.
  const std::string league = p.leaguePlaced ? Quoted(p.league) : "null";
  return "{\"country\":" + Quoted(p.country) + ",\"profile_image\":" + Quoted(p.profileImage) + ",\"league\":" +
         league + ",\"highest_league\":" + league + ",\"score\":" + Num(p.leaguePlaced ? p.leagueScore : 0) +
         ",\"league_id\":" + Quoted(p.leaguePlaced ? "group-" + Num(p.leagueGroupNumber) : "") +
         ",\"tournament_ended\":" + (p.leagueEnded ? "true" : "false") + ",\"expired\":" +
         (p.leagueExpired ? "true" : "false") + ",\"seconds_to_gt_end\":" + Num(p.leagueSecondsLeft) +
         ",\"reward_config\":{" + rewards + "},\"tournament_results\":" + results + ",\"opponents\":{" +
         (p.leaguePlaced ? opponents : "") + "}}";
}

// The three tournaments' set-up, scores and claim answers.
std::optional<GameAnswer> TournamentAnswer(ServerPlayer& p, const std::string& path, JSONNode* body) {
  // The first row is the asking player, with the id echoed from the body and the scores from the
  // state. One row follows for each friend id sent, in the order sent.
  if (path == "/game/tournament_scores") {
    std::string rows = "{\"user_id\":" + Quoted(Text(body, "user_id")) + ",\"week_highscore\":" + Num(p.weekHighscore) +
                       ",\"all_time_highscore\":" + Num(p.allTimeHighscore) + ",\"current_level\":" + Num(p.level) +
                       ",\"awards\":[],\"send_life_ttl\":0,\"ask_life_ttl\":0}";
    for (const auto& id : Texts(body ? body->GetNode("user_friends_playing") : nullptr)) {
      auto it = p.friendWeekScores.find(id);
      auto ttl = p.friendSendLifeTtl.find(id);
      // A friend without a scripted score still gets a row, with 0, and one without a listed wait
      // gets 3600 seconds. find is used so that asking about unknown friends adds nothing to the
      // maps.
      rows += ",{\"user_id\":" + Quoted(id) + ",\"week_highscore\":" + Num(it == p.friendWeekScores.end() ? 0 : it->second) +
              ",\"current_level\":5,\"awards\":[{\"id\":\"medal1\",\"count\":1}],\"send_life_ttl\":" +
              Num(ttl == p.friendSendLifeTtl.end() ? 3600 : ttl->second) + ",\"ask_life_ttl\":" +
              std::string(p.askedFriends.count(id) ? "3600" : "0") + "}";
    }
    std::string results;
    if (p.weekEnded)
      for (const auto& [id, score] : p.weekResults)
        results += std::string(results.empty() ? "" : ",") + "{\"user_id\":" + Quoted(id) +
                   ",\"week_highscore\":" + Num(score) + ",\"awards\":[]}";
    return GameAnswer{200, "{\"friends_scores\":[" + rows + "],\"tournament_results\":[" + results + "]}"};
  }
  if (path == "/gt/user") {
    // Only members that were sent are changed, so a request with neither works as a read of the
    // current profile.
    if (body && body->HasKey("country")) p.country = Text(body, "country");
    if (body && body->HasKey("profile_image")) p.profileImage = Text(body, "profile_image");
    return GameAnswer{200, "{\"country\":" + Quoted(p.country) + ",\"profile_image\":" + Quoted(p.profileImage) +
                               ",\"league\":" + Quoted(p.league) + ",\"highest_league\":" + Quoted(p.league) +
                               ",\"score\":" + Num(p.leagueScore) + ",\"current_league\":" +
                               Quoted("group-" + Num(p.leagueGroupNumber)) + "}"};
  }
  if (path == "/gt/setup") return GameAnswer{200, LeagueSetupJson(p, body)};
  if (path == "/tb/setup") {
    // The reward waits only between the end of the battle and the claim. "/tb/claim" tests the
    // same time and claimed flag, so the two answers agree.
    const bool waiting = !p.battleId.empty() && p.battleSecondsLeft <= 0 && !p.battleClaimed;
    const bool played = p.battlePlayedToday || p.roundsSettled["/tb/eor"] > 0;
    return GameAnswer{200, "{" + BattleJson(p, Text(body, "user_id")) + ",\"reward\":" + (waiting ? "true" : "false") +
                               ",\"played_today\":" + (played ? "true" : "false") + "}"};
  }
  if (path == "/tb/claim") {
    // A refused claim is still a 200, with an empty reward. Once the time is up, the default
    // player goes from 50 gold and 1000 coins to 55 and 1100; claiming again adds nothing.
    if (Text(body, "battle_id") != p.battleId || p.battleSecondsLeft > 0 || p.battleClaimed)
      return GameAnswer{200, "{\"reward\":{}}"};
    p.battleClaimed = true;
    p.gold += p.jackpotGold;
    p.coins += p.jackpotCoins;
    return GameAnswer{200, "{\"reward\":{\"gold\":" + Num(p.jackpotGold) + ",\"coins\":" + Num(p.jackpotCoins) + "}}"};
  }
  return std::nullopt;
}

// The events, offers, wheels, gifts, life requests and tournament content.
std::optional<GameAnswer> ContentAnswer(ServerPlayer& p, const std::string& path, JSONNode* body) {
  if (path == "/events") {
    std::string list;
    for (const auto& e : p.events) {
      std::string rewards;
      for (const auto& [key, amount] : e.rewards) rewards += (rewards.empty() ? "" : ",") + Quoted(key) + ":" + Num(amount);
      // The rewards and the claimed flag sit inside "tutorial", so an event with withTutorial
      // false sends neither of them.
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
    // An unknown id and a repeated claim get the same answer, and neither adds boosts. The first
    // claim of the default event raises bombs from 3 to 6.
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
    // The status must be taken before the flag is set, or the first acceptance would already read
    // "already_accepted". The answer only names the gift; coins and boosts of the player are not
    // touched here.
    std::string status = gift.claimed ? "already_accepted" : "accepted";
    gift.claimed = true;
    return GameAnswer{200, "{\"status\":\"" + status + "\",\"type\":" + Quoted(gift.type) +
                               ",\"amount\":" + Quoted(gift.amount) + "}"};
  }
  if (path == "/fyber2") {
    std::string id = Text(body, "transaction_id");
    // The transaction id makes the reward one-time: a repeat is answered 400 before any coins are
    // added.
    if (std::find(p.videoTransactions.begin(), p.videoTransactions.end(), id) != p.videoTransactions.end())
      return GameAnswer{400, "{\"error\":\"settled before\"}"};
    p.videoTransactions.push_back(id);
    // Only "coins" is credited from the rewards, and a missing entry adds 0. A reward of 20 takes
    // the default purse from 1000 to 1020.
    if (JSONNode* rewards = body ? body->GetNode("rewards") : nullptr) p.coins += static_cast<std::int32_t>(LongOf(rewards->GetNode("coins")));
    return GameAnswer{200, "{\"response\":\"ok\"}"};
  }
  // The promotion and the offer are stored as JSON and go out as they are, whereas the reject
  // message is plain text and has to be quoted.
  if (path == "/promotions") return GameAnswer{200, p.promotion};
  if (path == "/android_offers/generate") return GameAnswer{200, p.offer};
  if (path == "/android_offers/reject") return GameAnswer{200, "{\"message\":" + Quoted(p.rejectMessage) + "}"};
  if (path == "/offers/generate") return GameAnswer{200, "{\"type\":\"coins\",\"details\":{\"coins\":100}}"};
  // Life requests: the digests are real app-request data texts ("<action>:lives:1:<time>:").
  if (path == "/requests/prepare") {
    std::string action = Text(body, "request_action");
    if (action != "ask_life" && action != "send_life") return GameAnswer{400, "{\"error\":\"unknown action\"}"};
    // All recipients share one digest, for instance "ask_life:lives:1:1767225600:" with the
    // default time. "/requests/accept" later recognises an ask by that first part.
    return GameAnswer{200, "[{\"digest\":" + Quoted(action + ":lives:1:" + Num(p.requestTime) + ":") +
                               ",\"recipients\":" + List(Texts(body ? body->GetNode("recipients") : nullptr)) + "}]"};
  }
  if (path == "/requests/sent") {
    JSONNode* requests = body ? body->GetNode("requests") : nullptr;
    // The set absorbs repeated asks. From then on the friend's row in the scores answer carries an
    // "ask_life_ttl" of 3600.
    for (const auto& id : Texts(requests ? requests->GetNode("ask_life") : nullptr)) p.askedFriends.insert(id);
    return GameAnswer{200, "{}"};
  }
  if (path == "/terms") return GameAnswer{200, "{}"};
  if (path == "/requests/accept") {
    // An accepted ask that may be answered sends a life back to its sender.
    std::vector<std::string> accepted, respondTo;
    if (auto* requests = body ? dynamic_cast<JSONArray*>(body->GetNode("requests")) : nullptr)
      for (JSONNode* request : *requests) {
        // Entries that are not objects are skipped, and so neither add a life nor appear under
        // "accepted".
        if (!request || !request->AsDictionary()) continue;
        accepted.push_back(Text(request, "id"));
        const std::string canRespond = Text(request, "can_respond");
        const bool mayRespond = canRespond == "True" || canRespond == "true";
        // rfind from position 0 can match only at the start, so this is a prefix test:
        // "ask_life:lives:1:" passes, "send_life:lives:1:" does not.
        if (mayRespond && Text(request, "digest").rfind("ask_life:", 0) == 0) respondTo.push_back(Text(request, "sender"));
      }
    // Each accepted entry is worth one life, whether it was an ask or a gift: two entries take 5
    // lives to 7.
    p.lives += static_cast<std::int32_t>(accepted.size());
    std::string responses;
    if (!respondTo.empty())
      responses = "{\"digest\":" + Quoted("send_life_response:lives:1:" + Num(p.requestTime) + ":") +
                  ",\"recipients\":" + List(respondTo) + "}";
    // With nobody to respond to, "requests" is an empty array; otherwise it holds a single entry
    // naming all the senders.
    return GameAnswer{200, "{\"accepted\":" + List(accepted) + ",\"requests\":[" + responses + "]}"};
  }
  if (auto answer = TournamentAnswer(p, path, body)) return answer;
  return std::nullopt;
}
}  // namespace

GameAnswer AnswerFromState(ServerPlayer& p, const GameRequest& r) {
  // The parsed tree belongs to this variable. The raw node pointers handed to the helpers are
  // valid only until this function returns, so none may be kept in the player.
  auto body = JSON::Deserialize(r.body);
  // Both lambdas capture by reference and read the player when called, so they must run after a
  // handler's changes for the answer to show them.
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
    // Every round costs a life unless the body says "tutorial_round" is "true"; a request without
    // a readable body also pays, taking 5 lives to 4.
    if (!body || !body->GetNode("tutorial_round") || body->GetString("tutorial_round") != "true") p.lives -= 1;
    // Each list entry takes one boost, so a kind named twice costs two.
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
    // Tested before anything changes, so a refused purchase leaves gold and lives as they were.
    // Spending 10 for 5 lives takes the default player to 40 gold and 10 lives.
    if (cash > p.gold) return {400, "{\"error\":\"not enough\"}"};
    p.gold -= cash;
    p.lives += intOf("amount_bought");
    return {200, "{\"gamestate\":{\"lifes\":" + Num(p.lives) + ",\"gold\":" + Num(p.gold) + "}}"};
  }
  if (path == "/currency/spend") {
    int amount = intOf("amount");
    // The reference makes the test and the subtraction work on the same purse. Any currency other
    // than "gold", or none, means coins.
    std::int32_t& purse = body && body->GetString("currency") == "gold" ? p.gold : p.coins;
    if (amount > purse) return {400, "{\"error\":\"not enough\"}"};
    purse -= amount;
    return {200, "{}"};
  }
  if (path == "/ios/merge_gamestate") {
    // Level, experience and highscore keep the larger of both sides, while lives, currencies and
    // boosts take signed deltas. A sent level 7 replaces 1, and a coins delta of -200 turns 1000
    // into 800. Sending the same body again leaves the maxima alone but applies the deltas once
    // more.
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
    // A body that is not a JSON object is refused before the round is counted. Past this point
    // body is known to be set.
    if (!body || !body->AsDictionary()) return {400, "{\"error\":\"body\"}"};
    p.roundsSettled[path] += 1;
    // Experience is added, with negative amounts raised to 0, whereas the level below is the new
    // total and can only rise.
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
    // The test for empty text matters while the player has no battle: a request without an id
    // would otherwise equal the empty battleId.
    if (battle.empty() || battle != p.battleId) return {400, "{\"error\":\"no battle\"}"};
    // The charms rise as the client raises them: one round, one day, each kind of boost used.
    p.battleScore = std::max<std::int64_t>(p.battleScore, intOf("total_score"));
    p.battleRoundCount += 1;
    // The flag is tested before it is set, so only the first battle round while it is clear raises
    // the daily count.
    if (!p.battlePlayedToday) p.battleDailyCount += 1;
    p.battlePlayedToday = true;
    // A kind counts once however many were used: three bombs and one time boost add 2.
    for (const char* kind : {"bomb_boost_used", "time_boost_used", "color_boost_used", "black_holes_used",
                             "super_cubes_used"})
      if (intOf(kind) > 0) p.battleBoostCount += 1;
    return {200, "{" + BattleJson(p, body->GetString("user_id").value_or("")) + "}"};
  }
  if (path == "/missions/eor") {
    // "rewards" must be an object; otherwise nothing is booked and the answer is the same empty
    // 200.
    if (JSONNode* rewards = body ? body->GetNode("rewards") : nullptr; rewards && rewards->AsDictionary()) {
      // Every reward key is tallied in missionRewards, but only coins, gold and lives also reach
      // the player's balances below.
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
  // A path that nothing above knows is answered 200 with an empty object, not 404.
  return {200, "{}"};
}

}  // namespace game_testing
