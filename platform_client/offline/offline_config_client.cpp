/*
 * Parses the bundled JSON afresh on each call, while a fetch reports its failure through the
 * shared result.
 */
#include "platform_client/offline/offline_config_client.h"

#include "platform_client/config/bundled_source.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"

Configs OfflineConfigClient::LatestConfig() const {
  try {
    BundledSource defaults;
    // A source without text parses as an empty object.
    return JSON::Deserialize<Configs>(defaults.Read()->json.value_or("{}"));
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Remote configuration defaults unreadable: ") + e.what());
    return Configs();
  }
}

engine::RoutinePtr OfflineConfigClient::FetchAuthenticated(float, std::shared_ptr<int> result) {
  *result = static_cast<int>(ConfigFetchResult::Failed);
  // The result is already stored, so no routine is needed.
  return nullptr;
}
