/*
 * Pairs a connectivity flag with the creation time supplied for it; there are no setters, and a
 * default-constructed value reports no connectivity.
 */
#pragma once
#include "engine/runtime/date_time.h"

class ConnectivityInfo {
 public:
  ConnectivityInfo() = default;
  ConnectivityInfo(bool hasConnectivity, engine::DateTime creationUtcDateTime)
      : creationUtcDateTime_(creationUtcDateTime), hasConnectivity_(hasConnectivity) {}

  engine::DateTime CreationUtcDateTime() const { return creationUtcDateTime_; }
  bool HasConnectivity() const { return hasConnectivity_; }

 private:
  engine::DateTime creationUtcDateTime_;
  bool hasConnectivity_ = false;
};
