// The asset bundle manager against the loopback content network: loads with their
// dependencies, one shared download per bundle, failures and retries, synchronous loads,
// unload, dispose, cycles and unloaded dependencies.
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/scene_manager.h"
#include "platform_client/asset_bundles/remote_exception.h"
#include "platform_client/bundle_manager/tests/bundle_manager_fixture.h"

namespace Zintu::Services::AssetBundleManager {
namespace {

// No bundle here holds an entry of this type, so asking for a text entry as Gem is a type mismatch
// and not a missing asset.
struct Gem {};

}  // namespace
}  // namespace Zintu::Services::AssetBundleManager

// The macro is used at global scope, so both namespaces close before it and open again after it;
// the registered name is the one the mistyped-asset message prints after userInfo.
GAME_TYPE_NAME(Zintu::Services::AssetBundleManager::Gem, "Board.Gem")

namespace Zintu::Services::AssetBundleManager {
namespace {

TEST_F(BundleManagerTest, assets_and_scenes_load_with_their_dependencies_the_bundle_first) {
  Add("a", {"b", "c"}, 64, "Bonus");
  Add("b", {"d"});
  Add("c");
  Add("d");
  int built = 0;
  // MakeContentBundle names a scene's builder by adding Builder to the scene name, so Bonus is
  // built by whatever is registered as BonusBuilder; built counts its runs.
  engine::SceneManager::RegisterScene("BonusBuilder", [&](engine::Scene) { ++built; });
  auto manager = MakeManager();

  EXPECT_EQ(TextOf(Result(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr))), "text of a");
  auto requests = network_->Requests(Host::Cdn);
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_NE(requests.front().find("a.bundle"), std::string::npos) << "the bundle before its dependencies";
  // Records appear level by level: a, then its direct dependencies b and c, then d, which is
  // reached only through b.
  EXPECT_EQ(manager->GetLoadedBundleUrls(),
            (std::vector<std::string>{Cdn() + "/a.bundle", Cdn() + "/b.bundle", Cdn() + "/c.bundle", Cdn() + "/d.bundle"}));

  // Every bundle of the tree is fully loaded now: synchronous loads work for each.
  EXPECT_EQ(TextOf(manager->LoadAssetSync<TextPtr>("d", "Texts/d.txt")), "text of d");
  EXPECT_EQ(TextOf(manager->LoadAssetSync<TextPtr>("a", "Texts/a.txt")), "text of a");

