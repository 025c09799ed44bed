/*
 * Exercises FileUtils against real files under a temporary root. The fixture's recorder is alive
 * throughout each test, so the tests can check the returned value and the Error lines together,
 * including how many there are. Interrupted writes are imitated by laying out the companion files
 * by hand.
 */
#include "platform_client/records/file_utils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/core/clock.h"
#include "engine/core/test_world.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "platform_client/records/service_log_recorder.h"

namespace {

// GoogleTest builds a new fixture for each test, so the recorded lines start empty and exact
// counts hold.
class FileUtilsTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return root.Path() + "/" + name; }
  engine::TempDataRoot root;
  ServiceLogRecorder log;
};

TEST_F(FileUtilsTest, touch_creates_a_missing_file_and_stamps_the_clock_time) {
  engine::TestWorld world;
  // 2030-05-06 07:00 UTC, far enough from the real time that a stamp taken from the system clock
  // would fail the year check.
  const auto moment = std::chrono::sys_days(std::chrono::year(2030) / 5 / 6) + std::chrono::hours(7);
  engine::Clock::SetUtcNow(std::chrono::time_point_cast<std::chrono::system_clock::duration>(moment));
  FileUtils::Touch(Path("stamp"));
  engine::Clock::UseSystemClock();
  EXPECT_TRUE(engine::FileExists(Path("stamp")));
  const engine::DateTime written = FileUtils::GetLastWriteUtcTime(Path("stamp"));
  EXPECT_EQ(written.Kind(), engine::DateTimeKind::Utc);
  EXPECT_EQ(written.Year(), 2030);
  EXPECT_EQ(written.Hour(), 7);
  engine::WriteAllText(Path("kept"), "content");
  // The file exists this time, so Touch must change its time and leave the content alone.
  FileUtils::Touch(Path("kept"));
  EXPECT_EQ(engine::ReadAllText(Path("kept")), "content");
  // The parent folder is missing, so the file can't be created; the test passes if nothing is
  // thrown.
  FileUtils::Touch(Path("no/such/folder/file"));  // swallowed
  EXPECT_EQ(FileUtils::GetLastWriteUtcTime(Path("missing")), engine::DateTime::MinValue());
}

TEST_F(FileUtilsTest, deleting_reports_failures_by_result_and_log_line) {
  engine::WriteAllText(Path("a"), "x");
  EXPECT_TRUE(FileUtils::DeleteFile(Path("a")));
  EXPECT_TRUE(FileUtils::DeleteFile(Path("a")));  // already gone
  engine::CreateDirectory(Path("dir"));
  // A folder is not accepted as a file, which gives the first of the two log lines expected below.
  EXPECT_FALSE(FileUtils::DeleteFile(Path("dir")));
  EXPECT_FALSE(FileUtils::DeleteDirectory(Path("missing-dir")));
  auto errors = log.Lines(Utilities::SeverityId::Error);
  ASSERT_EQ(errors.size(), 2u);
  // rfind with position 0 is a prefix test; the error text after the prefix is left open.
  EXPECT_EQ(errors[0].rfind("Error deleting file: ", 0), 0u);
  EXPECT_EQ(errors[1].rfind("Error deleting directory: ", 0), 0u);
}

TEST_F(FileUtilsTest, clear_directory_empties_the_folder_but_keeps_it) {
  EXPECT_TRUE(FileUtils::ClearDirectory(Path("missing")));
  // One file plus a non-empty subfolder makes both the file pass and the recursive folder pass do
  // work.
  engine::CreateDirectory(Path("c/sub/deeper"));
  engine::WriteAllText(Path("c/one"), "1");
  engine::WriteAllText(Path("c/sub/two"), "2");
  EXPECT_TRUE(FileUtils::ClearDirectory(Path("c")));
  EXPECT_TRUE(engine::DirectoryExists(Path("c")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("c")), {}), 0);
}

TEST_F(FileUtilsTest, bytes_are_written_atomically_and_read_back_after_repair) {
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  // The folder "w" doesn't exist yet; the write has to create it.
  EXPECT_TRUE(FileUtils::WriteAllBytes(Path("w/f.bin"), bytes));
  EXPECT_EQ(FileUtils::ReadAllBytes(Path("w/f.bin")).Value(), bytes);
  EXPECT_TRUE(FileUtils::ReadAllBytes(Path("w/none")).HasNothing());
  // An interrupted replacement: the old content comes back from its companion.
  engine::MoveFile(Path("w/f.bin"), Path("w/f.bin._tt"));
  // With the target gone and both companions present, the repair must choose the complete ._tt
  // content over "torn".
  engine::WriteAllText(Path("w/f.bin._nn"), "torn");
  EXPECT_EQ(FileUtils::ReadAllBytes(Path("w/f.bin")).Value(), bytes);
  // AtomicFile refuses this suffix with an exception, which becomes false and the log line checked
  // below. The count of one also shows that the earlier steps logged no errors.
  EXPECT_FALSE(FileUtils::WriteAllBytes(Path("w/x._nn"), bytes));
  auto errors = log.Lines(Utilities::SeverityId::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Error writing file: " + Path("w/x._nn") + ". The saved file cannot end in '._tt' or '._nn'");
}

}  // namespace
