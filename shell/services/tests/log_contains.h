#pragma once
#include <string>

#include "engine/core/test_world.h"

// Whether any log entry of the world contains `text`.
inline bool LogContains(engine::TestWorld& world, const std::string& text) {
  for (const auto& entry : world.log().Entries())
    if (entry.message.find(text) != std::string::npos) return true;
  return false;
}

#include "foundation/persistence/tests/recording_error_service.h"

// Also records session starts and the platform ids handed to the error reporter.
struct SessionErrorService : RecordingErrorService {
  int sessionStarts = 0;
  std::vector<std::pair<std::string, std::string>> vyxInfo;
  void NotifySessionStart() override { ++sessionStarts; }
  void UpdateVyxInfo(const std::string& deviceId, const std::string& userId) override {
    vyxInfo.emplace_back(deviceId, userId);
  }
};
