/*
 * Chooses the service hosts and starts the sign-in. The platform is initialised before the shell's
 * service receives it, so Authenticate never meets one without its game id.
 */
#include "platform_client/authentication/vyx_start_up.h"

#include <cstdlib>

#include "foundation/routines/coroutine_runner.h"
#include "platform_client/authentication/vyx_platform_client.h"
#include "shell/services/vyx_service.h"

VyxHosts VyxHostsFromEnvironment() {
  VyxHosts hosts;
  const char* api = std::getenv("GAME_VYX_API_HOST");
  // Without an API host the fallback variable is not even read.
  if (!api || !*api) return hosts;
  hosts.api = api;
  const char* fallback = std::getenv("GAME_VYX_FALLBACK_HOST");
  hosts.fallback = fallback && *fallback ? fallback : api;
  // Both hosts must be loopback; one remote host keeps the default protocol for the pair.
  if (VyxNetworkingLoomWebRequest::IsLoopbackHost(hosts.api) &&
      VyxNetworkingLoomWebRequest::IsLoopbackHost(hosts.fallback))
    hosts.protocol = "http";
  return hosts;
}

std::shared_ptr<engine::RoutineHandle> BeginVyxSignIn(const std::string& gameId, VyxHosts hosts) {
  auto platform = std::make_shared<VyxPlatformClient>(std::move(hosts));
  platform->Init(gameId);
  VyxService::SetPlatform(platform);
  return CoroutineRunner::StartRoutine(VyxService::Authenticate());
}
