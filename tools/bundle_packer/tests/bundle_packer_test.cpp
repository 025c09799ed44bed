/*
 * Packs the source resources, a small fixture folder and freshly generated art and sounds, then
 * checks that packing is repeatable and that loaded bundles give their sources back. The tests
 * take a layout from LayoutOf or build one by hand, pass it to Pack, and then read the bytes
 * through LoadFromMemory or the written tree through its manifests. Inputs and outputs live under
 * a temporary root made for each test, so no test sees files of another.
 */
#include "tools/bundle_packer/bundle_packer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/wav_codec.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/text_asset.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "engine/render/png_codec.h"
#include "engine/sound_synth/generated_sounds.h"
#include "platform_client/asset_bundles/bundle_manifest.h"
#include "tools/bundle_packer/generated_assets.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using Zintu::Services::AssetBundleManager::BundleManifest;

// An unset GAME_SOURCE_DIR means "./resources", which works only when the tests are started from
// the source root.
fs::path SourceResources() {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  return fs::path(source ? source : ".") / "resources";
}

class BundlePackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    generated_ = fs::path(root_.Path()) / "generated";
    GeneratedAssets::Write(generated_);
    fixture_ = fs::path(root_.Path()) / "fixture";
    // fixture_ is never created by itself, so these calls rely on CreateDirectory making missing
    // parents.
    engine::CreateDirectory((fixture_ / "Settings").string());
    engine::CreateDirectory((fixture_ / "Levels").string());
    engine::WriteAllText((fixture_ / "Settings" / "PackerFixture.json").string(), R"({"bomb":{"price":3}})");
    engine::WriteAllText((fixture_ / "Levels" / "level_1.json").string(), R"({"width":7,"height":9})");
  }
  // Loaded bundles are tracked outside the fixture object, so they are dropped here before the
  // next test loads its own.
  void TearDown() override { engine::AssetBundle::UnloadAllAssetBundles(false); }
  // The fixture stands beside the real resources, so there is a settings and a level file to pack
  // whatever the source tree holds.
  std::vector<fs::path> Roots() const { return {SourceResources(), fixture_, generated_}; }

  engine::TempDataRoot root_;
  fs::path generated_;
  fs::path fixture_;
};

TEST_F(BundlePackerTest, packing_twice_gives_identical_bundles_and_manifests) {
  auto layout = BundlePacker::LayoutOf(Roots());
  ASSERT_GE(layout.bundles.size(), 4u);  // art, levels, settings, sounds at least
  auto first = BundlePacker::Pack(Roots(), layout);
  GeneratedAssets::Write(generated_);  // written again: same bytes
  // The layout is derived again too, so an unstable folder order in LayoutOf would show up as a
  // difference below.
  auto second = BundlePacker::Pack(Roots(), BundlePacker::LayoutOf(Roots()));
  // Must stop the test on failure, because the loop indexes second with the size of first.
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].fileName, second[i].fileName);
    EXPECT_EQ(first[i].bytes, second[i].bytes) << first[i].fileName;
    EXPECT_EQ(first[i].hash, second[i].hash);
  }
  // Separate folders keep the second Write from replacing the first manifest before the two are
  // compared.
  BundlePacker::Write(first, fs::path(root_.Path()) / "out1", fs::path(root_.Path()) / "app1");
  BundlePacker::Write(second, fs::path(root_.Path()) / "out2", fs::path(root_.Path()) / "app2");
  EXPECT_EQ(engine::ReadAllText(root_.Path() + "/out1/Standalone/MainManifest.json"),
            engine::ReadAllText(root_.Path() + "/out2/Standalone/MainManifest.json"));
}

