// pack_bundles <resources> <generated> <published> [<in-app>]
// Writes the generated art and sounds to <generated>, packs <resources> and <generated>,
// and writes the published tree (MainManifest.json and bundles under <published>/Standalone)
// and the in-app bundles (AppManifest.json, by default <resources>/AssetBundles).
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/bundle_packer/bundle_packer.h"
#include "tools/bundle_packer/generated_assets.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <resources> <generated> <published> [<in-app>]\n", argv[0]);
    return 2;
  }
  try {
    std::filesystem::path resources = argv[1], generated = argv[2], published = argv[3];
    std::filesystem::path inApp = argc > 4 ? std::filesystem::path(argv[4]) : resources / "AssetBundles";
    tools::GeneratedAssets::Write(generated);
    std::vector<std::filesystem::path> roots{resources, generated};
    auto bundles = tools::BundlePacker::Pack(roots, tools::BundlePacker::LayoutOf(roots));
    tools::BundlePacker::Write(bundles, published, inApp);
    for (const auto& bundle : bundles)
      std::printf("%s %zu bytes %s%s\n", bundle.fileName.c_str(), bundle.bytes.size(), bundle.hash.ToString().c_str(),
                  bundle.layout.inApp ? " (in app)" : "");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pack_bundles: %s\n", e.what());
    return 1;
  }
}
