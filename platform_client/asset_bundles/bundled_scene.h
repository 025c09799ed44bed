#pragma once
#include <string>

namespace Zintu::Services::AssetBundleManager {

// A scene loaded from a bundle.
struct BundledScene {
  std::string Name;
};

}  // namespace Zintu::Services::AssetBundleManager
