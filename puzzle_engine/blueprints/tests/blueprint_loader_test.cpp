/*
 * Checks the blueprint loader and the asset pool built on it against a small scene with one
 * inactive sprite object registered as "Gem". The loader is used through static calls, so cached
 * results and proxies would outlive a test; the fixture resets it on both sides. The tests go from
 * direct loading and its errors to proxies, then to placed copies, and end with a pool that takes
 * a proxy and hands out copies of its blueprint.
 */
#include "puzzle_engine/blueprints/blueprint_loader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/test_world.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/assets/asset_types.h"
#include "puzzle_engine/blueprints/dynamic_asset_pool.h"

namespace {

struct BlueprintTest : ::testing::Test {
  engine::TestWorld world;
  engine::Ref<engine::GameObject> gem;
  engine::Ref<BlueprintCollection> collection;

  BlueprintTest() {
    BlueprintLoader::ResetForTests();
    gem = engine::GameObject::Create("GemBlueprint");
    gem->AddComponent<engine::SpriteRenderer>();
    gem->transform().localScale = {2.f, 2.f, 1.f};
    gem->SetActive(false);
    BlueprintCollection added;
    // The key is listed twice, the second time with an empty reference; the tests expect "Gem" to
    // give the first entry's object.
    added._availableBlueprints = {{"Gem", gem}, {"Gem", {}}};
    collection = engine::GameObject::Create("Blueprints")->AddComponent<BlueprintCollection>(added);
  }
  ~BlueprintTest() override { BlueprintLoader::ResetForTests(); }
};

TEST_F(BlueprintTest, load_gives_the_blueprint_or_its_component_and_caches_per_type) {
  EXPECT_EQ(BlueprintLoader::Load("Gem"), gem);
  auto renderer = BlueprintLoader::Load<engine::SpriteRenderer>("Gem");
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->gameObjectRef(), gem);
  // With the collection emptied a new search could find nothing, so an equal result can only come
  // from the cache.
  collection->_availableBlueprints.clear();
  EXPECT_EQ(BlueprintLoader::Load<engine::SpriteRenderer>("Gem"), renderer) << "cached, no search";
}

TEST_F(BlueprintTest, failures_name_the_cache_key_or_the_missing_component) {
  try {
    BlueprintLoader::Load("Nope");
    FAIL();
  } catch (const engine::KeyNotFoundException& e) {
    // The key in the message is the id directly followed by the full type name: "Nope" +
    // "Engine.GameObject".
    EXPECT_EQ(std::string(e.what()), "Blueprint with key NopeEngine.GameObject is not existing.");
  }
  try {
    BlueprintLoader::Load<EntityView>("Gem");
    FAIL();
  } catch (const engine::MissingComponentException& e) {
    EXPECT_EQ(std::string(e.what()), "Blueprint with key GemEntityView does not contain a component of type EntityView");
  }
  engine::LogCapture log;
  EXPECT_FALSE(BlueprintLoader::Create<engine::GameObject>("Nope", nullptr, {}, {0, 0, 0, 0}));
  EXPECT_EQ(log.Messages(engine::LogType::Error), (std::vector<std::string>{"Failed to load blueprint Nope"}));
  EXPECT_TRUE(BlueprintLoader::Create<engine::GameObject>("Nope", "Gem", nullptr, {}, {0, 0, 0, 0}))
      << "the fallback key";
  // The collection must be gone before the next call, hence the immediate destruction. "Other" has
  // not been requested before in this test, so no earlier result can stand in for the search.
  engine::Object::DestroyImmediate(&collection->gameObject());
  try {
    BlueprintLoader::Load("Other");
    FAIL();
  } catch (const engine::NullReferenceException& e) {
    EXPECT_EQ(std::string(e.what()),
              "BlueprintCollection instance not found - have you added an BlueprintCollection to your scene?");
  }
}

TEST_F(BlueprintTest, load_later_gives_distinct_finished_proxies) {
  auto a = BlueprintLoader::LoadLater("Gem");
  auto b = BlueprintLoader::LoadLater("Gem");
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->finishedLoading() && b->finishedLoading());
  EXPECT_EQ(a->Get(), gem);
  EXPECT_THROW(BlueprintLoader::LoadLater("Nope"), engine::KeyNotFoundException);
  EXPECT_TRUE(BlueprintLoader::proxyPool().Empty()) << "the pool serves only proxies loaded later";
}

