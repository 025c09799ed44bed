// Building the manager: the builder's options and its combination of resolvers, the
// set-up of the main manifest from the shipped configuration against the loopback
// network, the application's LoadAssetBundles, and the failures that leave no manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/file_io.h"
#include "engine/render/texture.h"
#include "foundation/bundles/global_manifest_asset_bundle_manager_factory.h"
#include "platform_client/asset_bundles/asset_bundle_resolver.h"
#include "platform_client/asset_bundles/fallback_asset_bundle_resolver.h"
#include "platform_client/asset_bundles/remote_exception.h"
#include "platform_client/bundle_manager/application_asset_bundles.h"
#include "platform_client/bundle_manager/asset_bundle_manager_builder.h"
#include "platform_client/bundle_manager/asset_bundle_mode.h"
#include "platform_client/bundle_manager/global_manifest_asset_bundle_manager_factory.h"
#include "platform_client/bundle_manager/tests/bundle_manager_fixture.h"
#include "tools/bundle_packer/bundle_packer.h"
#include "tools/bundle_packer/generated_assets.h"

GAME_TYPE_NAME(engine::Texture, "Engine.Texture2D")

namespace Zintu::Services::AssetBundleManager {
namespace {

namespace fs = std::filesystem;
using Factory = GlobalManifestAssetBundleManagerFactory;

// Takes GAME_SOURCE_DIR when it is set and not empty, else the working directory. A test that
// reads the shipped configuration therefore needs the variable, or a run started from the root of
// the source tree.
fs::path SourceDir() {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  return source && *source ? fs::path(source) : fs::current_path();
}

// Adds to the shared fixture the two inputs a set-up reads: the configuration resource and the
// published manifest. Bundles have to be added before PublishManifest is called, because the
// manifest is a snapshot of entries_ at that moment.
class ManagerSetupTest : public BundleManagerTest {
 protected:
  // The foundation factory keeps its set-up function in static state, so one installed by a test
  // would still be there for the next. It is cleared before the base fixture takes down what that
  // function may use.
  void TearDown() override {
    ::GlobalManifestAssetBundleManagerFactory::SetSetup(nullptr);
    BundleManagerTest::TearDown();
  }
  // The manifest of the added bundles, published as "Standalone/<name>".
  void PublishManifest(const std::string& name = "MainManifest.json") {
    network_->Publish("Standalone/" + name, BundleManifest::CreateWith(entries_).ToJson());
  }
  void WriteConfig(const std::string& text) {
    engine::CreateDirectory(resources_ + "/AssetBundleManager");
    engine::WriteAllText(resources_ + "/AssetBundleManager/CDNConfig.json", text);
  }
  // The network for the shipped configuration's account and environment.
  BundleManagerCDNConfig UseShippedConfig() {
    // The same text goes into the test's resource folder and through the parser, so the set-up
    // under test and the loopback network agree on account and environment without either being
    // written out here.
    const fs::path shipped = SourceDir() / "resources/AssetBundleManager/CDNConfig.json";
    const std::string text = engine::ReadAllText(shipped.string());
    WriteConfig(text);
    auto config = BundleManagerCDNConfig::Parse(text);
    // Assigning here destroys the fixture's first network together with anything published on it,
    // so a test calls this before it publishes. The hosts are then set again, as the base URLs now
    // come from the new object.
    network_ = std::make_unique<tools::ContentNetwork>(config.VYXAccount, config.Environment);
    URLHelper::SetHosts({network_->BaseUrl(Host::Origin), network_->BaseUrl(Host::Cdn),
                         network_->BaseUrl(Host::FallbackCdn)});
    return config;
  }
};

TEST_F(ManagerSetupTest, options_chain_and_the_configuration_gives_account_and_environment) {
  WriteConfig(R"({"VYXAccount": "acc", "Environment": "prod"})");
  AssetBundleManagerBuilder builder;
  // Comparing addresses shows that each option returns the builder itself and not a copy. The two
  // WithManifests calls add up, so the names come out as A.json, B.json in call order.
  EXPECT_EQ(&builder.WithManifests({"A.json"}).WithManifests({"B.json"}).WithEditorFallback({}), &builder);
  EXPECT_EQ(builder.ManifestNames(), (std::vector<std::string>{"A.json", "B.json"}));
  EXPECT_FALSE(builder.ActiveVariants().has_value());
  builder.WithActiveVariants({"hd"});
  EXPECT_EQ(builder.ActiveVariants(), (std::vector<std::string>{"hd"}));

  // Passing no configuration makes the builder read the resource written above, while a given one,
  // as in the next call, replaces the account that was read.
  builder.WithBundleManagerConfig(std::nullopt);
  EXPECT_EQ(builder.VYXAccount(), "acc");
  EXPECT_EQ(builder.VYXEnvironment(), "prod");
  builder.WithBundleManagerConfig(BundleManagerCDNConfig{"other", "staging"});
  EXPECT_EQ(builder.VYXAccount(), "other");

  // With the resource gone, the same call has nothing to read and must keep "other" from the
  // explicit configuration, neither clearing it nor going back to "acc".
  engine::DeleteFile(resources_ + "/AssetBundleManager/CDNConfig.json");
  builder.WithBundleManagerConfig(std::nullopt);
  EXPECT_EQ(builder.VYXAccount(), "other") << "no resource changes nothing";
  EXPECT_EQ(AssetBundleEnvironmentSettings::BundleMode, AssetBundleMode::CDN);
}

// Without manifests the streaming resolver is the manager's resolver itself, with no combining
// resolver around it. No account is configured either, and the count of zero origin requests shows
// that availability was answered without asking the origin.
TEST_F(ManagerSetupTest, a_builder_without_manifests_makes_a_manager_of_the_in_app_bundles) {
  ShipInApp({Publish("inapp")});
  auto manager = Result(AssetBundleManagerBuilder().Build());
  ASSERT_NE(manager, nullptr);
  auto own = std::dynamic_pointer_cast<AssetBundleManager>(manager);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<StreamingAssetsResolver>(own->BundleResolver()), nullptr);
  EXPECT_TRUE(Result(manager->IsBundleAvailable("inapp")));
  EXPECT_EQ(network_->Requests(Host::Origin).size(), 0u);
}

TEST_F(ManagerSetupTest, two_manifests_give_two_content_network_resolvers_after_the_given_ones) {
  Add("a");
  PublishManifest("First.json");
  // Emptying the list makes the second manifest name "b" alone. Bundle "a" stays published on the
  // network but is listed only in First.json.
  entries_.clear();
  Add("b");
  PublishManifest("Second.json");
  // MakeManager also leaves its resolver in resolver_, which is handed to the builder below.
  auto given = MakeManager();  // a resolver of "b" only
  auto manager = Result(AssetBundleManagerBuilder()
                            .WithVYXConfig("acc", "prod")
                            .WithManifests({"First.json", "Second.json"})
                            .WithResolvers({resolver_})
                            .Build());
  auto own = std::dynamic_pointer_cast<AssetBundleManager>(manager);
  auto combined = std::dynamic_pointer_cast<AssetBundleResolver>(own->BundleResolver());
  ASSERT_NE(combined, nullptr);
  // The resolvers are nested: the manager holds an AssetBundleResolver, whose main resolver is the
  // fallback chain. Each level needs its own cast before the chain can be inspected.
  auto chain = std::dynamic_pointer_cast<FallbackAssetBundleResolver>(combined->MainResolver());
  ASSERT_NE(chain, nullptr);
  // One given resolver and one for each of the two manifests make three.
  ASSERT_EQ(chain->Resolvers().size(), 3u);
  EXPECT_EQ(chain->Resolvers()[0], resolver_) << "given resolvers come first";
  EXPECT_NE(std::dynamic_pointer_cast<CDNAssetsResolver>(chain->Resolvers()[1]), nullptr);
  // The given resolver at index 0 does not know "a", so this load succeeds only if the chain moves
  // on to the resolver of First.json. Bundle "b" is already known at index 0.
  EXPECT_EQ(TextOf(Result(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr))), "text of a");
  EXPECT_EQ(TextOf(Result(manager->LoadAsset<TextPtr>("b", "Texts/b.txt", nullptr))), "text of b");
}