TEST_F(BundlePackerTest, every_packed_asset_reads_back_equal_to_its_source) {
  auto bundles = BundlePacker::Pack(Roots(), BundlePacker::LayoutOf(Roots()));
  std::size_t checked = 0;
  for (const auto& packed : bundles) {
    auto bundle = engine::AssetBundle::LoadFromMemory(packed.bytes);
    // The loop below visits only the assets Pack listed, so an extra asset in the bundle would be
    // noticed here alone.
    EXPECT_EQ(bundle->GetAllAssetNames().size(), packed.assets.size());
    for (const auto& asset : packed.assets) {
      auto source = engine::ReadAllBytes(asset.source.string());
      auto value = bundle->LoadAsset(asset.name);
      if (const auto* clip = value.As<engine::AudioClipPtr>()) {
        // Sounds are compared as file bytes, so a source WAV has to be in exactly the form
        // WavCodec writes.
        EXPECT_EQ(engine::WavCodec::Encode(**clip), source) << asset.name;
      } else if (const auto* texture = value.As<std::shared_ptr<engine::Texture>>()) {
        // The same pixels can be compressed into different PNG bytes, so both sides go through the
        // same encoder and the comparison is of the images.
        EXPECT_EQ(engine::PngCodec::Encode(**texture), engine::PngCodec::Encode(engine::PngCodec::Decode(source)))
            << asset.name;
      } else {
        const auto* text = value.As<std::shared_ptr<engine::TextAsset>>();
        ASSERT_NE(text, nullptr) << asset.name;
        EXPECT_EQ((*text)->bytes(), source) << asset.name;
      }
      ++checked;
    }
  }
  // A lower bound, since the source resources add assets of their own. Without it an empty bundle
  // list would pass the loops unchecked.
  EXPECT_GE(checked, 6u + engine::GeneratedSounds::kGameSoundNames.size() + 2u);  // gems, sounds, fixture texts
}

TEST_F(BundlePackerTest, a_layout_places_variants_dependencies_scenes_and_in_app_bundles_in_their_manifests) {
  engine::WriteAllText((fixture_ / PackLayout::kFileName).string(), R"({"bundles":[
      {"name":"settings","folders":["Settings"],"inApp":true},
      {"name":"art","folders":["Art"],"variant":"hd","dependencies":["settings"],
       "scenes":[{"name":"Bonus","builder":"BonusScene"}]}]})");
  // The source resources are left out, so the two bundles named in the layout file are the whole
  // result and the manifests can be expected to hold one entry each.
  auto roots = std::vector<fs::path>{fixture_, generated_};
  auto bundles = BundlePacker::Pack(roots, BundlePacker::LayoutOf(roots));
  fs::path published = fs::path(root_.Path()) / "published", inApp = fs::path(root_.Path()) / "res" / "AssetBundles";
  BundlePacker::Write(bundles, published, inApp);

  auto main = BundleManifest::Parse(engine::ReadAllText((published / "Standalone" / "MainManifest.json").string()));
  ASSERT_EQ(main.Entries().size(), 1u);
  auto& art = main.Entries()[0];
  EXPECT_EQ(art.n, "art");
  EXPECT_EQ(art.v, "hd");
  // The file name joins name, variant and "bundle" with dots; without a variant that part drops
  // out, as in settings.bundle below.
  EXPECT_EQ(art.u, "art.hd.bundle");
  EXPECT_EQ(art.Dependencies(), std::vector<std::string>{"settings"});
  // Size and hash are checked against the file on disk, which covers what Write stored as well as
  // what Pack computed.
  auto bytes = engine::ReadAllBytes((published / "Standalone" / "art.hd.bundle").string());
  EXPECT_EQ(art.s, bytes.size());
  EXPECT_EQ(art.Hash128(), engine::Hash128::Compute(bytes));
  EXPECT_EQ(engine::AssetBundle::LoadFromMemory(bytes)->GetAllScenePaths(), std::vector<std::string>{"Bonus"});

  auto app = BundleManifest::Parse(engine::ReadAllText((inApp / "AppManifest.json").string()));
  ASSERT_EQ(app.Entries().size(), 1u);
  EXPECT_EQ(app.Entries()[0].n, "settings");
  EXPECT_TRUE(fs::exists(inApp / "settings.bundle"));
}

TEST_F(BundlePackerTest, a_layout_naming_a_missing_folder_is_refused) {
  PackLayout layout;
  // The layout goes straight to Pack, so the refusal has to come from Pack and not from LayoutOf.
  layout.bundles.push_back(BundleLayout{"none", {"NoSuchFolder"}, "", {}, {}, false});
  EXPECT_THROW(BundlePacker::Pack(Roots(), layout), engine::ArgumentException);
}

}  // namespace
}  // namespace tools
