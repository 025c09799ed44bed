// The transport against the loopback content network: manifests, bundle downloads with
// address fallback and progress, the in-app copies, the text cache and every fault.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/routines/coroutines_start.h"

#include "foundation/json/json.h"
#include "platform_client/asset_bundles/asset_bundle_resolver.h"
#include "platform_client/asset_bundles/cdn_assets_resolver.h"
#include "platform_client/asset_bundles/cdn_manifest_resolver.h"
#include "platform_client/asset_bundles/download_service.h"
#include "platform_client/asset_bundles/manifest_loader.h"
#include "platform_client/asset_bundles/md5_util.h"
#include "platform_client/asset_bundles/remote_exception.h"
#include "platform_client/asset_bundles/tests/content_network_fixture.h"
#include "foundation/utilities/time.h"

namespace Zintu::Services::AssetBundleManager {
namespace {

using Clock = std::chrono::steady_clock;

// Builds a resolver straight from entries, with no manifest download. The order of cdns is the
// order in which a cached download tries its addresses.
std::shared_ptr<CDNAssetsResolver> ResolverOf(const std::vector<BundleInfo>& entries, std::string origin,
                                              std::vector<std::string> cdns) {
  return std::make_shared<CDNAssetsResolver>(std::move(origin), std::move(cdns), BundleManifest::CreateWith(entries),
                                             std::nullopt);
}

// Runs the callable and returns the caught E by value, so the test can look at it afterwards. A
// different exception, or none, records a test failure and then throws, since there is no E to
// return.
template <class E, class F>
E Failure(F&& run) {
  try {
    run();
  } catch (const E& e) {
    return e;
  } catch (const std::exception& e) {
    ADD_FAILURE() << "another failure: " << e.what();
    throw;
  }
  ADD_FAILURE() << "no failure";
  throw std::runtime_error("no failure");
}

TEST_F(ContentNetworkTest, manifests_load_from_the_origin_and_with_their_md5_from_the_content_network) {
  auto ui = Publish("ui");
  const std::string text = BundleManifest::CreateWith({ui}).ToJson();
  network_->Publish("Standalone/MainManifest.json", text);
  const std::string md5 = MD5Util::GetMd5Hash(text);
  // The content network address carries the MD5 in its file name, so the same text is published a
  // second time under the name the second resolver will ask for.
  network_->Publish("Standalone/MainManifest_" + md5 + ".json", text);

  CDNManifestResolver fromOrigin("acc", "prod");
  auto info = fromOrigin.Resolve("MainManifest.json");
  auto manifest = Run(ManifestLoader::LoadManifest(info->URL()));
  ASSERT_EQ(manifest.Entries().size(), 1u);
  EXPECT_EQ(manifest.Entries()[0].Hash(), ui.h);
  EXPECT_EQ(network_->RequestCount(Host::Origin, "Standalone/MainManifest.json"), 1);

  // Knowing an MD5 for the name moves the resolver from the origin to the content network and to
  // the file name with the MD5 in it.
  CDNManifestResolver fromCdn("acc", "prod", std::map<std::string, std::string>{{"MainManifest.json", md5}});
  auto cdnInfo = fromCdn.Resolve("MainManifest.json");
  EXPECT_EQ(Run(ManifestLoader::LoadManifest(cdnInfo->URL(), md5)).Entries().size(), 1u);
  EXPECT_EQ(network_->RequestCount(Host::Cdn, "Standalone/MainManifest_" + md5 + ".json"), 1);
  EXPECT_TRUE(WWWCache::Read(cdnInfo->URL(), md5).HasValue()) << "a text with its MD5 is kept";

  // The next load of that text is answered by the cache at the routine's first step.
  auto cached = DownloadHelper::DownloadTextCached(cdnInfo->URL(), md5);
  ASSERT_TRUE(cached->MoveNext());
  EXPECT_EQ(cached->TypedCurrent(), text);
  // The count is still 1, so the cached answer sent no request.
  EXPECT_EQ(network_->RequestCount(Host::Cdn, "Standalone/MainManifest_" + md5 + ".json"), 1);
}

TEST_F(ContentNetworkTest, a_text_whose_md5_does_not_match_is_refused_and_not_cached) {
  // The body is a well-formed manifest, so nothing but the digest comparison can refuse it.
  network_->Publish("Standalone/MainManifest.json", std::string("{\"i\":[]}"));
  const std::string url = Origin() + "/MainManifest.json";
  const std::string expected = MD5Util::GetMd5Hash("something else");
  auto e = Failure<WwwErrorException>([&] { Run(DownloadHelper::DownloadTextCached(url, expected)); });
  // The server did answer, yet the status is 0: the error concerns the content, not an HTTP
  // status.
  EXPECT_EQ(e.StatusCode(), 0);
  EXPECT_EQ(e.OrigErrorText(), "MD5 Mismatch: expected='" + expected + "' real='" +
                                   MD5Util::GetMd5Hash("{\"i\":[]}") + "'");
  EXPECT_EQ(std::string(e.what()), "0 - " + e.OrigErrorText() + ": " + url);
  EXPECT_TRUE(WWWCache::Read(url, std::nullopt).HasNothing());
}

TEST_F(ContentNetworkTest, a_failing_first_host_falls_back_and_progress_restarts_with_each_attempt) {
  // The payload is 4 << 20 = 4,194,304 bytes. The restart check below needs a report of 0.4 or
  // more from the attempt that is cut short, so the transfer must be long enough to report on the
  // way.
  auto big = Publish("big", 4 << 20);
  network_->SetFault(Host::Cdn, "Standalone/big.bundle", Fault::Truncate());
  network_->SetFault(Host::FallbackCdn, "Standalone/big.bundle", Fault::Status(503));
  // Three addresses: the CDN cuts the body short, the fallback CDN answers 503, the origin serves.
  auto resolver = ResolverOf({big}, Origin(), {Cdn(), FallbackCdn(), Origin()});
  DownloadService service(resolver);
  auto monitor = std::make_shared<DownloadMonitor>();
  std::vector<float> seen;
  monitor->OnProgress = [&](const std::string& name, float progress) {
    EXPECT_EQ(name, "big");
    seen.push_back(progress);
  };
  std::vector<float> second;
  auto entry = resolver->ResolveSync("big");
  // One listener comes in with StartDownload and the other through TryMonitorProgress. Both are
  // attached before Run drives the routine, so neither misses a report and the two lists can be
  // compared whole.
  auto download = service.StartDownload(entry, monitor, true);
  EXPECT_TRUE(service.TryMonitorProgress(entry, [&](float p) { second.push_back(p); }));
  auto bundle = Run(download);
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->name(), "big");
  // A finished download also enters the bundle in the table under its name.
  EXPECT_EQ(AssetBundleCache::GetInstance().GetBundle("big"), bundle);
  // One request per host: a failed address is given up at once for the next one, without a retry.
  EXPECT_EQ(network_->RequestCount(Host::Cdn, "Standalone/big.bundle"), 1);
  EXPECT_EQ(network_->RequestCount(Host::FallbackCdn, "Standalone/big.bundle"), 1);
  EXPECT_EQ(network_->RequestCount(Host::Origin, "Standalone/big.bundle"), 1);

  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 1.f);
  bool restarted = false;
  // Looks for a fall between two neighbouring reports, such as 0.5 followed by 0. Progress that
  // only rises, as within one attempt, never matches, and |= keeps a match once it is found.
  for (std::size_t i = 1; i < seen.size(); ++i) restarted |= seen[i - 1] >= 0.4f && seen[i] <= 0.1f;
  EXPECT_TRUE(restarted) << "the cut-short attempt reached about half, the next one started again";
  EXPECT_EQ(second, seen) << "listeners hear the same reports, in attach order";
  EXPECT_TRUE(service.IsAssetBundleCached(entry));
}

