/*
 * Checks how bundle names turn into manifest entries and then into download addresses, across
 * single resolvers, the pairing of published and in-app bundles, and a chain of resolvers. Small
 * manifests are built in memory with Entry, and the routine forms are stepped to their end by
 * RunRoutine. Resolving comes before asking for an address, since the pairing and the chain answer
 * by what an earlier resolve settled. Hosts and the in-app base path are static state that
 * outlives a test, so tests reset them. The later tests cover the records, the parsing of manifest
 * and configuration, and settings read from a temporary resource root.
 */
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log_capture.h"
#include "foundation/bundles/asset_bundle_exceptions.h"
#include "foundation/utilities/log.h"
#include "platform_client/asset_bundles/asset_bundle_name.h"
#include "platform_client/asset_bundles/asset_bundle_resolver.h"
#include "platform_client/asset_bundles/bundle_manager_cdn_config.h"
#include "platform_client/asset_bundles/cdn_assets_resolver.h"
#include "platform_client/asset_bundles/cdn_manifest_resolver.h"
#include "platform_client/asset_bundles/simple_manifest_resolver.h"
#include "platform_client/asset_bundles/fallback_asset_bundle_resolver.h"
#include "platform_client/asset_bundles/platform.h"
#include "platform_client/asset_bundles/streaming_assets_resolver.h"
#include "platform_client/asset_bundles/tests/routine_runner.h"
#include "platform_client/asset_bundles/tests/log_lines.h"
#include "platform_client/asset_bundles/url_helper.h"

