/*
 * Checks what a loaded bundle offers: its listings, typed assets, delayed loads, scenes and both
 * ways of unloading. The tests pack the same small bundle in memory and open it through
 * AssetBundle. Loaded bundles are kept in a list shared by the whole process, so a test must not
 * leave its own behind.
 */
#include "engine/bundles/asset_bundle.h"

#include <gtest/gtest.h>

#include "engine/bundles/tests/bundle_test_support.h"
#include "engine/bundles/text_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"

namespace engine {
namespace {

class AssetBundleTest : public ::testing::Test {
 protected:
  // A bundle left loaded would make the next test's load of "ui" throw. The world is a fixture
  // member, so it still exists while this runs.
  void TearDown() override { AssetBundle::UnloadAllAssetBundles(false); }
  TestWorld world_;
};

TEST_F(AssetBundleTest, a_loaded_bundle_lists_and_loads_its_assets_by_their_natural_type) {
  auto bundle = AssetBundle::LoadFromMemory(SmallBundle("ui"));
  EXPECT_EQ(bundle->name(), "ui");
  EXPECT_TRUE(bundle->Contains("Art/gem.png"));
  EXPECT_TRUE(bundle->Contains("Bonus"));
  EXPECT_FALSE(bundle->Contains("Art/none.png"));
  // The names come in the order the entries were packed, and the scene is left out because it has
  // a listing of its own.
  EXPECT_EQ(bundle->GetAllAssetNames(),
            (std::vector<std::string>{"Settings/Core.json", "Sounds/pop.raw", "Sounds/tick.wav", "Art/gem.png"}));
  EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"Bonus"});
  EXPECT_FALSE(bundle->isStreamedSceneAssetBundle());

  auto text = bundle->LoadAsset("Settings/Core.json");
  ASSERT_TRUE(text.Is<std::shared_ptr<TextAsset>>());
  EXPECT_EQ((*text.As<std::shared_ptr<TextAsset>>())->text(), R"({"lives":5})");
  auto texture = bundle->LoadAsset("Art/gem.png");
  ASSERT_TRUE(texture.Is<std::shared_ptr<Texture>>());
  EXPECT_EQ((*texture.As<std::shared_ptr<Texture>>())->width(), 4);
  auto sound = bundle->LoadAsset("Sounds/tick.wav");
  ASSERT_TRUE(sound.Is<AudioClipPtr>());
  // Four interleaved samples over two channels make two frames.
  EXPECT_EQ((*sound.As<AudioClipPtr>())->frames(), 2);
  EXPECT_TRUE(bundle->LoadAsset("Bonus").IsNothing()) << "a scene is no asset";
  EXPECT_TRUE(bundle->LoadAsset("none").IsNothing());
  auto onlyText = [](const Value& v) { return v.Is<std::shared_ptr<TextAsset>>(); };
  EXPECT_TRUE(bundle->LoadAsset("Art/gem.png", onlyText).IsNothing()) << "the filter refuses another type";
}

TEST_F(AssetBundleTest, an_async_load_completes_in_a_later_frame) {
  auto bundle = AssetBundle::LoadFromMemory(SmallBundle("ui"));
  auto request = bundle->LoadAssetAsync("Sounds/pop.raw");
  // The request must still be open straight after the call, even though the bytes are already in
  // memory. Only stepping the world's frames completes it.
  EXPECT_FALSE(request->isDone());
  world_.StepFrames(2);
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ((*request->asset().As<std::shared_ptr<TextAsset>>())->bytes().size(), 8u);
}

TEST_F(AssetBundleTest, unloading_with_objects_destroys_them_and_without_keeps_them) {
  auto first = AssetBundle::LoadFromMemory(SmallBundle("a"));
  auto kept = *first->LoadAsset("Settings/Core.json").As<std::shared_ptr<TextAsset>>();
  first->Unload(false);
  EXPECT_TRUE(kept->IsAlive());
  EXPECT_EQ(kept->text(), R"({"lives":5})");
  // The test still holds the unloaded bundle, which now answers as if it were empty instead of
  // failing.
  EXPECT_FALSE(first->Contains("Settings/Core.json"));
  EXPECT_TRUE(first->LoadAsset("Settings/Core.json").IsNothing());

  auto second = AssetBundle::LoadFromMemory(SmallBundle("b"));
  auto text = *second->LoadAsset("Settings/Core.json").As<std::shared_ptr<TextAsset>>();
  auto texture = *second->LoadAsset("Art/gem.png").As<std::shared_ptr<Texture>>();
  second->Unload(true);
  // The test's shared pointers keep both objects in memory, so their destruction shows in their
  // state: the text is no longer alive and the texture's width drops from 4 to 0.
  EXPECT_FALSE(text->IsAlive());
  EXPECT_EQ(texture->width(), 0);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, the_same_bundle_cannot_be_loaded_twice_until_unloaded) {
  auto bundle = AssetBundle::LoadFromMemory(SmallBundle("ui"));
  EXPECT_THROW(AssetBundle::LoadFromMemory(SmallBundle("ui")), InvalidOperationException);
  // The refused load must leave the list as it was, with the first bundle alone in it.
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
  bundle->Unload(false);
  EXPECT_NO_THROW(AssetBundle::LoadFromMemory(SmallBundle("ui")));
}

TEST_F(AssetBundleTest, a_scene_of_a_loaded_bundle_loads_through_its_registered_builder) {
  int built = 0;
  // The builder is registered as "BonusScene" while callers ask for "Bonus": the bundle's scene
  // entry links the two names.
  SceneManager::RegisterScene("BonusScene", [&](Scene) { ++built; });
  EXPECT_FALSE(AssetBundle::LoadScene("Bonus", LoadSceneMode::Single)) << "no bundle holds it yet";
  // The returned pointer is dropped at once, so the scene loads below also show that the list
  // itself keeps a bundle open.
  AssetBundle::LoadFromMemory(SmallBundle("ui"));
  EXPECT_TRUE(AssetBundle::LoadScene("Bonus", LoadSceneMode::Additive));
  EXPECT_EQ(built, 1);
  auto operation = AssetBundle::LoadSceneAsync("Bonus", LoadSceneMode::Additive);
  ASSERT_NE(operation, nullptr);
  world_.StepUntil([&] { return operation->isDone(); }, 10);
  EXPECT_EQ(built, 2);
}

}  // namespace
}  // namespace engine
