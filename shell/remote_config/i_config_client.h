#pragma once
// The service platform's typed configuration client of Configs, as the configuration
// service uses it. The platform client implements it; OfflineConfigClient stands in.
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/runtime/enum_table.h"
#include "shell/remote_config/configs.h"

enum class ConfigFetchResult : int { Success = 0, Unchanged = 1, Failed = 2 };
GAME_ENUM(ConfigFetchResult, GAME_ENUM_VALUE(Success), GAME_ENUM_VALUE(Unchanged), GAME_ENUM_VALUE(Failed))

struct ConfigClientSetup {
  std::string gameId;
  std::string publicKey;  // Base64 X.509 key that signs the configuration
  std::string trackingId;
  std::string configVersion;  // "major.minor" of the app
};

class IConfigClient {
 public:
  virtual ~IConfigClient() = default;
  // The configuration stored by an earlier fetch, else the defaults shipped with the app.
  virtual Configs LatestConfig() const = 0;
  virtual bool IsSignedIn() const = 0;
  // Fetches the authenticated configuration and stores it for the next start. The
  // routine ends with its result; `result` is written before it ends.
  virtual engine::RoutinePtr FetchAuthenticated(float timeoutSeconds, std::shared_ptr<int> result) = 0;
};

// Makes the client for a set-up; the platform client registers its own.
class IConfigClientFactory {
 public:
  virtual ~IConfigClientFactory() = default;
  virtual std::unique_ptr<IConfigClient> Create(const ConfigClientSetup& setup) = 0;
};
