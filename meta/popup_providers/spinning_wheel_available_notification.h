#pragma once
// The wheel screen when the player holds a ticket for an open wheel, at most once a game
// session.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/commands/command_factory.h"
#include "meta/popup_queue/notification_provider.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/services/game_synchronization_tracker.h"
#include "shell/settings/game_features.h"
#include "shell/types/wheel_type.h"

class SpinningWheelAvailableNotification final : public NotificationProvider {
 public:
  std::optional<Cooldowns::Type> CooldownType() const override { return Cooldowns::Type::SpinningWheel; }
  bool IsMandatory() const override { return false; }
  std::string TrackingPopupName() const override { return "wheel"; }
  bool HasNotification() override;
  std::string TypeName() const override { return "SpinningWheelAvailableNotification"; }

  // The wheel the screen opens on: the wooden one when it is open and has a ticket, else
  // the diamond one when that holds; none otherwise.
  std::optional<WheelType> WheelWithTicket() const;

  // The game session of the last display, shared by every instance (0 at start).
  static std::uint32_t LastDisplaySession() { return lastDisplaySession_; }
  static void ResetForTests() { lastDisplaySession_ = 0; }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions& postActions) override;

 private:
  static inline std::uint32_t lastDisplaySession_ = 0;

 public:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<GameSynchronizationTracker> _gameSynchronizationTracker;
  GAME_INJECT(NotificationProvider, _commandFactory, _mainPlayer, _gameFeatures, _gameSynchronizationTracker)
};

GAME_TYPE_NAME(SpinningWheelAvailableNotification, "SpinningWheelAvailableNotification")
