#pragma once
#include <string>

#include "platform_client/records/service_log_recorder.h"

namespace Zintu::Services::AssetBundleManager {

// Lines of the service log that hold the text.
inline int Logged(const ServiceLogRecorder& log, const std::string& text) {
  int n = 0;
  for (const auto& line : log.All()) n += line.find(text) != std::string::npos;
  return n;
}

}  // namespace Zintu::Services::AssetBundleManager
