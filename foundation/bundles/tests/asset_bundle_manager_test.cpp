// The bundle manager's interface as the board sees it: failure messages, the generic load
// forms over the typed ones, and the set-up entry before and after the platform client.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "engine/testing/run_routine.h"
#include "foundation/bundles/asset_bundle_exceptions.h"
#include "foundation/bundles/global_manifest_asset_bundle_manager_factory.h"
#include "foundation/bundles/iasset_bundle_manager.h"
#include "foundation/bundles/iasset_bundle_manager_factory.h"
#include "foundation/routines/coroutines.h"

namespace {

struct Gem {
  int colour = 0;
};

}  // namespace

// FakeManager writes type.Name() into its journal, so the strings expected by the load test depend
// on the name given here.
GAME_TYPE_NAME(Gem, "Board.Gem")

namespace {

// Steps a routine to its end; the typed result of its last step.
template <class T>
T RunToEnd(const TypedRoutinePtr<T>& routine) {
  // A failure inside the routine has to leave this helper as an exception, because the type
  // mismatch test wraps the call in EXPECT_THROW.
  engine::testing::RethrowError(engine::testing::RunRoutine(*routine, [] {}, {.frames = 100}));
  // Read after the run has ended, so the routine must still hold the value of its last step.
  return routine->TypedCurrent();
}

// Answers every load with `asset` and records what it was asked.
class FakeManager final : public IAssetBundleManager {
 public:
  // Starts out as an empty value; a test sets it before loading.
  engine::Value asset;
  std::vector<std::string> calls;

  TypedRoutinePtr<engine::Value> LoadAssetAsync(const AssetType& type, const std::string& bundleName,
                                                const std::string& assetPath,
                                                const std::shared_ptr<DownloadMonitor>&) override {
    calls.push_back("async " + type.Name() + " " + bundleName + "/" + assetPath);
    // No type check here, unlike the synchronous form: an asset of the wrong type is passed on,
    // and the generic form built on this one has to refuse it.
    return Coroutines::Yield<engine::Value>(asset);
  }
  engine::Value LoadAssetSync(const AssetType& type, const std::string& bundleName,
                              const std::string& assetPath) override {
    calls.push_back("sync " + type.Name() + " " + bundleName + "/" + assetPath);
    // The emptiness test comes first because IsInstance is false for an empty value: without it,
    // an unset asset would be reported as wrong content instead of being returned as nothing.
    if (!asset.IsNothing() && !type.IsInstance(asset))
      throw AssetInvalidContentException(bundleName, assetPath, type.Name());
    return asset;
  }
  void UnloadAssetBundle(const std::string&, bool) override {}
  TypedRoutinePtr<bool> PreloadAssetBundle(const std::string&, const std::shared_ptr<DownloadMonitor>&) override {
    return Coroutines::Yield<bool>(true);
  }
};

TEST(AssetBundleExceptions, messages_name_the_bundle_then_the_path_and_user_info_when_given) {
  EXPECT_EQ(AssetNotFoundException("gems", "Gems/Red").Message(), "bundle:gems, path:Gems/Red");
  EXPECT_EQ(AssetBundleNotLoadedException("gems", "Gems/Red").Message(), "bundle:gems, path:Gems/Red");
  EXPECT_EQ(AssetInvalidContentException("gems", "Gems/Red", "Board.Gem").Message(),
            "bundle:gems, path:Gems/Red, userInfo:Board.Gem");
  EXPECT_EQ(AssetBundleException("gems").Message(), "bundle:gems");
  // With the path left out, its label and separator go too: the user info follows the bundle
  // directly.
  EXPECT_EQ(AssetBundleException::FormatMessage("b", std::nullopt, std::string("info")), "bundle:b, userInfo:info");

  const AssetInvalidContentException invalid("gems", "Gems/Red", "Board.Gem");
  EXPECT_EQ(invalid.AssetBundle(), "gems");
  EXPECT_EQ(invalid.AssetPath(), "Gems/Red");
  EXPECT_EQ(invalid.UserInfo(), "Board.Gem");
  EXPECT_EQ(invalid.ShortTypeName(), "AssetInvalidContentException");
}

TEST(AssetBundleExceptions, a_missing_asset_is_caught_apart_from_the_other_bundle_failures) {
  // Runs a throwing function and names what was caught. Handlers are tried in the order written,
  // so the one for a missing asset stands ahead of the general one, which tells the remaining
  // failures apart by their short type name. "none" would mean that nothing was thrown.
  auto kind = [](const std::function<void()>& fail) -> std::string {
    try {
      fail();
    } catch (const AssetNotFoundException&) {
      return "missing";
    } catch (const AssetBundleException& e) {
      return std::string(e.ShortTypeName());
    }
    return "none";
  };
  EXPECT_EQ(kind([] { throw AssetNotFoundException("b", "p"); }), "missing");
  EXPECT_EQ(kind([] { throw AssetBundleNotLoadedException("b", "p"); }), "AssetBundleNotLoadedException");
  EXPECT_EQ(kind([] { throw AssetInvalidContentException("b", "p", "T"); }), "AssetInvalidContentException");
}

TEST(DownloadMonitor, only_a_monitor_with_a_callback_listens) {
  // A null monitor is an accepted argument and counts as nobody listening, the same as a monitor
  // whose OnProgress is unset.
  EXPECT_FALSE(DownloadMonitorExtension::HasProgressMonitor(std::shared_ptr<DownloadMonitor>()));
  auto monitor = std::make_shared<DownloadMonitor>();
  EXPECT_FALSE(DownloadMonitorExtension::HasProgressMonitor(monitor));
  monitor->OnProgress = [](const std::string&, float) {};
  EXPECT_TRUE(DownloadMonitorExtension::HasProgressMonitor(monitor));
}

TEST(AssetBundleManager, generic_loads_ask_for_the_type_by_name_and_give_the_typed_asset) {
  auto fake = std::make_shared<FakeManager>();
  // The loads go through the interface type because FakeManager declares LoadAssetSync and
  // LoadAssetAsync itself, which hides the base class templates of the same names.
  IAssetBundleManager& manager = *fake;
  auto gem = std::make_shared<Gem>(Gem{3});
  fake->asset = engine::Value::Plain(gem);

  // Shared pointers compare by address, so this proves that the very same Gem came back and not an
  // equal copy.
  EXPECT_EQ(manager.LoadAssetSync<std::shared_ptr<Gem>>("gems", "Gems/Red"), gem);
  EXPECT_EQ(RunToEnd(manager.LoadAssetAsync<std::shared_ptr<Gem>>("gems", "Gems/Red", nullptr)), gem);
  // The fake joins bundle and path with a slash: bundle "gems" and path "Gems/Red" become
  // "gems/Gems/Red". The order of the entries is the order of the two loads above.
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"sync Board.Gem gems/Gems/Red", "async Board.Gem gems/Gems/Red"}));
}

