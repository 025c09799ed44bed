/*
 * Turns folders of loose files into bundles and writes them out with their manifests. A layout,
 * read from a root or derived from the top-level folders, says which folders make up which bundle.
 * Pack collects the files of those folders from the roots and builds each bundle in memory
 * together with its hash and checksum. Write then splits the result by the in-app flag and stores
 * each group next to a manifest made from the same list.
 */
#include "tools/bundle_packer/bundle_packer.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/bundles/bundle_format.h"
#include "engine/platform/crc32.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "platform_client/asset_bundles/bundle_manifest.h"

namespace tools {

namespace fs = std::filesystem;
using Zintu::Services::AssetBundleManager::BundleInfo;
using Zintu::Services::AssetBundleManager::BundleManifest;

namespace {
std::string Lower(std::string text) {
  // The parameter is unsigned because tolower is undefined for negative values other than EOF, and
  // a plain char above 127 may be negative.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

engine::BundleEntryType TypeOf(const fs::path& file) {
  auto extension = Lower(file.extension().string());
  if (extension == ".png") return engine::BundleEntryType::Texture;
  if (extension == ".json" || extension == ".txt") return engine::BundleEntryType::Text;
  if (extension == ".wav") return engine::BundleEntryType::Audio;
  return engine::BundleEntryType::Binary;
}

// Files of the folder in every root, by asset name, in name order.
std::map<std::string, fs::path> FilesOf(const std::vector<fs::path>& roots, const std::string& folder) {
  // Directory iteration has no fixed order; the sorted map keeps that out of the bundle bytes.
  std::map<std::string, fs::path> files;
  bool seen = false;
  for (const auto& root : roots) {
    fs::path dir = root / folder;
    if (!fs::is_directory(dir)) continue;
    seen = true;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      // Relative to the root and not to the folder, so the folder stays part of the name;
      // generic_string gives forward slashes on every platform.
      std::string name = fs::relative(entry.path(), root).generic_string();
      if (!files.emplace(name, entry.path()).second)
        throw engine::ArgumentException("Two roots hold " + name, "roots");
    }
  }
  // A folder that exists but holds no files passes and gives an empty map.
  if (!seen) throw engine::ArgumentException("No root holds the folder " + folder, "layout");
  return files;
}
}  // namespace

PackLayout BundlePacker::LayoutOf(const std::vector<fs::path>& roots) {
  for (const auto& root : roots)
    if (fs::exists(root / PackLayout::kFileName))
      return JSON::Deserialize<PackLayout>(engine::ReadAllText((root / PackLayout::kFileName).string()));
  std::map<std::string, std::string> folders;  // bundle name → folder, in name order
  for (const auto& root : roots) {
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::directory_iterator(root))
      if (entry.is_directory() && entry.path().filename() != "AssetBundles")
        folders.emplace(Lower(entry.path().filename().string()), entry.path().filename().string());
  }
  PackLayout layout;
  // The values follow the field order of BundleLayout: no variant, dependencies or scenes, and not
  // in the app, so a default bundle is a published one.
  for (const auto& [name, folder] : folders) layout.bundles.push_back(BundleLayout{name, {folder}, "", {}, {}, false});
  return layout;
}

std::vector<PackedBundle> BundlePacker::Pack(const std::vector<fs::path>& roots, const PackLayout& layout) {
  std::vector<PackedBundle> packed;
  for (const auto& bundle : layout.bundles) {
    PackedBundle out;
    out.layout = bundle;
    // Name "art" with variant "hd" gives the file "art.hd.bundle" and the inner name "art.hd";
    // without a variant they are "art.bundle" and "art".
    out.fileName = (bundle.variant.empty() ? bundle.name : bundle.name + "." + bundle.variant) + ".bundle";
    engine::BundleWriter writer(bundle.variant.empty() ? bundle.name : bundle.name + "." + bundle.variant);
    for (const auto& folder : bundle.folders)
      for (const auto& [name, path] : FilesOf(roots, folder)) {
        writer.Add(name, TypeOf(path), engine::ReadAllBytes(path.string()));
        out.assets.push_back({name, path});
      }
    for (const auto& scene : bundle.scenes) writer.AddScene(scene.name, scene.builder);
    out.bytes = writer.Write();
    // Hash and checksum cover the finished bytes, so they have to be taken after the writer is
    // done.
    out.hash = engine::Hash128::Compute(out.bytes);
    out.crc = engine::Crc32(out.bytes);
    packed.push_back(std::move(out));
  }
  return packed;
}

std::string BundlePacker::ManifestJson(const std::vector<const PackedBundle*>& bundles) {
  std::vector<BundleInfo> entries;
  for (const auto* bundle : bundles)
    entries.emplace_back(bundle->layout.name, bundle->hash.ToString(), bundle->fileName, bundle->crc,
                         static_cast<std::uint32_t>(bundle->bytes.size()), bundle->layout.variant,
                         bundle->layout.dependencies);
  return BundleManifest::CreateWith(std::move(entries)).ToJson(true);
}

void BundlePacker::Write(const std::vector<PackedBundle>& bundles, const fs::path& published, const fs::path& inApp,
                         const std::string& platform) {
  // These point into the caller's vector, which stays unchanged during the call, so no bundle
  // bytes are copied.
  std::vector<const PackedBundle*> main, app;
  for (const auto& bundle : bundles) (bundle.layout.inApp ? app : main).push_back(&bundle);
  auto writeAll = [](const std::vector<const PackedBundle*>& list, const fs::path& folder, const char* manifest) {
    engine::CreateDirectory(folder.string());
    for (const auto* bundle : list) engine::ReplaceFileAtomically((folder / bundle->fileName).string(), bundle->bytes);
    // Written last, so a new manifest appears after the bundles it lists.
    engine::ReplaceFileAtomically((folder / manifest).string(), ManifestJson(list));
  };
  writeAll(main, published / platform, kMainManifest);
  // The main manifest is written even when its list is empty, whereas the in-app folder is left
  // untouched when no bundle belongs there.
  if (!app.empty()) writeAll(app, inApp, kAppManifest);
}

}  // namespace tools
