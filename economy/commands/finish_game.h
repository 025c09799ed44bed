#pragma once
// A round's finish (the work of the round's finish commands): the round's score bonus,
// experience and coins go into the statistics and the player, the missions and
// achievements hear of it, the statistics wait for the main menu's popups, the end-of-round
// call starts detached and the main screen loads meanwhile.
#include <memory>

#include "economy/experience/experience_calculator.h"
#include "economy/neighbours/main_menu_hooks.h"
#include "engine/core/routine.h"
#include "foundation/commands/base_async_command.h"
#include "round/handover/ingame_statistics_model.h"
#include "round/handover/round_settlement.h"
#include "shell/neighbours/i_funnel_tracking.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/settings/game_features.h"

class FinishGame : public BaseAsyncCommand {
 public:
  static constexpr std::int32_t FunnelTrackingMaxLevel = 15;
  static constexpr std::int32_t HighScoreAchievementScore = 500000;
  static constexpr std::int32_t BoostRoundAchievementKinds = 3;

  // Exactly three boost kinds used: BoostRound; a score with bonus above 500000: HighScore.
  void ApplyAchievementTrackingActions(const IngameStatisticsModel& statistics);

 protected:
  // Sets one of the two and clears the other; starts the end-of-round call detached.
  void HandOver(std::shared_ptr<IngameStatisticsModel> statistics, bool special);

  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IMissionsManager> _missionsManager;
  std::shared_ptr<TemporalNotificationData> _pendingNotifications;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<ExperienceCalculator> _experienceCalculator;
  std::shared_ptr<IFunnelTracking> _funnelTracking;
  std::shared_ptr<MainMenuHooks> _mainMenu;
  GAME_INJECT(BaseAsyncCommand, _mainPlayer, _missionsManager, _pendingNotifications, _gameFeatures,
              _experienceCalculator, _funnelTracking, _mainMenu)
};

class FinishNormalGame : public FinishGame {
 public:
  // Everything up to the main screen's load runs in the first step.
  engine::RoutinePtr Run(std::shared_ptr<IngameStatisticsModel> statistics);

  void ApplyScoreBonus(IngameStatisticsModel& statistics);
  void ApplyXp(IngameStatisticsModel& statistics);
  void ApplyCoins(IngameStatisticsModel& statistics);
  void WriteToUser(IngameStatisticsModel& statistics);
  void WriteToMissions(IngameStatisticsModel& statistics);

  // round((bonus + 1) x score) in single precision, halves to even, then to a multiple of 10.
  static std::int32_t ScoreWithLevelBonus(std::int32_t score, float bonus);

 private:
  std::shared_ptr<IRegularEventsModel> _regularEvents;
  GAME_INJECT(FinishGame, _regularEvents)
};

class FinishSpecialGame : public FinishGame {
 public:
  // Does its work now and returns the main screen's load.
  engine::RoutinePtr Run(std::shared_ptr<IngameStatisticsModel> statistics);
};

GAME_TYPE_NAME(FinishGame, "FinishGame")
GAME_TYPE_NAME(FinishNormalGame, "FinishNormalGame")
GAME_TYPE_NAME(FinishSpecialGame, "FinishSpecialGame")
