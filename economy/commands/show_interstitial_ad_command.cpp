/*
 * Runs one interstitial as a coroutine that waits on its own Result. An ad that is not available
 * or a round on screen ends it at once; otherwise it listens to the service's status signal, asks
 * for the ad and yields until the handler or the deadline has filled Result. The routine holds the
 * command by shared pointer, so the raw pointer inside the listener stays valid for the whole
 * wait.
 */
#include "economy/commands/show_interstitial_ad_command.h"

#include "engine/core/coroutine.h"
#include "foundation/commands/command_factory.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/signals/callback.h"
#include "shell/neighbours/refresh_ads_commands.h"
#include "shell/scenes/scene_root.h"

engine::RoutinePtr ShowInterstitialAdCommand::Run(const std::string& origin) {
  return [](std::shared_ptr<ShowInterstitialAdCommand> self, std::string origin) -> engine::Coroutine {
    auto& service = *self->_interstitialAdsService;
    if (service.GetInterstitialState() != InterstitialAdState::OfferAvailable) {
      ZynDebug::Log("ShowInterstitialAdCommand: Not available");
      self->Result = ShowResult::NotAvailable;
      self->commandFactory()->Get<RefreshInterstitialAdCommand>()->Execute();
      co_return;
    }
    // A RoundOnScreen function, when set, decides alone; the scene root lookup is used only while
    // it is empty.
    const bool roundOnScreen =
        self->RoundOnScreen ? self->RoundOnScreen() : static_cast<bool>(SceneRoot::GetInstanceByName("IngameRoot"));
    if (roundOnScreen) co_return;
    ZynDebug::Log("ShowInterstitialAdCommand: Starting");
    // Stops listening however the routine ends, also when it is dropped while it waits.
    struct Listening {
      Signal<InterstitialAdState>& signal;
      Callback<InterstitialAdState> listener;
      ~Listening() { signal.RemoveListener(listener); }
    } listening{service.InterstitalAdsStatusUpdatedSignal(),
                MakeCallback(self.get(), &ShowInterstitialAdCommand::HandleStatusUpdated)};
    // Listening starts before the ad is requested, so a status sent from inside ShowInterstitial
    // is not lost.
    listening.signal.AddListener(listening.listener);
    // The steady clock keeps the deadline in place when the device's wall clock is changed.
    const auto deadline = std::chrono::steady_clock::now() + self->TimeOut;
    service.ShowInterstitial(origin);
    while (!self->Result) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ZynDebug::LogWarning("", "ShowInterstitialAdCommand: no end reported in time");
        self->FinishShowingWithResult(ShowResult::Fail);
        break;
      }
      co_yield nullptr;
    }
    ZynDebug::Log("ShowInterstitialAdCommand: Finished");
  }(std::static_pointer_cast<ShowInterstitialAdCommand>(shared_from_this()), origin)
             .Share();
}

void ShowInterstitialAdCommand::HandleStatusUpdated(InterstitialAdState state) {
  // The first result stands: a status that arrives between it and the routine's next step must not
  // overwrite it.
  if (Result) return;
  if (state == InterstitialAdState::AbortedOffer) return FinishShowingWithResult(ShowResult::Cancel);
  if (state == InterstitialAdState::CompletedOffer) return FinishShowingWithResult(ShowResult::End);
  // A state other than the two closing ones also ends the wait, as a failure.
  FinishShowingWithResult(ShowResult::Fail);
  ZynDebug::Log("[WARNING] Unexpected VideoAdsService state while watching an ad " + std::string(engine::EnumName(state)));
}

void ShowInterstitialAdCommand::FinishShowingWithResult(ShowResult result) {
  ZynDebug::Log("ShowInterstitialAdCommand: result - " + std::string(engine::EnumName(result)));
  Result = result;
}
