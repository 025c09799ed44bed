#pragma once
// The tournament facts of a round's "sor" and "eor" events and of a tournament's "eot",
// one command per mode (made by the command factory). The common part names the
// tournament; the end-of-round part adds the player's standing, the mode's counters and
// the round's figures; the end-of-tournament part the final standing and sums, after
// which every mode's counters are cleared (in memory; see GameTournamentTracking).
//
// Score differences use the score that orders the mode's list; "NULL" stands for any
// missing value, and for an end date equal to the minimum date.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/commands/base_command.h"
#include "foundation/commands/coroutine_runner.h"
#include "round/handover/ingame_statistics_model.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/neighbours/tracking_and_social_services.h"
#include "telemetry/tracking/parameter_map.h"

class SendTournamentTrackingCalls : public BaseCommand {
 public:
  static constexpr const char* Null = "NULL";
  static constexpr const char* LevelName = "default";
  static constexpr const char* EndOfTournamentCall = "eot";

  // The round tracker's start of round: level 0, "default", no extra parameters.
  void SendSoR();
  void SendEoR(const IngameStatisticsModel& statistics);
  void SendEoT(TournamentMode mode);

  // The parameter sets, as the three sends build them (tests and benchmarks).
  Zintu::Services::Tracking::ParameterMap BuildEoR(const IngameStatisticsModel& statistics);
  Zintu::Services::Tracking::ParameterMap BuildEoT(TournamentMode mode);

  // "yyyy-MM-ddTHH:mm:ssZ" (invariant, UTC face), or "NULL" for the minimum date.
  static std::string DateTimeText(const engine::DateTime& value);

 protected:
  // A leaderboard row as the standing reads it: the entry and the score that orders it.
  struct Standing {
    const Player* player = nullptr;
    std::int64_t score = 0;
  };

  virtual void Setup() = 0;
  virtual TournamentMode GetMode() const = 0;
  virtual const TournamentModel* GetModel() const = 0;
  virtual std::int32_t GetTournamentType() const { return static_cast<std::int32_t>(GetMode()); }
  virtual std::string GetTournamentName() const = 0;
  virtual std::string GetTournamentId() const { return Null; }
  virtual std::string GetTournamentCategory() const { return Null; }
  virtual std::optional<std::int64_t> GetCurrentScore() const = 0;
  virtual std::optional<std::int64_t> GetScoreDiffUp() const;
  virtual std::optional<std::int64_t> GetScoreDiffDown() const;
  virtual void FillSpecific(Zintu::Services::Tracking::ParameterMap& /*data*/) const {}

  // Keeps the rows highest score first (equal scores keep their order).
  void SetSortedPlayers(std::vector<Standing> players);
  // The player's own row in the sorted list, or none.
  std::optional<std::size_t> MainPlayerIndex() const;

  std::vector<Standing> _sortedPlayers;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<TournamentTracking> _tournamentTracking;
  std::shared_ptr<Foundation::CoroutineRunner> _coroutineRunner;
  GAME_INJECT(BaseCommand, _facebookManager, _tournamentTracking, _coroutineRunner)

 private:
  void FillCommon(Zintu::Services::Tracking::ParameterMap& data) const;
  void FillEndOfRound(Zintu::Services::Tracking::ParameterMap& data, const IngameStatisticsModel& statistics) const;
  void FillEndOfTournament(Zintu::Services::Tracking::ParameterMap& data, TournamentMode mode) const;
  Zintu::Services::Tracking::TrackingValue ScoreValue(const std::optional<std::int64_t>& score) const;
};

// The weekly tournament among friends: all players by week highscore; the current score
// is the player's all-time highscore in that list.
class WtSendTournamentTrackingCalls final : public SendTournamentTrackingCalls {
 protected:
  void Setup() override;
  TournamentMode GetMode() const override { return TournamentMode::Weekly; }
  const TournamentModel* GetModel() const override { return _wtModel.get(); }
  std::string GetTournamentName() const override { return "wt"; }
  std::optional<std::int64_t> GetCurrentScore() const override;

 private:
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> players_;
  std::shared_ptr<WeeklyTournamentModel> _wtModel;
  GAME_INJECT(SendTournamentTrackingCalls, _wtModel)
};

// The league: all players by league score; id and category from the league; the current
// score from the player's own league entry, even when the list lacks it.
class GtSendTournamentTrackingCalls final : public SendTournamentTrackingCalls {
 protected:
  void Setup() override;
  TournamentMode GetMode() const override { return TournamentMode::GlobalTournament; }
  const TournamentModel* GetModel() const override { return _gtModel.get(); }
  std::string GetTournamentName() const override { return "gt"; }
  std::string GetTournamentId() const override;
  std::string GetTournamentCategory() const override;
  std::optional<std::int64_t> GetCurrentScore() const override;

 private:
  std::vector<std::shared_ptr<GlobalTournamentPlayerModel>> players_;
  std::shared_ptr<GlobalTournamentModel> _gtModel;
  GAME_INJECT(SendTournamentTrackingCalls, _gtModel)
};

// The team battle: the players of the player's team by high score (none without a team),
// and the team's score as "tb_total_score".
class TbSendTournamentTrackingCalls final : public SendTournamentTrackingCalls {
 protected:
  void Setup() override;
  TournamentMode GetMode() const override { return TournamentMode::TeamBattle; }
  const TournamentModel* GetModel() const override { return _tbModel.get(); }
  std::string GetTournamentName() const override { return "tb"; }
  std::string GetTournamentId() const override;
  std::optional<std::int64_t> GetCurrentScore() const override;
  void FillSpecific(Zintu::Services::Tracking::ParameterMap& data) const override;

 private:
  std::vector<std::shared_ptr<TeamBattlePlayer>> players_;
  std::shared_ptr<TeamBattleModel> _tbModel;
  GAME_INJECT(SendTournamentTrackingCalls, _tbModel)
};

GAME_TYPE_NAME(SendTournamentTrackingCalls, "SendTournamentTrackingCalls")
GAME_TYPE_NAME(WtSendTournamentTrackingCalls, "WtSendTournamentTrackingCalls")
GAME_TYPE_NAME(GtSendTournamentTrackingCalls, "GtSendTournamentTrackingCalls")
GAME_TYPE_NAME(TbSendTournamentTrackingCalls, "TbSendTournamentTrackingCalls")