TEST_F(ManagerSetupTest, a_manifest_that_cannot_be_loaded_or_parsed_fails_the_build) {
  WriteConfig(R"({"VYXAccount": "acc", "Environment": "prod"})");
  // The fault applies to the manifest's path on the origin, and its status has to reach the caller
  // inside the exception. It must be cleared before the next case, which requests the same path
  // and expects a different failure.
  network_->SetFault(Host::Origin, "Standalone/MainManifest.json", Fault::Status(503));
  auto unavailable = RunFuture(Factory::SetupManager());
  ASSERT_NE(FailureOf<WwwErrorException>(unavailable), nullptr);
  EXPECT_EQ(FailureOf<WwwErrorException>(unavailable)->StatusCode(), 503);
  network_->ClearFaults();

  // A missing manifest answers 404, which the text download passes on: its body does not parse.
  auto missing = RunFuture(Factory::SetupManager());
  EXPECT_TRUE(missing->IsFaulted());
  network_->Publish("Standalone/MainManifest.json", std::string("{not json"));
  auto broken = RunFuture(Factory::SetupManager());
  EXPECT_TRUE(broken->IsFaulted());
}

TEST_F(ManagerSetupTest, a_configuration_that_does_not_parse_fails_the_set_up_at_once) {
  WriteConfig("{broken");
  // The exception leaves the call itself, before there is a future to run, so RunFuture is not
  // used here. The log line is counted right away, ahead of the second attempt on the same broken
  // file.
  EXPECT_ANY_THROW(Factory::SetupManager());
  EXPECT_EQ(Logged(log_, "Could not parse: {broken"), 1);

  // The application's entry turns the same failure into a normal completion with a null manager
  // and one log line, so its callers test the result for null and need not catch.
  auto routine = ApplicationAssetBundles::LoadAssetBundles();
  auto future = RunFuture(routine);
  EXPECT_TRUE(future->IsRanToCompletion());
  EXPECT_EQ(future->Result(), nullptr);
  EXPECT_EQ(Logged(log_, "Asset bundle manager set-up failed"), 1);
}