TEST_F(ContentNetworkTest, a_stalled_or_refusing_first_host_falls_back_without_waiting_for_ever) {
  auto ui = Publish("ui");
  // The pattern "*" applies the fault to whatever path is requested from this host.
  network_->SetFault(Host::Cdn, "*", Fault::Stall());
  auto start = Clock::now();
  auto stalled = ResolverOf({ui}, Origin(), {Cdn(), FallbackCdn()});
  DownloadService service(stalled);
  EXPECT_NE(Run(service.StartDownload(stalled->ResolveSync("ui"), nullptr, true)), nullptr);
  // The fixture ends a stall after one second, so 6 seconds leaves room for the fallback on a slow
  // machine and still fails if the download sits out a longer timeout.
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 6.0);
  EXPECT_EQ(network_->RequestCount(Host::FallbackCdn, "Standalone/ui.bundle"), 1);

  // Both layers have to be emptied, the table of loaded bundles and the cache of stored versions.
  // Otherwise the second half could succeed without touching the network and prove nothing.
  AssetBundleCache::Clear();
  engine::BundleCache::Shared().ClearCache();
  network_->SetRefusing(Host::Cdn, true);
  auto refusing = ResolverOf({ui}, Origin(), {network_->BaseUrl(Host::Cdn) + "/acc/prod/Standalone", FallbackCdn()});
  DownloadService again(refusing);
  EXPECT_NE(Run(again.StartDownload(refusing->ResolveSync("ui"), nullptr, true)), nullptr);
  // The count adds up over the test: one request from the stalled half and one from this half.
  EXPECT_EQ(network_->RequestCount(Host::FallbackCdn, "Standalone/ui.bundle"), 2);
}

