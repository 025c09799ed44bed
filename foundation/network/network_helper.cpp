/*
 * Asks the engine for the reachability on each call and caches nothing, so two calls in a row can
 * differ if the connection changes between them.
 */
#include "foundation/network/network_helper.h"

#include "engine/platform/network_reachability.h"

using engine::NetworkReachability;

bool NetworkHelper::IsOnline() { return engine::InternetReachability() != NetworkReachability::NotReachable; }

bool NetworkHelper::IsOffline() { return engine::InternetReachability() == NetworkReachability::NotReachable; }

bool NetworkHelper::IsWifiConnected() {
  return engine::InternetReachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
}