namespace Zintu::Services::AssetBundleManager {
namespace {

// Two well-formed hashes that differ, so a test can make an in-app entry and a published one agree
// or disagree.
const std::string kHashA = "0123456789abcdef0123456789abcdef";
const std::string kHashB = "fedcba9876543210fedcba9876543210";

// Builds an entry with CRC 7 and size 100, the values the text form test expects. Entries made
// without a hash share kHashA, so a test of differing content has to pass another hash itself.
BundleInfo Entry(std::string name, std::string variant = "", std::string url = "", std::string hash = kHashA,
                 std::optional<std::vector<std::string>> deps = std::nullopt) {
  // Derives the address before the moves below empty the strings: "ui" with "hd" gives
  // "ui.hd.bundle", and "ui" alone gives "ui.bundle".
  if (url.empty()) url = name + (variant.empty() ? "" : "." + variant) + ".bundle";
  return BundleInfo(std::move(name), std::move(hash), std::move(url), 7, 100, std::move(variant), std::move(deps));
}

// Three entries share the base name "ui", so a lookup has to choose between plain, "hd" and "sd".
BundleManifest VariantManifest() {
  return BundleManifest::CreateWith({Entry("ui"), Entry("ui", "hd"), Entry("ui", "sd"), Entry("gems")});
}

TEST(URLHelper, joins_parts_with_one_slash_and_inserts_cache_killers) {
  EXPECT_EQ(URLHelper::Concat({"a/", "/b", "c"}), "a/b/c");
  EXPECT_EQ(URLHelper::Concat({"", "a", ""}), "a");
  // The empty part is skipped, so "/a" is the first text and keeps its leading slash.
  EXPECT_EQ(URLHelper::Concat({"", "/a"}), "/a");
  EXPECT_EQ(URLHelper::Concat({"a", "b/", "/c"}), "a/b/c");
  // The killer goes before the last dot of the file name and the folder is untouched. A name
  // without a dot gets it at the end, as "noext_k" shows.
  EXPECT_EQ(URLHelper::InsertCacheKiller("dir/MainManifest.json", "abc"), "dir/MainManifest_abc.json");
  EXPECT_EQ(URLHelper::InsertCacheKiller("MainManifest.json", "m5"), "MainManifest_m5.json");
  EXPECT_EQ(URLHelper::InsertCacheKiller("a/b/noext", "k"), "a/b/noext_k");
  EXPECT_TRUE(URLHelper::IsAbsoluteUrl("file:/x"));
  EXPECT_TRUE(URLHelper::IsAbsoluteUrl("https://host/b"));
  EXPECT_TRUE(URLHelper::IsAbsoluteUrl("http://host/b"));
  EXPECT_FALSE(URLHelper::IsAbsoluteUrl("ftp://x"));
  EXPECT_FALSE(URLHelper::IsAbsoluteUrl(""));
  // The base addresses expected in the next test end in this platform name.
  EXPECT_EQ(Platform::GetPlatformName(), "Standalone");
  EXPECT_EQ(Platform::GetPlatformForAssetBundles(RuntimePlatform::IPhonePlayer), "iOS");
}

TEST(URLHelper, base_addresses_stand_on_the_configured_hosts) {
  // The second host ends in a slash and the others do not, yet the expected addresses have one
  // slash at the joint either way.
  URLHelper::SetHosts({"https://o.test", "https://c.test/", "https://f.test"});
  EXPECT_EQ(URLHelper::GetOriginBaseUrl("acc", "prod"), "https://o.test/cdn-service-production/acc/prod/Standalone");
  EXPECT_EQ(URLHelper::GetCdnBaseUrl("acc", "prod"), "https://c.test/acc/prod/Standalone");
  EXPECT_EQ(URLHelper::GetFallbackCdnBaseUrl("acc", "prod"), "https://f.test/acc/prod/Standalone");

  // Without a table of MD5s the manifest is fetched from the origin under its plain name, and the
  // CDN and fallback addresses are only reported as bases, in that order.
  CDNManifestResolver plain("acc", "prod");
  auto info = plain.Resolve("MainManifest.json");
  EXPECT_EQ(info->URL(), "https://o.test/cdn-service-production/acc/prod/Standalone/MainManifest.json");
  EXPECT_EQ(info->OriginBaseURL(), "https://o.test/cdn-service-production/acc/prod/Standalone");
  EXPECT_EQ(info->CDNBaseURLs(), (std::vector<std::string>{"https://c.test/acc/prod/Standalone",
                                                           "https://f.test/acc/prod/Standalone"}));
  EXPECT_FALSE(info->MD5());
  // A known MD5 moves the address to the CDN, below the version folder "v2", with the MD5 in the
  // file name. A manifest with other content thus gets another address, and a copy held by a cache
  // under the old one is not served for it.
  CDNManifestResolver withMd5("acc", "prod", std::map<std::string, std::string>{{"MainManifest.json", "m5"}}, "v2");
  EXPECT_EQ(withMd5.Resolve("MainManifest.json")->URL(), "https://c.test/acc/prod/Standalone/v2/MainManifest_m5.json");

  SimpleManifestResolver local;
  auto dev = local.Resolve("MainManifest.json");
  EXPECT_EQ(dev->URL(), "http://127.0.0.1:7888/Standalone/MainManifest.json");
  // Both bases are the same local server, and they keep a trailing slash that the bases of the
  // other resolver lack.
  EXPECT_EQ(dev->CDNBaseURLs(), (std::vector<std::string>{"http://127.0.0.1:7888/Standalone/",
                                                          "http://127.0.0.1:7888/Standalone/"}));
  // The chosen hosts are static, so without this later tests would build addresses on the ones set
  // here.
  URLHelper::ResetHosts();
}

TEST(ManifestResolver, variants_are_chosen_by_the_active_variants_in_their_order) {
  struct Case {
    std::optional<std::vector<std::string>> active;
    std::string expectedVariant;
  };
  // The order of the active variants decides, not that of the manifest: "hd" is listed before "sd"
  // there, yet {"sd", "hd"} picks "sd". With no list, an empty one or one that matches nothing,
  // the plain entry is taken.
  const Case cases[] = {{std::vector<std::string>{"sd", "hd"}, "sd"},
                        {std::vector<std::string>{"hd", "sd"}, "hd"},
                        {std::nullopt, ""},
                        {std::vector<std::string>{}, ""},
                        {std::vector<std::string>{"xx"}, ""}};
  for (const auto& c : cases) {
    CDNAssetsResolver resolver("o", {"c1"}, VariantManifest(), c.active);
    // A variant in the asked name does not steer the choice. "ui.hd" and even the unknown "ui.xx"
    // are looked up as the group "ui" and get the same entry as "ui".
    for (const char* asked : {"ui", "ui.hd", "ui.xx"}) {
      auto entry = resolver.ResolveSync(asked);
      EXPECT_EQ(entry->Name(), "ui");
      EXPECT_EQ(entry->Variant(), c.expectedVariant) << asked;
    }
  }
  // No active variant matching and no plain entry: the group's first in manifest order.
  CDNAssetsResolver first("o", {}, BundleManifest::CreateWith({Entry("fx", "b"), Entry("fx", "a")}), std::nullopt);
  EXPECT_EQ(first.ResolveSync("fx")->Variant(), "b");
  // The group is named once although it holds two entries.
  EXPECT_EQ(first.ToString(), "[CDNAssetsResolver(fx)]");
}

TEST(ManifestResolver, unknown_names_fail_resolve_and_dependencies_in_both_forms) {
  CDNAssetsResolver resolver("o", {"c"}, BundleManifest::CreateWith({Entry("a", "", "", kHashA, std::vector<std::string>{"b"}), Entry("b")}),
                             std::nullopt);
  EXPECT_EQ(resolver.GetDependenciesSync("a"), std::vector<std::string>{"b"});
  // A known bundle with no dependency list gives an empty list, while an unknown name throws
  // further down, so callers can tell the two apart.
  EXPECT_TRUE(resolver.GetDependenciesSync("b").empty());
  EXPECT_FALSE(resolver.ContainsSync("zz"));
  BundleInfoPtr none;
  EXPECT_FALSE(resolver.TryResolveSync("zz", none));
  // A failed try leaves the out pointer null.
  EXPECT_EQ(none, nullptr);
  try {
    resolver.ResolveSync("zz.hd");
    ADD_FAILURE();
  } catch (const AssetBundleNotFoundException& e) {
    // The message carries the name as it was asked for, variant included, and not the base name
    // used for the lookup.
    EXPECT_STREQ(e.what(), "bundle:zz.hd");
  }
  EXPECT_THROW(resolver.GetDependenciesSync("zz"), AssetBundleNotFoundException);
  // The routine forms report the same outcomes as the direct ones: Resolve throws, Contains gives
  // false and TryResolve gives an empty result.
  EXPECT_THROW(RunRoutine(resolver.Resolve("zz")), AssetBundleNotFoundException);
  EXPECT_FALSE(RunRoutine(resolver.Contains("zz")));
  EXPECT_TRUE(RunRoutine(resolver.TryResolve("zz")).HasNothing());
  EXPECT_EQ(RunRoutine(resolver.Resolve("a"))->Name(), "a");
}

TEST(ManifestResolver, routine_forms_do_nothing_before_their_first_step) {
  CDNAssetsResolver resolver("o", {"c"}, VariantManifest(), std::nullopt);
  auto routine = resolver.Resolve("missing");  // would throw if it ran now
  // The lookup runs inside the first MoveNext, so the exception appears there and not at the call
  // that made the routine. Error handling has to surround the stepping.
  EXPECT_THROW(routine->MoveNext(), AssetBundleNotFoundException);
}

TEST(CDNAssetsResolver, relative_addresses_stand_on_each_base_and_absolute_ones_stay) {
  auto manifest = BundleManifest::CreateWith({Entry("b", "", "b.bundle"), Entry("abs", "", "https://host/b.bundle")});
  CDNAssetsResolver resolver("https://origin/x", {"c1", "c2/"}, manifest, std::nullopt);
  auto b = resolver.ResolveSync("b");
  // With true the relative address is joined to each CDN base in the order given, and with false
  // to the single origin. The singular form gives the first of the list.
  EXPECT_EQ(resolver.GetUrlsForAsset(b, true), (std::vector<std::string>{"c1/b.bundle", "c2/b.bundle"}));
  EXPECT_EQ(resolver.GetUrlForAsset(b, true), "c1/b.bundle");
  EXPECT_EQ(resolver.GetUrlsForAsset(b, false), std::vector<std::string>{"https://origin/x/b.bundle"});
  auto abs = resolver.ResolveSync("abs");
  // An absolute address is not joined to a base, but the list still has one item for each of the
  // two CDN bases, so the same address appears twice.
  EXPECT_EQ(resolver.GetUrlsForAsset(abs, true), (std::vector<std::string>{"https://host/b.bundle", "https://host/b.bundle"}));
  EXPECT_EQ(resolver.GetUrlForAsset(abs, false), "https://host/b.bundle");
}

// Pairs an in-app manifest with a published one. "same" has equal hashes on both sides, "changed"
// has kHashA in the app and kHashB published, and "remote" is only published, which gives one
// bundle for each outcome of the comparison.
class InAppTest : public ::testing::Test {
 protected:
  // The base path is static, so it is reset before each test rather than carried over from an
  // earlier one.
  void SetUp() override { StreamingAssetsResolver::ResetBasePathForTests(); }
  std::shared_ptr<StreamingAssetsResolver> InApp() {
    return std::make_shared<StreamingAssetsResolver>(
        BundleManifest::CreateWith({Entry("same", "", "same.bundle", kHashA), Entry("changed", "", "changed.bundle", kHashA)}),
        std::nullopt);
  }
  std::shared_ptr<CDNAssetsResolver> Published() {
    return std::make_shared<CDNAssetsResolver>(
        "https://origin", std::vector<std::string>{"https://cdn"},
        BundleManifest::CreateWith({Entry("same", "", "same.bundle", kHashA), Entry("changed", "", "changed.bundle", kHashB),
                                    Entry("remote", "", "remote.bundle", kHashA)}),
        std::nullopt);
  }
};

TEST_F(InAppTest, the_in_app_copy_wins_when_its_hash_matches_and_keeps_its_address_after_resolve) {
  AssetBundleResolver resolver(Published(), InApp());
  auto same = RunRoutine(resolver.Resolve("same"));
  EXPECT_EQ(same->Hash128().ToString(), kHashA);
  // Resolve has to come first: it is what ties the entry to the in-app copy, and the address
  // follows from that.
  EXPECT_EQ(resolver.GetUrlForAsset(same, true), StreamingAssetsResolver::BasePath() + "AssetBundles/same.bundle");
  // The in-app copy has a single address even when CDN addresses are asked for.
  EXPECT_EQ(resolver.GetUrlsForAsset(same, true).size(), 1u);
  EXPECT_EQ(StreamingAssetsResolver::BasePath().rfind("file://", 0), 0u);

  auto changed = RunRoutine(resolver.Resolve("changed"));
  EXPECT_EQ(changed->Hash128().ToString(), kHashB);
  // The in-app hash is kHashA and the published one kHashB, so the app's copy is out of date and
  // the published entry and its CDN address are used.
  EXPECT_EQ(resolver.GetUrlsForAsset(changed, true), std::vector<std::string>{"https://cdn/changed.bundle"});

  auto tried = RunRoutine(resolver.TryResolve("changed"));
  EXPECT_EQ(tried.Value()->Hash128().ToString(), kHashB);
  EXPECT_TRUE(RunRoutine(resolver.Contains("same")));
  EXPECT_TRUE(RunRoutine(resolver.Contains("remote")));
  EXPECT_FALSE(RunRoutine(resolver.Contains("none")));
  EXPECT_EQ(resolver.GetUrlForAsset(RunRoutine(resolver.Resolve("remote")), true), "https://cdn/remote.bundle");
}

TEST_F(InAppTest, try_resolve_does_not_switch_addresses_to_the_app) {
  AssetBundleResolver resolver(Published(), InApp());
  auto entry = RunRoutine(resolver.TryResolve("same")).Value();
  // The hashes match here as well, yet the address stays on the CDN, because TryResolve does not
  // record the in-app choice that Resolve does. Code that wants the in-app address has to go
  // through Resolve.
  EXPECT_EQ(resolver.GetUrlForAsset(entry, true), "https://cdn/same.bundle");
}

// A resolver that only answers in routine form, as a remote one would.
class RoutineOnlyResolver final : public IAssetBundleResolver {
 public:
  // The inner resolver also has direct forms such as ResolveSync. Behind this type a chain sees
  // just the interface and has to step routines.
  explicit RoutineOnlyResolver(std::shared_ptr<CDNAssetsResolver> inner) : inner_(std::move(inner)) {}
  // Counts when the routine is asked for, not when it is stepped, so the tests can tell whether a
  // chain consulted this resolver at all.
  TypedRoutinePtr<bool> Contains(const std::string& n) override { ++asked; return inner_->Contains(n); }
  TypedRoutinePtr<BundleNames> GetDependencies(const std::string& n) override { return inner_->GetDependencies(n); }
  TypedRoutinePtr<BundleInfoPtr> Resolve(const std::string& n) override { return inner_->Resolve(n); }
  TypedRoutinePtr<OptionalResult<BundleInfoPtr>> TryResolve(const std::string& n) override { return inner_->TryResolve(n); }
  std::string GetUrlForAsset(const BundleInfoPtr& e, bool c) override { return inner_->GetUrlForAsset(e, c); }
  std::vector<std::string> GetUrlsForAsset(const BundleInfoPtr& e, bool c) override { return inner_->GetUrlsForAsset(e, c); }
  int asked = 0;

