#pragma once
// Marks a file as excluded from the device's cloud backup; this platform backs nothing up.
#include <string>

class IcloudBackup {
 public:
  static void Exclude(const std::string& /*fullPath*/) {}
};
