#pragma once
// The content-network configuration: JSON {"VYXAccount": text, "Environment": text}, the
// service platform account and environment that place this app's content.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/json/json_fields.h"

namespace Zintu::Services::AssetBundleManager {

class BundleManagerCDNConfig {
 public:
  static constexpr const char* ConfigPath = "AssetBundleManager/CDNConfig.json";
  static constexpr const char* ConfigAssetPath = "Assets/AssetBundleManager/Resources/AssetBundleManager/CDNConfig.json.txt";

  std::string VYXAccount;
  std::string Environment;

  // Logs "Could not parse: {0}" (the text) at Error and passes the failure on.
  static BundleManagerCDNConfig Parse(std::string_view json);
  // The configuration resource at ConfigPath parsed, or none when there is no resource.
  static std::optional<BundleManagerCDNConfig> TryGet();
  // Indented JSON to ConfigAssetPath (an editor's step; relative to the working folder).
  void Save() const;
  std::string ToJson(bool indent = false) const;

  static void Describe(JsonFields<BundleManagerCDNConfig>& f) {
    f.Field("VYXAccount", &BundleManagerCDNConfig::VYXAccount).Field("Environment", &BundleManagerCDNConfig::Environment);
  }
};

}  // namespace Zintu::Services::AssetBundleManager
