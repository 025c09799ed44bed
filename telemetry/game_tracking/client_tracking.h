#pragma once
// The shell's analytics interface on the analytics client: events go through Tracking
// (dropped while the client is not initialised or is off for the run).
#include "shell/neighbours/tracking.h"

class ClientTracking final : public ITracking {
 public:
  void Track(const std::string& callName, const std::map<std::string, std::string>& parameters) override;
  std::string Id() const override;
  void SetVyxUserId(const std::string& userId) override;
};
