// Manifests come from the network: parsing any text must end in a manifest or one of the
// JSON layer's exceptions, never a crash; a parsed manifest must resolve every name it
// holds (names with a "." excepted: asked names are cut to the text before the first ".").
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/runtime/exceptions.h"
#include "platform_client/asset_bundles/cdn_assets_resolver.h"

using namespace Zintu::Services::AssetBundleManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto manifest = BundleManifest::Parse(text);
    std::vector<std::string> names;
    for (auto& entry : manifest) {
      if (entry.n.find('.') == std::string::npos) names.push_back(entry.n);
      (void)entry.Hash128();
      (void)entry.ToString();
    }
    CDNAssetsResolver resolver("https://origin", {"https://cdn"}, manifest, std::vector<std::string>{"hd", "sd"});
    for (const auto& name : names) {
      BundleInfoPtr found;
      if (!resolver.TryResolveSync(name, found) || !found) std::abort();
      (void)resolver.GetUrlsForAsset(found, true);
      (void)resolver.GetDependenciesSync(name);
    }
  } catch (const engine::Exception&) {
  }
  return 0;
}
