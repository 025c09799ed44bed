/*
 * Builds file addresses for the bundles inside the app and creates the resolver that hands them
 * out. CreateResolver chains three steps: load the bundled manifest, replace a failure with an
 * empty one, wrap the result in a resolver. The manifest load and the later bundle lookups share
 * AddressOf, and through it one base path for the whole process. That path is read from the
 * resources root on first use, so the root must be set before then.
 */
#include "platform_client/asset_bundles/streaming_assets_resolver.h"

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "foundation/routines/coroutines.h"
#include "foundation/utilities/log.h"
#include "platform_client/asset_bundles/manifest_loader.h"

namespace Zintu::Services::AssetBundleManager {

namespace {
// An empty slot means not computed yet, which is what BasePath tests and the reset restores.
std::optional<std::string>& BasePathSlot() {
  static std::optional<std::string> path;
  return path;
}
}  // namespace

StreamingAssetsResolver::StreamingAssetsResolver(BundleManifest manifest,
                                                 std::optional<std::vector<std::string>> activeVariants,
                                                 std::optional<std::string> baseFolder)
    : ABundleManifestResolver(std::move(manifest), std::move(activeVariants)),
      _baseFolder(baseFolder.value_or(kDefaultBaseFolder)) {}

const std::string& StreamingAssetsResolver::BasePath() {
  auto& slot = BasePathSlot();
  if (!slot) {
    std::string streaming = engine::Resources::root().string();
    slot = streaming.find("://") != std::string::npos ? streaming + "/" : "file://" + streaming + "/";
  }
  return *slot;
}

void StreamingAssetsResolver::ResetBasePathForTests() { BasePathSlot().reset(); }

std::string StreamingAssetsResolver::AddressOf(const std::string& baseFolder, const std::string& file) {
  return BasePath() + baseFolder + "/" + file;
}

TypedRoutinePtr<std::shared_ptr<StreamingAssetsResolver>> StreamingAssetsResolver::CreateResolver(
    std::optional<std::vector<std::string>> activeVariants, std::optional<std::string> baseFolder) {
  // Copied into the lambdas by value, because they can run after this call has returned.
  std::string folder = baseFolder.value_or(kDefaultBaseFolder);
  // The address is taken when the routine starts.
  auto load = Coroutines::ContinueWith(Coroutines::Empty(), [folder] {
    return ManifestLoader::LoadManifest(AddressOf(folder, kManifestName));
  });
  auto safe = Coroutines::Catch(engine::RoutinePtr(load), [](std::exception_ptr error) {
    Utilities::Log::DebugFormatted("Could not load bundled manifest: {0}", engine::ExceptionMessage(error));
    return BundleManifest::CreateWith();
  });
  return Coroutines::ContinueWith<BundleManifest>(safe, [activeVariants, folder](const BundleManifest& manifest) {
    return std::make_shared<StreamingAssetsResolver>(manifest, activeVariants, folder);
  });
}

std::string StreamingAssetsResolver::GetUrlForAsset(const BundleInfoPtr& entry, bool) {
  if (!entry) throw engine::ArgumentNullException("entry");
  return AddressOf(_baseFolder, entry->Url());
}

// A single address, so a download has no second place to fall back to.
std::vector<std::string> StreamingAssetsResolver::GetUrlsForAsset(const BundleInfoPtr& entry, bool cached) {
  return {GetUrlForAsset(entry, cached)};
}

}  // namespace Zintu::Services::AssetBundleManager
