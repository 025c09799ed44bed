#pragma once
// The main menu's popup queue: picks the providers that have something to show (every
// mandatory one, at most three optional ones, in list order), shows them one after another
// with the modal layer paused, then runs the follow-up actions they left behind.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/coroutine.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "foundation/signals/signal.h"
#include "meta/popup_queue/notification_provider.h"
#include "round/handover/round_settlement.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/i_pending_notifications.h"
#include "shell/neighbours/tracking.h"

class PendingNotifications : public IPendingNotifications,
                             public Injection::Injectable,
                             public std::enable_shared_from_this<PendingNotifications> {
 public:
  enum class Origin : int { EoR = 0, Login = 1 };
  using Providers = std::vector<std::shared_ptr<NotificationProvider>>;
  using ProviderListFactory = std::function<Providers()>;

  static constexpr int MaxOptionalNotifications = 3;

  // The providers in their fixed order, built once by Initialize.
  explicit PendingNotifications(ProviderListFactory providers = {});

  // The end-of-round hand-over record (the bound one, else one made by Initialize).
  const std::shared_ptr<TemporalNotificationData>& TemporalData() const { return _temporalData; }
  Signal<> DisplayBegan;
  Signal<> DisplayEnded;

  // Builds the provider list (injects and initialises each provider) and notes the rounds
  // played so far. Tests give their own list first.
  void Initialize() override;
  void SetProviderListFactory(ProviderListFactory providers) { _providerListFactory = std::move(providers); }
  bool CanDisplayNotifications() const override;
  std::shared_ptr<engine::RoutineHandle> DisplayNotifications() override;

  // Walks the provider list and keeps the ones this display shows (see the class comment).
  const Providers& ChooseNotifications();
  const Providers& providers() const { return _providers; }
  // Lets go of the providers and their choice: providers hold services that hold the queue,
  // so the context that drops the queue releases them first.
  void ReleaseProviders() {
    _chosen.clear();
    _providers.clear();
  }
  static const char* OriginName(Origin origin) { return origin == Origin::EoR ? "eor" : "login"; }

  // The analytics round tracker's total of played rounds (0 before analytics run).
  static std::int32_t TrackedPlayedRounds();
  // What this queue reads as that total; tests set their own.
  std::function<std::int32_t()> PlayedRounds;

 private:
  static engine::Coroutine DisplayRoutine(std::shared_ptr<PendingNotifications> self);
  bool DisplayRunning() const { return _displayRoutine && _displayRoutine->IsRunning(); }
  void TrackPopup(const NotificationProvider& provider, Origin origin);

  ProviderListFactory _providerListFactory;
  std::shared_ptr<engine::RoutineHandle> _displayRoutine;
  Providers _providers;
  Providers _chosen;
  NotificationProvider::PostActions _postActions;
  std::optional<std::int32_t> _lastSeenRoundCount;

 public:
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  Injection::Injector* _injector = nullptr;
  std::shared_ptr<ModalSceneManager> _modalSceneManager;
  std::shared_ptr<TemporalNotificationData> _temporalData;
  std::shared_ptr<ITracking> _tracking;
  GAME_INJECT(Injection::Injectable, _coroutineRunner, _injector, _modalSceneManager, _temporalData, _tracking)
};

GAME_TYPE_NAME(PendingNotifications, "PendingNotifications")
