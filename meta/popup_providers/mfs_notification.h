#pragma once
// The friend selector to send lives, at most once a game session: when a weekly
// tournament friend can take lives again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/commands/command_factory.h"
#include "meta/popup_queue/notification_provider.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/services/game_synchronization_tracker.h"
#include "shell/settings/game_features.h"

class MFSNotification final : public NotificationProvider {
 public:
  static constexpr const char* SelectorRootTypeName = "MultiFriendSelectorRoot";

  std::optional<Cooldowns::Type> CooldownType() const override { return Cooldowns::Type::Mfs; }
  bool IsMandatory() const override { return false; }
  std::string TrackingPopupName() const override { return "mfs"; }
  bool HasNotification() override;
  std::string TypeName() const override { return "MFSNotification"; }

  // A friend of the player's in the weekly tournament whose send-life cap has run out.
  bool HasFriendToSendLivesTo() const;

  // The game session of the last display, shared by every instance (0 at start).
  static std::uint32_t LastDisplaySession() { return lastDisplaySession_; }
  static void ResetForTests() { lastDisplaySession_ = 0; }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions& postActions) override;

 private:
  static inline std::uint32_t lastDisplaySession_ = 0;

 public:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<WeeklyTournamentModel> _wtModel;
  std::shared_ptr<GameSynchronizationTracker> _gameSynchronizationTracker;
  GAME_INJECT(NotificationProvider, _commandFactory, _gameFeatures, _facebookManager, _wtModel,
              _gameSynchronizationTracker)
};

GAME_TYPE_NAME(MFSNotification, "MFSNotification")
