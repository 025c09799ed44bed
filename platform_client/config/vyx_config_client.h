#pragma once
// The shell's configuration client on the typed configuration service: the latest
// document as Configs, VYX's sign-in state, and the authenticated fetch with its result
// in the shell's terms. Unreadable documents give the defaults of Configs, logged.
#include <memory>

#include "platform_client/config/vyx_config_service.h"
#include "shell/remote_config/configs.h"
#include "shell/remote_config/i_config_client.h"

class VyxConfigClient : public IConfigClient {
 public:
  explicit VyxConfigClient(std::unique_ptr<TypedVyxConfigService<Configs>> service) : service_(std::move(service)) {}

  Configs LatestConfig() const override;
  bool IsSignedIn() const override;
  engine::RoutinePtr FetchAuthenticated(float timeoutSeconds, std::shared_ptr<int> result) override;

  TypedVyxConfigService<Configs>& Service() const { return *service_; }

 private:
  std::unique_ptr<TypedVyxConfigService<Configs>> service_;
};

// Clients on VYX's request sender (VYX must be initialised first).
class VyxConfigClientFactory : public IConfigClientFactory {
 public:
  std::unique_ptr<IConfigClient> Create(const ConfigClientSetup& setup) override;
};

ConfigFetchResult ToConfigFetchResult(FetchResult result);
