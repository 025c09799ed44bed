#pragma once
// The calls of the three tournament modes (weekly among friends, the league, the team
// battle) and the records their answers parse into. The round settlements are in
// end_of_round_calls.h.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/backend/backend_call.h"
#include "economy/backend/end_of_round_calls.h"
#include "economy/player/user_awards.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/enum_table.h"
#include "shell/types/global_tournament_league.h"

class IMainPlayer;

enum class GlobalTournamentReward : int { Gold = 0, Coins = 1, Bomb = 2, Time = 3, Color = 4, Hole = 5, Sort = 6 };
enum class ProfileImage : int { Default = 0, Avatar1 = 1, Avatar2 = 2, Avatar3 = 3, Avatar4 = 4, Avatar5 = 5, Avatar6 = 6 };

GAME_ENUM(GlobalTournamentReward, GAME_ENUM_VALUE(Gold), GAME_ENUM_VALUE(Coins), GAME_ENUM_VALUE(Bomb),
          GAME_ENUM_VALUE(Time), GAME_ENUM_VALUE(Color), GAME_ENUM_VALUE(Hole), GAME_ENUM_VALUE(Sort))
GAME_ENUM(ProfileImage, GAME_ENUM_WIRE(Default, "default"), GAME_ENUM_WIRE(Avatar1, "av1"),
          GAME_ENUM_WIRE(Avatar2, "av2"), GAME_ENUM_WIRE(Avatar3, "av3"), GAME_ENUM_WIRE(Avatar4, "av4"),
          GAME_ENUM_WIRE(Avatar5, "av5"), GAME_ENUM_WIRE(Avatar6, "av6"))

// --- Weekly tournament -------------------------------------------------------------

struct WtResponseData {
  // One player's row. The life-request cooldowns count down from the moment the row
  // was made (when the answer was parsed, or read back from a cache).
  struct BackendPlayerData {
    std::string FacebookId;
    std::int32_t WeekHighscore = 0;
    std::int32_t AllTimeHighscore = 0;
    std::int32_t Level = 0;
    std::vector<UserAwards::BackendAwardEntry> Awards;

    BackendPlayerData();
    // The cooldowns left now; 0 or less means the request is allowed.
    std::int64_t SendLifeCapRemainingSeconds() const;
    std::int64_t AskLifeCapRemainingSeconds() const;
    // The player's own row: id, highscores, level and weekly medals; no cooldowns.
    static BackendPlayerData CreateFromMainPlayer(const IMainPlayer& player, std::string socialId);
    UserAwards GetAwards() const { return UserAwards(Awards); }

    static void Describe(JsonFields<BackendPlayerData>& f);

    std::int32_t _sendLifeCapRemainingSeconds = 0;
    std::int32_t _askLifeCapRemainingSeconds = 0;
    engine::DateTime _lastBackendRefreshTime;
  };

  struct Result {
    std::string FacebookUserId;
    std::int32_t WeekHighscore = 0;
    std::vector<UserAwards::BackendAwardEntry> Awards;
    static void Describe(JsonFields<Result>& f);
  };

  std::vector<BackendPlayerData> FriendScores;
  std::vector<Result> TournamentResults;
  static void Describe(JsonFields<WtResponseData>& f);
};

class WeeklyTournamentScoresCall final : public BackendCallOf<WeeklyTournamentScoresCall> {
 public:
  using WtResponseData = ::WtResponseData;
  WeeklyTournamentScoresCall() = default;
  WeeklyTournamentScoresCall(std::vector<std::string> friendsPlaying, std::int32_t totalFriends)
      : UserFriendsPlaying(std::move(friendsPlaying)), UserTotalFriends(totalFriends) {}
  std::vector<std::string> UserFriendsPlaying;
  std::int32_t UserTotalFriends = 0;
  std::string BasePath() const override { return "/game/tournament_scores"; }
  std::string ClassName() const override { return "WeeklyTournamentScoresCall"; }
  WtResponseData ParseResponse() const { return ParseWhole<WtResponseData>(); }
  static void Describe(JsonFields<WeeklyTournamentScoresCall>& f);
};

// --- League tournament -------------------------------------------------------------

// The league player record; also the whole answer of "/gt/user".
struct GlobalTournamentBackendPlayerModel {
  std::string Country;
  ::ProfileImage ProfileImage = ::ProfileImage::Default;
  std::string CurrentLeagueId;  // "current_league" here, "league_id" in the setup answer
  std::optional<GlobalTournamentLeague> HighestLeague;
  std::optional<GlobalTournamentLeague> League;
  std::int32_t Score = 0;
  static void Describe(JsonFields<GlobalTournamentBackendPlayerModel>& f);
};

struct GlobalTournamentResults {
  std::string PreviousLeagueId;
  GlobalTournamentLeague PreviousLeague = GlobalTournamentLeague::Bronze;
  std::optional<std::int32_t> PreviousRanking;  // left out when none
  static void Describe(JsonFields<GlobalTournamentResults>& f);
};

