/*
 * Forwards the engine's life cycle calls to a static list of receivers and lets receivers join at
 * any time. AddReceiver puts a receiver in the main list and, depending on how far the shared
 * instance has come, also in waiting lists that Start and Update drain.
 */
#include "telemetry/tracking/tracking_life_cycle_dispatcher.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "telemetry/tracking/android_ad_id.h"
#include "telemetry/tracking/app_links.h"

namespace Zintu::Services::Tracking {

std::vector<std::shared_ptr<ILifeCycleReceiver>> TrackingLifeCycleDispatcher::receivers_;
std::vector<std::shared_ptr<ILifeCycleReceiver>> TrackingLifeCycleDispatcher::receiversToAwake_;
std::vector<std::shared_ptr<ILifeCycleReceiver>> TrackingLifeCycleDispatcher::receiversToStart_;
engine::Ref<TrackingLifeCycleDispatcher> TrackingLifeCycleDispatcher::shared_;

void TrackingLifeCycleDispatcher::AddReceiver(std::shared_ptr<ILifeCycleReceiver> receiver) {
  receivers_.push_back(receiver);
  // Before Awake sets shared_, the main list alone is enough, because Awake and Start walk it
  // themselves.
  if (shared_ && shared_->isAwake) {
    receiversToAwake_.push_back(receiver);
    if (shared_->isStarted) receiversToStart_.push_back(receiver);
  }
}

void TrackingLifeCycleDispatcher::ResetShared() {
  receivers_.clear();
  receiversToAwake_.clear();
  receiversToStart_.clear();
  shared_ = {};
}

void TrackingLifeCycleDispatcher::Awake() {
  isAwake = true;
  gameObject().AddComponent<AndroidAdIdReceiver>();
  shared_ = engine::Ref<TrackingLifeCycleDispatcher>(this);
  // The count is fixed because a receiver added from another one's Awake already waits in
  // receiversToAwake_; walking on to it here would wake it twice.
  const std::size_t count = receivers_.size();
  for (std::size_t i = 0; i < count; ++i) receivers_[i]->Awake();
}

void TrackingLifeCycleDispatcher::WakeWaiting() {
  if (receiversToAwake_.empty()) return;
  // Moved out first, since an Awake that calls AddReceiver pushes into receiversToAwake_ and would
  // invalidate the iterators of this loop.
  auto waiting = std::move(receiversToAwake_);
  receiversToAwake_.clear();
  for (auto& receiver : waiting) receiver->Awake();
}

void TrackingLifeCycleDispatcher::Start() {
  isStarted = true;
  WakeWaiting();
  const std::size_t count = receivers_.size();
  for (std::size_t i = 0; i < count; ++i) receivers_[i]->Start();
  CheckAppLinks();
}

void TrackingLifeCycleDispatcher::Update() {
  // Taken before the drains below empty both lists; updateWasIdle reports from it.
  startedReceivers_ = !receiversToAwake_.empty() || !receiversToStart_.empty();
  WakeWaiting();
  if (!receiversToStart_.empty()) {
    auto waiting = std::move(receiversToStart_);
    receiversToStart_.clear();
    for (auto& receiver : waiting) receiver->Start();
  }
  const float delta = engine::Time::deltaTime();
  for (std::size_t i = 0; i < receivers_.size(); ++i) receivers_[i]->Update(delta);
}

void TrackingLifeCycleDispatcher::OnApplicationPause(bool paused) {
  for (std::size_t i = 0; i < receivers_.size(); ++i) receivers_[i]->OnApplicationPause(paused);
  if (!paused) CheckAppLinks();
}

void TrackingLifeCycleDispatcher::CheckAppLinks() { AppLinks::CheckPendingLink(); }

}  // namespace Zintu::Services::Tracking
