#pragma once
// The manager set-up's debug trace through the service log.
#include <string_view>

#include "foundation/utilities/log.h"

namespace Zintu::Services::AssetBundleManager::Internal {

class Tracer {
 public:
  template <class... Values>
  static void Trace(std::string_view message, const Values&... values) {
    Utilities::Log::DebugFormatted(message, values...);
  }
};

}  // namespace Zintu::Services::AssetBundleManager::Internal
