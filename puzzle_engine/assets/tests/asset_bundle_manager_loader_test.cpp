/*
 * Exercises the bundle loader against a fake manager that records its calls and serves scene
 * objects from a map. Settings text is parsed into a Configuration, whose mappings choose the
 * bundle and full path for a proxy; the loader then asks the manager for that pair. The tests
 * follow this path from parsing and mapping through asynchronous and synchronous loading to
 * release, preloading and the factory feature. AssetLoader, the manifest set-up and the injector
 * keep static state, so the tests must reset it.
 */
#include "puzzle_engine/assets/asset_bundle_manager_loader.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/test_world.h"
#include "engine/testing/run_routine.h"
#include "foundation/bundles/asset_bundle_exceptions.h"
#include "foundation/bundles/global_manifest_asset_bundle_manager_factory.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/routine_value.h"
#include "puzzle_engine/assets/standard_asset_bundle_manager_factory.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"

namespace {

// Bundles by name holding scene objects by full path; a missing path fails as the real
// manager does.
class FakeManager final : public IAssetBundleManager {
 public:
  // The key joins bundle and full path with a slash, so a gem is found only under
  // "entities/Assets/Board/Entities/Gem.blueprint", and a wrongly built path counts as missing.
  std::map<std::string, engine::Ref<engine::GameObject>> assets;  // "<bundle>/<path>"
  std::vector<std::string> calls;

  TypedRoutinePtr<engine::Value> LoadAssetAsync(const AssetType&, const std::string& bundle, const std::string& path,
                                                const std::shared_ptr<DownloadMonitor>&) override {
    // Recorded before the lookup, so requests for missing assets show up in calls as well.
    calls.push_back("async " + bundle + "/" + path);
    auto found = assets.find(bundle + "/" + path);
    // The exception is thrown from inside the routine rather than by this call, so the loader
    // meets it while waiting. The lambda copies both strings because the references may be gone by
    // then.
    if (found == assets.end())
      return Coroutines::Yield<engine::Value>(
          [bundle, path]() -> engine::Value { throw AssetNotFoundException(bundle, path); });
    return Coroutines::Yield<engine::Value>(RoutineValue::From(found->second));
  }
  engine::Value LoadAssetSync(const AssetType&, const std::string& bundle, const std::string& path) override {
    calls.push_back("sync " + bundle + "/" + path);
    auto found = assets.find(bundle + "/" + path);
    if (found == assets.end()) throw AssetNotFoundException(bundle, path);
    return RoutineValue::From(found->second);
  }
  void UnloadAssetBundle(const std::string& bundle, bool) override { calls.push_back("unload " + bundle); }
  TypedRoutinePtr<bool> PreloadAssetBundle(const std::string& bundle, const std::shared_ptr<DownloadMonitor>&) override {
    // Only "entities" succeeds, which gives the two mappings different results and makes their
    // order visible.
    return Coroutines::Yield<bool>(bundle == "entities");
  }
};

// The first mapping has a wildcard and an empty basePath; the second names one exact file and has
// its own basePath. Most animation settings are left out so that defaults can be checked.
constexpr const char* kSettings = R"({
  "assetBasePath": "Assets/Board",
  "assetBundleMappings": [
    {"assetBundleName": "entities", "relativeAssetPaths": ["Entities/*"], "basePath": ""},
    {"assetBundleName": "fx", "relativeAssetPaths": ["FX/Boom.blueprint"], "basePath": "Effects/"}
  ],
  "levelPath": "Game/Resources/Levels/levels.json",
  "animations": {"bombGem": {"hitDuration": 0.25}}
})";

struct BundleLoaderTest : ::testing::Test {
  engine::TestWorld world;
  std::shared_ptr<FakeManager> manager = std::make_shared<FakeManager>();
  std::shared_ptr<Configuration> configuration = std::make_shared<Configuration>(kSettings);
  // Reset on both sides of each test, because proxies and the active loader are static and would
  // otherwise carry over between tests.
  BundleLoaderTest() { AssetLoader::ResetForTests(); }
  ~BundleLoaderTest() override { AssetLoader::ResetForTests(); }
};