TEST_F(ContentNetworkTest, each_fault_gives_its_exception_after_the_last_address) {
  struct Case {
    const char* what;
    Fault fault;
    bool refuse;
    bool loadFailure;  // AssetBundleLoadException rather than a plain WwwErrorException
    long status;
  };
  // A 500 or 503 is reported with its own status. A 404 is let through and its body then fails to
  // open as a bundle, which gives a load exception with status 0, just as wrong bytes do. Stalled,
  // cut-short and refused transfers have status 0 too, but stay plain transport errors.
  const Case cases[] = {
      {"server error", Fault::Status(500), false, false, 500},
      {"unavailable", Fault::Status(503), false, false, 503},
      {"not found: judged by the content", Fault::Status(404), false, true, 0},
      {"stall", Fault::Stall(), false, false, 0},
      {"cut short", Fault::Truncate(), false, false, 0},
      {"wrong bytes", Fault::WrongBytes(), false, true, 0},
      {"refused", Fault{}, true, false, 0},
  };
  auto ui = Publish("ui");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The network is shared by all cases, so the faults of the previous case are dropped before
    // the next is set.
    network_->ClearFaults();
    network_->SetFault(Host::Cdn, "*", c.fault);
    network_->SetRefusing(Host::Cdn, c.refuse);
    const std::string base = network_->BaseUrl(Host::Cdn) + "/acc/prod/Standalone";
    // With a single address there is no fallback to hide the fault, and the exception of that one
    // attempt reaches the caller.
    auto resolver = ResolverOf({ui}, Origin(), {base});
    DownloadService service(resolver);
    bool loadFailure = false;
    // No case expects -1, so a run in which nothing was thrown also fails the status check.
    long status = -1;
    std::string url;
    try {
      Run(service.StartDownload(resolver->ResolveSync("ui"), nullptr, true));
      ADD_FAILURE() << "no failure";
    } catch (const AssetBundleLoadException& e) {
      loadFailure = true;
      status = e.StatusCode();
      url = e.Url();
    } catch (const WwwErrorException& e) {
      status = e.StatusCode();
      url = e.Url();
    }
    EXPECT_EQ(loadFailure, c.loadFailure);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(url, base + "/ui.bundle");
    // A failed download leaves neither a loaded bundle nor a stored version. The following cases
    // rely on this, because they fetch the same bundle and would otherwise be answered without
    // meeting their fault.
    EXPECT_FALSE(AssetBundleCache::GetInstance().IsLoaded("ui"));
    EXPECT_FALSE(engine::BundleCache::Shared().IsVersionCached(base + "/ui.bundle", ui.Hash128()));
  }
}

