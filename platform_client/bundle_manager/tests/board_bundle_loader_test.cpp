// The board's bundle loader on the real manager: LoadAssetBundles sets the manager up
// against the loopback network, the loader preloads its mappings' bundles, and the
// round's sounds load from the bundle into their proxies.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_io.h"
#include "engine/sound_synth/generated_sounds.h"
#include "platform_client/bundle_manager/application_asset_bundles.h"
#include "platform_client/bundle_manager/tests/bundle_manager_fixture.h"
#include "puzzle_engine/assets/asset_bundle_manager_loader.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "tools/bundle_packer/bundle_packer.h"
#include "tools/bundle_packer/generated_assets.h"

namespace Zintu::Services::AssetBundleManager {
namespace {

namespace fs = std::filesystem;

// AssetLoader keeps static state, so it is reset on both sides of a test to keep one test's loads
// out of the next. The base set-up runs first and the base tear-down last, so each reset happens
// while the base fixture is still set up.
class BoardBundleLoaderTest : public BundleManagerTest {
 protected:
  void SetUp() override {
    BundleManagerTest::SetUp();
    AssetLoader::ResetForTests();
  }
  void TearDown() override {
    AssetLoader::ResetForTests();
    BundleManagerTest::TearDown();
  }
};

TEST_F(BoardBundleLoaderTest, the_round_s_sounds_load_through_the_manager_that_load_asset_bundles_set_up) {
  engine::CreateDirectory(resources_ + "/AssetBundleManager");
  // Has to be in place before LoadAssetBundles, since setting the manager up reads this resource.
  engine::WriteAllText(resources_ + "/AssetBundleManager/CDNConfig.json",
                       R"({"VYXAccount": "acc", "Environment": "prod"})");
  const fs::path work = fs::path(root_.Path()) / "pack";
  tools::GeneratedAssets::Write(work / "generated");
  const std::vector<fs::path> roots{work / "generated"};
  // Two trees are written, but only the published one goes to the network below, and the sounds
  // bundle is downloaded from there.
  tools::BundlePacker::Write(tools::BundlePacker::Pack(roots, tools::BundlePacker::LayoutOf(roots)),
                             work / "published", work / "inapp");
  network_->PublishTree(work / "published");

  auto configuration = std::make_shared<Configuration>();
  configuration->core.assetBundleMappings = {{"sounds", {"Sounds/*"}, ""}};
  // Declared outside the callback because the loader has to outlive it: the callback returns the
  // preload routine, which is still to be waited for.
  std::unique_ptr<AssetBundleManagerLoader> loader;
  auto preloaded = std::make_shared<std::vector<bool>>();
  auto setup = ApplicationAssetBundles::LoadAssetBundles([&](const ApplicationAssetBundles::Manager& manager) {
    loader = std::make_unique<AssetBundleManagerLoader>(manager, configuration);
    return loader->PreloadAssetBundles(nullptr, preloaded).Share();
  });
  ASSERT_NE(Result(setup), nullptr);
  EXPECT_EQ(*preloaded, std::vector<bool>{true});

  const std::string click = "Sounds/" + std::string(engine::GeneratedSounds::kGameSoundNames[0]);
  // LoadLater hands back a proxy at once; LoadAllAsync below does the loading, so the proxies are
  // read only after its coroutine has ended.
  auto sound = AssetLoader::LoadLater<engine::AudioClip>(click, ".wav");
  auto missing = AssetLoader::LoadLater<engine::AudioClip>("Sounds/None", ".wav", true);
  auto host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
  auto handle = host->StartCoroutine(AssetLoader::LoadAllAsync());
  ASSERT_TRUE(world_.StepUntil([&] {
    client_->Poll();
    return handle->IsDone();
  }, 1000));
  // One asset that does not exist must not fault the whole batch; its proxy still counts as
  // finished, but stays empty.
  EXPECT_FALSE(handle->IsFaulted());
  ASSERT_TRUE(sound->finishedLoading());
  EXPECT_TRUE(static_cast<bool>(sound->Get()));
  EXPECT_EQ(sound->assetBundleName(), "sounds");
  EXPECT_TRUE(missing->finishedLoading());
  EXPECT_FALSE(static_cast<bool>(missing->Get())) << "a missing asset leaves its proxy empty";
  // The preload made the one transfer; both sound requests were then answered from the loaded
  // bundle.
  EXPECT_EQ(Transfers("sounds"), 1);
}

}  // namespace
}  // namespace Zintu::Services::AssetBundleManager
