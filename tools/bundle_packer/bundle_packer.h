#pragma once
// Packs resource folders into bundles with their manifests: "MainManifest.json" for the
// published bundles and "AppManifest.json" for those shipped inside the app. By default
// every top-level folder of the roots is one bundle named after the folder in lower case;
// a "BundleLayout.json" in a root names bundles, their folders, variant, dependencies,
// scenes and whether they ship in the app:
//   {"bundles": [{"name": "art", "folders": ["Art"], "variant": "hd",
//                 "dependencies": ["settings"], "scenes": [{"name": "Bonus", "builder": "BonusScene"}],
//                 "inApp": true}]}
// Asset names are paths relative to their root ("Art/Gems/gem_0.png"); PNG files become
// textures, WAV files sounds, .json and .txt texts, anything else raw bytes. The same input gives the same
// bytes: files are taken in path order and nothing depends on time.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/bundles/hash128.h"
#include "foundation/json/json_fields.h"

namespace tools {

struct SceneLayout {
  std::string name;
  std::string builder;
  static void Describe(JsonFields<SceneLayout>& f) { f.Field("name", &SceneLayout::name).Field("builder", &SceneLayout::builder); }
};

struct BundleLayout {
  std::string name;
  std::vector<std::string> folders;
  std::string variant;
  std::vector<std::string> dependencies;
  std::vector<SceneLayout> scenes;
  bool inApp = false;
  static void Describe(JsonFields<BundleLayout>& f) {
    f.Field("name", &BundleLayout::name)
        .Field("folders", &BundleLayout::folders)
        .Field("variant", &BundleLayout::variant)
        .Field("dependencies", &BundleLayout::dependencies)
        .Field("scenes", &BundleLayout::scenes)
        .Field("inApp", &BundleLayout::inApp);
  }
};

struct PackLayout {
  static constexpr const char* kFileName = "BundleLayout.json";
  std::vector<BundleLayout> bundles;
  static void Describe(JsonFields<PackLayout>& f) { f.Field("bundles", &PackLayout::bundles); }
};

struct PackedAsset {
  std::string name;
  std::filesystem::path source;
};

struct PackedBundle {
  BundleLayout layout;
  std::string fileName;  // "<name>[.<variant>].bundle"
  std::vector<std::uint8_t> bytes;
  engine::Hash128 hash;
  std::uint32_t crc = 0;
  std::vector<PackedAsset> assets;
};

class BundlePacker {
 public:
  static constexpr const char* kMainManifest = "MainManifest.json";
  static constexpr const char* kAppManifest = "AppManifest.json";

  // The layout file of the first root that has one, else one bundle per top-level folder
  // ("AssetBundles", where packed bundles go, is never packed).
  static PackLayout LayoutOf(const std::vector<std::filesystem::path>& roots);
  // ArgumentException for a folder in no root, a name that two roots hold, or a bad layout.
  static std::vector<PackedBundle> Pack(const std::vector<std::filesystem::path>& roots, const PackLayout& layout);
  // The manifest of the bundles, in their order.
  static std::string ManifestJson(const std::vector<const PackedBundle*>& bundles);
  // Published bundles and MainManifest.json to "<published>/<platform>/", in-app ones and
  // AppManifest.json to "<inApp>" (a resources folder's "AssetBundles").
  static void Write(const std::vector<PackedBundle>& bundles, const std::filesystem::path& published,
                    const std::filesystem::path& inApp, const std::string& platform = "Standalone");
};

}  // namespace tools
