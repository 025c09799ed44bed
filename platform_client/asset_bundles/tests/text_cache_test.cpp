/*
 * Checks the layers of the text cache from the bottom up: MD5 digests, file helpers, the
 * size-limited cache in a folder, and the cache keyed by web address on top of it. An address is
 * reduced to its decoded path, which becomes the key of a file below the cache folder. The tests
 * work in temporary data roots, and the web cache is static, so the test that uses it resets it
 * before and after.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <filesystem>

#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "platform_client/asset_bundles/file_cache.h"
#include "platform_client/asset_bundles/file_util.h"
#include "platform_client/asset_bundles/md5_util.h"
#include "platform_client/asset_bundles/tests/log_lines.h"
#include "platform_client/asset_bundles/www_cache.h"

namespace Zintu::Services::AssetBundleManager {
namespace {

namespace fs = std::filesystem;

TEST(MD5Util, digests_are_lower_case_hex_of_the_utf8_bytes_and_compare_exactly) {
  EXPECT_EQ(MD5Util::GetMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(MD5Util::GetMd5Hash("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // The same two bytes, one accented letter in UTF-8, go in once as text and once as a byte span,
  // and both overloads have to agree.
  EXPECT_EQ(MD5Util::GetMd5Hash("\xc3\xa9"), MD5Util::GetMd5Hash(std::span<const std::uint8_t>(
                                                 reinterpret_cast<const std::uint8_t*>("\xc3\xa9"), 2)));
  EXPECT_TRUE(MD5Util::VerifyMd5Hash("", "d41d8cd98f00b204e9800998ecf8427e"));
  // The comparison is case-sensitive, so an upper-case digest fails even when its value is right.
  EXPECT_FALSE(MD5Util::VerifyMd5Hash("", "D41D8CD98F00B204E9800998ECF8427E"));
  const std::uint8_t bytes[] = {0x00, 0x0f, 0xa5, 0xff};
  // Each byte gives two digits, so 0x0f becomes "0f" and keeps its zero.
  EXPECT_EQ(MD5Util::HashToString(bytes), "000fa5ff");
  // The arguments are start and count: from index 1, two bytes give "0fa5". Start 3 with count 2
  // would end at 5, past the four bytes, and throws.
  EXPECT_EQ(MD5Util::HashToString(bytes, 1, 2), "0fa5");
  EXPECT_EQ(MD5Util::HashToString(bytes, 2, 0), "");
  EXPECT_THROW(MD5Util::HashToString(bytes, 3, 2), engine::ArgumentOutOfRangeException);
  EXPECT_EQ(MD5Util::GetHexValue(10), 'a');
}

class FileCacheTest : public ::testing::Test {
 protected:
  // The fixture does not create this folder, so tests that need it beforehand make it themselves.
  std::string Folder() const { return root_.Path() + "/cache"; }
  engine::TempDataRoot root_;
  ServiceLogRecorder log_{Utilities::SeverityId::Debug};
};

TEST_F(FileCacheTest, texts_are_written_and_read_with_and_without_an_md5) {
  FileCache cache(Folder(), 5);
  EXPECT_TRUE(cache.Write("\\dir\\a.json", std::string_view("{\"a\":1}")));
  EXPECT_TRUE(engine::FileExists(Folder() + "/dir/a.json")) << "backslashes become slashes, missing folders are made";
  const std::string md5 = MD5Util::GetMd5Hash("{\"a\":1}");
  EXPECT_EQ(cache.ReadText("/dir/a.json").Value(), "{\"a\":1}");
  EXPECT_EQ(cache.ReadText("dir/a.json", md5).Value(), "{\"a\":1}");
  EXPECT_TRUE(cache.IsCached("dir/a.json", md5));
  // An empty MD5 means no check, just like leaving it out.
  EXPECT_TRUE(cache.IsCached("dir/a.json", ""));
  EXPECT_FALSE(cache.IsCached("dir/b.json"));
  EXPECT_TRUE(cache.ReadText("dir/b.json").HasNothing());
  // Leading slashes are dropped, so a key made of nothing else leaves the folder itself.
  EXPECT_EQ(cache.CreateFilePath("///"), Folder());

  // Has to come before the read with the wrong MD5, because that read deletes the file.
  EXPECT_FALSE(cache.IsCached("dir/a.json", "0000"));
  EXPECT_TRUE(engine::FileExists(Folder() + "/dir/a.json")) << "IsCached never deletes";
  EXPECT_TRUE(cache.ReadText("dir/a.json", "0000").HasNothing());
  EXPECT_FALSE(engine::FileExists(Folder() + "/dir/a.json")) << "a copy with another MD5 is deleted when read";
}

TEST_F(FileCacheTest, keys_that_could_leave_the_folder_miss_and_never_write) {
  engine::CreateDirectory(root_.Path() + "/outside");
  engine::WriteAllText(root_.Path() + "/outside/secret.json", "secret");
  FileCache cache(Folder(), 5);
  engine::CreateDirectory(Folder());
  // The key "link/secret.json" has no ".." in it and still leads outside, so looking at the key's
  // text alone would not stop it.
  fs::create_symlink(root_.Path() + "/outside", Folder() + "/link");
  // The explicit length 3 keeps the zero byte inside the key, where a plain literal would end at
  // "a".
  const std::vector<std::string> keys = {"../outside/secret.json", "a/../../outside/secret.json", "..", "", "/", "\\",
                                std::string("a\0b", 3), "link/secret.json", "..\\outside\\secret.json"};
  for (const auto& key : keys) {
    EXPECT_TRUE(cache.ReadText(key).HasNothing()) << key;
    EXPECT_FALSE(cache.IsCached(key)) << key;
    EXPECT_FALSE(cache.Write(key, std::string_view("overwritten"))) << key;
  }
  EXPECT_EQ(engine::ReadAllText(root_.Path() + "/outside/secret.json"), "secret");
  // Nine keys with three calls each make 27 refusals but 9 log lines.
  EXPECT_EQ(Logged(log_, "Refusing a cache path"), 9) << "once per key";
}

TEST_F(FileCacheTest, cleanup_keeps_the_cache_size_most_recently_accessed_files) {
  engine::CreateDirectory(Folder() + "/sub");
  const char* names[] = {"old.txt", "sub/older.txt", "new.txt", "sub/newest.txt", "mid.txt"};
  const long times[] = {2000, 1000, 4000, 5000, 3000};
  for (int i = 0; i < 5; ++i) {
    std::string path = Folder() + "/" + names[i];
    engine::WriteAllText(path, names[i]);
    // Sets access and modification time alike. It has to follow the write, which would put the
    // current time back.
    utimbuf t{times[i], times[i]};
    ::utime(path.c_str(), &t);
  }
  // With a limit of 3, the files at 1000 and 2000 go and those at 3000, 4000 and 5000 stay. Files
  // in subfolders count towards the same limit.
  FileCache cache(Folder(), 3);  // cleans up when made
  EXPECT_FALSE(engine::FileExists(Folder() + "/sub/older.txt"));
  EXPECT_FALSE(engine::FileExists(Folder() + "/old.txt"));
  EXPECT_TRUE(engine::FileExists(Folder() + "/mid.txt"));
  EXPECT_TRUE(engine::FileExists(Folder() + "/new.txt"));
  EXPECT_TRUE(engine::FileExists(Folder() + "/sub/newest.txt"));
  EXPECT_TRUE(cache.Clear());
  EXPECT_TRUE(fs::is_directory(Folder())) << "the folder itself stays";
  EXPECT_TRUE(fs::is_empty(Folder()));
}

TEST_F(FileCacheTest, file_util_reports_failures_as_false_with_its_messages) {
  // Removing something that is not there counts as success.
  EXPECT_TRUE(FileUtil::ClearDirectory(root_.Path() + "/none"));
  EXPECT_TRUE(FileUtil::DeleteFile(root_.Path() + "/none.txt"));
  engine::WriteAllText(root_.Path() + "/file", "x");
  const std::uint8_t bytes[] = {1};
  // "file" is a regular file, so no folder of that name can be made and the write has to fail.
  EXPECT_FALSE(FileUtil::WriteAllBytes(root_.Path() + "/file/inside.bin", bytes));
  EXPECT_TRUE(Logged(log_, "Error writing file: " + root_.Path() + "/file/inside.bin. "));
  EXPECT_TRUE(FileUtil::WriteAllBytes(root_.Path() + "/a/b/c.bin", bytes));
  EXPECT_TRUE(FileUtil::DeleteDirectory(root_.Path() + "/a"));
  EXPECT_FALSE(fs::exists(root_.Path() + "/a"));
}

TEST(WWWCache, cache_paths_are_the_decoded_path_of_the_address) {
  // Host, port, query and fragment are dropped, and "%20" is decoded to a space.
  EXPECT_EQ(WWWCache::GetCachePath("https://cdn.test:8443/acc/prod/Main%20Manifest.json?v=3#x"),
            "/acc/prod/Main Manifest.json");
  EXPECT_EQ(WWWCache::GetCachePath("http://host"), "");
  EXPECT_EQ(WWWCache::GetCachePath("file:///res/a.json"), "/res/a.json");
  // Decoding can bring out ".." and this step leaves it in. Refusing such a path is left to the
  // file cache, as the escape.json write in the next test shows.
  EXPECT_EQ(WWWCache::GetCachePath("https://h/%2e%2e/x"), "/../x");
}

TEST(WWWCache, texts_live_in_wwwcache_of_the_persistent_folder_and_cleanup_needs_a_cache) {
  engine::TempDataRoot root;
  ServiceLogRecorder log(Utilities::SeverityId::Debug);
  WWWCache::ResetForTests();
  // Without a cache, cleanup logs a line and does not create one.
  WWWCache::Cleanup();
  EXPECT_TRUE(Logged(log, "Cannot cleanup uninitialised cache"));
  EXPECT_TRUE(WWWCache::Write("https://cdn/acc/MainManifest_m5.json?x=1", "{}"));
  EXPECT_TRUE(engine::FileExists(engine::DataFolders::PersistentDataPath() + "/wwwcache/acc/MainManifest_m5.json"));
  // Written through one host with a query and read through another without it: both addresses
  // reduce to the same path and share one file.
  EXPECT_EQ(WWWCache::Read("https://other/acc/MainManifest_m5.json", std::nullopt).Value(), "{}");
  EXPECT_EQ(WWWCache::GetFileCache().CacheSize(), 50);
  // The path decodes to "/../../escape.json", which the file cache refuses, so the write gives
  // false.
  EXPECT_FALSE(WWWCache::Write("https://cdn/%2e%2e/%2e%2e/escape.json", "{}"));
  EXPECT_TRUE(WWWCache::ClearCache());
  EXPECT_TRUE(WWWCache::Read("https://cdn/acc/MainManifest_m5.json", std::nullopt).HasNothing());
  WWWCache::ResetForTests();
}

}  // namespace
}  // namespace Zintu::Services::AssetBundleManager