TEST_F(ContentNetworkTest, load_failures_are_asset_bundle_load_exceptions) {
  auto ui = Publish("ui");
  network_->SetFault(Host::Cdn, "*", Fault::WrongBytes());
  auto resolver = ResolverOf({ui}, Origin(), {Cdn()});
  DownloadService service(resolver);
  try {
    Run(service.StartDownload(resolver->ResolveSync("ui"), nullptr, true));
    ADD_FAILURE();
  } catch (const AssetBundleLoadException& e) {
    EXPECT_EQ(e.StatusCode(), 0);
    // Only the presence of a text is checked, not its wording.
    EXPECT_NE(e.OrigErrorText(), "");
  }
  network_->SetFault(Host::Cdn, "*", Fault::Status(404));
  EXPECT_THROW(Run(service.StartDownload(resolver->ResolveSync("ui"), nullptr, true)), AssetBundleLoadException);
}

TEST_F(ContentNetworkTest, uncached_downloads_go_to_the_origin_with_the_file_time_as_query) {
  auto ui = Publish("ui");
  auto resolver = ResolverOf({ui}, Origin(), {Cdn()});
  DownloadService service(resolver);
  // The subtraction moves the tick count onto the scale of the file time in the query, so the two
  // can be compared directly.
  const std::int64_t before = Time::UtcNow().Ticks() - 504'911'232'000'000'000;
  // The last argument, false, asks for an uncached download; this is what sends it to the origin
  // although a CDN address is configured.
  ASSERT_NE(Run(service.StartDownload(resolver->ResolveSync("ui"), nullptr, false)), nullptr);
  auto requests = network_->Requests(Host::Origin);
  ASSERT_EQ(requests.size(), 1u);
  const std::string prefix = "/cdn-service-production/acc/prod/Standalone/ui.bundle?";
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  ASSERT_EQ(requests[0].rfind(prefix, 0), 0u) << requests[0];
  // What follows the "?" has to parse as a number; stoll throws if it does not start with one.
  const std::int64_t fileTime = std::stoll(requests[0].substr(prefix.size()));
  EXPECT_GE(fileTime, before);
  // At 10,000,000 ticks a second the limit is 600 seconds, or 6,000,000,000 ticks. A slow run
  // passes, while a time counted from another start or in another unit does not.
  EXPECT_LT(fileTime - before, 600LL * 10'000'000);
  EXPECT_TRUE(network_->Requests(Host::Cdn).empty());
  EXPECT_FALSE(service.IsAssetBundleCached(resolver->ResolveSync("ui"))) << "uncached downloads are not kept";

  // An address that already has a query and a "jar:" address both come back unchanged, with no
  // time added.
  EXPECT_EQ(DownloadHelper::UncachedAddress("https://h/a?x=1"), "https://h/a?x=1");
  EXPECT_EQ(DownloadHelper::UncachedAddress("jar:file:///a.apk!/b"), "jar:file:///a.apk!/b");
}