struct GlobalTournamentSetupResponse {
  struct Reward {
    std::optional<GlobalTournamentReward> Type;
    std::int32_t Amount = 0;
    static void Describe(JsonFields<Reward>& f);
  };
  struct Opponent : GlobalTournamentBackendPlayerModel {
    std::string FacebookUserId;
    static void Describe(JsonFields<Opponent>& f);
  };

  std::string Country;
  ::ProfileImage ProfileImage = ::ProfileImage::Default;
  std::int32_t Score = 0;
  std::string CurrentLeagueId;
  std::optional<GlobalTournamentLeague> League;
  std::optional<GlobalTournamentLeague> HighestLeague;
  bool TournamentEnded = false;
  bool TournamentExpired = false;
  std::int32_t RemainingSeconds = 0;
  // Per league: the rewards of each final position (index 0 is the first place).
  std::map<GlobalTournamentLeague, std::vector<std::vector<Reward>>> RewardsConfig;
  GlobalTournamentResults TournamentResults;
  std::map<std::string, Opponent> Opponents;
  // Not on the wire: the moment the answer was processed plus RemainingSeconds.
  engine::DateTime EndOfTournamentDateTime;
  static void Describe(JsonFields<GlobalTournamentSetupResponse>& f);
};

class GlobalTournamentSetupCall final : public BackendCallOf<GlobalTournamentSetupCall> {
 public:
  using BackendResponse = GlobalTournamentSetupResponse;
  GlobalTournamentSetupCall() = default;
  GlobalTournamentSetupCall(bool placeMe, std::optional<std::int32_t> qualificationScore)
      : PlaceMe(placeMe), QualificationScore(qualificationScore) {}
  bool PlaceMe = false;
  std::optional<std::int32_t> QualificationScore;  // left out when none
  std::string BasePath() const override { return "/gt/setup"; }
  std::string ClassName() const override { return "GlobalTournamentSetupCall"; }
  // The whole answer, its end time anchored to the moment it was processed.
  BackendResponse ParseResponse() const;
  static void Describe(JsonFields<GlobalTournamentSetupCall>& f);
};

class GlobalTournamentUserCall final : public BackendCallOf<GlobalTournamentUserCall> {
 public:
  GlobalTournamentUserCall() = default;
  GlobalTournamentUserCall(std::optional<std::string> country, ::ProfileImage profileImage)
      : Country(std::move(country)), ProfileImage(profileImage) {}
  std::optional<std::string> Country;
  ::ProfileImage ProfileImage = ::ProfileImage::Default;
  std::string BasePath() const override { return "/gt/user"; }
  std::string ClassName() const override { return "GlobalTournamentUserCall"; }
  GlobalTournamentBackendPlayerModel ParseResponse() const { return ParseWhole<GlobalTournamentBackendPlayerModel>(); }
  static void Describe(JsonFields<GlobalTournamentUserCall>& f);
};

// --- Team battle -------------------------------------------------------------------

struct TeamBattleSetupResponse : TeamBattleResponse {
  bool IsEndOfTournament = false;  // "reward"
  bool PlayedToday = false;
  static void Describe(JsonFields<TeamBattleSetupResponse>& f);
};

class TeamBattleSetupCall final : public BackendCallOf<TeamBattleSetupCall> {
 public:
  using BackendResponse = TeamBattleSetupResponse;
  std::string BasePath() const override { return "/tb/setup"; }
  std::string ClassName() const override { return "TeamBattleSetupCall"; }
  BackendResponse ParseResponse() const;
  static void Describe(JsonFields<TeamBattleSetupCall>& f) { f.Base<BackendCall>(); }
};

// The shared prize of a won battle.
struct TeamBattleJackpot {
  std::int32_t Gold = 0;
  std::int32_t Coins = 0;
  bool Equals(const TeamBattleJackpot* other) const { return other && other->Gold == Gold && other->Coins == Coins; }
  bool Won() const { return Gold > 0; }
  static void Describe(JsonFields<TeamBattleJackpot>& f);
};

class TeamBattleClaimCall final : public BackendCallOf<TeamBattleClaimCall> {
 public:
  TeamBattleClaimCall() = default;
  explicit TeamBattleClaimCall(std::optional<std::string> battleId) : BattleId(std::move(battleId)) {}
  std::optional<std::string> BattleId;
  std::string BasePath() const override { return "/tb/claim"; }
  std::string ClassName() const override { return "TeamBattleClaimCall"; }
  // The answer's "reward"; 0 gold and 0 coins when it is empty, null or missing. The
  // caller tests IsError first; an error answer also gives the empty jackpot.
  TeamBattleJackpot ParseResponse() const;
  static void Describe(JsonFields<TeamBattleClaimCall>& f) {
    f.Base<BackendCall>().Field("battle_id", &TeamBattleClaimCall::BattleId);
  }
};