  EXPECT_EQ(Result(manager->LoadScene("a", "Bonus", true, nullptr)).Name, "Bonus");
  EXPECT_EQ(built, 1);
  // Given a bundle name, this lists the entries inside that bundle, in the order the fixture wrote
  // them, not the names of bundles.
  EXPECT_EQ(Result(manager->GetAssetBundleNames("c")), (std::vector<std::string>{"Texts/c.txt", "data.bin"}));
  EXPECT_EQ(Result(manager->LoadAssetBundle("b", nullptr))->name(), "b");
  EXPECT_EQ(Transfers("a") + Transfers("b") + Transfers("c") + Transfers("d"), 4) << "nothing downloaded twice";
}

TEST_F(BundleManagerTest, a_fully_loaded_bundle_gives_its_asset_at_once_without_progress) {
  Add("a");
  auto manager = MakeManager();
  Result(manager->PreloadAssetBundle("a", nullptr));
  int heard = 0;
  auto monitor = std::make_shared<DownloadMonitor>();
  monitor->OnProgress = [&](const std::string&, float) { ++heard; };
  auto routine = manager->LoadAsset<TextPtr>("a", "Texts/a.txt", monitor);
  auto future = Start(routine);
  StepUntilDone(future);
  EXPECT_EQ(TextOf(future->Result()), "text of a");
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(Transfers("a"), 1);
}

TEST_F(BundleManagerTest, two_requests_at_once_share_one_download_and_both_monitors_end_complete) {
  // The size, 2 << 20 or 2,097,152 bytes, stretches the transfer so that the second request can
  // arrive while it is running.
  Add("big", {"dep"}, 2 << 20);
  Add("dep");
  auto manager = MakeManager();
  std::vector<std::pair<std::string, float>> first, second;
  auto m1 = std::make_shared<DownloadMonitor>();
  m1->OnProgress = [&](const std::string& name, float p) { first.emplace_back(name, p); };
  auto m2 = std::make_shared<DownloadMonitor>();
  m2->OnProgress = [&](const std::string& name, float p) { second.emplace_back(name, p); };

  auto one = Start(manager->LoadAssetAsync<TextPtr>("big", "Texts/big.txt", m1));
  world_.Step();
  world_.Step();  // the first download has started
  auto two = Start(manager->LoadAssetAsync<TextPtr>("big", "Texts/big.txt", m2));
  StepUntilDone(one, two);

  EXPECT_EQ(TextOf(one->Result()), "text of big");
  EXPECT_EQ(TextOf(two->Result()), "text of big");
  EXPECT_EQ(Transfers("big"), 1);
  EXPECT_EQ(Transfers("dep"), 1);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // The final report has to be for big itself at 1.0, even though the first monitor also hears
  // dep, which is fetched after big.
  EXPECT_EQ(first.back(), std::make_pair(std::string("big"), 1.f));
  EXPECT_EQ(second.back(), std::make_pair(std::string("big"), 1.f));
  bool heardDependency = false;
  for (const auto& [name, p] : first) heardDependency |= name == "dep";
  EXPECT_TRUE(heardDependency) << "the first monitor hears the dependency under its own name";
}

// A failure is stored in the bundle's record: the waiters of the running load and later requests
// all get that stored exception, until PrepareToRetryFailedDownloads resets the record.
TEST_F(BundleManagerTest, a_failing_bundle_fails_every_waiter_with_one_exception_and_later_requests_at_once) {
  Add("a");
  Break("a");
  auto manager = MakeManager();
  auto one = Start(manager->LoadAssetAsync<TextPtr>("a", "Texts/a.txt", nullptr));
  world_.Step();
  auto two = Start(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr));
  StepUntilDone(one, two);

  ASSERT_NE(FailureOf<WwwErrorException>(one), nullptr);
  // FailureOf returns the address of the exception object, so equal pointers mean one shared
  // object, not two failures that look alike.
  EXPECT_EQ(FailureOf<WwwErrorException>(one), FailureOf<WwwErrorException>(two)) << "the same exception";
  EXPECT_EQ(FailureOf<WwwErrorException>(one)->StatusCode(), 500);
  const int transfers = Transfers("a");
  // Break sets the 500 on three hosts, but the resolver was given two download addresses, so 1
  // request to Cdn and 1 to FallbackCdn make 2.
  EXPECT_EQ(transfers, 2) << "each content-network address tried once";

  auto later = Start(manager->LoadAssetAsync<TextPtr>("a", "Texts/a.txt", nullptr));
  EXPECT_LE(FramesToEnd(later), 2);
  EXPECT_EQ(FailureOf<WwwErrorException>(later), FailureOf<WwwErrorException>(one));
  EXPECT_EQ(Transfers("a"), transfers) << "no new download until the retry is prepared";
  EXPECT_TRUE(manager->FindBundleRef("a")->HasLoadingFailed());

  network_->ClearFaults();
  manager->PrepareToRetryFailedDownloads();
  EXPECT_TRUE(manager->FindBundleRef("a")->NeedsLoading());
  EXPECT_EQ(TextOf(Result(manager->LoadAssetAsync<TextPtr>("a", "Texts/a.txt", nullptr))), "text of a");
}

