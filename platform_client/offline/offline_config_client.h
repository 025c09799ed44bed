#pragma once
// The remote configuration without a network: the shipped defaults (the resource folder
// "VyxConfigService", else empty terms), never signed in, and a fetch that fails.
#include <memory>

#include "shell/remote_config/config_service.h"
#include "shell/remote_config/i_config_client.h"

class OfflineConfigClient : public IConfigClient {
 public:
  Configs LatestConfig() const override;
  bool IsSignedIn() const override { return false; }
  engine::RoutinePtr FetchAuthenticated(float timeoutSeconds, std::shared_ptr<int> result) override;
};

class OfflineConfigClientFactory : public IConfigClientFactory {
 public:
  std::unique_ptr<IConfigClient> Create(const ConfigClientSetup&) override {
    return std::make_unique<OfflineConfigClient>();
  }
};
