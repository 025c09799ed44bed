/*
 * Converts a bundle list to and from JSON, with a missing list kept apart from an empty one.
 */
#include "platform_client/asset_bundles/bundle_manifest.h"

#include "foundation/json/json.h"

namespace Zintu::Services::AssetBundleManager {

std::vector<BundleInfo>& BundleManifest::Entries() {
  // Even looping over the manifest gets here through begin(), so reading turns a missing list into
  // a stored empty one.
  if (!i) i.emplace();
  return *i;
}

BundleManifest BundleManifest::Parse(std::string_view json) { return JSON::Deserialize<BundleManifest>(json); }

BundleManifest BundleManifest::CreateWith(std::vector<BundleInfo> entries) {
  BundleManifest manifest;
  manifest.i = std::move(entries);
  return manifest;
}

std::string BundleManifest::ToJson(bool indent) const { return JSON::Serialize(*this, indent, 2); }

}  // namespace Zintu::Services::AssetBundleManager
