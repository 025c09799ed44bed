#pragma once
// Whether and how the device reaches the network. The process-wide source can be
// replaced (tests use FakeReachabilitySource through ScopedReachabilitySource).
#include <atomic>
#include <memory>

#include "engine/runtime/enum_table.h"

namespace engine {

enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class IReachabilitySource {
 public:
  virtual ~IReachabilitySource() = default;
  virtual NetworkReachability Current() = 0;
};

// The machine's interfaces: one that is up, not loopback and has an address counts;
// mobile-broadband interfaces (wwan*, ppp*, rmnet*) count as carrier data.
class SystemReachabilitySource : public IReachabilitySource {
 public:
  NetworkReachability Current() override;
};

class FakeReachabilitySource : public IReachabilitySource {
 public:
  explicit FakeReachabilitySource(NetworkReachability initial = NetworkReachability::ReachableViaLocalAreaNetwork)
      : value_(initial) {}
  void Set(NetworkReachability value) { value_.store(value); }
  NetworkReachability Current() override { return value_.load(); }

 private:
  std::atomic<NetworkReachability> value_;
};

// The reachability the process-wide source reports now.
NetworkReachability InternetReachability();
std::shared_ptr<IReachabilitySource> ReachabilitySource();
// Replaces the process-wide source; null restores the system source.
void SetReachabilitySource(std::shared_ptr<IReachabilitySource> source);

// Installs a source for a scope and restores the previous one afterwards.
class ScopedReachabilitySource {
 public:
  explicit ScopedReachabilitySource(std::shared_ptr<IReachabilitySource> source)
      : previous_(ReachabilitySource()) {
    SetReachabilitySource(std::move(source));
  }
  ~ScopedReachabilitySource() { SetReachabilitySource(previous_); }
  ScopedReachabilitySource(const ScopedReachabilitySource&) = delete;
  ScopedReachabilitySource& operator=(const ScopedReachabilitySource&) = delete;

 private:
  std::shared_ptr<IReachabilitySource> previous_;
};

}  // namespace engine

GAME_ENUM(engine::NetworkReachability, GAME_ENUM_VALUE(NotReachable), GAME_ENUM_VALUE(ReachableViaCarrierDataNetwork),
          GAME_ENUM_VALUE(ReachableViaLocalAreaNetwork))
