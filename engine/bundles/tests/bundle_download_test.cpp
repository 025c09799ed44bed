/*
 * Checks the bundle cache alone, then downloads that pass through it. The cache tests work on
 * folders below a temporary root and cover keys, damaged entries, leftovers and an unusable
 * folder. The download tests fetch from a test server and look at three things together: the
 * request's status, the handler's result and what the shared cache holds afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/bundle_cache.h"
#include "engine/bundles/tests/bundle_test_support.h"
#include "engine/bundles/web_request.h"
#include "engine/net_testing/test_servers.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log_capture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(BundleCache, stores_versions_by_file_name_and_hash_and_forgets_unreadable_entries) {
  TempDataRoot root;
  LogCapture log;
  BundleCache cache(root.Path() + "/bundles");
  EXPECT_TRUE(cache.ready());
  EXPECT_TRUE(cache.usable());
  auto bytes = SmallBundle();
  auto hash = Hash128::Compute(bytes);
  EXPECT_FALSE(cache.IsVersionCached("https://cdn/a/ui.bundle", hash));
  EXPECT_TRUE(cache.Store("https://cdn/a/ui.bundle", hash, bytes));
  // Host, folders and query do not count: both addresses reduce to "ui.bundle", so with the same
  // hash they name one entry.
  EXPECT_TRUE(cache.IsVersionCached("https://other-cdn/b/ui.bundle?x=1", hash)) << "the file name is the key";
  EXPECT_FALSE(cache.IsVersionCached("https://cdn/a/ui.bundle", Hash128(1, 2)));
  EXPECT_EQ(cache.Load("https://cdn/a/ui.bundle", hash), bytes);

  EXPECT_FALSE(cache.Store("https://cdn/a/ui.bundle", Hash128(), bytes)) << "no version, no entry";
  EXPECT_FALSE(cache.IsVersionCached("https://cdn/a/ui.bundle", Hash128()));

  // The entry is overwritten behind the cache's back, so only reading it can reveal the damage.
  // The failed Load drops it, which is why the next lookup misses.
  WriteAllText(cache.EntryPath("https://cdn/a/ui.bundle", hash), "garbage");
  EXPECT_FALSE(cache.Load("https://cdn/a/ui.bundle", hash));
  EXPECT_FALSE(cache.IsVersionCached("https://cdn/a/ui.bundle", hash)) << "an unreadable entry is removed";
}

TEST(BundleCache, stray_temporary_files_are_removed_when_the_cache_opens) {
  TempDataRoot root;
  std::string folder = root.Path() + "/bundles";
  CreateDirectory(folder + "/key");
  // The file must exist before the cache is constructed, because opening the cache is what sweeps
  // such leftovers out of the key folders.
  WriteAllText(folder + "/key/0123.tmp-99-0", "half");
  BundleCache cache(folder);
  EXPECT_FALSE(FileExists(folder + "/key/0123.tmp-99-0"));
}

TEST(BundleCache, a_folder_that_cannot_be_made_leaves_a_ready_cache_that_caches_nothing) {
  TempDataRoot root;
  LogCapture log;
  // A plain file stands where a parent folder is needed, so creating "file/bundles" below it has
  // to fail.
  WriteAllText(root.Path() + "/file", "x");
  BundleCache cache(root.Path() + "/file/bundles");
  EXPECT_TRUE(cache.ready());
  EXPECT_FALSE(cache.usable());
  auto bytes = SmallBundle();
  EXPECT_FALSE(cache.Store("u", Hash128::Compute(bytes), bytes));
  EXPECT_FALSE(cache.IsVersionCached("u", Hash128::Compute(bytes)));
}

// Serves a good bundle and a 404 answer from a test server and fetches them with a real client.
// Members are destroyed in reverse order: the client goes before the server, and the server before
// the hit counter its handler writes to. The counter is atomic because the server answers on its
// own threads.
class BundleDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto server = std::make_unique<httplib::Server>();
    server->Get("/ui.bundle", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      auto bytes = SmallBundle();
      res.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
    });
    server->Get("/missing.bundle", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server_ = std::make_unique<testing::TestServer>(std::move(server));
  }
  void TearDown() override { AssetBundle::UnloadAllAssetBundles(false); }

  std::shared_ptr<WebRequest> Fetch(const std::string& path, std::unique_ptr<DownloadHandler> handler) {
    auto request = WebRequest::Get(server_->Url(path), std::move(handler));
    request->Send(client_);
    // The client is pumped here until the request ends. This is EXPECT and not ASSERT because
    // ASSERT returns without a value, which a function with a result does not allow.
    EXPECT_TRUE(testing::PumpUntil(client_, [&] { return request->isDone(); }));
    return request;
  }

  TempDataRoot root_;
  std::atomic<int> hits_{0};
  std::unique_ptr<testing::TestServer> server_;
  HttpClient client_{nullptr};
};

TEST_F(BundleDownloadTest, a_versioned_download_is_cached_and_then_opens_without_the_network) {
  // Packing the same input gives the same bytes, so this hash matches the bundle the server builds
  // separately.
  auto hash = Hash128::Compute(SmallBundle());
  auto first = Fetch("/ui.bundle", std::make_unique<DownloadHandlerAssetBundle>(server_->Url("/ui.bundle"), hash, 0));
  auto* handler = static_cast<DownloadHandlerAssetBundle*>(first->downloadHandler());
  ASSERT_TRUE(handler->isDone());
  ASSERT_NE(handler->assetBundle(), nullptr) << handler->error();
  EXPECT_FALSE(handler->servedFromCache());
  EXPECT_TRUE(BundleCache::Shared().IsVersionCached(server_->Url("/ui.bundle"), hash));
  // The same bundle cannot be open twice, so without this the second request could not open its
  // copy from the cache.
  handler->assetBundle()->Unload(false);

  auto second = WebRequest::Get(server_->Url("/ui.bundle"),
                                std::make_unique<DownloadHandlerAssetBundle>(server_->Url("/ui.bundle"), hash, 0));
  second->Send(client_);
  // Nothing has pumped the client since Send, so being done here means the handler answered within
  // the call.
  EXPECT_TRUE(second->isDone()) << "served during Send";
  auto* cached = static_cast<DownloadHandlerAssetBundle*>(second->downloadHandler());
  EXPECT_TRUE(cached->servedFromCache());
  EXPECT_NE(cached->assetBundle(), nullptr);
  // The HTTP request was never sent, so it has no status, and the server's count stays at the one
  // hit of the first download.
  EXPECT_EQ(second->responseCode(), 0);
  EXPECT_EQ(hits_.load(), 1);
}

TEST_F(BundleDownloadTest, an_unversioned_download_caches_nothing) {
  // This constructor takes no hash, so the handler's hash stays invalid and the cache is neither
  // asked nor filled.
  auto request = Fetch("/ui.bundle", std::make_unique<DownloadHandlerAssetBundle>(server_->Url("/ui.bundle"), 0));
  EXPECT_NE(static_cast<DownloadHandlerAssetBundle*>(request->downloadHandler())->assetBundle(), nullptr);
  EXPECT_FALSE(BundleCache::Shared().IsVersionCached(server_->Url("/ui.bundle"), Hash128::Compute(SmallBundle())));
}

TEST_F(BundleDownloadTest, an_answer_that_is_no_bundle_or_fails_its_crc_opens_nothing) {
  auto hash = Hash128::Compute(SmallBundle());
  auto missing = Fetch("/missing.bundle",
                       std::make_unique<DownloadHandlerAssetBundle>(server_->Url("/missing.bundle"), hash, 0));
  auto* handler = static_cast<DownloadHandlerAssetBundle*>(missing->downloadHandler());
  EXPECT_EQ(missing->responseCode(), 404);
  // A 404 is still a complete answer, so the transport reports no error. The refusal appears in
  // the handler, which could not read "not here" as a bundle.
  EXPECT_EQ(missing->error(), "");
  EXPECT_EQ(handler->assetBundle(), nullptr);
  EXPECT_NE(handler->error(), "");
  EXPECT_FALSE(BundleCache::Shared().IsVersionCached(server_->Url("/missing.bundle"), hash));

  // The bytes are a good bundle, but the expected CRC of 7 does not match them. The handler checks
  // this before storing, so the cache must stay empty too.
  auto wrongCrc = Fetch("/ui.bundle", std::make_unique<DownloadHandlerAssetBundle>(server_->Url("/ui.bundle"), hash, 7));
  EXPECT_EQ(static_cast<DownloadHandlerAssetBundle*>(wrongCrc->downloadHandler())->assetBundle(), nullptr);
  EXPECT_FALSE(BundleCache::Shared().IsVersionCached(server_->Url("/ui.bundle"), hash));
}

TEST_F(BundleDownloadTest, a_buffer_download_keeps_the_body_and_disposing_aborts) {
  auto request = Fetch("/missing.bundle", std::make_unique<DownloadHandlerBuffer>());
  EXPECT_EQ(request->downloadHandler()->text(), "not here");
  // A null handler is replaced by a buffer handler, so the null pointer seen after Dispose comes
  // from the release and not from this argument.
  auto running = WebRequest::Get(server_->Url("/ui.bundle"), nullptr);
  running->Send(client_);
  running->Dispose();
  EXPECT_TRUE(running->isDone());
  EXPECT_EQ(running->downloadHandler(), nullptr);
}

}  // namespace
}  // namespace engine
