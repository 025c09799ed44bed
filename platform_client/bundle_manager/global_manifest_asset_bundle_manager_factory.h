#pragma once
// The entry the game builds its manager through: the manager of the main manifest, with
// the content-network account and environment of the configuration resource
// "AssetBundleManager/CDNConfig.json" (the hosts are the deployment setting
// "Settings/ContentNetwork"). Install puts it behind the foundation's set-up entry.
#include <optional>
#include <string>
#include <vector>

#include "foundation/routines/typed_routine.h"
#include "platform_client/bundle_manager/iasset_bundle_manager.h"

namespace Zintu::Services::AssetBundleManager {

class GlobalManifestAssetBundleManagerFactory {
 public:
  static constexpr const char* kMainManifest = "MainManifest.json";

  // None for the variants is an empty list. A configuration resource that does not parse
  // fails here, before any routine runs; a manifest that cannot be loaded fails the routine.
  static TypedRoutinePtr<AssetBundleManagerPtr> SetupManager(
      const std::optional<std::vector<std::string>>& activeVariants = std::nullopt);

  // The foundation's GlobalManifestAssetBundleManagerFactory::SetupManager builds through
  // this one from now on.
  static void Install();
};

}  // namespace Zintu::Services::AssetBundleManager
