#include "platform_client/offline/offline_config_client.h"

#include "engine/core/resources.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"

Configs OfflineConfigClient::LatestConfig() const {
  auto text = engine::Resources::LoadText(DefaultsPath);
  if (!text) return Configs();
  try {
    return JSON::Deserialize<Configs>(*text);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Remote configuration defaults unreadable: ") + e.what());
    return Configs();
  }
}

engine::RoutinePtr OfflineConfigClient::FetchAuthenticated(float, std::shared_ptr<int> result) {
  *result = static_cast<int>(ConfigFetchResult::Failed);
  return nullptr;
}