TEST_F(BundleLoaderTest, settings_keep_defaults_for_absent_keys_and_survive_bad_text) {
  const auto& core = configuration->core;
  // The trailing slash is added by AssetBasePath(); the settings text has none.
  EXPECT_EQ(core.AssetBasePath(), "Assets/Board/");
  EXPECT_FLOAT_EQ(core.animations.bombGem->hitDuration, 0.25f);
  EXPECT_FLOAT_EQ(core.animations.hiddenShape->uncoverLength, 0.5f) << "absent: the default";
  EXPECT_FALSE(core.animations.moveableCollectable);
  // Everything up to and including "Resources/" is cut, and so is the extension:
  // "Game/Resources/Levels/levels.json" becomes "Levels/levels". A path without that folder, as in
  // the bare case below, loses only its extension.
  EXPECT_EQ(core.LevelPathInsideResources(), "Levels/levels");
  Configuration::Core bare;
  bare.levelPath = "Levels/levels.json";
  EXPECT_EQ(bare.LevelPathInsideResources(), "Levels/levels");
  EXPECT_EQ(bare.AssetBasePath(), "");
  Configuration broken("{not json");
  EXPECT_EQ(broken.core.assetBasePath, "");
  // Unparsable text is logged as one error and does not throw, leaving the defaults in place.
  EXPECT_EQ(world.log().Count(engine::LogType::Error), 1u);
}

TEST_F(BundleLoaderTest, mappings_pick_the_first_matching_path_and_build_the_full_path) {
  AssetBundleManagerLoader loader(manager, configuration);
  AssetProxy<EntityView> gem("Entities/Gem", ".blueprint");
  AssetProxy<engine::GameObject> boom("FX/Boom", ".blueprint");
  AssetProxy<engine::GameObject> other("FX/Other", ".blueprint");
  const auto gemMapping = configuration->core.GetAssetBundleMappingForAssetPath(gem);
  ASSERT_TRUE(gemMapping);
  EXPECT_EQ(gemMapping->assetBundleName, "entities");
  // An empty mapping basePath falls back to the general one: "Assets/Board/" + "Entities/Gem" +
  // ".blueprint".
  EXPECT_EQ(loader.FullPath(gem, *gemMapping), "Assets/Board/Entities/Gem.blueprint");
  const auto boomMapping = configuration->core.GetAssetBundleMappingForAssetPath(boom);
  ASSERT_TRUE(boomMapping);
  EXPECT_EQ(boomMapping->assetBundleName, "fx");
  // The mapping's own basePath replaces the general one and is not appended to it.
  EXPECT_EQ(loader.FullPath(boom, *boomMapping), "Effects/FX/Boom.blueprint");
  // The fx mapping lists just "FX/Boom.blueprint", so another asset in the same folder has no
  // mapping and causes the warning checked next.
  EXPECT_FALSE(configuration->core.GetAssetBundleMappingForAssetPath(other));
  EXPECT_EQ(world.log().Messages(engine::LogType::Warning),
            (std::vector<std::string>{"Could not determine AssetBundle Mapping for asset FX/Other"}));
}

