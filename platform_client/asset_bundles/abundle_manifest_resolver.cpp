/*
 * Picks one entry per base name while constructing, so that later lookups are a single map search.
 * The constructor groups the manifest's names by base, walks the active variants over each group
 * and stores the winner in _chosen. The synchronous queries all go through Find, which ignores any
 * variant in the requested name.
 */
#include "platform_client/asset_bundles/abundle_manifest_resolver.h"

#include "foundation/bundles/asset_bundle_exceptions.h"
#include "platform_client/asset_bundles/asset_bundle_name.h"

namespace Zintu::Services::AssetBundleManager {

ABundleManifestResolver::ABundleManifestResolver(BundleManifest manifest,
                                                 std::optional<std::vector<std::string>> activeVariants) {
  // Entries by qualified name (a later one replaces an earlier), names grouped by base.
  std::unordered_map<std::string, std::shared_ptr<BundleInfo>> byName;
  std::unordered_map<std::string, std::vector<AssetBundleName>> groups;
  for (const auto& info : manifest.Entries()) {
    AssetBundleName name(info.n, info.v);
    // For a repeated qualified name only the entry is replaced; the name keeps its first place and
    // is not grouped twice.
    auto [it, added] = byName.try_emplace(name.QualifiedName(), nullptr);
    it->second = std::make_shared<BundleInfo>(info);
    if (!added) continue;
    auto& group = groups[name.BaseName()];
    if (group.empty()) _baseNames.push_back(name.BaseName());
    group.push_back(std::move(name));
  }
  const auto variants = activeVariants.value_or(std::vector<std::string>{});
  for (const auto& base : _baseNames) {
    const auto& group = groups[base];
    const AssetBundleName* chosen = nullptr;
    // The order of the active variants outranks manifest order: with "hd", "sd" active and a group
    // of ui.sd, ui.hd, the choice is ui.hd.
    for (const auto& variant : variants) {
      for (const auto& name : group)
        if (name.Variant() && *name.Variant() == variant) {
          chosen = &name;
          break;
        }
      if (chosen) break;
    }
    // The group is never empty here, since a base name is recorded only together with its first
    // member.
    if (!chosen) chosen = &group.front();
    _chosen[base] = byName[chosen->QualifiedName()];
  }
}

std::string ABundleManifestResolver::BaseNameOf(const std::string& bundleName) {
  // Without a dot, find returns npos and substr keeps the whole name. "ui.sd" becomes "ui", and so
  // may resolve to another variant.
  return bundleName.substr(0, bundleName.find('.'));
}

std::shared_ptr<BundleInfo> ABundleManifestResolver::Find(const std::string& bundleName) const {
  auto it = _chosen.find(BaseNameOf(bundleName));
  return it == _chosen.end() ? nullptr : it->second;
}

bool ABundleManifestResolver::ContainsSync(const std::string& bundleName) { return Find(bundleName) != nullptr; }

BundleInfoPtr ABundleManifestResolver::ResolveSync(const std::string& bundleName) {
  auto entry = Find(bundleName);
  if (!entry) throw AssetBundleNotFoundException(bundleName);
  return entry;
}

bool ABundleManifestResolver::TryResolveSync(const std::string& bundleName, BundleInfoPtr& entry) {
  // On failure this overwrites the caller's entry with null.
  entry = Find(bundleName);
  return entry != nullptr;
}

BundleNames ABundleManifestResolver::GetDependenciesSync(const std::string& bundleName) {
  auto entry = Find(bundleName);
  if (!entry) throw AssetBundleNotFoundException(bundleName);
  return entry->Dependencies();
}

std::string ABundleManifestResolver::ToString() const {
  std::string names;
  for (const auto& base : _baseNames) names += (names.empty() ? "" : ",") + base;
  return "[" + ClassName() + "(" + names + ")]";
}

}  // namespace Zintu::Services::AssetBundleManager
