/*
 * Creates the configuration client, takes its stored configuration at once, then leaves a routine
 * waiting for sign-in before it fetches a fresh one. Initialize must come first, because it makes
 * the client that both the copy into configs_ and the routine use.
 */
#include "shell/remote_config/config_service.h"

#include "engine/core/coroutine.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/enum_table.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/environment/vyx_environment.h"
#include "shell/utilities/version.h"

void ConfigService::Initialize() {
  auto version = Versioning::Version::Load();
  // Without tracking the id is empty; a major of 2 and a minor of 5 give the version "2.5".
  ConfigClientSetup setup{VyxEnvironment::CurrentId(), VyxEnvironment::CurrentPublicKey(),
                          tracking ? tracking->Id() : std::string(),
                          std::to_string(version.major) + "." + std::to_string(version.minor)};
  _configService = clientFactory->Create(setup);
  SetVyxConfig();
  coroutineRunner->StartRoutine(FetchWhenSignedIn().Share());
}

void ConfigService::SetVyxConfig() {
  if (_configService) configs_ = _configService->LatestConfig();
}

engine::Coroutine ConfigService::FetchWhenSignedIn() {
  auto signedIn = [this] { return _configService->IsSignedIn(); };
  engine::RoutinePtr untilSignedIn = std::make_shared<engine::WaitUntil>(signedIn);
  co_yield untilSignedIn;
  // Starts as Failed, so a fetch that ends without writing a result is logged as a failure.
  auto result = std::make_shared<int>(static_cast<int>(ConfigFetchResult::Failed));
  co_yield _configService->FetchAuthenticated(FetchTimeoutSeconds, result);
  switch (static_cast<ConfigFetchResult>(*result)) {
    case ConfigFetchResult::Success: break;
    case ConfigFetchResult::Unchanged: ZynDebug::Log("CONFIG : Unchanged"); break;
    case ConfigFetchResult::Failed: ZynDebug::Log("CONFIG : FAILED TO FETCH CONFIG [1]"); break;
    default: ZynDebug::LogError("CONFIG : Unhandled value: " + std::to_string(*result)); break;
  }
}
