#pragma once
// A loopback stand-in for the game server, on the engine's test-server helpers. It
//   - verifies every request: POST, "Content-Type: application/json", "QM-Client-Info"
//     equal to "User-Agent" (and to the expected client info when one is set), the query
//     "timestamp" (decimal), "signature" and "api_version=2.2", and the signature
//     recomputed as HMAC-SHA256 under the test key over timestamp + body's "user_id" +
//     raw body (Base64 with "+" -> "-", "/" -> "_"); a mismatch is answered 401,
//   - records every request in arrival order,
//   - answers from a small authoritative player state in the shapes the client reads,
//   - injects faults per path: statuses, bodies (empty, not JSON), delays, resets.
// The signature is recomputed here independently of the client.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_headers.h"
#include "engine/net_testing/test_servers.h"

namespace game_testing {

struct GameRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;
  engine::HttpHeaders headers;
  std::string body;
  bool verified = false;   // method, headers, query and signature all as expected
  std::string rejection;   // why not
  int status = 0;          // the status answered
};

struct GameAnswer {
  int status = 200;
  std::string body = "{}";
};

struct GameFault {
  std::optional<int> status;
  std::optional<std::string> body;
  double delaySeconds = 0;     // before answering
  bool resetConnection = false;  // close without an answer
  std::size_t headerPadding = 0;   // bytes of extra header lines, to pass any header limit
  std::uint64_t promisedLength = 0;  // a Content-Length promised; zeros sent until the client leaves
  bool sticky = false;           // otherwise once
};

// What the server holds of the player.
struct ServerPlayer {
  std::int32_t level = 1;
  std::int64_t xp = 0;
  std::int32_t lives = 5;
  std::int32_t coins = 1000;
  std::int32_t gold = 50;
  std::int32_t weekHighscore = 0;
  std::int32_t allTimeHighscore = 0;
  std::map<std::string, std::int32_t> boosts{{"bomb", 3}, {"time", 3}, {"color", 3}, {"hole", 3}, {"sort", 3}};
  std::int32_t calendarWeek = 1;
  std::int32_t leagueScore = 0;
  // The running team battle: its id, seconds left and the player's battle score.
  std::string battleId = "battle-1";
  std::int32_t battleSecondsLeft = 86400;
  std::int64_t battleScore = 0;
  // Rounds settled per end-of-round path, and the mission rewards received.
  std::map<std::string, std::int32_t> roundsSettled;
  std::map<std::string, std::int32_t> missionRewards;
  // Content: the timed events as "/events" lists them (any type text, claimed ones
  // remembered by "/events/tutorial"), gift links by hash (kind and amount; claimed ones
  // are remembered), settled video transactions, the league standing and the friends'
  // rows of the weekly tournament.
  struct Event {
    std::string id;
    std::string type;
    std::string startsAt = "2026-01-01T00:00:00Z";
    std::string endsAt = "2026-01-08T00:00:00Z";
    std::int32_t minLevel = 3;
    std::map<std::string, std::int32_t> rewards{{"bomb", 3}};
    bool claimed = false;
    bool withTutorial = true;
  };
  std::vector<Event> events{Event{"event-1", "double_xp"}};
  struct Gift {
    std::string type;
    std::string amount;
    bool claimed = false;
  };
  std::map<std::string, Gift> giftLinks{{"gift-1", {"coins", "25"}}};
  std::vector<std::string> videoTransactions;
  // "/promotions" answers this JSON object ("{}": no promotion); "/android_offers/generate"
  // this one ("null": no offer) and "/android_offers/reject" the message. Pictures a
  // promotion names are served to plain GETs of their path (say "/files/screen.png").
  std::string promotion =
      "{\"id\":\"promo-1\",\"package_id\":\"gems.promo_1\",\"remaining_time\":3600,"
      "\"filter\":{\"client\":\"android\",\"level\":{\"min\":2,\"max\":99}},"
      "\"package\":{\"rewards\":{\"gold\":10,\"bomb\":2},\"price\":0.99},"
      "\"text_keys\":{\"de\":{\"title\":\"Angebot\"}}}";
  std::string offer =
      "{\"details\":{\"coins\":500},\"package_id\":\"gems.offer_1\",\"package_number\":1,\"discount\":0.5}";
  std::string rejectMessage = "ok";
  std::map<std::string, std::string> files;
  std::string country = "DE";
  std::string profileImage = "default";
  std::string league = "silver";
  std::int32_t leagueSecondsLeft = 86400;
  std::int32_t jackpotGold = 5;
  std::int32_t jackpotCoins = 100;
  std::map<std::string, std::int32_t> friendWeekScores{{"friend-1", 1200}, {"friend-2", 900}};
  // Friends asked for a life (reported by /requests/sent): their rows carry the ask cooldown.
  std::set<std::string> askedFriends;
  // The timestamp written into the life requests' data texts.
  std::int32_t requestTime = 1767225600;
  // Seconds until a life may be sent to the friend again (3600 for friends not listed).
  std::map<std::string, std::int32_t> friendSendLifeTtl;

