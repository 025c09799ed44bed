#pragma once
// The game's remote configuration: the stored one from the start, and a fresh fetch once
// the device has signed in to the service platform, which applies at the next start (or
// when SetVyxConfig is called).
#include <memory>

#include "engine/runtime/type_name.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/inject.h"
#include "shell/neighbours/tracking.h"
#include "shell/remote_config/configs.h"
#include "shell/remote_config/i_config_client.h"

class ConfigService : public Injection::Injectable {
 public:
  static constexpr float FetchTimeoutSeconds = 15.f;

  void Initialize();
  const Configs& GetConfigs() const { return configs_; }
  // Reloads the configuration from the client's latest one.
  void SetVyxConfig();

 private:
  engine::Coroutine FetchWhenSignedIn();

  Configs configs_;
  std::unique_ptr<IConfigClient> _configService;
  std::shared_ptr<IConfigClientFactory> clientFactory;
  std::shared_ptr<ITracking> tracking;
  Foundation::CoroutineRunner* coroutineRunner = nullptr;
  GAME_INJECT(Injection::Injectable, clientFactory, tracking, coroutineRunner)
};

GAME_TYPE_NAME(ConfigService, "ConfigService")
GAME_TYPE_NAME(IConfigClientFactory, "IConfigClientFactory")
