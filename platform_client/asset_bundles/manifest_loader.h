#pragma once
// Loads a manifest: its text downloaded (through the text cache when its MD5 is known),
// falling back to the last loaded manifest when the fallback information allows it, then
// parsed. A failed download without allowed fallback, or a failed parse, fails the routine.
#include <memory>
#include <optional>
#include <string>

#include "foundation/routines/typed_routine.h"
#include "platform_client/asset_bundles/bundle_manifest.h"
#include "platform_client/asset_bundles/fallback_info.h"

namespace Zintu::Services::AssetBundleManager {

class ManifestLoader {
 public:
  static TypedRoutinePtr<BundleManifest> LoadManifest(std::string address, std::optional<std::string> md5 = std::nullopt,
                                                      std::shared_ptr<FallbackInfo> fallbackInfo = nullptr);
};

}  // namespace Zintu::Services::AssetBundleManager
