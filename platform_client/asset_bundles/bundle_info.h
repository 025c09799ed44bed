#pragma once
// One entry of a bundle manifest, with the JSON members of the manifest format:
// "n" name, "u" address, "s" size, "h" content hash (32 hexadecimal digits), "c" CRC,
// "v" variant (empty: none), "d" names of the bundles it depends on (missing: none).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/hash128.h"
#include "foundation/json/json_fields.h"

namespace Zintu::Services::AssetBundleManager {

class IBundleInfo {
 public:
  virtual ~IBundleInfo() = default;
  virtual std::string Name() const = 0;
  virtual std::string Url() const = 0;
  virtual engine::Hash128 Hash128() const = 0;
  virtual std::uint32_t CRC() const = 0;
  virtual std::uint32_t Size() const = 0;
  virtual std::string Variant() const = 0;
  virtual std::string ToString() const = 0;
};

using BundleInfoPtr = std::shared_ptr<IBundleInfo>;

class BundleInfo : public IBundleInfo {
 public:
  BundleInfo() = default;
  BundleInfo(std::string name, std::string hash, std::string url, std::uint32_t crc, std::uint32_t size,
             std::string variant, std::optional<std::vector<std::string>> dependencies);

  std::string n;
  std::string u;
  std::uint32_t s = 0;
  std::string h;
  std::uint32_t c = 0;
  std::string v;
  std::optional<std::vector<std::string>> d;

  std::string Name() const override { return n; }
  std::string Url() const override { return u; }
  // The hash text parsed on first use; kept once valid.
  engine::Hash128 Hash128() const override;
  std::uint32_t CRC() const override { return c; }
  std::uint32_t Size() const override { return s; }
  std::string Variant() const override { return v; }

  const std::string& Hash() const { return h; }
  // The "d" list; an empty one is stored on first read when it is missing.
  const std::vector<std::string>& Dependencies();
  bool HasDependecies() const { return d && !d->empty(); }
  bool HasVariant() const { return !v.empty(); }
  // The name, then "." and the variant when there is one; computed once.
  const std::string& QualifiedName() const;

  // Same qualified name and same hash text.
  bool Equals(const BundleInfo& other) const { return QualifiedName() == other.QualifiedName() && h == other.h; }
  bool operator==(const BundleInfo& other) const { return Equals(other); }
  std::size_t GetHashCode() const { return std::hash<std::string>{}(QualifiedName()); }
  std::string ToString() const override;

  static void Describe(JsonFields<BundleInfo>& f);

 private:
  mutable std::optional<std::string> _qualifiedName;
  mutable std::optional<engine::Hash128> _hash128;
};

}  // namespace Zintu::Services::AssetBundleManager
