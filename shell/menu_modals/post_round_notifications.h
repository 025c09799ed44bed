#pragma once
// The screens the main menu plays after a round, before its popup queue: each command is
// taken fresh from the command factory and decides for itself whether it shows anything.
// What the round left behind (its statistics, a charm upgrade) and the progress screens lie
// above the shell: the commands ask PostRoundScreens, bound under that class, which on its
// own has nothing to show.
#include <memory>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/view_model_controller.h"
#include "shell/settings/game_features.h"
#include "shell/types/game_feature.h"

class PostRoundScreens {
 public:
  virtual ~PostRoundScreens() = default;
  // The score result of the round just played, when its statistics are held; clears them.
  virtual engine::RoutinePtr EndOfRound() { return nullptr; }
  // The reward popup of a special-mission round, likewise.
  virtual engine::RoutinePtr SpecialMissionEndOfRound() { return nullptr; }
  // The team battle's charm upgrade, when one is due.
  virtual engine::RoutinePtr TeamBattleCharmUpgrade() { return nullptr; }
  // The level-up screen for that level; ends once it was closed.
  virtual engine::RoutinePtr LevelUp(int /*newLevel*/) { return nullptr; }
  // The feature-unlocked screen for that feature; ends once it was closed.
  virtual engine::RoutinePtr FeatureUnlocked(GameFeature /*feature*/) { return nullptr; }
};

class PostRoundNotification : public BaseAsyncCommand {
 public:
  virtual engine::RoutinePtr Run() = 0;

 protected:
  std::shared_ptr<PostRoundScreens> _screens;
  GAME_INJECT(BaseAsyncCommand, _screens)
};

class EoRNotification final : public PostRoundNotification {
 public:
  engine::RoutinePtr Run() override { return _screens ? _screens->EndOfRound() : nullptr; }
};

class SpecialMissionEoRNotification final : public PostRoundNotification {
 public:
  engine::RoutinePtr Run() override { return _screens ? _screens->SpecialMissionEndOfRound() : nullptr; }
};

class TeamBattleCharmUpgradeNotification final : public PostRoundNotification {
 public:
  engine::RoutinePtr Run() override { return _screens ? _screens->TeamBattleCharmUpgrade() : nullptr; }
};

// At player level 2, or when the view model saw a level-up: the level-up screen.
class LevelUpNotification final : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run();

 private:
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<ViewModelController> _viewModel;
  GAME_INJECT(BaseAsyncCommand, _mainPlayer, _viewModel)
};

// Under the same condition, and when the level unlocks a feature with an unlock screen.
class FeatureUnlockedNotification final : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run();

 private:
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<ViewModelController> _viewModel;
  std::shared_ptr<GameFeatures> _gameFeatures;
  GAME_INJECT(BaseAsyncCommand, _mainPlayer, _viewModel, _gameFeatures)
};

GAME_TYPE_NAME(PostRoundScreens, "PostRoundScreens")
GAME_TYPE_NAME(EoRNotification, "EoRNotification")
GAME_TYPE_NAME(SpecialMissionEoRNotification, "SpecialMissionEoRNotification")
GAME_TYPE_NAME(TeamBattleCharmUpgradeNotification, "TeamBattleCharmUpgradeNotification")
GAME_TYPE_NAME(LevelUpNotification, "LevelUpNotification")
GAME_TYPE_NAME(FeatureUnlockedNotification, "FeatureUnlockedNotification")
