/*
 * Reads the account and environment pair from a JSON resource and writes it back as indented text:
 * TryGet loads and parses, Save serializes and replaces the file.
 */
#include "platform_client/asset_bundles/bundle_manager_cdn_config.h"

#include <filesystem>

#include "engine/core/resources.h"
#include "engine/platform/file_io.h"
#include "foundation/json/json.h"
#include "foundation/utilities/log.h"

namespace Zintu::Services::AssetBundleManager {

BundleManagerCDNConfig BundleManagerCDNConfig::Parse(std::string_view json) {
  try {
    return JSON::Deserialize<BundleManagerCDNConfig>(json);
  } catch (...) {
    Utilities::Log::ErrorFormatted("Could not parse: {0}", std::string(json));
    throw;
  }
}

std::optional<BundleManagerCDNConfig> BundleManagerCDNConfig::TryGet() {
  auto text = engine::Resources::LoadText(ConfigPath);
  // Only a missing resource gives none. A malformed one still throws from Parse, so callers have
  // two outcomes to handle.
  if (!text) return std::nullopt;
  return Parse(*text);
}

std::string BundleManagerCDNConfig::ToJson(bool indent) const { return JSON::Serialize(*this, indent, 2); }

void BundleManagerCDNConfig::Save() const {
  auto folder = std::filesystem::path(ConfigAssetPath).parent_path();
  // The folder has to exist before the file can be written into it.
  engine::CreateDirectory(folder.string());
  engine::ReplaceFileAtomically(ConfigAssetPath, ToJson(true));
}

}  // namespace Zintu::Services::AssetBundleManager
