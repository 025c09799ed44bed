/*
 * Acts as an ad network with one mutex, one time-ordered queue of reports and one worker thread.
 * The public calls check and change the state under the lock and queue a lambda; Run takes the
 * earliest when its time comes and calls it unlocked, and the lambda locks again where it has
 * state to update before it tells the listener. A placement moves from loading_ to ready_ to
 * showing_, which holds one ad at a time. A report that falls due before Initialize has set a
 * listener reaches nobody.
 */
#include "sdk/ad_mediation/desktop_qov_sdk.h"

namespace Drumvale {

// thread_ is the last member, so the mutex, queue and flags that Run uses exist before it starts.
DesktopQovSdk::DesktopQovSdk(AdsSimulationSettings settings) : settings_(settings), thread_([this] { Run(); }) {}

DesktopQovSdk::~DesktopQovSdk() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so Run cannot miss it between testing the flag and starting to wait.
    stopping_ = true;
    due_.clear();
  }
  wake_.notify_all();
  // The lock is released by now, since a report already running may need it to finish. Destroying
  // the object from a report would make the thread join itself.
  thread_.join();
}

void DesktopQovSdk::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (due_.empty()) {
      wake_.wait(lock);
      continue;
    }
    const auto first = due_.begin();
    // A copy: the entry may be cancelled (and freed) while the thread waits for its time.
    const Clock::time_point due = first->first;
    if (Clock::now() < due) {
      // A new report or a stop can end the wait early, so the loop looks up the first entry again.
      wake_.wait_until(lock, due);
      continue;
    }
    Report report = std::move(first->second.second);
    due_.erase(first);
    // Reports and the listener's own calls back into this class take mutex_, which is not
    // recursive; holding it here would deadlock.
    lock.unlock();
    report();
    lock.lock();
  }
}

// Reports with equal times keep the order they were queued in, as a multimap guarantees. Ids start
// at 1, so 0 can mean that no end report is pending.
std::uint64_t DesktopQovSdk::Schedule(Clock::duration delay, Report report) {
  const std::uint64_t id = nextId_++;
  due_.emplace(Clock::now() + delay, std::make_pair(id, std::move(report)));
  wake_.notify_all();
  return id;
}

// Returns a shared copy, which keeps the listener alive through the call even if Initialize
// replaces it meanwhile.
std::shared_ptr<IQovListener> DesktopQovSdk::Listener() const {
  std::lock_guard lock(mutex_);
  return listener_;
}

void DesktopQovSdk::Initialize(const std::string& /*applicationId*/, std::shared_ptr<IQovListener> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

bool DesktopQovSdk::IsInterstitialReady(const std::string& placement) {
  std::lock_guard lock(mutex_);
  return ready_.count({placement, AdType::INTERSTITIAL}) > 0;
}

bool DesktopQovSdk::IsRewardedVideoReady(const std::string& placement) {
  std::lock_guard lock(mutex_);
  return ready_.count({placement, AdType::REWARDED_VIDEO}) > 0;
}

void DesktopQovSdk::SetServerCallbackData(const std::string& data) {
  std::lock_guard lock(mutex_);
  callbackData_ = data;
}

void DesktopQovSdk::SetUserId(const std::string& userId) {
  std::lock_guard lock(mutex_);
  userId_ = userId;
}

std::string DesktopQovSdk::ServerCallbackData() const {
  std::lock_guard lock(mutex_);
  return callbackData_;
}

std::string DesktopQovSdk::UserId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}

// A pending load reads the outcome when its delay ends, a show when it is called, so a change also
// reaches loads already on their way.
void DesktopQovSdk::SetOutcome(SimulatedOutcome outcome) {
  std::lock_guard lock(mutex_);
  settings_.outcome = outcome;
}

void DesktopQovSdk::LoadInterstitial(const std::string& placement) { Load(placement, AdType::INTERSTITIAL); }
void DesktopQovSdk::LoadRewardedVideo(const std::string& placement) { Load(placement, AdType::REWARDED_VIDEO); }

void DesktopQovSdk::Load(const std::string& placement, AdType type) {
  std::lock_guard lock(mutex_);
  const auto key = std::make_pair(placement, type);
  // A repeated load is dropped without a report of its own; the insert both tests for and marks
  // the pending load.
  if (ready_.count(key) || !loading_.insert(key).second) return;  // a fill is there or on its way
  Schedule(settings_.fillDelay, [this, key] {
    bool filled = false;
    {
      // No double lock: this runs later on the worker thread, after Load has returned.
      std::lock_guard inner(mutex_);
      loading_.erase(key);
      filled = settings_.outcome != SimulatedOutcome::NoFill;
      if (filled) ready_.insert(key);
    }
    const auto listener = Listener();
    if (!listener) return;
    if (!filled) {
      listener->OnFailedToLoad(key.first, key.second, "No fill");
      return;
    }
    listener->OnLoaded(key.first, key.second, Provider);
    listener->OnStateChanged(key.first, key.second, AdState::AVAILABLE);
  });
}

