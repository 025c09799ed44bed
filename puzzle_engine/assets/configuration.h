#pragma once
// The board engine's settings, the text resource "Settings/Core": where bundled assets
// live and which bundle holds which asset paths, the power-up defaults, the board
// background, the level editor's level list and the animation timings. Absent keys keep
// their defaults; a file that cannot be read logs an error and keeps them all.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"
#include "puzzle_engine/assets/animation_config.h"
#include "puzzle_engine/assets/iproxy.h"
#include "puzzle_engine/kernel/model.h"
#include "puzzle_engine/level/power_up_config.h"

class Configuration : public Model {
 public:
  static constexpr const char* kResource = "Settings/Core";

  struct AssetBundleMapping {
    std::string assetBundleName;
    std::vector<std::string> relativeAssetPaths;
    std::string basePath;
    static void Describe(JsonFields<AssetBundleMapping>& f) {
      f.Field("assetBundleName", &AssetBundleMapping::assetBundleName)
          .Field("relativeAssetPaths", &AssetBundleMapping::relativeAssetPaths)
          .Field("basePath", &AssetBundleMapping::basePath);
    }
  };

  struct Core {
    std::string assetBasePath;
    std::vector<AssetBundleMapping> assetBundleMappings;
    std::int32_t powerUpChargerValue = 0;
    std::shared_ptr<PowerUpConfig> defaultPowerUpConfig = std::make_shared<PowerUpConfig>();
    std::string defaultBoardBackgroundPath;  // "false" in any case: none
    std::string levelPath;
    AnimationConfig animations;

    // Empty, or the base path ending in "/".
    std::string AssetBasePath() const;
    // The first mapping with a relative path equal to the asset's id + extension, or
    // ending in "*" and a prefix of it; none warns "Could not determine AssetBundle
    // Mapping for asset <id>".
    std::optional<AssetBundleMapping> GetAssetBundleMappingForAssetPath(const IProxy& proxy) const;
    // The level path below its nearest "Resources" folder, without extension.
    std::string LevelPathInsideResources() const;

    static void Describe(JsonFields<Core>& f);
  };

  Core core;

  Configuration();
  // From settings text (tests and tools).
  explicit Configuration(std::string_view text);
};

GAME_TYPE_NAME(Configuration, "Configuration")
