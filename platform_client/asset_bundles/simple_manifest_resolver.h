/*
 * Declares a resolver that keeps a single base address and uses it for each manifest it is asked
 * about.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform_client/asset_bundles/manifest_info.h"

namespace Zintu::Services::AssetBundleManager {

// A development server: "http://127.0.0.1:7888/<platform>/" unless given another base.
class SimpleManifestResolver final : public IManifestResolver {
 public:
  explicit SimpleManifestResolver(std::optional<std::string> baseUrl = std::nullopt);
  std::shared_ptr<IManifestInfo> Resolve(const std::string& manifestName) override;
  const std::string& BaseUrl() const { return _baseUrl; }

 private:
  // The default ends with "/"; a base given by the caller is kept exactly as passed.
  std::string _baseUrl;
};

}  // namespace Zintu::Services::AssetBundleManager
