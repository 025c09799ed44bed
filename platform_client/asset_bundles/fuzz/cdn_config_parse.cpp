// The content-network configuration is a text resource: any text must parse into the
// configuration or fail with the JSON layer's exception (logged), never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/runtime/exceptions.h"
#include "foundation/utilities/log.h"
#include "platform_client/asset_bundles/bundle_manager_cdn_config.h"
#include "platform_client/asset_bundles/cdn_manifest_resolver.h"

using namespace Zintu::Services::AssetBundleManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silent = [] {
    Utilities::Log::SetMinSeverity(Utilities::SeverityId::Silent);
    return true;
  }();
  (void)silent;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto config = BundleManagerCDNConfig::Parse(text);
    CDNManifestResolver resolver(config.VYXAccount, config.Environment);
    (void)resolver.Resolve("MainManifest.json");
    (void)BundleManagerCDNConfig::Parse(config.ToJson());
  } catch (const engine::Exception&) {
  }
  return 0;
}
