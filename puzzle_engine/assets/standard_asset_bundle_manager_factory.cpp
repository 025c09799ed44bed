/*
 * Registers the feature type with BoardTypes during static initialisation; its factories pass
 * every manager request on to the global manifest set-up.
 */
#include "puzzle_engine/assets/standard_asset_bundle_manager_factory.h"

#include <optional>

#include "foundation/bundles/global_manifest_asset_bundle_manager_factory.h"
#include "puzzle_engine/kernel/board_types.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<StandardAssetBundleManagerFactory>(), true);
}  // namespace

TypedRoutinePtr<std::shared_ptr<IAssetBundleManager>> StandardAssetBundleManagerFactory::Factory::CreateManager() {
  // The set-up callback receives nullopt as an empty variant list, not as a missing one.
  return GlobalManifestAssetBundleManagerFactory::SetupManager(std::nullopt);
}

std::shared_ptr<IAssetBundleManagerFactory> StandardAssetBundleManagerFactory::OnGetAssetBundleManagerFactory() {
  return std::make_shared<Factory>();
}