TEST_F(ContentNetworkTest, a_cached_version_opens_again_without_the_network_and_an_all_zero_hash_is_never_cached) {
  auto ui = Publish("ui");
  auto zero = Publish("zero");
  // Set after publishing, so the served bytes are still a valid bundle and only the entry carries
  // the zeros.
  zero.h = std::string(32, '0');
  auto resolver = ResolverOf({ui, zero}, Origin(), {Cdn()});
  DownloadService service(resolver);
  for (int round = 0; round < 2; ++round) {
    ASSERT_NE(Run(service.StartDownload(resolver->ResolveSync("ui"), nullptr, true)), nullptr);
    ASSERT_NE(Run(service.StartDownload(resolver->ResolveSync("zero"), nullptr, true)), nullptr);
    // Unloads the bundles of this round, so the next one must go to the stored version or to the
    // network.
    AssetBundleCache::Clear();
  }
  // Over two rounds "ui" is fetched once and then opened from the cache, while "zero" is fetched
  // both times.
  EXPECT_EQ(network_->RequestCount(Host::Cdn, "Standalone/ui.bundle"), 1);
  EXPECT_EQ(network_->RequestCount(Host::Cdn, "Standalone/zero.bundle"), 2);
  // The overload that takes a name returns a routine and has to be run; the one that takes an
  // entry answers directly.
  EXPECT_TRUE(Run(service.IsAssetBundleCached("ui")));
  EXPECT_FALSE(Run(service.IsAssetBundleCached("zero")));
}

TEST_F(ContentNetworkTest, the_in_app_copy_is_preferred_when_its_hash_matches) {
  auto same = Publish("same");
  auto changed = Publish("changed");
  BundleInfo oldChanged = changed;
  // 31 ones and a 2 make a hash of the usual 32 digits that differs from the published one.
  oldChanged.h = std::string(31, '1') + "2";
  // ShipInApp rebuilds each bundle from its name at the default size, so both copies equal the
  // published bytes. Only the hash in the app's manifest differs for "changed", which leaves the
  // hash as the sole ground for the choice.
  ShipInApp({same, oldChanged});
  auto inApp = Run(StreamingAssetsResolver::CreateResolver(std::nullopt));
  ASSERT_TRUE(inApp->ContainsSync("same"));
  auto resolver = std::make_shared<AssetBundleResolver>(ResolverOf({same, changed}, Origin(), {Cdn()}), inApp);
  DownloadService service(resolver);

  auto sameEntry = Run(resolver->Resolve("same"));
  EXPECT_EQ(resolver->GetUrlForAsset(sameEntry, true).rfind("file://", 0), 0u);
  EXPECT_NE(Run(service.StartDownload(sameEntry, nullptr, true)), nullptr);
  EXPECT_EQ(network_->RequestCount(Host::Cdn, "Standalone/same.bundle"), 0) << "read from the app";

  auto changedEntry = Run(resolver->Resolve("changed"));
  EXPECT_NE(Run(service.StartDownload(changedEntry, nullptr, true)), nullptr);
  EXPECT_EQ(network_->RequestCount(Host::Cdn, "Standalone/changed.bundle"), 1) << "the published version wins";
}

TEST_F(ContentNetworkTest, an_in_app_address_outside_the_resources_folder_is_refused) {
  engine::WriteAllText(root_.Path() + "/outside.bundle", "x");
  // From resources/AssetBundles the two ".." steps lead to the data root, where outside.bundle
  // really exists, so the refusal cannot be mistaken for a missing file.
  BundleInfo escape("escape", std::string(32, 'a'), "../../outside.bundle", 0, 1, "", std::nullopt);
  ShipInApp({});
  // Replaces the empty manifest just written by ShipInApp, which would have looked for a bundle to
  // copy under the entry's name.
  engine::WriteAllText(resources_ + "/AssetBundles/AppManifest.json", BundleManifest::CreateWith({escape}).ToJson());
  auto inApp = Run(StreamingAssetsResolver::CreateResolver(std::nullopt));
  DownloadService service(inApp);
  auto e = Failure<WwwErrorException>([&] { Run(service.StartDownload(inApp->ResolveSync("escape"), nullptr, true)); });
  EXPECT_EQ(e.StatusCode(), 0);
  // The fixture registers the resources folder as the client's file root, and this address lies
  // above it.
  EXPECT_NE(e.OrigErrorText().find("outside the allowed folders"), std::string::npos) << e.what();
}

