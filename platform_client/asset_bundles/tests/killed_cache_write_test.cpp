// A process killed while it writes a bundle into the on-disk cache leaves no entry that
// reads as cached; the next download of that version completes the entry.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform_client/asset_bundles/download_service.h"
#include "platform_client/asset_bundles/cdn_assets_resolver.h"
#include "platform_client/asset_bundles/tests/content_network_fixture.h"

namespace Zintu::Services::AssetBundleManager {
namespace {

namespace fs = std::filesystem;

// Uses error codes rather than exceptions, because the folder may not exist yet and files can
// vanish while the child writes. An error ends the scan with false, which the polling loop below
// takes as not there yet.
bool HasTemporary(const std::string& folder) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().filename().string().find(".tmp-") != std::string::npos) return true;
  return false;
}

TEST(KilledCacheWrite, a_write_killed_midway_leaves_no_cached_entry_and_the_next_download_completes_it) {
  engine::TempDataRoot root;
  engine::LogCapture quiet;
  const std::string folder = root.Path() + "/bundles";
  // 24 << 20 is 25,165,824 bytes, a write long enough for a kill to land in the middle of it.
  const auto bytes = MakeBundle("big", 24 << 20);
  const auto hash = engine::Hash128::Compute(bytes);
  const std::string url = "http://127.0.0.1/acc/prod/Standalone/big.bundle";

  // Forked before any server thread exists; the child only writes the entry.
  int caughtMidway = 0;
  // Where the kill lands is a race, so rounds repeat until three writes were interrupted or 30
  // were tried.
  for (int round = 0; round < 30 && caughtMidway < 3; ++round) {
    { engine::BundleCache clean(folder); clean.ClearCache(); }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips the exit handlers and static destructors it
    // inherited from the test process.
    if (child == 0) {
      engine::BundleCache cache(folder);
      cache.Store(url, hash, bytes);
      ::_exit(0);
    }
    auto start = std::chrono::steady_clock::now();
    while (!HasTemporary(folder) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
      int status = 0;
      // WNOHANG makes this a poll. A match means the child has ended and been reaped, so its id is
      // dropped and the kill below cannot hit an unrelated process.
      if (::waitpid(child, &status, WNOHANG) == child) {
        child = 0;
        break;
      }
    }
    // The second wait blocks until the child is gone, so nothing writes to the folder when the
    // cache is opened again.
    if (child != 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    engine::BundleCache after(folder);  // what the next run of the game sees
    // Both outcomes are allowed: the write finished before the kill and must be whole, or it did
    // not and must not read as cached.
    if (after.IsVersionCached(url, hash)) {
      EXPECT_EQ(after.Load(url, hash), bytes) << "an entry that reads as cached is whole";
    } else {
      ++caughtMidway;
      EXPECT_FALSE(HasTemporary(folder)) << "the stray temporary file is gone";
    }
  }
  ASSERT_GT(caughtMidway, 0) << "no kill landed before the entry was renamed into place";

  // The next download of that version completes the entry.
  engine::TestWorld world;
  tools::ContentNetwork network("acc", "prod");
  network.Publish("Standalone/big.bundle", bytes);
  auto client = std::make_shared<engine::HttpClient>(nullptr);
  DownloadHelper::SetHttpClient(client);
  // Points the shared cache at the folder of the killed writes, so the download works on what they
  // left behind.
  engine::BundleCache::UseShared(std::make_unique<engine::BundleCache>(folder));
  BundleInfo entry("big", hash.ToString(), "big.bundle", 0, static_cast<std::uint32_t>(bytes.size()), "", std::nullopt);
  auto resolver = std::make_shared<CDNAssetsResolver>(
      network.BaseUrl(Host::Origin) + "/cdn-service-production/acc/prod/Standalone",
      std::vector<std::string>{network.BaseUrl(Host::Cdn) + "/acc/prod/Standalone"}, BundleManifest::CreateWith({entry}),
      std::nullopt);
  DownloadService service(resolver);
  auto resolved = resolver->ResolveSync("big");
  EXPECT_FALSE(service.IsAssetBundleCached(resolved));
  EXPECT_NE(RunRoutine(service.StartDownload(resolved, nullptr, true), client.get()), nullptr);
  EXPECT_TRUE(service.IsAssetBundleCached(resolved));
  // Read back under the resolver's address and the hash, the pair that a stored version is looked
  // up by.
  EXPECT_EQ(engine::BundleCache::Shared().Load(resolver->GetUrlForAsset(resolved, true), hash), bytes);

  // The table, client and shared cache belong to the process, so they are reset for the tests that
  // follow.
  AssetBundleCache::Clear();
  DownloadHelper::SetHttpClient(nullptr);
  engine::BundleCache::UseShared(nullptr);
}

}  // namespace
}  // namespace Zintu::Services::AssetBundleManager
