#pragma once
// A published list of bundle entries: JSON {"i": [entries]} in the publisher's order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/json_fields.h"
#include "platform_client/asset_bundles/bundle_info.h"

namespace Zintu::Services::AssetBundleManager {

class BundleManifest {
 public:
  std::optional<std::vector<BundleInfo>> i;

  // The entries; an empty list is stored on first access when "i" is missing.
  std::vector<BundleInfo>& Entries();
  auto begin() { return Entries().begin(); }
  auto end() { return Entries().end(); }

  // Read with the JSON layer: members by name, unknown ones ignored, missing ones keep
  // their defaults. Malformed text or members of the wrong type fail with the JSON
  // layer's exceptions.
  static BundleManifest Parse(std::string_view json);
  static BundleManifest CreateWith(std::vector<BundleInfo> entries = {});
  std::string ToJson(bool indent = false) const;

  static void Describe(JsonFields<BundleManifest>& f) { f.Field("i", &BundleManifest::i); }
};

}  // namespace Zintu::Services::AssetBundleManager