TEST_F(ContentNetworkTest, a_missing_app_manifest_leaves_an_empty_in_app_resolver) {
  // The fixture creates the AssetBundles folder but no manifest in it, so the load fails and the
  // Catch step of CreateResolver supplies the empty one.
  auto inApp = Run(StreamingAssetsResolver::CreateResolver(std::nullopt));
  ASSERT_NE(inApp, nullptr);
  EXPECT_FALSE(inApp->ContainsSync("anything"));
  EXPECT_TRUE(Logged(log_, "Could not load bundled manifest: "));
}

TEST_F(ContentNetworkTest, a_failed_manifest_falls_back_to_the_last_one_only_for_the_same_app_version) {
  // An entry with nothing but a name is enough for the manifest to parse.
  network_->Publish("Standalone/Old.json", std::string("{\"i\":[{\"n\":\"old\"}]}"));
  network_->SetFault(Host::Origin, "Standalone/MainManifest.json", Fault::Status(500));
  auto fallback = std::make_shared<FallbackInfo>();
  fallback->ClientVersion = "1.2";
  fallback->LastManifest = LastManifestInfo{"1.2", Origin() + "/Old.json", std::nullopt};
  auto manifest = Run(ManifestLoader::LoadManifest(Origin() + "/MainManifest.json", std::nullopt, fallback));
  EXPECT_EQ(manifest.Entries().at(0).n, "old");
  EXPECT_TRUE(Logged(log_, "Falling back to cached manifest file: "));
  // The last good manifest keeps its address; the one that failed does not take its place.
  EXPECT_EQ(fallback->LastManifest->url, Origin() + "/Old.json");

  // "1.3" no longer equals the "1.2" stored with the last manifest, so the 500 of the main
  // manifest reaches the caller.
  fallback->ClientVersion = "1.3";
  EXPECT_FALSE(fallback->IsFallbackAllowed());
  EXPECT_THROW(Run(ManifestLoader::LoadManifest(Origin() + "/MainManifest.json", std::nullopt, fallback)),
               WwwErrorException);
  // A 404 passes the status test; its body is then no manifest.
  EXPECT_ANY_THROW(Run(ManifestLoader::LoadManifest(Origin() + "/Missing.json")));
}

TEST(AssetBundleCache, keeps_one_bundle_per_name_and_clear_unloads_every_engine_bundle) {
  engine::TestWorld world;
  AssetBundleCache::Clear();
  EXPECT_FALSE(AssetBundleCache::HasBundles());
  auto a = engine::AssetBundle::LoadFromMemory(MakeBundle("a"));
  // Loaded but never added to the table, to show below that Clear reaches beyond it.
  auto stray = engine::AssetBundle::LoadFromMemory(MakeBundle("stray"));
  auto& cache = AssetBundleCache::GetInstance();
  cache.AddBundle("a", a);
  // A name already present is refused even when the bundle is the same one.
  EXPECT_THROW(cache.AddBundle("a", a), engine::ArgumentException);
  EXPECT_TRUE(AssetBundleCache::HasBundles());
  EXPECT_EQ(cache.GetBundle("a"), a);
  EXPECT_EQ(cache.GetBundle("b"), nullptr);
  // A name the table does not hold is passed over without an exception.
  cache.Unload("b", true);
  // Passing false still unloads the engine's bundle itself and does not merely drop the table
  // entry.
  cache.Unload("a", false);
  EXPECT_FALSE(a->isLoaded());
  EXPECT_FALSE(cache.IsLoaded("a"));
  cache.AddBundle("a2", engine::AssetBundle::LoadFromMemory(MakeBundle("a2")));
  AssetBundleCache::Clear();
  EXPECT_FALSE(AssetBundleCache::HasBundles());
  EXPECT_FALSE(stray->isLoaded()) << "bundles the table never held are unloaded too";
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

}  // namespace
}  // namespace Zintu::Services::AssetBundleManager