TEST_F(ManagerSetupTest, the_set_up_with_no_variants_is_the_set_up_with_an_empty_list) {
  Add("a");
  WriteConfig(R"({"VYXAccount": "acc", "Environment": "prod"})");
  PublishManifest();
  auto none = std::dynamic_pointer_cast<AssetBundleManager>(Result(Factory::SetupManager()));
  auto empty = std::dynamic_pointer_cast<AssetBundleManager>(Result(Factory::SetupManager(std::vector<std::string>{})));
  ASSERT_NE(none, nullptr);
  ASSERT_NE(empty, nullptr);
  // With a single manifest and no given resolvers, the content network resolver is the main
  // resolver directly. The fallback chain of the two-manifest test does not appear, whichever way
  // the variants are left out.
  for (const auto& manager : {none, empty}) {
    auto combined = std::dynamic_pointer_cast<AssetBundleResolver>(manager->BundleResolver());
    ASSERT_NE(combined, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CDNAssetsResolver>(combined->MainResolver()), nullptr);
    EXPECT_EQ(TextOf(Result(manager->LoadAsset<TextPtr>("a", "Texts/a.txt", nullptr))), "text of a");
  }
}

TEST_F(ManagerSetupTest, installed_behind_the_foundation_entry_the_set_up_gives_the_platform_manager) {
  Add("a");
  WriteConfig(R"({"VYXAccount": "acc", "Environment": "prod"})");
  PublishManifest();
  // Install has to come before the call through the global-namespace factory, which is a different
  // class from the alias Factory despite the shared name. TearDown removes the installed function
  // again.
  Factory::Install();
  auto manager = Result(::GlobalManifestAssetBundleManagerFactory::SetupManager());
  ASSERT_NE(std::dynamic_pointer_cast<AssetBundleManager>(manager), nullptr);
  EXPECT_EQ(TextOf(Result(manager->LoadAssetAsync<TextPtr>("a", "Texts/a.txt", nullptr))), "text of a");
}

TEST_F(ManagerSetupTest, load_asset_bundles_builds_from_the_shipped_configuration_and_the_art_loads_through_it) {
  // Comes first because it replaces network_, and the packed tree is published on the new one
  // further down.
  UseShippedConfig();
  const fs::path work = fs::path(root_.Path()) / "pack";
  tools::GeneratedAssets::Write(work / "generated");
  const std::vector<fs::path> roots{work / "generated"};
  auto bundles = tools::BundlePacker::Pack(roots, tools::BundlePacker::LayoutOf(roots));
  // Packing writes two trees, one to publish and one to ship in the app. Only the published tree
  // is put on the network.
  tools::BundlePacker::Write(bundles, work / "published", work / "inapp");
  network_->PublishTree(work / "published");

  std::vector<std::string> preloaded;
  // The callback receives the finished manager and returns a routine that preloads "art".
  // Recording the name lets the test check that the callback ran exactly once, and the synchronous
  // load below comes after that preload.
  auto routine = ApplicationAssetBundles::LoadAssetBundles([&](const ApplicationAssetBundles::Manager& manager) {
    preloaded.push_back("art");
    return engine::RoutinePtr(manager->PreloadAssetBundle("art", nullptr));
  });
  auto manager = Result(routine);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(preloaded, (std::vector<std::string>{"art"}));
  auto gem = manager->LoadAssetSync<std::shared_ptr<engine::Texture>>("art", "Art/Gems/gem_0.png");
  ASSERT_NE(gem, nullptr);
  EXPECT_GT(gem->width(), 0);
  EXPECT_EQ(Logged(log_, "failed"), 0);
}

TEST_F(ManagerSetupTest, with_no_network_the_set_up_fails_with_the_transport_exception_and_leaves_no_manager) {
  UseShippedConfig();
  for (Host host : {Host::Origin, Host::Cdn, Host::FallbackCdn}) network_->SetRefusing(host, true);
  // The addresses are read again after the hosts start refusing, so the requests go to the URLs
  // the network reports in that state.
  URLHelper::SetHosts({network_->BaseUrl(Host::Origin), network_->BaseUrl(Host::Cdn),
                       network_->BaseUrl(Host::FallbackCdn)});
  auto setup = RunFuture(Factory::SetupManager());
  // A refused connection gives the same exception type as the 503 answer in the earlier test, so
  // one handler covers both.
  EXPECT_NE(FailureOf<WwwErrorException>(setup), nullptr);

  auto load = RunFuture(ApplicationAssetBundles::LoadAssetBundles());
  EXPECT_TRUE(load->IsRanToCompletion());
  EXPECT_EQ(load->Result(), nullptr);
  // The text after the colon shows that the log line carries the exception's description and not
  // just the fixed prefix.
  EXPECT_EQ(Logged(log_, "Asset bundle manager set-up failed: Zintu"), 1);
}

}  // namespace
}  // namespace Zintu::Services::AssetBundleManager
