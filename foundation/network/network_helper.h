#pragma once
// Whether the device reaches the network, from the engine's reachability source.
class NetworkHelper {
 public:
  static bool IsOnline();         // reachable in any way
  static bool IsOffline();        // not reachable
  static bool IsWifiConnected();  // reachable through a local area network
};
