/*
 * Tests the file cache against real files in a temporary folder: trimming by count and by size,
 * sort order, hash checks, name handling and clearing. The trimming tests create their files
 * before the cache, because the limits are applied in its constructor. The remaining tests write
 * through the cache and look at the disk directly, so a wrong path mapping would show.
 */
#include "platform_client/storage/file_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/crypto/digest.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"
#include "platform_client/records/service_log_recorder.h"

using Zintu::Core::Cache::FileCache;

namespace {

class FileCacheTest : public ::testing::Test {
 protected:
  std::string Dir() const { return root.Path() + "/cache"; }
  // Files made in this order are ever more recent (their creation times grow).
  void Make(const std::vector<std::pair<std::string, std::size_t>>& files) {
    for (const auto& [name, size] : files) {
      // Creates the parent folder first, since names such as "sub/c" lie in a subfolder.
      engine::CreateDirectory(engine::FolderOf(Dir() + "/" + name));
      engine::WriteAllText(Dir() + "/" + name, std::string(size, 'x'));
      // Spaces out the creation times; files with equal ticks would be ordered by path instead.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  bool Has(const std::string& name) const { return engine::FileExists(Dir() + "/" + name); }
  engine::TempDataRoot root;
  ServiceLogRecorder log;
};

TEST_F(FileCacheTest, a_count_limit_keeps_the_most_recent_files) {
  Make({{"a", 1}, {"b", 1}, {"sub/c", 1}, {"d", 1}, {"e", 1}});
  // Reading "a" in the future makes it the most recently accessed.
  struct timespec times[2] = {{std::time(nullptr) + 100, 0}, {0, UTIME_OMIT}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (Dir() + "/a").c_str(), times, 0), 0);
  // The order is now a, e, d, sub/c, b, so a limit of 3 drops the last two; 0 turns the size limit
  // off.
  FileCache cache(Dir(), 3, 0);
  EXPECT_TRUE(Has("a"));
  EXPECT_TRUE(Has("e"));
  EXPECT_TRUE(Has("d"));
  EXPECT_FALSE(Has("sub/c"));
  EXPECT_FALSE(Has("b"));
  EXPECT_EQ(cache.GetDirectoryListing().size(), 3u);
}

TEST_F(FileCacheTest, a_size_limit_deletes_from_the_oldest_until_the_rest_fits) {
  Make({{"old", 6}, {"mid", 6}, {"new", 6}});
  // 18 bytes against a limit of 10: dropping "old" leaves 12, still too many, so "mid" goes too
  // and 6 remain.
  FileCache cache(Dir(), 0, 10);
  EXPECT_TRUE(Has("new"));
  EXPECT_FALSE(Has("mid"));
  EXPECT_FALSE(Has("old"));
}

TEST_F(FileCacheTest, equal_times_order_by_path_descending) {
  Zintu::Core::Cache::CacheFileInfo a{"a", 5}, b{"b", 5}, c{"c", 9};
  const auto& less = Zintu::Core::Cache::ReversedByAccessTimeComparer::Instance();
  // The comparer answers "comes first": the higher tick count 9 wins over 5, and at equal ticks
  // "b" precedes "a".
  EXPECT_TRUE(less(c, b));
  EXPECT_TRUE(less(b, a));
  EXPECT_FALSE(less(a, b));
}

TEST_F(FileCacheTest, reading_with_a_wrong_md5_drops_the_file_while_is_cached_leaves_it) {
  FileCache cache(Dir(), 10, 0);
  // Backslashes and a leading separator name the same file as "bundles/one.txt", which the calls
  // below rely on.
  ASSERT_TRUE(cache.Write("\\bundles\\one.txt", "payload"));
  EXPECT_TRUE(Has("bundles/one.txt"));
  const std::string md5 = engine::crypto::Md5Hex(std::string_view("payload"));
  EXPECT_TRUE(cache.IsCached("/bundles/one.txt", md5));
  EXPECT_TRUE(cache.IsCached("bundles/one.txt"));
  EXPECT_FALSE(cache.IsCached("bundles/one.txt", std::string(32, '0')));
  // The failed check above must leave the file in place; only reading with a wrong hash deletes
  // it.
  EXPECT_TRUE(Has("bundles/one.txt"));
  EXPECT_EQ(cache.ReadText("bundles/one.txt", md5).Value(), "payload");
  std::string upper = md5;
  for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_TRUE(cache.ReadBytes("bundles/one.txt", upper).HasNothing());  // exact lowercase match only
  EXPECT_FALSE(Has("bundles/one.txt"));
  EXPECT_TRUE(cache.ReadBytes("bundles/one.txt").HasNothing());
  // Neither a hash mismatch nor a missing file counts as an error worth logging.
  EXPECT_TRUE(log.Lines(Utilities::SeverityId::Error).empty());
}

TEST_F(FileCacheTest, limits_paths_and_clearing) {
  // One above MaxFilesLimit, the smallest count that is refused.
  EXPECT_THROW(FileCache(Dir(), 1001, 0), engine::ArgumentException);
  FileCache cache(Dir(), 0, 0);
  EXPECT_EQ(cache.CreateFilePath("\\a\\b"), Dir() + "/a/b");
  EXPECT_THROW(cache.CreateFilePath("///"), engine::ArgumentException);
  EXPECT_TRUE(cache.ReadBytes("").HasNothing());  // refused, logged
  // Exactly one line: the exceptions expected above reach the test directly and aren't logged by
  // the cache.
  EXPECT_EQ(log.Lines(Utilities::SeverityId::Error).size(), 1u);
  EXPECT_EQ(log.Lines(Utilities::SeverityId::Error)[0].rfind("Error readin file: ", 0), 0u);
  cache.Write("x", "1");
  cache.Delete("x");
  EXPECT_FALSE(Has("x"));
  cache.Write("y/z", "1");
  EXPECT_TRUE(cache.Clear());
  // Clearing empties the folder, subfolders' files included, but keeps the folder itself.
  EXPECT_TRUE(engine::DirectoryExists(Dir()));
  EXPECT_FALSE(Has("y/z"));
}

}  // namespace
