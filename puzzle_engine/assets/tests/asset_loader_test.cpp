/*
 * Tests the static proxy registry of AssetLoader together with the loader that reads engine
 * resources. Proxies are registered through LoadLater or the entity view helpers, filled by
 * LoadAllAsync or a synchronous Load, read with Get and dropped by Release. A loader becomes the
 * active one in its constructor and is held weakly, so each test that loads keeps a shared pointer
 * to it. The fixture clears the registry around each test.
 */
#include "puzzle_engine/assets/asset_loader.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "engine/core/time.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/assets/resources_loader_feature.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_view.h"

namespace {

// Loads nothing; it exists to call Activate with a second loader type, which must be refused.
class OtherLoader : public AssetLoader {
 public:
  OtherLoader() { Activate(typeid(OtherLoader)); }
  engine::Coroutine DoLoadAsync(std::shared_ptr<IProxy>, std::shared_ptr<std::any>) override { co_return; }
  std::any DoLoad(const IProxy&) override { return {}; }
};

struct AssetLoaderTest : ::testing::Test {
  engine::TestWorld world;
  AssetLoaderTest() { AssetLoader::ResetForTests(); }
  ~AssetLoaderTest() override { AssetLoader::ResetForTests(); }

  static void RegisterView(const std::string& path) {
    // The node carries a sprite renderer besides the view, so that one template can serve proxies
    // of two component types.
    engine::Resources::RegisterTemplate(path, [] {
      auto node = engine::GameObject::Create("View");
      node->AddComponent<EntityView>();
      node->AddComponent<engine::SpriteRenderer>();
      return node;
    });
  }
  // Runs a routine on a host object until it ends.
  void Run(engine::RoutinePtr routine) {
    auto host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
    auto handle = host->StartCoroutine(std::move(routine));
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_TRUE(world.StepUntil([&] { return handle->IsDone(); }, 100));
  }
};

TEST_F(AssetLoaderTest, an_entity_view_registers_once_under_id_extension_and_type) {
  Entity gem;
  gem.type = "Gem";
  AssetLoader::RegisterEntityViewAssetProxy(gem);
  // The type name alone leads to the same registry key as the entity, so the count stays at one.
  AssetLoader::RegisterEntityViewAssetProxy("Gem");
  ASSERT_EQ(AssetLoader::assets().Count(), 1u);
  // The key is id, extension and type name run together: "Entities/Gem" + ".blueprint" +
  // "EntityView".
  EXPECT_EQ(AssetLoader::assets().entries()[0].first, "Entities/Gem.blueprintEntityView");
  // A blueprint name set on the entity takes the place of its type in the asset id.
  gem.blueprint = "GoldDiamond";
  AssetLoader::RegisterEntityViewAssetProxy(gem);
  EXPECT_TRUE(AssetLoader::Has<EntityView>("Entities/GoldDiamond", ".blueprint"));
}

TEST_F(AssetLoaderTest, reading_an_unloaded_proxy_fails_and_a_missing_asset_finishes_empty) {
  auto proxy = AssetLoader::LoadLater<engine::AudioClip>("Audio/none", ".wav", true);
  try {
    (void)proxy->Get();
    FAIL();
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_EQ(std::string(e.what()),
              "Asset Audio/none (type: Engine.AudioClip) hasn't finished loading. Make sure to load asset before "
              "accessing it.");
  }
  // The proxy was registered before any loader existed; it is enough that one is active when
  // LoadAllAsync runs.
  auto loader = std::make_shared<ResourcesLoaderFeature>();
  Run(AssetLoader::LoadAllAsync());
  EXPECT_TRUE(proxy->finishedLoading());
  // Once loading has finished, Get answers an empty handle for a missing asset and no longer
  // throws.
  EXPECT_FALSE(proxy->Get());
}

TEST_F(AssetLoaderTest, all_proxies_load_together_from_templates_and_the_clip_bank) {
  RegisterView("Entities/Gem");
  RegisterView("Entities/Bomb");
  engine::AudioEngine::Current().clips().Add("Audio/bomb", engine::AudioClip::FromMono("bomb", std::vector<float>(480, 0.f)));
  auto loader = std::make_shared<ResourcesLoaderFeature>();
  AssetLoader::RegisterEntityViewAssetProxy("Gem");
  AssetLoader::RegisterEntityViewAssetProxy("Bomb");
  auto clip = AssetLoader::LoadLater<engine::AudioClip>("Audio/bomb", ".wav", true);
  auto missing = AssetLoader::LoadLater<EntityView>("Entities/Nothing", ".blueprint", false);
  // With the two views, the clip and Entities/Nothing, these eight make the twelve loads counted
  // below.
  for (int i = 0; i < 8; ++i) AssetLoader::LoadLater<EntityView>("Entities/Missing" + std::to_string(i), ".blueprint");
  engine::LogCapture log;
  const int frameBefore = engine::Time::frameCount();
  Run(AssetLoader::LoadAllAsync());
  // Twelve loads taking a frame each in sequence would need twelve frames, so a limit of four
  // shows that they overlap.
  EXPECT_LE(engine::Time::frameCount() - frameBefore, 4) << "twelve loads run side by side";
  // The key is already registered, so LoadLater returns the existing, loaded proxy and starts
  // nothing new.
  auto gem = AssetLoader::LoadLater<EntityView>("Entities/Gem", ".blueprint");
  ASSERT_TRUE(gem->finishedLoading());
  EXPECT_TRUE(gem->Get());
  EXPECT_TRUE(clip->Get());
  EXPECT_TRUE(missing->finishedLoading());
  EXPECT_FALSE(missing->Get());
  // The component's scene object was filled too, and a later component proxy of the
  // same id and extension is finished at once.
  auto node = AssetLoader::LoadLater<engine::GameObject>("Entities/Gem", ".blueprint", false);
  EXPECT_TRUE(node->finishedLoading());
  EXPECT_EQ(node->Get(), gem->Get()->gameObjectRef());
  // This type was never requested before LoadAllAsync ran; the proxy is finished at once because
  // the loaded scene object already has the component.
  auto renderer = AssetLoader::LoadLater<engine::SpriteRenderer>("Entities/Gem", ".blueprint");
  ASSERT_TRUE(renderer->finishedLoading());
  EXPECT_EQ(renderer->Get()->gameObjectRef(), node->Get());
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}

TEST_F(AssetLoaderTest, synchronous_load_of_an_unloaded_proxy_warns_unless_switched_off) {
  RegisterView("Entities/Gem");
  auto loader = std::make_shared<ResourcesLoaderFeature>();
  engine::LogCapture log;
  EXPECT_TRUE(AssetLoader::Load<EntityView>("Entities/Gem", ".blueprint"));
  ASSERT_EQ(log.Count(engine::LogType::Warning), 1u);
  EXPECT_EQ(log.Entries()[0].message,
            "Asset Entities/Gem (type: EntityView) hasn't been preloaded, will try to load it synchronosuly");
  AssetLoader::logWarningWhenLoadingSync = false;
  AssetHandle<engine::GameObject> none;
  // No template is registered under this id, so TryLoad answers false without throwing, and the
  // warning count stays at one with the switch off.
  EXPECT_FALSE(AssetLoader::TryLoad<engine::GameObject>("Entities/Other", ".blueprint", none));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

TEST_F(AssetLoaderTest, an_asset_of_another_type_is_refused_and_the_proxy_kept) {
  auto proxy = AssetLoader::LoadLater<engine::AudioClip>("Audio/x", ".wav");
  engine::LogCapture log;
  // The pointer inside the any is null, yet the assignment is refused: the stored type decides,
  // not the value.
  EXPECT_THROW(AssetLoader::AssignAsset(proxy, std::any(std::shared_ptr<const engine::Sprite>()), true),
               engine::InvalidCastException);
  // The failed cast leaves the proxy unfinished, so a later load can still fill it.
  EXPECT_FALSE(proxy->finishedLoading());
  ASSERT_EQ(log.Count(engine::LogType::Error), 1u);
  EXPECT_EQ(log.Entries()[0].message, "Could not cast Audio/x of type Engine.Sprite to Engine.AudioClip");
}

TEST_F(AssetLoaderTest, releasing_a_component_proxy_drops_its_lone_scene_object_proxy) {
  RegisterView("Entities/Gem");
  auto loader = std::make_shared<ResourcesLoaderFeature>();
  AssetLoader::logWarningWhenLoadingSync = false;
  auto view = AssetLoader::LoadLater<EntityView>("Entities/Gem", ".blueprint");
  // Loading the component also registers a GameObject proxy for its node, hence two entries from
  // one request.
  AssetLoader::Load(view);
  ASSERT_EQ(AssetLoader::assets().Count(), 2u) << "the view and its scene object";
  AssetLoader::Release(view);
  EXPECT_EQ(AssetLoader::assets().Count(), 0u);
  // The test still holds the proxy after it has left the registry, but its asset has been taken
  // away.
  EXPECT_FALSE(view->HasAsset());
  AssetLoader::LoadLater<engine::AudioClip>("Audio/a", ".wav");
  AssetLoader::ReleaseAll();
  EXPECT_TRUE(AssetLoader::assets().Empty());
}

TEST_F(AssetLoaderTest, a_loader_of_another_type_fails_for_the_rest_of_the_process) {
  {
    // The inner scope destroys the only shared pointer, after which the weakly held instance reads
    // as null.
    auto first = std::make_shared<ResourcesLoaderFeature>();
    EXPECT_EQ(AssetLoader::GetInstance(), first.get());
  }
  EXPECT_EQ(AssetLoader::GetInstance(), nullptr) << "held weakly";
  try {
    // No loader is alive here, yet the constructor throws: the type activated first is remembered
    // beyond the life of its instance.
    OtherLoader other;
    FAIL();
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_EQ(std::string(e.what()), "Enable only one of the Features that inherit from AssetLoader.");
  }
  auto again = std::make_shared<ResourcesLoaderFeature>();
  // A second instance of the same type is allowed and takes over, even while the earlier one is
  // still alive.
  auto replacing = std::make_shared<ResourcesLoaderFeature>();
  EXPECT_EQ(AssetLoader::GetInstance(), replacing.get());
}

}  // namespace