TEST(AssetBundleManager, generic_loads_refuse_an_asset_of_another_type) {
  auto fake = std::make_shared<FakeManager>();
  IAssetBundleManager& manager = *fake;
  fake->asset = engine::Value::Plain(std::string("not a gem"));

  // The two forms fail differently. Here the fake itself checks the type and throws; in the
  // asynchronous load below it yields the string unchecked, and the conversion to the Gem pointer
  // fails.
  EXPECT_THROW(manager.LoadAssetSync<std::shared_ptr<Gem>>("gems", "Gems/Red"), AssetInvalidContentException);
  EXPECT_THROW(RunToEnd(manager.LoadAssetAsync<std::shared_ptr<Gem>>("gems", "Gems/Red", nullptr)),
               engine::InvalidCastException);
  // An empty value is an instance of no Gem type, which is why the fake tests for emptiness
  // separately.
  EXPECT_FALSE(AssetType::Of<std::shared_ptr<Gem>>().IsInstance(engine::Value()));
}

class SetupManagerTest : public ::testing::Test {
 protected:
  // The installed set-up is static and outlives a test, while the lambdas installed below capture
  // that test's locals by reference. Clearing it keeps a later test from calling into variables
  // that are gone.
  void TearDown() override { GlobalManifestAssetBundleManagerFactory::SetSetup(nullptr); }
};

TEST_F(SetupManagerTest, without_the_platform_client_the_set_up_fails_clearly_at_its_first_step) {
  // Stands outside the try block on purpose: asking for the routine must succeed even with no
  // set-up installed, and the failure may come only from the first MoveNext.
  auto routine = GlobalManifestAssetBundleManagerFactory::SetupManager();
  try {
    routine->MoveNext();
    FAIL() << "the stand-in set-up yielded a manager";
  } catch (const engine::NotSupportedException& e) {
    EXPECT_NE(e.Message().find("No asset bundle manager"), std::string::npos);
  }
}

TEST_F(SetupManagerTest, the_installed_set_up_builds_the_manager_and_no_variants_means_an_empty_list) {
  std::vector<std::vector<std::string>> seen;
  auto built = std::make_shared<FakeManager>();
  GlobalManifestAssetBundleManagerFactory::SetSetup([&](const std::vector<std::string>& variants) {
    seen.push_back(variants);
    return Coroutines::Yield<std::shared_ptr<IAssetBundleManager>>(std::shared_ptr<IAssetBundleManager>(built));
  });

  EXPECT_EQ(RunToEnd(GlobalManifestAssetBundleManagerFactory::SetupManager()), built);
  EXPECT_EQ(RunToEnd(GlobalManifestAssetBundleManagerFactory::SetupManager(std::vector<std::string>{"hd"})), built);
  // One entry per request shows that the set-up runs again each time and its manager is not
  // cached. The call without variants arrives as an empty list, the second as the list holding
  // "hd".
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{}, {"hd"}}));

  GlobalManifestAssetBundleManagerFactory::SetSetup(nullptr);
  EXPECT_THROW(GlobalManifestAssetBundleManagerFactory::SetupManager()->MoveNext(), engine::NotSupportedException);
}

TEST_F(SetupManagerTest, a_factory_hands_out_the_set_up_routine) {
  class Factory final : public IAssetBundleManagerFactory {
   public:
    TypedRoutinePtr<std::shared_ptr<IAssetBundleManager>> CreateManager() override {
      // The factory does no work of its own; whatever set-up is installed when it is called
      // decides which manager comes out.
      return GlobalManifestAssetBundleManagerFactory::SetupManager();
    }
  };
  auto built = std::make_shared<FakeManager>();
  GlobalManifestAssetBundleManagerFactory::SetSetup([&](const std::vector<std::string>&) {
    return Coroutines::Yield<std::shared_ptr<IAssetBundleManager>>(std::shared_ptr<IAssetBundleManager>(built));
  });
  Factory factory;
  EXPECT_EQ(RunToEnd(factory.CreateManager()), built);
}

}  // namespace
