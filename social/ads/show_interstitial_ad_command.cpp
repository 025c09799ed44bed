/*
 * Shows one interstitial and waits for its end, driven by repeated MoveNext calls. The first step
 * decides whether there is anything to show; if so, either a status report or the deadline fills
 * result_, and the step that sees it filled removes the listener and ends the routine. A result is
 * not replaced once it is set.
 */
#include "social/ads/show_interstitial_ad_command.h"

#include "engine/runtime/log.h"
#include "foundation/signals/callback.h"

const char* NameOf(ShowInterstitialAdCommand::ShowResult result) {
  switch (result) {
    case ShowInterstitialAdCommand::ShowResult::End: return "End";
    case ShowInterstitialAdCommand::ShowResult::Fail: return "Fail";
    case ShowInterstitialAdCommand::ShowResult::Cancel: return "Cancel";
    case ShowInterstitialAdCommand::ShowResult::NotAvailable: return "NotAvailable";
  }
  return "Unknown";
}

ShowInterstitialAdCommand::ShowInterstitialAdCommand(std::shared_ptr<VideoAdsService> service, std::string origin,
                                                     std::function<bool()> roundOnScreen,
                                                     std::chrono::steady_clock::duration timeOut)
    : service_(std::move(service)), origin_(std::move(origin)), roundOnScreen_(std::move(roundOnScreen)), timeOut_(timeOut) {}

ShowInterstitialAdCommand::~ShowInterstitialAdCommand() { StopListening(); }

// Called both at the normal end and from the destructor, so a second call has to do nothing.
void ShowInterstitialAdCommand::StopListening() {
  if (!listening_) return;
  service_->InterstitalAdsStatusUpdatedSignal().RemoveListener(
      MakeCallback(this, &ShowInterstitialAdCommand::HandleStatusUpdated));
  listening_ = false;
}

bool ShowInterstitialAdCommand::MoveNext() {
  if (done_) return false;
  if (!started_) {
    started_ = true;
    // False covers both an interstitial that is not available and a round on screen. Neither has
    // added a listener or set a deadline, so the routine ends at once.
    if (!Start()) {
      done_ = true;
      return false;
    }
  }
  // The deadline is looked at only while there is no result, so a report that came in between two
  // steps wins even if the time has run out by now.
  if (!result_ && std::chrono::steady_clock::now() >= deadline_) {
    engine::Log::Warning("ShowInterstitialAdCommand: no end reported in time");
    FinishShowingWithResult(ShowResult::Fail);
  }
  if (!result_) return true;
  StopListening();
  engine::Log::Info("ShowInterstitialAdCommand: Finished");
  done_ = true;
  return false;
}

bool ShowInterstitialAdCommand::Start() {
  if (service_->GetInterstitialState() != InterstitialAdState::OfferAvailable) {
    engine::Log::Info("ShowInterstitialAdCommand: Not available");
    result_ = ShowResult::NotAvailable;
    // The refresh: load unless one is on its way or there.
    engine::Log::Info("RefreshInterstitialAdCommand: Refreshing");
    service_->LoadInterstitial();
    return false;
  }
  // Leaves result_ empty, unlike the case above, and asks for no load because the interstitial is
  // still there. An empty function counts as no round.
  if (roundOnScreen_ && roundOnScreen_()) return false;
  engine::Log::Info("ShowInterstitialAdCommand: Starting");
  // Subscribed before the show call, so a failure reported during that call is not missed.
  service_->InterstitalAdsStatusUpdatedSignal().AddListener(
      MakeCallback(this, &ShowInterstitialAdCommand::HandleStatusUpdated));
  listening_ = true;
  deadline_ = std::chrono::steady_clock::now() + timeOut_;
  service_->ShowInterstitial(origin_);
  return true;
}

void ShowInterstitialAdCommand::HandleStatusUpdated(InterstitialAdState state) {
  if (result_) return;
  if (state == InterstitialAdState::AbortedOffer) return FinishShowingWithResult(ShowResult::Cancel);
  if (state == InterstitialAdState::CompletedOffer) return FinishShowingWithResult(ShowResult::End);
  // Any state other than the two above counts as a failure, and its number is logged.
  FinishShowingWithResult(ShowResult::Fail);
  engine::Log::Info("[WARNING] Unexpected VideoAdsService state while watching an ad " +
                    std::to_string(static_cast<int>(state)));
}

void ShowInterstitialAdCommand::FinishShowingWithResult(ShowResult result) {
  engine::Log::Info(std::string("ShowInterstitialAdCommand: result - ") + NameOf(result));
  result_ = result;
}
