/*
 * Holds one manifest entry and derives values from its raw fields on demand. The parsed hash and
 * the qualified name are cached on first use, so changing the fields they come from afterwards has
 * no effect on them.
 */
#include "platform_client/asset_bundles/bundle_info.h"

namespace Zintu::Services::AssetBundleManager {

// The hash comes before the url here; both are strings, so swapped arguments would still compile.
BundleInfo::BundleInfo(std::string name, std::string hash, std::string url, std::uint32_t crc, std::uint32_t size,
                       std::string variant, std::optional<std::vector<std::string>> dependencies)
    : n(std::move(name)),
      u(std::move(url)),
      s(size),
      h(std::move(hash)),
      c(crc),
      v(std::move(variant)),
      d(std::move(dependencies)) {}

engine::Hash128 BundleInfo::Hash128() const {
  if (_hash128) return *_hash128;
  auto parsed = engine::Hash128::Parse(h);
  // An invalid result is not cached, so h is parsed again on the next call.
  if (parsed.isValid()) _hash128 = parsed;
  return parsed;
}

const std::vector<std::string>& BundleInfo::Dependencies() {
  // A missing list becomes an empty one, so a reference to the member can be returned.
  if (!d) d.emplace();
  return *d;
}

const std::string& BundleInfo::QualifiedName() const {
  if (!_qualifiedName) _qualifiedName = v.empty() ? n : n + "." + v;
  return *_qualifiedName;
}

std::string BundleInfo::ToString() const {
  return "[BundleInfo: Name=" + n + ", Variant=" + v + ", Size=" + std::to_string(s) + ", Hash=" + h +
         ", Hash128=" + Hash128().ToString() + ", CRC=" + std::to_string(c) + " ]";
}

void BundleInfo::Describe(JsonFields<BundleInfo>& f) {
  f.Field("n", &BundleInfo::n)
      .Field("u", &BundleInfo::u)
      .Field("s", &BundleInfo::s)
      .Field("h", &BundleInfo::h)
      .Field("c", &BundleInfo::c)
      .Field("v", &BundleInfo::v)
      .Field("d", &BundleInfo::d);
}

}  // namespace Zintu::Services::AssetBundleManager
