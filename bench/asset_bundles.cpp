// Bundle hot paths: opening a 16 MiB bundle from the on-disk bundle cache and loading one
// asset from it (the path of every cached bundle load), and resolving every entry of a
// 1,000-entry manifest with its content-network addresses.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/bundle_cache.h"
#include "engine/bundles/bundle_format.h"
#include "platform_client/asset_bundles/cdn_assets_resolver.h"

namespace {

using namespace Zintu::Services::AssetBundleManager;

// Times two stages of bundle use: opening a large bundle to load one asset, and turning manifest
// entries into download addresses. The first pair of benchmarks shares the bundle built here, 256
// tiles of 64 KiB (16 MiB) plus one small JSON text, and opens it either from a disk cache or from
// memory. The second pair shares ThousandEntries, resolving names against the finished manifest or
// parsing it from JSON.
std::vector<std::uint8_t> SixteenMiBBundle() {
  engine::BundleWriter writer("big");
  std::vector<std::uint8_t> chunk(64 << 10);
  for (int i = 0; i < 256; ++i) {
    for (std::size_t b = 0; b < chunk.size(); ++b) chunk[b] = static_cast<std::uint8_t>(b * 7 + i);
    writer.Add("Art/tile_" + std::to_string(i) + ".bin", engine::BundleEntryType::Binary, chunk);
  }
  writer.AddText("Settings/Core.json", R"({"lives":5})");
  return writer.Write();
}

void BM_OpenCachedBundleAndLoadOneAsset(benchmark::State& state) {
  // The process id keeps two runs at the same time from sharing, and at the end deleting, one
  // folder.
  const auto folder = (std::filesystem::temp_directory_path() / ("bench_bundles_" + std::to_string(::getpid()))).string();
  engine::BundleCache cache(folder);
  const auto bytes = SixteenMiBBundle();
  const auto hash = engine::Hash128::Compute(bytes);
  const std::string url = "https://cdn/acc/prod/Standalone/big.bundle";
  // Stored under address and hash together; the loop has to pass the same two to get the bundle
  // back.
  cache.Store(url, hash, bytes);
  for (auto _ : state) {
    auto bundle = engine::AssetBundle::LoadFromMemory(*cache.Load(url, hash));
    auto asset = bundle->LoadAsset("Settings/Core.json");
    benchmark::DoNotOptimize(asset);
    bundle->Unload(false);
  }
  // Counts the whole bundle for each pass, though only the small JSON is asked for, so the rate
  // describes reading and opening the bundle.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenCachedBundleAndLoadOneAsset)->Unit(benchmark::kMillisecond);

void BM_OpenBundleInMemoryAndLoadOneAsset(benchmark::State& state) {
  const auto bytes = SixteenMiBBundle();
  for (auto _ : state) {
    state.PauseTiming();
    // Opening consumes the bytes by move, so each pass needs its own copy; making it is kept out
    // of the measured time.
    auto copy = bytes;
    state.ResumeTiming();
    auto bundle = engine::AssetBundle::LoadFromMemory(std::move(copy));
    // A 64 KiB tile, not the small JSON of the cached benchmark, so the two results differ in the
    // asset as well as in the source.
    auto asset = bundle->LoadAsset("Art/tile_128.bin");
    benchmark::DoNotOptimize(asset);
    bundle->Unload(false);
  }
}
BENCHMARK(BM_OpenBundleInMemoryAndLoadOneAsset)->Unit(benchmark::kMicrosecond);

BundleManifest ThousandEntries() {
  std::vector<BundleInfo> entries;
  for (int i = 0; i < 1000; ++i) {
    // Two entries in a row share a name and differ in variant: 6 gives bundle_3 with sd, 7 gives
    // bundle_3 with hd. The 1,000 entries therefore hold 500 names.
    std::string name = "bundle_" + std::to_string(i / 2);
    std::string variant = i % 2 ? "hd" : "sd";
    entries.emplace_back(name, "0123456789abcdef0123456789abcdef", name + "." + variant + ".bundle", 7, 1000, variant,
                         std::vector<std::string>{"shared"});
  }
  return BundleManifest::CreateWith(std::move(entries));
}

void BM_ResolveEveryEntryOf1000EntryManifest(benchmark::State& state) {
  CDNAssetsResolver resolver("https://origin/cdn-service-production/acc/prod/Standalone",
                             {"https://cdn/acc/prod/Standalone", "https://cdn2/acc/prod/Standalone"}, ThousandEntries(),
                             std::vector<std::string>{"hd"});
  std::vector<std::string> names;
  // The first 500 requests name the sd variant outright; the next 500 are bare names, which leave
  // the choice to the resolver, set up above with hd.
  for (int i = 0; i < 500; ++i) names.push_back("bundle_" + std::to_string(i) + ".sd");
  for (int i = 0; i < 500; ++i) names.push_back("bundle_" + std::to_string(i));
  for (auto _ : state) {
    for (const auto& name : names) {
      auto entry = resolver.ResolveSync(name);
      auto urls = resolver.GetUrlsForAsset(entry, true);
      benchmark::DoNotOptimize(urls);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_ResolveEveryEntryOf1000EntryManifest)->Unit(benchmark::kMicrosecond);

void BM_ParseAndIndex1000EntryManifest(benchmark::State& state) {
  // Written to JSON once, outside the loop, so only reading it back and building the resolver is
  // timed, along with the resolver's destruction at the end of each pass.
  const std::string text = ThousandEntries().ToJson();
  for (auto _ : state) {
    CDNAssetsResolver resolver("https://origin", {"https://cdn"}, BundleManifest::Parse(text), std::nullopt);
    benchmark::DoNotOptimize(resolver);
  }
}
BENCHMARK(BM_ParseAndIndex1000EntryManifest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
