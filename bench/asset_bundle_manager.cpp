// The asset bundle manager's hot paths: 200 synchronous asset loads from loaded bundles
// (the board's path once its bundles are in memory), and a cold load of a bundle with
// three dependencies from a loopback content server (resolve, four downloads over HTTP,
// the dependencies side by side, the asset), frame by frame as in the game.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/bundle_cache.h"
#include "engine/bundles/bundle_format.h"
#include "engine/bundles/text_asset.h"
#include "engine/core/test_world.h"
#include "engine/net_testing/test_servers.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/type_name.h"
#include "foundation/routines/coroutines_start.h"
#include "platform_client/asset_bundles/asset_bundle_cache.h"
#include "platform_client/asset_bundles/cdn_assets_resolver.h"
#include "platform_client/asset_bundles/download_helper.h"
#include "platform_client/bundle_manager/asset_bundle_manager.h"

// Builds small bundles in memory, describes them in a manifest and times loads of their texts
// through the manager. BundleOf makes the bytes and EntryOf takes hash and size from those same
// bytes, so manifest and content agree. The warm benchmark puts its bundles straight into the
// process-wide AssetBundleCache; the cold one serves them over HTTP and empties the caches before
// each load. Because the cache and the download client are shared state, the cold benchmark resets
// both when it ends.
GAME_TYPE_NAME(engine::TextAsset, "Engine.TextAsset")

