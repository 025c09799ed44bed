#pragma once
// Polls reachability every 10 s of scaled game time on the shared routine runner and
// announces each change. The first poll runs inside Initialize, before anyone can
// listen to the new signal, so listeners hear only later changes.
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"

class NetworkStateChangeManager {
 public:
  enum class OnlineState : int { NotSet = -1, Online = 0, Offline = 1 };
  static constexpr float PollSeconds = 10.f;

  NetworkStateChangeManager();
  ~NetworkStateChangeManager();
  NetworkStateChangeManager(const NetworkStateChangeManager&) = delete;
  NetworkStateChangeManager& operator=(const NetworkStateChangeManager&) = delete;

  // Makes a new signal (listeners of the old one are dropped) and starts a poll.
  void Initialize();

  Signal<OnlineState>& OnNetworkReachabilityChange() { return onNetworkReachabilityChange_; }

 private:
  static engine::Coroutine Poll(NetworkStateChangeManager* self, std::weak_ptr<bool> alive);
  void Check();

  std::shared_ptr<engine::WaitForSeconds> _waitObj;
  OnlineState _lastState = OnlineState::NotSet;
  Signal<OnlineState> onNetworkReachabilityChange_;
  // The poll ends once the manager is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

GAME_ENUM(NetworkStateChangeManager::OnlineState, GAME_ENUM_VALUE(NotSet), GAME_ENUM_VALUE(Online),
          GAME_ENUM_VALUE(Offline))
GAME_TYPE_NAME(NetworkStateChangeManager, "NetworkStateChangeManager")