// Refusals are tested in a fixed order, and the first that applies is the message reported. A
// refused show leaves ready_ alone, so after a simulated failure the ad can still be shown.
void DesktopQovSdk::ShowRewardedVideo(const std::string& placement) {
  std::lock_guard lock(mutex_);
  const auto key = std::make_pair(placement, AdType::REWARDED_VIDEO);
  const char* error = showing_                                         ? "Another ad is showing"
                      : !ready_.count(key)                             ? "No ad ready"
                      : settings_.outcome == SimulatedOutcome::FailShow ? "Simulated show failure"
                                                                        : nullptr;
  if (error) {
    Schedule({}, [this, placement, message = std::string(error)] {
      if (const auto listener = Listener()) listener->OnFailedToShow(placement, AdType::REWARDED_VIDEO, message);
    });
    return;
  }
  ready_.erase(key);
  // Set now rather than when the opening is reported, so a second show in between is refused.
  showing_ = Showing{placement, AdType::REWARDED_VIDEO, Clock::now() + settings_.playTime};
  Schedule({}, [this, placement] {
    if (const auto listener = Listener()) {
      listener->OnOpened(placement, AdType::REWARDED_VIDEO);
      listener->OnImpression(placement, AdType::REWARDED_VIDEO);
      listener->OnStateChanged(placement, AdType::REWARDED_VIDEO, AdState::UNAVAILABLE);
    }
  });
  // Queued after the opening, so it runs after it even with a play time of 0. The id lets
  // CloseShowing cancel it.
  showingEndReport_ = Schedule(settings_.playTime, [this, placement] {
    {
      std::lock_guard inner(mutex_);
      // Cleared before the listener hears of the end, so it can start the next show from its
      // callback.
      showing_.reset();
      showingEndReport_ = 0;
    }
    if (const auto listener = Listener()) {
      listener->OnRewardedVideoCompleted(placement, Reward{"coins", "1"});
      listener->OnClosed(placement, AdType::REWARDED_VIDEO);
    }
  });
}

// Follows the same steps as ShowRewardedVideo, but its end reports only the closing, with no
// reward.
void DesktopQovSdk::ShowInterstitial(const std::string& placement) {
  std::lock_guard lock(mutex_);
  const auto key = std::make_pair(placement, AdType::INTERSTITIAL);
  const char* error = showing_                                         ? "Another ad is showing"
                      : !ready_.count(key)                             ? "No ad ready"
                      : settings_.outcome == SimulatedOutcome::FailShow ? "Simulated show failure"
                                                                        : nullptr;
  if (error) {
    Schedule({}, [this, placement, message = std::string(error)] {
      if (const auto listener = Listener()) listener->OnFailedToShow(placement, AdType::INTERSTITIAL, message);
    });
    return;
  }
  ready_.erase(key);
  showing_ = Showing{placement, AdType::INTERSTITIAL, Clock::now() + settings_.playTime};
  Schedule({}, [this, placement] {
    if (const auto listener = Listener()) {
      listener->OnOpened(placement, AdType::INTERSTITIAL);
      listener->OnImpression(placement, AdType::INTERSTITIAL);
      listener->OnStateChanged(placement, AdType::INTERSTITIAL, AdState::UNAVAILABLE);
    }
  });
  // Nobody at the overlay: it closes itself once its time is up.
  showingEndReport_ = Schedule(settings_.playTime, [this, placement] {
    {
      std::lock_guard inner(mutex_);
      showing_.reset();
      showingEndReport_ = 0;
    }
    if (const auto listener = Listener()) listener->OnClosed(placement, AdType::INTERSTITIAL);
  });
}

std::optional<DesktopQovSdk::Showing> DesktopQovSdk::NowShowing() const {
  std::lock_guard lock(mutex_);
  return showing_;
}

void DesktopQovSdk::CloseShowing() {
  std::lock_guard lock(mutex_);
  if (!showing_) return;
  // The queue is ordered by time, so the id has to be searched for. Left in place, the end report
  // would still complete a video that was closed early.
  for (auto it = due_.begin(); it != due_.end(); ++it) {
    if (it->second.first == showingEndReport_) {
      due_.erase(it);
      break;
    }
  }
  // Copied before the reset, because the report needs the placement and type later.
  const Showing closed = *showing_;
  showing_.reset();
  showingEndReport_ = 0;
  Schedule({}, [this, closed] {
    if (const auto listener = Listener()) listener->OnClosed(closed.placement, closed.type);
  });
}

// The ad stays on screen and its end report stays due; a click with nothing showing is ignored.
void DesktopQovSdk::ClickShowing() {
  std::lock_guard lock(mutex_);
  if (!showing_) return;
  Schedule({}, [this, placement = showing_->placement, type = showing_->type] {
    if (const auto listener = Listener()) listener->OnClicked(placement, type);
  });
}

}  // namespace Drumvale