namespace {

using namespace Zintu::Services::AssetBundleManager;
using TextPtr = std::shared_ptr<engine::TextAsset>;

// Text i is stored as Texts/i.txt with the content "text i", so 20 texts run from Texts/0.txt to
// Texts/19.txt. The padding entry sets the bulk of the size; the finished bundle is somewhat
// larger than the padding.
std::vector<std::uint8_t> BundleOf(const std::string& name, int texts, std::size_t padding) {
  engine::BundleWriter writer(name);
  for (int i = 0; i < texts; ++i) writer.AddText("Texts/" + std::to_string(i) + ".txt", "text " + std::to_string(i));
  writer.Add("data.bin", engine::BundleEntryType::Binary, std::vector<std::uint8_t>(padding, 7));
  return writer.Write();
}

BundleInfo EntryOf(const std::string& name, const std::vector<std::uint8_t>& bytes, std::vector<std::string> deps) {
  return BundleInfo(name, engine::Hash128::Compute(bytes).ToString(), name + ".bundle", 0,
                    static_cast<std::uint32_t>(bytes.size()), "", std::move(deps));
}

void BM_200SyncAssetLoadsFromLoadedBundles(benchmark::State& state) {
  engine::TestWorld world;
  AssetBundleCache::Clear();
  std::vector<BundleInfo> entries;
  for (int b = 0; b < 10; ++b) {
    const std::string name = "bundle" + std::to_string(b);
    auto bytes = BundleOf(name, 20, 256);
    // The entry hashes the bytes, so it has to be made before the next line moves them into the
    // loaded bundle.
    entries.push_back(EntryOf(name, bytes, {}));
    AssetBundleCache::GetInstance().AddBundle(name, engine::AssetBundle::LoadFromMemory(std::move(bytes)));
  }
  auto resolver = std::make_shared<CDNAssetsResolver>("http://127.0.0.1:1/o", std::vector<std::string>{"http://127.0.0.1:1/c"},
                                                      BundleManifest::CreateWith(entries), std::nullopt);
  auto manager = std::make_shared<AssetBundleManager>(resolver);
  // Runs each preload to its end before timing starts, one world step per yield, so that the loop
  // below measures synchronous loads alone.
  for (const auto& entry : entries) {
    auto preload = manager->PreloadAssetBundle(entry.n, nullptr);
    while (preload->MoveNext()) world.Step();
  }
  std::vector<std::pair<std::string, std::string>> loads;
  // Built ahead so that joining strings is not timed. For i = 37 the pair is bundle7 and
  // Texts/17.txt. As 10 divides 20, the pairs repeat after 20 loads: the 200 loads touch 20
  // different assets, two in each bundle, ten times each.
  for (int i = 0; i < 200; ++i) loads.emplace_back("bundle" + std::to_string(i % 10), "Texts/" + std::to_string(i % 20) + ".txt");
  ::IAssetBundleManager& api = *manager;  // as the board reaches it
  for (auto _ : state) {
    for (const auto& [bundle, path] : loads) {
      auto text = api.LoadAssetSync<TextPtr>(bundle, path);
      benchmark::DoNotOptimize(text);
    }
  }
  // Must match the length of the load list, or the reported rate per asset is off.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 200);
  manager->Dispose();
}
BENCHMARK(BM_200SyncAssetLoadsFromLoadedBundles)->Unit(benchmark::kMicrosecond);

void BM_ColdLoadWithThreeDependenciesFromLoopback(benchmark::State& state) {
  engine::TempDataRoot root;
  engine::TestWorld world;
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::vector<BundleInfo> entries;
  const std::vector<std::string> deps{"dep1", "dep2", "dep3"};
  for (const auto& name : deps) {
    // 64 << 10 is 65,536 bytes of padding, so the four downloads are a little over 64 KiB each.
    files[name + ".bundle"] = BundleOf(name, 4, 64 << 10);
    entries.push_back(EntryOf(name, files[name + ".bundle"], {}));
  }
  files["main.bundle"] = BundleOf("main", 4, 64 << 10);
  entries.push_back(EntryOf("main", files["main.bundle"], deps));

  auto http = std::make_unique<httplib::Server>();
  // For /cdn/dep1.bundle the captured group is dep1.bundle, which is the key in files. The handler
  // holds the map by reference and runs on the server's threads, so the map must be complete
  // before the server starts and outlive it.
  http->Get(R"(/cdn/(.+))", [&files](const httplib::Request& req, httplib::Response& res) {
    auto it = files.find(req.matches[1]);
    if (it == files.end()) {
      res.status = 404;
      return;
    }
    res.set_content(reinterpret_cast<const char*>(it->second.data()), it->second.size(), "application/octet-stream");
  });
  engine::testing::TestServer server(std::move(http));
  auto client = std::make_shared<engine::HttpClient>(nullptr);
  DownloadHelper::SetHttpClient(client);
  auto resolver = std::make_shared<CDNAssetsResolver>(server.Url("/origin"), std::vector<std::string>{server.Url("/cdn")},
                                                      BundleManifest::CreateWith(entries), std::nullopt);
  for (auto _ : state) {
    // Emptying the caches and making a new manager stay out of the measured time. Both caches have
    // to go: one holds opened bundles, the other stored downloads, and either could spare a later
    // pass its downloads.
    state.PauseTiming();
    AssetBundleCache::Clear();
    engine::BundleCache::Shared().ClearCache();
    auto manager = std::make_shared<AssetBundleManager>(resolver);
    state.ResumeTiming();
    auto load = Coroutines::Start<TextPtr>(manager->LoadAsset<TextPtr>("main", "Texts/1.txt", nullptr),
                                           [](std::exception_ptr) {});
    // Nothing else drives the load: each turn steps the world for the routines, then lets the
    // client wait briefly and poll for its transfers.
    while (!load->IsCompleted()) {
      world.Step();
      client->Wait(0.0005);
      client->Poll();
    }
    // The empty handler above drops the exception, so a failure shows only here. The state is
    // tested first, so Result() is read only from a load that completed, and a null asset counts
    // as a failure too.
    if (!load->IsRanToCompletion() || !load->Result()) state.SkipWithError("the cold load failed");
    benchmark::DoNotOptimize(load);
  }
  AssetBundleCache::Clear();
  // Takes the client back out of the static helper, since the server it talked to stops when this
  // function returns.
  DownloadHelper::SetHttpClient(nullptr);
}
BENCHMARK(BM_ColdLoadWithThreeDependenciesFromLoopback)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
