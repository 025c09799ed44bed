#pragma once

namespace Zintu::Services::AssetBundleManager {

enum class AssetBundleMode : int { CDN = 0, LocalServer = 1, SimulationMode = 2 };

// This game always takes its bundles from the content network.
struct AssetBundleEnvironmentSettings {
  static constexpr AssetBundleMode BundleMode = AssetBundleMode::CDN;
};

}  // namespace Zintu::Services::AssetBundleManager
