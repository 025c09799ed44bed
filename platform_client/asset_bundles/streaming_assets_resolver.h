#pragma once
// The resolver of the bundles inside the app, read as file addresses below the
// streaming-assets path (the resources folder): "<base path><base folder>/<file>".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform_client/asset_bundles/abundle_manifest_resolver.h"

namespace Zintu::Services::AssetBundleManager {

class StreamingAssetsResolver final : public ABundleManifestResolver {
 public:
  static constexpr const char* kDefaultBaseFolder = "AssetBundles";
  static constexpr const char* kManifestName = "AppManifest.json";

  StreamingAssetsResolver(BundleManifest manifest, std::optional<std::vector<std::string>> activeVariants,
                          std::optional<std::string> baseFolder = std::nullopt);

  // Loads "AppManifest.json" from the base folder; a manifest that cannot be loaded is
  // logged at Debug ("Could not load bundled manifest: {0}") and an empty one is used.
  static TypedRoutinePtr<std::shared_ptr<StreamingAssetsResolver>> CreateResolver(
      std::optional<std::vector<std::string>> activeVariants, std::optional<std::string> baseFolder = std::nullopt);

  // The streaming-assets path with "/" when it holds "://", else "file://", the path and
  // "/"; computed once per process.
  static const std::string& BasePath();
  static void ResetBasePathForTests();
  static std::string AddressOf(const std::string& baseFolder, const std::string& file);

  std::string GetUrlForAsset(const BundleInfoPtr& entry, bool cached) override;
  std::vector<std::string> GetUrlsForAsset(const BundleInfoPtr& entry, bool cached) override;
  std::string ClassName() const override { return "StreamingAssetsResolver"; }

 private:
  std::string _baseFolder;
};

}  // namespace Zintu::Services::AssetBundleManager