namespace Zintu::Services::AssetBundleManager {
namespace {

TEST_F(ContentNetworkTest, the_transport_s_own_client_is_polled_by_the_frame_loop_as_in_the_game) {
  auto ui = Publish("ui");
  DownloadHelper::SetHttpClient(nullptr);  // the one the game uses
  auto resolver = ResolverOf({ui}, Origin(), {Cdn()});
  DownloadService service(resolver);
  // Run would poll the fixture's client, which is no longer installed. The routine is started on
  // the frame loop instead, and each world_.Step moves it and the transport on; the loop below
  // gives up after 10 seconds so that a stuck download cannot hang the test.
  auto future = Coroutines::Start<std::shared_ptr<engine::AssetBundle>>(
      service.StartDownload(resolver->ResolveSync("ui"), nullptr, true));
  auto start = Clock::now();
  while (!future->IsCompleted() && Clock::now() - start < std::chrono::seconds(10)) {
    world_.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Checked before Result is read, so a timeout or a failed download ends the test here.
  ASSERT_TRUE(future->IsRanToCompletion());
  EXPECT_EQ(future->Result()->name(), "ui");
}

TEST(ContentNetworkHttps, certificates_are_checked_for_https_content) {
  engine::TempDataRoot root;
  engine::TestWorld world;
  tools::ContentNetwork network("acc", "prod", true);
  auto bytes = MakeBundle("ui");
  network.Publish("Standalone/ui.bundle", bytes);
  BundleInfo entry("ui", engine::Hash128::Compute(bytes).ToString(), "ui.bundle", 0, 0, "", std::nullopt);
  // The bases are written out because this test runs without the fixture, so the hosts of
  // URLHelper do not point at this network.
  auto resolver = ResolverOf({entry}, network.BaseUrl(Host::Origin) + "/cdn-service-production/acc/prod/Standalone",
                             {network.BaseUrl(Host::Cdn) + "/acc/prod/Standalone"});
  DownloadService service(resolver);

  // This client was never given the network's certificate authority, so the connection must fail
  // before any HTTP answer, hence status 0.
  auto untrusting = std::make_shared<engine::HttpClient>(nullptr);
  DownloadHelper::SetHttpClient(untrusting);
  try {
    RunRoutine(service.StartDownload(resolver->ResolveSync("ui"), nullptr, true), untrusting.get());
    ADD_FAILURE() << "an unknown authority was accepted";
  } catch (const WwwErrorException& e) {
    EXPECT_EQ(e.StatusCode(), 0);
  }

  // The service, entry and addresses stay the same; the added authority is the only difference
  // from the failed attempt.
  auto trusting = std::make_shared<engine::HttpClient>(nullptr);
  trusting->AddTrustedCertificates(network.CaPem());
  DownloadHelper::SetHttpClient(trusting);
  EXPECT_NE(RunRoutine(service.StartDownload(resolver->ResolveSync("ui"), nullptr, true), trusting.get()), nullptr);
  // There is no fixture TearDown here, so the process-wide table and client are put back by hand.
  AssetBundleCache::Clear();
  DownloadHelper::SetHttpClient(nullptr);
}

}  // namespace
}  // namespace Zintu::Services::AssetBundleManager

namespace Zintu::Services::AssetBundleManager {
namespace {

TEST_F(ContentNetworkTest, a_download_that_outlives_its_service_ends_without_its_listeners) {
  auto ui = Publish("ui", 1 << 20);
  auto resolver = ResolverOf({ui}, Origin(), {Cdn()});
  int heard = 0;
  auto monitor = std::make_shared<DownloadMonitor>();
  monitor->OnProgress = [&](const std::string&, float) { ++heard; };
  // Declared outside the block so that the routine outlives the service that made it.
  BundleRoutine download;
  {
    DownloadService service(resolver);
    download = service.StartDownload(resolver->ResolveSync("ui"), monitor, true);
  }
  EXPECT_NE(Run(download), nullptr);
  // The monitor is still alive at this point, so a count of 0 shows that its reports depended on
  // the service, which was destroyed before Run began.
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace Zintu::Services::AssetBundleManager