// Covers a record that is loaded and failed at the same time: a opens its own bundle first, then b
// fails and its exception is stored in a as well.
TEST_F(BundleManagerTest, a_failing_dependency_fails_its_user_which_keeps_failing_after_a_retry_until_unloaded) {
  Add("a", {"b"});
  Add("b");
  Break("b");
  auto manager = MakeManager();
  auto load = RunFuture(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr));
  ASSERT_NE(FailureOf<WwwErrorException>(load), nullptr);
  auto a = manager->FindBundleRef("a");
  auto b = manager->FindBundleRef("b");
  EXPECT_EQ(a->FailedReason(), b->FailedReason()) << "the dependency's exception";
  EXPECT_TRUE(a->HasLoadingFailed());
  EXPECT_TRUE(a->IsLoaded()) << "its own bundle stays loaded";

  network_->ClearFaults();
  // Only b goes back to needing a load. Since a still holds its bundle, it keeps the stored
  // failure, and the next request for a fails with it although b could now be fetched.
  manager->PrepareToRetryFailedDownloads();
  EXPECT_TRUE(b->NeedsLoading());
  EXPECT_TRUE(a->HasLoadingFailed()) << "a record holding its bundle is not reset";
  auto again = RunFuture(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr));
  EXPECT_EQ(again->Exception(), a->FailedReason());

  // Unloading drops the record of a and the failure in it, so the next load starts on a fresh
  // record and fetches b as its dependency.
  manager->UnloadAssetBundle("a", false);
  EXPECT_EQ(TextOf(Result(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr))), "text of a");
  EXPECT_EQ(TextOf(manager->LoadAssetSync<TextPtr>("b", "Texts/b.txt")), "text of b");
}

TEST_F(BundleManagerTest, a_synchronous_load_needs_the_bundle_and_its_dependencies_loaded) {
  // Both payloads are 1 << 20, or 1,048,576 bytes, to leave frames in which a is in and b is still
  // on its way; the middle part of the test depends on catching that state.
  Add("a", {"b"}, 1 << 20);
  Add("b", {}, 1 << 20);
  auto manager = MakeManager();
  try {
    manager->LoadAssetSync<TextPtr>("a", "Texts/a.txt");
    ADD_FAILURE() << "a bundle never requested loaded";
  } catch (const AssetBundleNotLoadedException& e) {
    EXPECT_EQ(e.Message(), "bundle:a, path:Texts/a.txt");
  }
  auto load = Start(manager->PreloadAssetBundle("a", nullptr));
  // The record of b appears once a's own bundle is loaded, so stopping at its first sight lands
  // between the two loads. The wait and poll inside the condition drive the network client between
  // frames.
  ASSERT_TRUE(world_.StepUntil([&] {
    client_->Wait(0.002);
    client_->Poll();
    return manager->FindBundleRef("b") != nullptr;
  }));
  ASSERT_TRUE(manager->FindBundleRef("a")->IsLoaded());
  ASSERT_FALSE(manager->FindBundleRef("b")->IsLoaded());
  EXPECT_THROW(manager->LoadAssetSync<TextPtr>("a", "Texts/a.txt"), AssetBundleNotLoadedException)
      << "loaded, but its dependency is not";
  StepUntilDone(load);
  EXPECT_TRUE(load->Result()) << "the preloaded version is in the bundle cache";
  EXPECT_EQ(TextOf(manager->LoadAssetSync<TextPtr>("a", "Texts/a.txt")), "text of a");
}

TEST_F(BundleManagerTest, missing_and_mistyped_assets_and_unknown_bundles_fail_with_their_exceptions) {
  Add("a");
  auto manager = MakeManager();
  Result(manager->PreloadAssetBundle("a", nullptr));

  auto missing = RunFuture(manager->LoadAsset<TextPtr>("a", "Texts/none.txt", nullptr));
  ASSERT_NE(FailureOf<AssetNotFoundException>(missing), nullptr);
  EXPECT_EQ(FailureOf<AssetNotFoundException>(missing)->Message(), "bundle:a, path:Texts/none.txt");
  // The entry exists but is a text, so the failure is about its type and carries the requested
  // type's name; the missing entry above gives a message with no userInfo part.
  auto mistyped = RunFuture(manager->LoadAssetAsync<std::shared_ptr<Gem>>("a", "Texts/a.txt", nullptr));
  ASSERT_NE(FailureOf<AssetInvalidContentException>(mistyped), nullptr);
  EXPECT_EQ(FailureOf<AssetInvalidContentException>(mistyped)->Message(), "bundle:a, path:Texts/a.txt, userInfo:Board.Gem");
  EXPECT_THROW(manager->LoadAssetSync<std::shared_ptr<Gem>>("a", "Texts/a.txt"), AssetInvalidContentException);
  EXPECT_THROW(manager->LoadAssetSync<TextPtr>("a", "Texts/none.txt"), AssetNotFoundException);

  auto unknown = RunFuture(manager->LoadAsset<TextPtr>("nobody", "x", nullptr));
  EXPECT_NE(FailureOf<AssetBundleNotFoundException>(unknown), nullptr);
  EXPECT_EQ(manager->FindBundleRef("nobody"), nullptr);
}

