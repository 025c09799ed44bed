/*
 * Reads the board settings from JSON and answers path questions about them. Both constructors pass
 * their text through Read, which falls back to a default Core when parsing fails, so a
 * Configuration can be built from bad text. The lookups work on the loaded values and change
 * nothing.
 */
#include "puzzle_engine/assets/configuration.h"

#include <filesystem>

#include "engine/core/resources.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "puzzle_engine/kernel/board_types.h"

namespace {
// The comma expression runs the registration during static initialisation and yields true just to
// have a value to store.
[[maybe_unused]] const bool registered = (BoardTypes::Register<Configuration>(), true);

Configuration::Core Read(std::string_view text) {
  try {
    return JSON::Deserialize<Configuration::Core>(text);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Settings/Core could not be read, using the defaults: ") + e.what());
    return {};
  }
}

}  // namespace

void Configuration::Core::Describe(JsonFields<Core>& f) {
  f.Field("assetBasePath", &Core::assetBasePath)
      .Field("assetBundleMappings", &Core::assetBundleMappings)
      .Field("powerUpChargerValue", &Core::powerUpChargerValue)
      .Field("defaultPowerUpConfig", &Core::defaultPowerUpConfig)
      .Field("defaultBoardBackgroundPath", &Core::defaultBoardBackgroundPath)
      .Field("levelPath", &Core::levelPath)
      .Field("animations", &Core::animations);
}

Configuration::Configuration() {
  // When the resource yields no text, the defaults stay and nothing is logged here.
  if (auto text = engine::Resources::LoadText(kResource)) core = Read(*text);
}

Configuration::Configuration(std::string_view text) : core(Read(text)) {}

std::string Configuration::Core::AssetBasePath() const {
  if (assetBasePath.empty()) return {};
  return assetBasePath.back() == '/' ? assetBasePath : assetBasePath + "/";
}

std::optional<Configuration::AssetBundleMapping> Configuration::Core::GetAssetBundleMappingForAssetPath(
    const IProxy& proxy) const {
  const std::string path = proxy.assetId() + proxy.extension();
  for (const auto& mapping : assetBundleMappings)
    for (const auto& relative : mapping.relativeAssetPaths) {
      if (!relative.empty() && relative.back() == '*' && path.rfind(relative.substr(0, relative.size() - 1), 0) == 0)
        return mapping;
      if (relative == path) return mapping;
    }
  engine::Log::Warning("Could not determine AssetBundle Mapping for asset " + proxy.assetId());
  return std::nullopt;
}

std::string Configuration::Core::LevelPathInsideResources() const {
  const std::filesystem::path path(levelPath);
  std::string result = path.stem().string();
  // Folders are prepended from the innermost outwards: "Assets/Resources/Levels/Core.json" starts
  // as "Core", becomes "Levels/Core" and stops at "Resources". Without such a folder, all the
  // folders below the root are kept.
  for (auto folder = path.parent_path(); !folder.empty() && folder != folder.root_path(); folder = folder.parent_path()) {
    const std::string name = folder.filename().string();
    if (name == "Resources") break;
    if (name.empty()) break;
    result = name + "/" + result;
  }
  return result;
}