TEST_F(BundleLoaderTest, proxies_load_from_their_bundles_and_a_missing_asset_leaves_them_empty) {
  auto node = engine::GameObject::Create("GemBlueprint");
  node->AddComponent<EntityView>();
  manager->assets["entities/Assets/Board/Entities/Gem.blueprint"] = node;
  AssetBundleManagerLoader loader(manager, configuration);
  auto gem = AssetLoader::LoadLater<EntityView>("Entities/Gem", ".blueprint");
  auto lost = AssetLoader::LoadLater<EntityView>("Entities/Lost", ".blueprint");
  auto host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
  auto handle = host->StartCoroutine(AssetLoader::LoadAllAsync());
  ASSERT_TRUE(world.StepUntil([&] { return handle->IsDone(); }, 100));
  // The fake throws for Entities/Lost, yet the combined routine must not fault: one missing asset
  // may not stop the others from loading.
  EXPECT_FALSE(handle->IsFaulted());
  ASSERT_TRUE(gem->finishedLoading());
  EXPECT_EQ(gem->Get()->gameObjectRef(), node);
  EXPECT_EQ(gem->assetBundleName(), "entities");
  EXPECT_TRUE(lost->finishedLoading());
  EXPECT_FALSE(lost->Get());

  AssetLoader::logWarningWhenLoadingSync = false;
  // Only EntityView proxies were requested; loading the component also filled the scene object
  // proxy of the same id and extension.
  EXPECT_TRUE(AssetLoader::Load<engine::GameObject>("Entities/Gem", ".blueprint")) << "filled by the component";
  EXPECT_FALSE(AssetLoader::Load<engine::GameObject>("Entities/Nope", ".blueprint"));
  AssetLoader::Release(gem, true);
  AssetLoader::ReleaseAll(false);
  EXPECT_NE(std::find(manager->calls.begin(), manager->calls.end(), "unload entities"), manager->calls.end());
}

TEST_F(BundleLoaderTest, preloading_yields_each_mappings_result_in_order) {
  AssetBundleManagerLoader loader(manager, configuration);
  auto results = std::make_shared<std::vector<bool>>();
  auto host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
  auto handle = host->StartCoroutine(loader.PreloadAssetBundles(nullptr, results));
  ASSERT_TRUE(world.StepUntil([&] { return handle->IsDone(); }, 100));
  // One entry per mapping in settings order: entities gives true, fx gives false.
  EXPECT_EQ(*results, (std::vector<bool>{true, false}));
}

TEST_F(BundleLoaderTest, the_standard_factory_feature_gives_the_bundle_loader_the_main_manifest_manager) {
  std::vector<std::vector<std::string>> variants;
  // The callback captures locals by reference and is stored statically, so it has to be cleared
  // before this test ends.
  GlobalManifestAssetBundleManagerFactory::SetSetup([&](const std::vector<std::string>& active) {
    variants.push_back(active);
    return Coroutines::Yield<std::shared_ptr<IAssetBundleManager>>(std::shared_ptr<IAssetBundleManager>(manager));
  });
  auto feature = Injector::Get<StandardAssetBundleManagerFactory>();
  auto factory = feature->OnGetAssetBundleManagerFactory();
  ASSERT_TRUE(factory);
  EXPECT_NE(feature->OnGetAssetBundleManagerFactory(), factory) << "a new factory per request";
  auto routine = factory->CreateManager();
  // RunRoutine hands back the error instead of throwing it; rethrowing makes a failed set-up fail
  // the test here.
  engine::testing::RethrowError(engine::testing::RunRoutine(*routine, [] {}, {.frames = 100}));
  std::shared_ptr<IAssetBundleManager> made = routine->TypedCurrent();
  EXPECT_EQ(made, manager);
  // The inner braces are one empty list: the set-up ran exactly once, although two factories were
  // requested, because only CreateManager starts it.
  EXPECT_EQ(variants, (std::vector<std::vector<std::string>>{{}})) << "no active variants";

  auto node = engine::GameObject::Create("GemBlueprint");
  node->AddComponent<EntityView>();
  manager->assets["entities/Assets/Board/Entities/Gem.blueprint"] = node;
  AssetBundleManagerLoader loader(made, configuration);
  AssetLoader::logWarningWhenLoadingSync = false;
  EXPECT_EQ(AssetLoader::Load<EntityView>("Entities/Gem", ".blueprint")->gameObjectRef(), node);
  AssetLoader::logWarningWhenLoadingSync = true;

  GlobalManifestAssetBundleManagerFactory::SetSetup(nullptr);
  // The whole chain sits inside the check, so it holds whether the exception comes from
  // CreateManager or from the first step.
  EXPECT_THROW(feature->OnGetAssetBundleManagerFactory()->CreateManager()->MoveNext(), engine::NotSupportedException)
      << "without the platform client's set-up it says so";
  Injector::ResetForTests();
}

}  // namespace