TEST_F(BundleManagerTest, content_that_does_not_open_as_a_bundle_fails_the_load) {
  Add("a");
  // Both download addresses the resolver was given serve wrong bytes, so moving on to the second
  // cannot rescue the load. The failure expected is that of loading the bundle, not the
  // WwwErrorException of a 500 answer.
  for (Host host : {Host::Cdn, Host::FallbackCdn}) network_->SetFault(host, "Standalone/a.bundle", Fault::WrongBytes());
  auto manager = MakeManager();
  auto load = RunFuture(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr));
  EXPECT_NE(FailureOf<AssetBundleLoadException>(load), nullptr);
  EXPECT_TRUE(manager->FindBundleRef("a")->HasLoadingFailed());
}

TEST_F(BundleManagerTest, unload_forgets_the_record_and_a_later_load_brings_the_bundle_back) {
  Add("a", {"b"});
  Add("b");
  auto manager = MakeManager();
  TextPtr text = Result(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr));
  manager->UnloadAssetBundle("nobody", true);  // nothing to unload
  EXPECT_EQ(manager->GetLoadedBundleUrls().size(), 2u);

  // Passing true also destroys the objects loaded from the bundle. The shared pointer in text
  // keeps the C++ object itself valid, so IsAlive may still be asked.
  manager->UnloadAssetBundle("a", true);
  EXPECT_FALSE(text->IsAlive()) << "unloaded with its objects";
  EXPECT_EQ(manager->FindBundleRef("a"), nullptr);
  EXPECT_NE(manager->FindBundleRef("b"), nullptr) << "dependencies stay";
  EXPECT_THROW(manager->LoadAssetSync<TextPtr>("a", "Texts/a.txt"), AssetBundleNotLoadedException);

  EXPECT_EQ(TextOf(Result(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr))), "text of a");
  EXPECT_TRUE(std::regex_match(manager->FindBundleRef("a")->ToString(),
                               std::regex(R"(\[AssetBundleRef:\d+ AssetBundle=a, Loaded=True\])")));
}

TEST_F(BundleManagerTest, dispose_unloads_every_bundle_the_engine_holds_also_those_of_another_manager) {
  Add("a");
  Add("b");
  auto manager = MakeManager();
  auto other = MakeManager();
  TextPtr text = Result(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr));
  Result(other->PreloadAssetBundle("b", nullptr));
  // One bundle comes from each manager: the engine's list is shared by the process, which is why
  // Dispose of one manager reaches the other's bundle.
  ASSERT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 2u);

  // A second manager finds a bundle another one loaded at once.
  Result(other->PreloadAssetBundle("a", nullptr));
  EXPECT_EQ(Transfers("a"), 1);

  manager->Dispose();
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_TRUE(manager->GetLoadedBundleUrls().empty());
  EXPECT_TRUE(text->IsAlive()) << "objects already loaded are kept";
  // The other manager still has its record of b, but a record looks its bundle up in the shared
  // cache by name, so it reports not loaded once the bundle is gone.
  EXPECT_FALSE(other->FindBundleRef("b")->IsLoaded());
}

