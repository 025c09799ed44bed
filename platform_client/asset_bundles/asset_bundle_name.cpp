/*
 * Joins base name and variant once, at construction, for equality and hashing to use.
 */
#include "platform_client/asset_bundles/asset_bundle_name.h"

namespace Zintu::Services::AssetBundleManager {

AssetBundleName::AssetBundleName(std::string baseName, std::optional<std::string> variant)
    : _baseName(std::move(baseName)), _variant(Nullify(std::move(variant))) {
  // Reads the members, as the parameters are already moved from. "ui" with "hd" gives "ui.hd";
  // with an empty variant, just "ui".
  _qualifiedName = _variant ? _baseName + "." + *_variant : _baseName;
}

std::optional<std::string> AssetBundleName::Nullify(std::optional<std::string> text) {
  if (text && text->empty()) return std::nullopt;
  return text;
}

std::string AssetBundleName::ToString() const {
  return "[AssetBundleName: BaseName=" + _baseName + ", Variant=" + (_variant ? *_variant : "<none>") + "]";
}

}  // namespace Zintu::Services::AssetBundleManager
