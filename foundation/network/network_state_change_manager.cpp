/*
 * Reduces reachability to online or offline and dispatches a signal when that differs from the
 * last check, from a coroutine that Initialize starts.
 */
#include "foundation/network/network_state_change_manager.h"

#include "engine/platform/network_reachability.h"
#include "foundation/routines/coroutine_runner.h"

NetworkStateChangeManager::NetworkStateChangeManager()
    : _waitObj(std::make_shared<engine::WaitForSeconds>(PollSeconds)) {}

NetworkStateChangeManager::~NetworkStateChangeManager() = default;

void NetworkStateChangeManager::Initialize() {
  onNetworkReachabilityChange_ = Signal<OnlineState>();
  CoroutineRunner::StartRoutine(Poll(this, alive_).Share());
}

void NetworkStateChangeManager::Check() {
  OnlineState state = engine::InternetReachability() == engine::NetworkReachability::NotReachable
                          ? OnlineState::Offline
                          : OnlineState::Online;
  // NotSet equals neither state, so the first check dispatches even without a change.
  if (state != _lastState) onNetworkReachabilityChange_.Dispatch(state);
  _lastState = state;
}

engine::Coroutine NetworkStateChangeManager::Poll(NetworkStateChangeManager* self, std::weak_ptr<bool> alive) {
  // Tested again after each wait, before self is used, because the manager may be destroyed in
  // between.
  while (!alive.expired()) {
    self->Check();
    co_yield self->_waitObj;
  }
}