TEST_F(BlueprintTest, without_immediate_loading_one_unloaded_proxy_per_key_and_type_comes_from_the_pool) {
  // Switched off only around the four requests. Setting it back does not finish proxies already
  // handed out, which the checks below rely on.
  BlueprintLoader::loadProxiesImmediately = false;
  auto a = BlueprintLoader::LoadLater("Gem");
  auto b = BlueprintLoader::LoadLater("Gem");
  auto renderer = BlueprintLoader::LoadLater<engine::SpriteRenderer>("Gem");
  auto missing = BlueprintLoader::LoadLater("Nope");  // nothing is looked up yet
  BlueprintLoader::loadProxiesImmediately = true;
  EXPECT_EQ(a, b);
  // The two proxies have different static types, so their addresses are compared through the
  // shared base.
  EXPECT_NE(static_cast<IProxy*>(renderer.get()), static_cast<IProxy*>(a.get()));
  EXPECT_FALSE(a->finishedLoading());
  EXPECT_FALSE(missing->finishedLoading());
  EXPECT_EQ(a->assetId(), "Gem");
  EXPECT_TRUE(BlueprintLoader::proxyPool().Contains(BlueprintLoader::GetKey("Gem", engine::FullTypeName<engine::GameObject>())));
  // Four requests leave three entries: "Gem" as a game object (shared by a and b), "Gem" as a
  // sprite renderer, and "Nope" as a game object.
  EXPECT_EQ(BlueprintLoader::proxyPool().Count(), 3u);
  EXPECT_FALSE(AssetLoader::Has<engine::GameObject>("Gem", "")) << "kept out of the asset registry";
  BlueprintLoader::ResetForTests();
  EXPECT_TRUE(BlueprintLoader::proxyPool().Empty());
}

TEST_F(BlueprintTest, copies_keep_local_placement_and_the_all_zero_rotation_is_none) {
  auto parent = engine::GameObject::Create("Parent");
  parent->transform().localPosition = {5.f, 0.f, 0.f};
  // Four zeros are not a valid rotation; the copy is expected to end up with identity, and the NaN
  // checks below guard against the zeros reaching the position maths.
  auto copy = BlueprintLoader::CreateSceneNode("Gem", &*parent, {1.f, 2.f, 0.f}, {0, 0, 0, 0});
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->parent(), &*parent);
  EXPECT_EQ(copy->transform().localScale.x, 2.f);
  EXPECT_EQ(copy->transform().localRotation, engine::Quaternion::identity());
  const auto placed = copy->transform().position();
  EXPECT_FALSE(std::isnan(placed.x) || std::isnan(placed.y));
  // The parent stands at x = 5 with unit scale and the copy at local x = 1, so the world x is 6.
  // The copy's own scale of 2 does not affect its position.
  EXPECT_FLOAT_EQ(placed.x, 6.f);
  auto made = BlueprintLoader::Create<engine::SpriteRenderer>(&*parent);
  EXPECT_EQ(made->gameObject().name(), "SpriteRenderer");
  BlueprintLoader::DestroyChildren(*parent);
  // The count is read after a world step, so the children need not vanish within the call itself.
  world.Step();
  EXPECT_EQ(parent->transform().childCount(), 0u);
}

TEST_F(BlueprintTest, pool_reuses_a_switched_off_copy_else_grows_under_its_parent) {
  auto parent = engine::GameObject::Create("Entities");
  DynamicAssetPool pool(parent, 0);
  auto proxy = BlueprintLoader::LoadLater("Gem");
  engine::Ref<engine::GameObject> copies[3];
  for (auto& c : copies) {
    c = pool.CreateAssetFromPool(*proxy);
    c->SetActive(true);
  }
  pool.Release(*copies[1]);
  EXPECT_EQ(pool.CreateAssetFromPool(*proxy), copies[1]);
  // All three copies are in use again at this point, so the pool has to make another: 3 + 1 = 4.
  auto fourth = pool.CreateAssetFromPool(*proxy);
  EXPECT_NE(fourth, copies[0]);
  EXPECT_EQ(fourth->parent(), &*parent);
  EXPECT_EQ(pool.copies().size(), 4u);
  auto rendererProxy = BlueprintLoader::LoadLater<engine::SpriteRenderer>("Gem");
  pool.ReleaseAll();
  auto renderer = pool.CreateAssetFromPool(*rendererProxy);
  // After everything is released the oldest copy is expected first. The renderer proxy names the
  // same blueprint as the object proxy, so it is served from the same four copies.
  EXPECT_EQ(renderer->gameObjectRef(), copies[0]);
  EXPECT_EQ(pool.copies().size(), 4u) << "never shrinks";
}

}  // namespace