 private:
  std::shared_ptr<CDNAssetsResolver> inner_;
};

TEST(FallbackAssetBundleResolver, the_first_resolver_containing_a_name_answers_and_is_remembered) {
  // Both resolvers know "a", but with different bases and files, so the address shows which one
  // answered.
  auto first = std::make_shared<CDNAssetsResolver>("o1", std::vector<std::string>{"c1"},
                                                   BundleManifest::CreateWith({Entry("a")}), std::nullopt);
  auto second = std::make_shared<RoutineOnlyResolver>(std::make_shared<CDNAssetsResolver>(
      "o2", std::vector<std::string>{"c2"}, BundleManifest::CreateWith({Entry("a", "", "other.bundle"), Entry("b")}),
      std::nullopt));
  FallbackAssetBundleResolver chain({first});
  // An added resolver goes behind the existing ones, so the first keeps its priority for "a".
  chain.AddResolver(second);

  auto a = RunRoutine(chain.Resolve("a"));
  EXPECT_EQ(chain.GetUrlForAsset(a, true), "c1/a.bundle");
  // The first resolver contains "a", so the search stops before the second is asked.
  EXPECT_EQ(second->asked, 0);
  auto b = RunRoutine(chain.Resolve("b"));
  EXPECT_EQ(chain.GetUrlsForAsset(b, true), std::vector<std::string>{"c2/b.bundle"});
  EXPECT_EQ(second->asked, 1);
  RunRoutine(chain.Contains("b"));
  // Resolving "b" asked the second resolver once. The count staying at 1 shows that the chain kept
  // the owner of the name and did not search again.
  EXPECT_EQ(second->asked, 1) << "remembered";
  EXPECT_TRUE(RunRoutine(chain.GetDependencies("b")).empty());
}

TEST(FallbackAssetBundleResolver, unknown_names_and_unresolved_entries_fail_clearly) {
  auto r1 = std::make_shared<RoutineOnlyResolver>(std::make_shared<CDNAssetsResolver>(
      "o", std::vector<std::string>{"c"}, BundleManifest::CreateWith({Entry("a")}), std::nullopt));
  auto r2 = std::make_shared<RoutineOnlyResolver>(std::make_shared<CDNAssetsResolver>(
      "o", std::vector<std::string>{"c"}, BundleManifest::CreateWith({Entry("b")}), std::nullopt));
  FallbackAssetBundleResolver chain({r1, r2});
  EXPECT_FALSE(RunRoutine(chain.Contains("zz")));
  // With no owner for the name, the try form gives an empty result, while Resolve and
  // GetDependencies throw.
  EXPECT_TRUE(RunRoutine(chain.TryResolve("zz")).HasNothing());
  EXPECT_THROW(RunRoutine(chain.Resolve("zz")), AssetBundleNotFoundException);
  EXPECT_THROW(RunRoutine(chain.GetDependencies("zz")), AssetBundleNotFoundException);
  // This entry never came out of the chain, so no resolver is on record for it and the chain
  // throws instead of guessing an address.
  auto stranger = std::make_shared<BundleInfo>(Entry("x"));
  try {
    chain.GetUrlForAsset(stranger, true);
    ADD_FAILURE();
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_EQ(std::string(e.what()), "Bundle Info has not beed resolved through this resolver: " + stranger->ToString());
  }
  FallbackAssetBundleResolver empty;
  // A chain without resolvers answers false and does not fail.
  EXPECT_FALSE(RunRoutine(empty.Contains("a")));
}

TEST(BundleRecords, text_forms_and_equality_follow_the_qualified_name_and_hash) {
  BundleInfo hd = Entry("ui", "hd");
  EXPECT_EQ(hd.QualifiedName(), "ui.hd");
  EXPECT_TRUE(hd.HasVariant());
  EXPECT_FALSE(hd.HasDependecies());
  EXPECT_TRUE(hd.Dependencies().empty());
  EXPECT_EQ(hd.ToString(), "[BundleInfo: Name=ui, Variant=hd, Size=100, Hash=" + kHashA + ", Hash128=" + kHashA + ", CRC=7 ]");
  // The address takes no part in equality: the same name, variant and hash are equal wherever the
  // file lies, while another hash makes them differ.
  EXPECT_EQ(hd, Entry("ui", "hd", "elsewhere.bundle"));
  EXPECT_FALSE(hd == Entry("ui", "hd", "", kHashB));
  // Text that is not a hash gives an invalid value here and no exception, so validity has to be
  // tested by the caller.
  EXPECT_FALSE(Entry("ui", "", "", "not hex").Hash128().isValid());

  AssetBundleName plain("ui", "");
  // An empty variant is stored as no variant, which is why this name equals the one made with
  // nullopt below.
  EXPECT_FALSE(plain.Variant());
  EXPECT_EQ(plain.ToString(), "[AssetBundleName: BaseName=ui, Variant=<none>]");
  EXPECT_EQ(AssetBundleName("ui", "hd").QualifiedName(), "ui.hd");
  EXPECT_EQ(AssetBundleName("ui", std::nullopt), plain);
}

TEST(BundleManifest, members_are_read_by_name_and_bad_text_fails) {
  // The unknown members "x" and "extra" are skipped, so a manifest may carry additional members.
  // The second entry leaves out its address, size, hash and CRC and still parses.
  auto manifest = BundleManifest::Parse(
      R"({"i":[{"n":"ui","u":"ui.bundle","s":12,"h":"0123456789abcdef0123456789abcdef","c":4294967295,"x":1},{"n":"fx","v":"hd","d":["ui"]}],"extra":true})");
  ASSERT_EQ(manifest.Entries().size(), 2u);
  // The largest unsigned 32-bit value, which a signed 32-bit read could not hold.
  EXPECT_EQ(manifest.Entries()[0].CRC(), 4294967295u);
  EXPECT_EQ(manifest.Entries()[0].Size(), 12u);
  // A missing dependency list stays unset in the record itself, though Dependencies() reads it as
  // empty.
  EXPECT_FALSE(manifest.Entries()[0].d);
  EXPECT_EQ(manifest.Entries()[1].Dependencies(), std::vector<std::string>{"ui"});
  EXPECT_TRUE(BundleManifest::Parse("{}").Entries().empty());
  // In turn: no text, an unclosed array, a number where a list belongs, a size below zero, a size
  // one above the 32-bit maximum of 4294967295, and text after the closing brace.
  for (const char* bad : {"", "[", "{\"i\":5}", "{\"i\":[{\"s\":-1}]}", "{\"i\":[{\"s\":4294967296}]}", "{} x"})
    EXPECT_ANY_THROW(BundleManifest::Parse(bad)) << bad;
}

TEST(BundleManagerCDNConfig, parses_its_two_members_and_logs_text_that_does_not_parse) {
  auto config = BundleManagerCDNConfig::Parse(R"({"VYXAccount":"acc","Environment":"prod"})");
  EXPECT_EQ(config.VYXAccount, "acc");
  EXPECT_EQ(config.Environment, "prod");
  ServiceLogRecorder log(Utilities::SeverityId::Debug);
  // A failed parse is both logged and thrown, and the recorder has to exist before it to catch the
  // line.
  EXPECT_ANY_THROW(BundleManagerCDNConfig::Parse("{not json"));
  // Stops the test on an empty log, since back() on an empty vector is undefined.
  ASSERT_FALSE(log.All().empty());
  EXPECT_EQ(log.All().back(), "Could not parse: {not json");
}

}  // namespace
}  // namespace Zintu::Services::AssetBundleManager