  // The weekly tournament: once the week has ended, its results (user id, week highscore)
  // come with every scores answer.
  bool weekEnded = false;
  std::vector<std::pair<std::string, std::int32_t>> weekResults;

  // The league: an unplaced player has no league until a "place_me" with a
  // "qualification_score"; an ended tournament reports the player's final rank
  // ("previous_ranking") until a "place_me" moves the player into a new group, whose
  // answer is the last to carry it; an expired one only asks for the placement. Reward tables by league wire name (JSON arrays of positions).
  bool leaguePlaced = true;
  bool leagueEnded = false;
  bool leagueExpired = false;
  std::int32_t leagueFinalRank = 2;
  std::int32_t leagueGroupNumber = 1;
  std::int32_t leagueTournamentSeconds = 86400;
  std::map<std::string, std::string> leagueRewards{
      {"silver", R"([[{"type":"coins","amount":100},{"type":"bomb","amount":1}],[{"type":"gold","amount":5}]])"}};
  struct LeagueOpponent {
    std::string fbUserId;
    std::int32_t score = 0;
    std::string country = "FR";
    std::string profileImage = "av2";
  };
  // In this order in the answer's "opponents" object.
  std::vector<LeagueOpponent> leagueOpponents{{"friend-1", 700}};
  // Filled by the server at a placement: the group and league left.
  std::string leaguePreviousGroup;
  std::string leaguePreviousLeague;

  // The team battle: an empty id awaits qualification; once the time is up the answer has
  // no end and "reward" until the reward was claimed. The player's own row (first of
  // blue) carries battleScore and these charm counts; the others are scripted.
  struct BattleUser {
    std::string userId;
    std::int64_t score = 0;
    std::int32_t roundCount = 0, boostCount = 0, dailyCount = 0;
  };
  std::int32_t battleRoundCount = 0, battleBoostCount = 0, battleDailyCount = 0;
  std::vector<BattleUser> blueUsers;
  std::vector<BattleUser> redUsers{{"rival", 10}};
  bool battlePlayedToday = false;
  bool battleClaimed = false;
};

class GameServer {
 public:
  using Handler = std::function<GameAnswer(const GameRequest&)>;
  static constexpr const char* DefaultKey = "test-only-signing-key";

  explicit GameServer(std::string key = DefaultKey);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  int port() const;
  std::string BaseUrl() const;  // "http://127.0.0.1:<port>"
  const std::string& key() const { return key_; }

  void ExpectClientInfo(std::string value);
  void SetHandler(const std::string& path, Handler handler);
  void SetFault(const std::string& path, GameFault fault);
  void ClearFaults();

  std::vector<GameRequest> Requests() const;
  std::size_t RequestCount() const;
  ServerPlayer Player() const;
  void SetPlayer(ServerPlayer player);

  // The signature the server expects for these parts.
  static std::string Sign(std::string_view key, std::string_view timestamp, std::string_view userId,
                          std::string_view body);

 private:
  struct State;
  void Serve(const httplib::Request& req, httplib::Response& res);
  std::string Verify(const GameRequest& request) const;
  GameAnswer Default(const GameRequest& request);

  std::string key_;
  std::unique_ptr<State> state_;
  std::unique_ptr<engine::testing::TestServer> server_;
};

}  // namespace game_testing
