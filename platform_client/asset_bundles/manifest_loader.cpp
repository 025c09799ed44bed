/*
 * Chains three steps into one routine: download the text, on failure optionally download the last
 * good manifest instead, then parse. The steps share one Source, which names the address and MD5
 * in use.
 */
#include "platform_client/asset_bundles/manifest_loader.h"

#include "engine/runtime/exceptions.h"
#include "foundation/routines/coroutines.h"
#include "foundation/utilities/log.h"
#include "platform_client/asset_bundles/download_helper.h"

namespace Zintu::Services::AssetBundleManager {

namespace {
struct Source {
  std::string address;
  std::optional<std::string> md5;
};

TypedRoutinePtr<std::string> Download(const Source& source) {
  if (source.md5) return DownloadHelper::DownloadTextCached(source.address, *source.md5);
  return DownloadHelper::DownloadText(source.address);
}
}  // namespace

TypedRoutinePtr<BundleManifest> ManifestLoader::LoadManifest(std::string address, std::optional<std::string> md5,
                                                             std::shared_ptr<FallbackInfo> fallbackInfo) {
  // Decided once, at the call; later changes to the client version do not affect this load.
  const bool fallbackAllowed = fallbackInfo && fallbackInfo->IsFallbackAllowed();
  auto used = std::make_shared<Source>(Source{std::move(address), std::move(md5)});
  TypedRoutinePtr<std::string> text = Download(*used);
  if (fallbackAllowed) {
    // Attached before the parse step, so only a failed download falls back, not a text that fails
    // to parse.
    text = Coroutines::Catch(engine::RoutinePtr(text), [used, fallbackInfo](std::exception_ptr error) {
      Utilities::Log::DebugFormatted("Falling back to cached manifest file: {0}", engine::ExceptionMessage(error));
      *used = Source{fallbackInfo->LastManifest->url, fallbackInfo->LastManifest->md5};
      return Download(*used);
    });
  }
  return Coroutines::ContinueWith<std::string>(text, [used, fallbackInfo](const std::string& json) {
    BundleManifest manifest = BundleManifest::Parse(json);
    // Runs only after a successful parse, so a broken manifest never becomes the fallback. If A
    // failed and B was loaded instead, B is recorded.
    if (fallbackInfo) fallbackInfo->Update(used->address, used->md5);
    return manifest;
  });
}

}  // namespace Zintu::Services::AssetBundleManager
