#pragma once
// An interstitial ad after a round: only once a round was played since the last one, and
// started without waiting, so the queue goes on at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/commands/command_factory.h"
#include "meta/popup_queue/notification_provider.h"
#include "shell/neighbours/i_interstitial_ads_service.h"
#include "shell/settings/game_features.h"
#include "shell/settings/user_settings.h"

class InterstitialNotification final : public NotificationProvider {
 public:
  static constexpr const char* TrackingOrigin = "eor";

  InterstitialNotification();

  std::optional<Cooldowns::Type> CooldownType() const override { return Cooldowns::Type::Interstitials; }
  // Notes the rounds played so far: an interstitial ready at start-up waits for a round.
  void Initialize() override;
  bool IsMandatory() const override { return false; }
  std::string TrackingPopupName() const override { return "interstitial"; }
  // Not ready: asks for a refresh and answers false.
  bool HasNotification() override;
  std::string TypeName() const override { return "InterstitialNotification"; }

  std::optional<std::int32_t> RoundsAtLastInterstitial() const { return _roundsAtLastInterstitial; }
  // The analytics round tracker's total of played rounds; tests set their own.
  std::function<std::int32_t()> PlayedRounds;

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions& postActions) override;

 private:
  std::optional<std::int32_t> _roundsAtLastInterstitial;

 public:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IInterstitialAdsService> _interstitialAdsService;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<UserSettings> _userSettings;
  GAME_INJECT(NotificationProvider, _commandFactory, _interstitialAdsService, _gameFeatures, _userSettings)
};

GAME_TYPE_NAME(InterstitialNotification, "InterstitialNotification")
