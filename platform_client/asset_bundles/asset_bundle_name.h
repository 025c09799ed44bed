#pragma once
// A bundle's base name and variant; equal by the qualified name.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace Zintu::Services::AssetBundleManager {

class AssetBundleName {
 public:
  // An empty variant is stored as none.
  AssetBundleName(std::string baseName, std::optional<std::string> variant);

  const std::string& BaseName() const { return _baseName; }
  const std::optional<std::string>& Variant() const { return _variant; }
  // The base name, then "." and the variant when there is one.
  const std::string& QualifiedName() const { return _qualifiedName; }

  bool operator==(const AssetBundleName& other) const { return _qualifiedName == other._qualifiedName; }
  std::size_t GetHashCode() const { return std::hash<std::string>{}(_qualifiedName); }
  std::string ToString() const;

  static std::optional<std::string> Nullify(std::optional<std::string> text);

 private:
  std::string _baseName;
  std::optional<std::string> _variant;
  std::string _qualifiedName;
};

}  // namespace Zintu::Services::AssetBundleManager

template <>
struct std::hash<Zintu::Services::AssetBundleManager::AssetBundleName> {
  std::size_t operator()(const Zintu::Services::AssetBundleManager::AssetBundleName& name) const noexcept {
    return name.GetHashCode();
  }
};
