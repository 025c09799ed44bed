/*
 * Builds the manager of the main manifest through the builder and hands the same path to the
 * foundation's set-up entry as a callback, so once Install has run, set-up there ends in
 * SetupManager.
 */
#include "platform_client/bundle_manager/global_manifest_asset_bundle_manager_factory.h"

#include "foundation/bundles/global_manifest_asset_bundle_manager_factory.h"
#include "foundation/routines/coroutines.h"
#include "platform_client/bundle_manager/asset_bundle_manager_builder.h"

namespace Zintu::Services::AssetBundleManager {

TypedRoutinePtr<AssetBundleManagerPtr> GlobalManifestAssetBundleManagerFactory::SetupManager(
    const std::optional<std::vector<std::string>>& activeVariants) {
  AssetBundleManagerBuilder builder;
  builder.WithManifests({kMainManifest})
      .WithActiveVariants(activeVariants.value_or(std::vector<std::string>{}))
      .WithBundleManagerConfig(std::nullopt);
  return builder.Build();
}

void GlobalManifestAssetBundleManagerFactory::Install() {
  ::GlobalManifestAssetBundleManagerFactory::SetSetup([](const std::vector<std::string>& activeVariants) {
    // A routine of the derived pointer is not a routine of the base pointer, so a continuation
    // converts the result; both pointers share ownership of one manager.
    return Coroutines::ContinueWith<AssetBundleManagerPtr>(
        SetupManager(activeVariants),
        [](const AssetBundleManagerPtr& manager) { return std::shared_ptr<::IAssetBundleManager>(manager); });
  });
}

}  // namespace Zintu::Services::AssetBundleManager
