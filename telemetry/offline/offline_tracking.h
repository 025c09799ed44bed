#pragma once
// Analytics without a collector: events are counted and dropped (nothing is queued for a
// later send); the tracking id is the device identifier.
#include <cstddef>
#include <map>
#include <string>

#include "shell/neighbours/tracking.h"

class OfflineTracking : public ITracking {
 public:
  void Track(const std::string& callName, const std::map<std::string, std::string>& parameters) override;
  std::string Id() const override;
  void SetVyxUserId(const std::string& userId) override { vyxUserId_ = userId; }

  const std::string& VyxUserId() const { return vyxUserId_; }
  std::size_t DroppedEvents() const { return dropped_; }

 private:
  std::string vyxUserId_;
  std::size_t dropped_ = 0;
};
