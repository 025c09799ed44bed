#pragma once
// The application's available LoadAssetBundles routine (the start-up does not run it):
// the manager of the global manifest is set up, then its bundles are preloaded by the
// caller's step (the board's bundle loader). A set-up that fails, also at once for a
// configuration that does not parse, is logged here and yields no manager, so the board
// keeps reading its assets from the resources; a failed preload is logged and the
// manager is still given. Nothing here waits for ever: the transport's downloads end on
// their stall time-out.
#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "foundation/bundles/iasset_bundle_manager.h"
#include "foundation/routines/typed_routine.h"

namespace Zintu::Services::AssetBundleManager {

class ApplicationAssetBundles {
 public:
  using Manager = std::shared_ptr<::IAssetBundleManager>;
  using Preload = std::function<engine::RoutinePtr(const Manager& manager)>;

  // Yields the manager, or null when it could not be set up.
  static TypedRoutinePtr<Manager> LoadAssetBundles(Preload preload = {});
};

}  // namespace Zintu::Services::AssetBundleManager
