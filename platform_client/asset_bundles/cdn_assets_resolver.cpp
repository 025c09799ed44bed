/*
 * Turns a manifest entry into download addresses by joining its address to a base. Both bases and
 * origin are given a trailing slash once, in the constructor, and OnBase relies on that for its
 * joins.
 */
#include "platform_client/asset_bundles/cdn_assets_resolver.h"

#include "engine/runtime/exceptions.h"
#include "platform_client/asset_bundles/url_helper.h"

namespace Zintu::Services::AssetBundleManager {

namespace {
std::string WithSlash(std::string base) {
  // "cdn/a" becomes "cdn/a/", "cdn/a/" stays as it is, and an empty base becomes "/".
  if (base.empty() || base.back() != '/') base += '/';
  return base;
}
}  // namespace

CDNAssetsResolver::CDNAssetsResolver(std::string originBaseUrl, std::vector<std::string> cdnBaseUrls,
                                     BundleManifest manifest, std::optional<std::vector<std::string>> activeVariants)
    : ABundleManifestResolver(std::move(manifest), std::move(activeVariants)),
      _originBaseUrl(WithSlash(std::move(originBaseUrl))) {
  for (auto& base : cdnBaseUrls) _cdnBaseUrls.push_back(WithSlash(std::move(base)));
}

std::string CDNAssetsResolver::OnBase(const std::string& base, const BundleInfoPtr& entry) {
  if (!entry) throw engine::ArgumentNullException("entry");
  std::string url = entry->Url();
  return URLHelper::IsAbsoluteUrl(url) ? url : URLHelper::Concat({base, url});
}

std::string CDNAssetsResolver::GetUrlForAsset(const BundleInfoPtr& entry, bool cached) {
  // Without any content-network base, cached fetches go to the origin as well.
  if (cached && !_cdnBaseUrls.empty()) return OnBase(_cdnBaseUrls.front(), entry);
  return OnBase(_originBaseUrl, entry);
}

std::vector<std::string> CDNAssetsResolver::GetUrlsForAsset(const BundleInfoPtr& entry, bool cached) {
  std::vector<std::string> urls;
  if (cached)
    for (const auto& base : _cdnBaseUrls) urls.push_back(OnBase(base, entry));
  // The list is empty for an uncached fetch or when there are no content-network bases. With two
  // such bases a cached fetch gets two addresses and the origin is not among them.
  if (urls.empty()) urls.push_back(OnBase(_originBaseUrl, entry));
  return urls;
}

}  // namespace Zintu::Services::AssetBundleManager
