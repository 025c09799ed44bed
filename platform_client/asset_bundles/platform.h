#pragma once
// Platform names of the content network: iOS "iOS", Android "Android", the browser build
// "WebGL", every other platform "Standalone" (this game runs on Linux).
#include <string>

namespace Zintu::Services::AssetBundleManager {

enum class RuntimePlatform : int { LinuxPlayer = 0, IPhonePlayer = 1, Android = 2, WebGLPlayer = 3, OSXPlayer = 4, WindowsPlayer = 5 };

class Platform {
 public:
  static constexpr const char* AssetBundlesOutputPath = "AssetBundles";

  static std::string GetPlatformName();
  static std::string GetPlatformForAssetBundles(RuntimePlatform platform);
  // "file://" and the engine's streaming-assets path (the resources folder) on this
  // platform.
  static std::string GetStreamingAssetsPath();
};

}  // namespace Zintu::Services::AssetBundleManager
