/*
 * Checks the file log against real files in temporary data folders: the line format, the choice of
 * folder at each write, the size cap and a path that cannot be written. Tests using the shared log
 * first set it to null, so that Instance builds a new default one, and do so again at the end.
 */
#include "sdk/crash_log/crash_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/platform/data_folders.h"
#include "engine/platform/temp_data_root.h"

namespace sdk {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CrashLog, entries_are_lines_in_a_file_of_the_data_folder) {
  engine::TempDataRoot root;
  CrashLog::SetInstance(nullptr);
  auto log = CrashLog::Instance();
  log->Log("12000101 first\nsecond line");
  log->LogException(std::make_exception_ptr(std::invalid_argument("bad")));
  auto file = std::filesystem::path(engine::DataFolders::PersistentDataPath()) / FileCrashLog::FileName;
  // The line break shows up as a backslash and an n, and the C++ exception appears under its
  // engine type name.
  EXPECT_EQ(ReadAll(file), "12000101 first\\nsecond line\nException System.ArgumentException: bad\n");
  CrashLog::SetInstance(nullptr);
}

TEST(CrashLog, the_shared_log_follows_the_data_root_set_after_its_first_entry) {
  std::filesystem::path firstFile;
  {
    engine::TempDataRoot first;
    CrashLog::SetInstance(nullptr);
    CrashLog::Instance()->Log("early");
    firstFile = std::filesystem::path(engine::DataFolders::PersistentDataPath()) / FileCrashLog::FileName;
  }
  engine::TempDataRoot later;
  CrashLog::Instance()->Log("late");
  auto file = std::filesystem::path(engine::DataFolders::PersistentDataPath()) / FileCrashLog::FileName;
  EXPECT_EQ(ReadAll(file), "late\n");
  // The first folder went away with its block; the late entry must not have brought the old file
  // back.
  EXPECT_FALSE(std::filesystem::exists(firstFile));
  CrashLog::SetInstance(nullptr);
}

TEST(CrashLog, a_full_file_moves_aside_so_the_log_stays_small) {
  engine::TempDataRoot root;
  auto file = std::filesystem::path(root.Path()) / "crash.log";
  FileCrashLog log(file);
  std::string line(1000, 'x');
  // Each entry takes 1001 bytes. 261 of them make 261261, and one more would pass 262144, so 261
  // move to ".1" and the other 39 stay in the new file.
  for (int i = 0; i < 300; ++i) log.Log(line);
  EXPECT_LE(std::filesystem::file_size(file), FileCrashLog::MaxBytes);
  auto previous = file;
  previous += ".1";
  EXPECT_TRUE(std::filesystem::exists(previous));
  EXPECT_LE(std::filesystem::file_size(previous), FileCrashLog::MaxBytes);
}

TEST(CrashLog, an_unwritable_file_loses_the_line_quietly) {
  engine::TempDataRoot root;
  auto blocker = std::filesystem::path(root.Path()) / "blocked";
  // A plain file where a folder is needed makes both creating the folder and opening the log fail.
  std::ofstream(blocker) << "a file, not a folder";
  FileCrashLog log(blocker / "crash.log");
  EXPECT_NO_THROW(log.Log("lost"));
}

}  // namespace
}  // namespace sdk