// Here a needs b and b needs a. The check for fully loaded has to stop at a bundle it has already
// visited, since following the dependencies a, b, a, b would have no end.
TEST_F(BundleManagerTest, a_cycle_of_loaded_bundles_is_fully_loaded_in_the_async_and_the_sync_forms) {
  Add("a", {"b"});
  Add("b", {"a"});
  auto manager = MakeManager();
  EXPECT_EQ(TextOf(Result(manager->LoadAssetAsync<TextPtr>("a", "Texts/a.txt", nullptr))), "text of a");
  EXPECT_EQ(TextOf(manager->LoadAssetSync<TextPtr>("b", "Texts/b.txt")), "text of b");
  EXPECT_EQ(TextOf(manager->LoadAssetSync<TextPtr>("a", "Texts/a.txt")), "text of a");

  // Only b is unloaded; a keeps its bundle and is still refused, because fully loaded covers the
  // dependencies too.
  manager->UnloadAssetBundle("b", false);
  EXPECT_THROW(manager->LoadAssetSync<TextPtr>("a", "Texts/a.txt"), AssetBundleNotLoadedException)
      << "a member is missing";
  EXPECT_EQ(TextOf(Result(manager->LoadAssetAsync<TextPtr>("a", "Texts/a.txt", nullptr))), "text of a");
  EXPECT_EQ(TextOf(manager->LoadAssetSync<TextPtr>("b", "Texts/b.txt")), "text of b");
}

TEST_F(BundleManagerTest, a_request_that_finds_a_needed_dependency_unloaded_loads_it_again) {
  Add("a", {"b"});
  Add("b", {"c"});
  Add("c");
  auto manager = MakeManager();
  Result(manager->PreloadAssetBundle("a", nullptr));
  // Bundle c is two steps away from a, through b, so the refusal below shows that the check
  // follows the whole chain and not only direct dependencies.
  manager->UnloadAssetBundle("c", true);
  EXPECT_THROW(manager->LoadAssetSync<TextPtr>("a", "Texts/a.txt"), AssetBundleNotLoadedException);

  EXPECT_EQ(TextOf(Result(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr))), "text of a");
  EXPECT_TRUE(manager->FindBundleRef("c")->IsLoaded());

  // A dependency that cannot come back fails the wait instead of holding it for ever.
  manager->UnloadAssetBundle("c", true);
  // Without emptying the engine's cache, c could be read back from there and the 500 set by Break
  // might never be met.
  engine::BundleCache::Shared().ClearCache();
  Break("c");
  auto load = RunFuture(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr));
  EXPECT_NE(FailureOf<WwwErrorException>(load), nullptr);
}

TEST_F(BundleManagerTest, cache_and_availability_queries_download_nothing) {
  Add("a", {"b"});
  Add("b");
  auto manager = MakeManager();
  EXPECT_FALSE(Result(manager->IsBundleCached("a")));
  EXPECT_FALSE(Result(manager->IsBundleAvailable("a")));
  EXPECT_EQ(Transfers("a") + Transfers("b"), 0);
  // GetLoadedBundleUrls lists records in whatever state they are, so an empty list shows that the
  // queries did not even start a record.
  EXPECT_TRUE(manager->GetLoadedBundleUrls().empty());

  EXPECT_TRUE(Result(manager->PreloadAssetBundle("a", nullptr)));
  EXPECT_TRUE(Result(manager->IsBundleCached("a")));
  EXPECT_TRUE(Result(manager->IsBundleAvailable("a")));
}

TEST_F(BundleManagerTest, in_app_bundles_are_available_without_the_network) {
  std::vector<BundleInfo> shipped;
  for (const std::string name : {"a", "b"}) {
    auto bytes = MakeBundle(name);
    shipped.emplace_back(name, engine::Hash128::Compute(bytes).ToString(), name + ".bundle", 0,
                         static_cast<std::uint32_t>(bytes.size()), "",
                         name == "a" ? std::optional<std::vector<std::string>>({"b"}) : std::nullopt);
  }
  ShipInApp(shipped);
  auto inApp = Result(StreamingAssetsResolver::CreateResolver(std::nullopt));
  // This manager sits directly on the in-app resolver instead of coming from MakeManager, so no
  // content-network resolver takes part.
  auto manager = std::make_shared<AssetBundleManager>(inApp);
  EXPECT_TRUE(Result(manager->IsBundleAvailable("a")));
  EXPECT_EQ(Result(manager->LoadAssetBundle("a", nullptr))->name(), "a");
  EXPECT_TRUE(manager->FindBundleRef("b")->IsLoaded());
}

}  // namespace
}  // namespace Zintu::Services::AssetBundleManager
