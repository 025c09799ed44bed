/*
 * Sets up the bundle manager of the global manifest, runs the caller's optional preload and yields
 * the manager. Both steps run as futures that Load polls, so their faults are read from the future
 * and logged. A failed set-up ends the routine without a manager, while a failed preload does not
 * hold the manager back.
 */
#include "platform_client/bundle_manager/application_asset_bundles.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/coroutines_start.h"
#include "foundation/routines/routine_value.h"
#include "foundation/utilities/log.h"
#include "platform_client/bundle_manager/global_manifest_asset_bundle_manager_factory.h"

namespace Zintu::Services::AssetBundleManager {

namespace {

// Does nothing because Load reads the fault from the future itself.
void Quiet(std::exception_ptr) {}

// The engine's exceptions are caught first to keep their type name in front of the message;
// anything that is no exception object still gets a text.
std::string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const engine::Exception& e) {
    return std::string(e.TypeName()) + ": " + e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

// Yields only named values (GCC 12 and temporaries in co_yield). Failures end as log
// lines: the routines run as futures and are polled, so nothing is thrown across them.
engine::Coroutine Load(ApplicationAssetBundles::Preload preload) {
  using Manager = ApplicationAssetBundles::Manager;
  std::shared_ptr<Future<AssetBundleManagerPtr>> setup;
  std::exception_ptr failure;
  // A throw at the call itself is kept in failure, so it meets the same logging as a fault that
  // shows up while polling.
  try {
    setup = Coroutines::Start<AssetBundleManagerPtr>(GlobalManifestAssetBundleManagerFactory::SetupManager(), Quiet);
  } catch (...) {
    failure = std::current_exception();
  }
  while (setup && !setup->IsCompleted()) co_yield nullptr;
  if (setup && setup->IsFaulted()) failure = setup->Exception();
  // A future that ended without a fault and without a result also stops here, with nothing logged.
  if (failure || !setup || !setup->IsRanToCompletion()) {
    if (failure) Utilities::Log::ErrorFormatted("Asset bundle manager set-up failed: {0}", MessageOf(failure));
    co_return;
  }
  Manager manager = setup->Result();
  // Declared outside the try so that the routine is still held while its future is polled.
  engine::RoutinePtr preloadRoutine;
  if (preload && manager) {
    std::shared_ptr<Future<engine::Value>> preloading;
    try {
      preloadRoutine = preload(manager);
      // A preload may return no routine; there is then nothing to wait for.
      if (preloadRoutine) preloading = Coroutines::Start(preloadRoutine, Quiet);
    } catch (...) {
      Utilities::Log::ErrorFormatted("Asset bundle preload failed: {0}", MessageOf(std::current_exception()));
    }
    while (preloading && !preloading->IsCompleted()) co_yield nullptr;
    if (preloading && preloading->IsFaulted())
      Utilities::Log::ErrorFormatted("Asset bundle preload failed: {0}", MessageOf(preloading->Exception()));
  }
  engine::Value result = RoutineValue::From(manager);
  co_yield result;
}

}  // namespace

TypedRoutinePtr<ApplicationAssetBundles::Manager> ApplicationAssetBundles::LoadAssetBundles(Preload preload) {
  return Coroutines::Cast<Manager>(Load(std::move(preload)).Share());
}

}  // namespace Zintu::Services::AssetBundleManager
