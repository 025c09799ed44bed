/*
 * Adapts the typed configuration service to the interface the shell expects. The factory builds a
 * client on the sender VYX holds, so VYX has to be initialised first. A fetch runs as a coroutine
 * that leaves its outcome in a shared int, while a read returns Configs and falls back to the
 * defaults when the stored document cannot be used. Failures of both are logged rather than thrown
 * at the caller.
 */
#include "platform_client/config/vyx_config_client.h"

#include <cmath>

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "foundation/utilities/log.h"
#include "platform_client/authentication/vyx.h"

namespace {

// Failed is written first, so a routine abandoned midway reads as a failure. Holding the pointer
// by value keeps the int alive while the routine exists.
engine::Coroutine FetchInto(VyxConfigFetchRoutine fetch, std::shared_ptr<int> result) {
  *result = static_cast<int>(ConfigFetchResult::Failed);
  while (fetch->MoveNext()) co_yield fetch->Current();
  const VyxConfigFetchResult outcome = fetch->TypedCurrent();
  if (outcome.exception)
    Utilities::Log::Warning("VyxConfigService", "fetch failed", engine::ExceptionMessage(outcome.exception));
  *result = static_cast<int>(ToConfigFetchResult(outcome.result));
}

}  // namespace

ConfigFetchResult ToConfigFetchResult(FetchResult result) {
  switch (result) {
    case FetchResult::Success: return ConfigFetchResult::Success;
    case FetchResult::Unchanged: return ConfigFetchResult::Unchanged;
    case FetchResult::Failed: break;
  }
  return ConfigFetchResult::Failed;
}

Configs VyxConfigClient::LatestConfig() const {
  try {
    return service_->GetLatest();
  } catch (const std::exception& e) {
    Utilities::Log::Error("[VyxConfigService] The configuration could not be read: " + std::string(e.what()));
  }
  // A stored document that does not fit: the defaults, then nothing.
  const bool bundledOnly = service_->BundledOnly();
  // Bundled-only makes the second read skip the persisted copy. The caller's setting is restored
  // afterwards, also when this read throws; in that case a default-constructed Configs is
  // returned.
  service_->SetBundledOnly(true);
  Configs defaults;
  try {
    defaults = service_->GetLatest();
  } catch (const std::exception& e) {
    Utilities::Log::Error("[VyxConfigService] The default configuration could not be read: " + std::string(e.what()));
  }
  service_->SetBundledOnly(bundledOnly);
  return defaults;
}

bool VyxConfigClient::IsSignedIn() const {
  IVyxAuthentication* authentication = VYX::Authentication();
  return authentication && authentication->IsAuthenticated();
}

engine::RoutinePtr VyxConfigClient::FetchAuthenticated(float timeoutSeconds, std::shared_ptr<int> result) {
  // Rounds up to whole seconds: 0.5 becomes 1, where a plain cast would give 0.
  const auto seconds = static_cast<std::int32_t>(std::ceil(timeoutSeconds));
  return FetchInto(service_->FetchAuthenticated(seconds), std::move(result)).Share();
}

std::unique_ptr<IConfigClient> VyxConfigClientFactory::Create(const ConfigClientSetup& setup) {
  IVyxNetworking* networking = VYX::Networking();
  if (!networking) throw engine::InvalidOperationException("The service platform client is not initialised");
  // VYX keeps its sender for the whole process.
  std::shared_ptr<IVyxNetworking> sender(std::shared_ptr<IVyxNetworking>(), networking);
  // The sender pointer is built on an empty owner, so it counts no references and destroying the
  // client never deletes VYX's sender.
  return std::make_unique<VyxConfigClient>(std::make_unique<TypedVyxConfigService<Configs>>(
      std::move(sender), setup.gameId, setup.trackingId, setup.configVersion, setup.publicKey));
}
