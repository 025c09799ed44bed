/*
 * Translates a runtime platform into its content-network name and builds the resources address.
 */
#include "platform_client/asset_bundles/platform.h"

#include "engine/core/resources.h"

namespace Zintu::Services::AssetBundleManager {

// The platform is fixed here, so the answer is "Standalone" through the default case.
std::string Platform::GetPlatformName() { return GetPlatformForAssetBundles(RuntimePlatform::LinuxPlayer); }

std::string Platform::GetPlatformForAssetBundles(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::IPhonePlayer: return "iOS";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::WebGLPlayer: return "WebGL";
    default: return "Standalone";
  }
}

std::string Platform::GetStreamingAssetsPath() { return "file://" + engine::Resources::root().string(); }

}  // namespace Zintu::Services::AssetBundleManager