namespace Zintu::Services::AssetBundleManager {
namespace {

TEST(DeploymentSettings, the_configuration_and_hosts_come_from_the_resources_when_there) {
  engine::TempDataRoot root;
  engine::TestWorld world;
  ServiceLogRecorder log(Utilities::SeverityId::Debug);
  engine::Resources::SetRoot(root.Path());
  EXPECT_FALSE(BundleManagerCDNConfig::TryGet());
  // Hosts may still be held from an earlier test. Dropping them makes the next Hosts() call read
  // from the new root.
  URLHelper::ResetHosts();
  EXPECT_EQ(URLHelper::Hosts().cdn, ContentNetworkHosts().cdn) << "placeholders without the setting";

  engine::CreateDirectory(root.Path() + "/AssetBundleManager");
  engine::WriteAllText(root.Path() + "/AssetBundleManager/CDNConfig.json", R"({"VYXAccount":"acc","Environment":"qa"})");
  // The lookup above found nothing, and this one finds the new file, so a miss is not remembered.
  EXPECT_EQ(BundleManagerCDNConfig::TryGet()->Environment, "qa");

  engine::CreateDirectory(root.Path() + "/Settings");
  engine::WriteAllText(root.Path() + "/Settings/ContentNetwork.json", R"({"cdn":"https://cdn.example.test"})");
  // The check above already loaded and kept the placeholders, so the new file is not seen until
  // they are dropped.
  URLHelper::ResetHosts();
  EXPECT_EQ(URLHelper::Hosts().cdn, "https://cdn.example.test");
  // The file sets "cdn" alone, and the members it lacks keep their placeholders.
  EXPECT_EQ(URLHelper::Hosts().origin, ContentNetworkHosts().origin);

  engine::WriteAllText(root.Path() + "/Settings/ContentNetwork.json", "{broken");
  URLHelper::ResetHosts();
  EXPECT_EQ(URLHelper::Hosts().cdn, ContentNetworkHosts().cdn);
  // One line for one load: the placeholders that stand in for the broken text are kept like any
  // other hosts.
  EXPECT_EQ(Logged(log, "Could not parse: {broken"), 1);
  // Keeps the result of the broken file from reaching later tests.
  URLHelper::ResetHosts();
}

}  // namespace
}  // namespace Zintu::Services::AssetBundleManager
