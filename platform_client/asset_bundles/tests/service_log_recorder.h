#pragma once
// Records the service log's lines (at every severity) for the life of the object.
#include <string>
#include <vector>

#include "engine/runtime/log_capture.h"
#include "foundation/utilities/log.h"

namespace Zintu::Services::AssetBundleManager {

struct ServiceLogRecorder {
  ServiceLogRecorder() {
    Utilities::Log::SetMinSeverity(Utilities::SeverityId::Debug);
    Utilities::Log::OnLog().Add(sink);
  }
  ~ServiceLogRecorder() {
    Utilities::Log::OnLog().Remove(sink);
    Utilities::Log::SetMinSeverity(Utilities::SeverityId::Warning);
  }
  bool Has(const std::string& text) const {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& line : lines) n += line.find(text) != std::string::npos;
    return n;
  }

  std::vector<std::string> lines;
  Utilities::LogHandler sink{[this](const std::string& m, Utilities::SeverityId) { lines.push_back(m); }};
  engine::LogCapture quiet;  // keeps the console copy out of the test output
};

}  // namespace Zintu::Services::AssetBundleManager
