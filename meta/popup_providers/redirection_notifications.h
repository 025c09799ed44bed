#pragma once
// After a level-up that opened a feature with somewhere to go: the tournament page (after
// every popup), the missions screen or the wheel screen. The feature is the one of the
// player's level when asked, not the level at which the flag was set.
#include <memory>
#include <optional>
#include <string>

#include "foundation/commands/command_factory.h"
#include "meta/popup_providers/level_up_flag_notification.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/settings/game_features.h"

// The level-up flag and the feature that unlocks at the player's current level.
class RedirectionNotification : public LevelUpFlagNotification {
 public:
  bool IsMandatory() const override { return true; }

 protected:
  std::optional<GameFeature> CurrentLevelFeature() const;

 public:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<GameFeatures> _gameFeatures;
  GAME_INJECT(LevelUpFlagNotification, _commandFactory, _gameFeatures)
};

class TournamentUnlockedRedirectionNotification final : public RedirectionNotification {
 public:
  std::string TrackingPopupName() const override { return ""; }
  // The features with a redirection: the team battle and the league.
  bool HasNotification() override;
  std::string TypeName() const override { return "TournamentUnlockedRedirectionNotification"; }

 protected:
  // Appends the redirection to the post actions and shows nothing itself.
  engine::RoutinePtr RunNotificationInternal(PostActions& postActions) override;

 public:
  std::shared_ptr<TeamBattleModel> _tbModel;
  std::shared_ptr<GlobalTournamentModel> _gtModel;
  GAME_INJECT(RedirectionNotification, _tbModel, _gtModel)
};

class MissionsUnlockedRedirectionNotification final : public RedirectionNotification {
 public:
  std::string TrackingPopupName() const override { return ""; }
  bool HasNotification() override;
  std::string TypeName() const override { return "MissionsUnlockedRedirectionNotification"; }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions& postActions) override;
};

class SpinningWheelUnlockedRedirectionNotification final : public RedirectionNotification {
 public:
  std::string TrackingPopupName() const override { return "wheel"; }
  bool HasNotification() override;
  std::string TypeName() const override { return "SpinningWheelUnlockedRedirectionNotification"; }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions& postActions) override;
};

GAME_TYPE_NAME(TournamentUnlockedRedirectionNotification, "TournamentUnlockedRedirectionNotification")
GAME_TYPE_NAME(MissionsUnlockedRedirectionNotification, "MissionsUnlockedRedirectionNotification")
GAME_TYPE_NAME(SpinningWheelUnlockedRedirectionNotification, "SpinningWheelUnlockedRedirectionNotification")
