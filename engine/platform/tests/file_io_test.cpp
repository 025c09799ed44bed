#include "engine/platform/file_io.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

class FileIo : public ::testing::Test {
 protected:
  FileIo() : dir(root.Path() + "/io") { CreateDirectory(dir); }
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  size_t EntriesIn(const std::string& dir) const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
  }
  TempDataRoot root;
  std::string dir;
};

TEST_F(FileIo, bytes_and_text_round_trip) {
  std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0, 7};
  WriteAllBytes(Path("a.bin"), bytes);
  EXPECT_EQ(ReadAllBytes(Path("a.bin")), bytes);
  WriteAllText(Path("a.txt"), "line one\nzwei \xC3\xBC");
  EXPECT_EQ(ReadAllText(Path("a.txt")), "line one\nzwei \xC3\xBC");
  WriteAllText(Path("a.txt"), "short");  // truncates
  EXPECT_EQ(ReadAllText(Path("a.txt")), "short");
  WriteAllText(Path("bom.txt"), "\xEF\xBB\xBFtext");
  EXPECT_EQ(ReadAllText(Path("bom.txt")), "text");
  WriteAllText(Path("empty"), "");
  EXPECT_TRUE(ReadAllBytes(Path("empty")).empty());
  EXPECT_TRUE(FileExists(Path("a.txt")));
  DeleteFile(Path("a.txt"));
  EXPECT_FALSE(FileExists(Path("a.txt")));
  DeleteFile(Path("a.txt"));  // deleting a missing file is fine
  CreateDirectory(Path("x/y/z"));
  EXPECT_TRUE(DirectoryExists(Path("x/y/z")));
  EXPECT_FALSE(FileExists(Path("x/y")));
  EXPECT_EQ(CombinePath("a/", "b"), "a/b");
  EXPECT_EQ(CombinePath("a", "/abs"), "/abs");
}

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

TEST_F(FileIo, private_files_and_folders_are_for_the_owner_alone) {
  CreateDirectory(Path("private/inner"), FileMode::Private);
  EXPECT_EQ(ModeOf(Path("private")), 0700u);
  EXPECT_EQ(ModeOf(Path("private/inner")), 0700u);
  WriteAllText(Path("private/inner/secret"), "pw", FileMode::Private, /*flush=*/true);
  EXPECT_EQ(ModeOf(Path("private/inner/secret")), 0600u);
  EXPECT_EQ(ReadAllText(Path("private/inner/secret")), "pw");
  CreateDirectory(Path("private"), FileMode::Shared);  // an existing folder keeps its mode
  EXPECT_EQ(ModeOf(Path("private")), 0700u);
}

TEST_F(FileIo, flushing_and_moving_files_and_folders) {
  WriteAllText(Path("a"), "one");
  FlushFile(Path("a"));
  FlushFolder(dir);
  FlushFolder(FolderOf(Path("a")));
  EXPECT_EQ(FolderOf(Path("a")), dir);
  EXPECT_EQ(FolderOf("plain"), "");
  MoveFile(Path("a"), Path("b"));
  EXPECT_FALSE(FileExists(Path("a")));
  EXPECT_EQ(ReadAllText(Path("b")), "one");
  WriteAllText(Path("c"), "two");
  MoveFile(Path("c"), Path("b"));  // replaces the target
  EXPECT_EQ(ReadAllText(Path("b")), "two");
  EXPECT_THROW(FlushFile(Path("missing")), FileNotFoundException);
  EXPECT_THROW(MoveFile(Path("missing"), Path("b")), FileNotFoundException);
  EXPECT_THROW(FlushFolder(Path("no/such")), DirectoryNotFoundException);
}

TEST_F(FileIo, file_times_give_the_size_and_recent_times_or_none_for_a_missing_file) {
  auto before = std::chrono::system_clock::now() - std::chrono::seconds(5);
  WriteAllText(Path("t"), "12345");
  auto times = GetFileTimes(Path("t"));
  ASSERT_TRUE(times.has_value());
  EXPECT_EQ(times->size, 5u);
  EXPECT_GT(times->lastWrite, before);
  EXPECT_GT(times->creation, before);
  EXPECT_GT(times->lastAccess, before);
  EXPECT_FALSE(GetFileTimes(Path("missing")).has_value());
}

TEST_F(FileIo, failures_name_the_path_in_the_platform_form) {
  try {
    ReadAllBytes(Path("missing.txt"));
    ADD_FAILURE();
  } catch (const FileNotFoundException& e) {
    EXPECT_EQ(e.Message(), "Could not find file '" + Path("missing.txt") + "'.");
  }
  try {
    WriteAllText(Path("no/such/dir/f.txt"), "x");
    ADD_FAILURE();
  } catch (const DirectoryNotFoundException& e) {
    EXPECT_EQ(e.Message(), "Could not find a part of the path '" + Path("no/such/dir/f.txt") + "'.");
  }
  EXPECT_THROW(DeleteFile(Path("no/such/f")), DirectoryNotFoundException);
  CreateDirectory(Path("dir"));
  EXPECT_THROW(ReadAllText(Path("dir")), UnauthorizedAccessException);
  EXPECT_THROW(ReplaceFileAtomically(Path("no/such/f"), "x"), IOException);
}

TEST_F(FileIo, atomic_replace_leaves_the_old_or_the_new_file_never_a_mix) {
  const std::string target = Path("state.bin");
  const std::string oldText(200000, 'o'), newText(300000, 'n');
  ReplaceFileAtomically(target, oldText);
  std::atomic<bool> done{false};
  std::atomic<int> mixed{0}, reads{0};
  std::thread reader([&] {
    while (!done) {
      std::string seen = ReadAllText(target);
      ++reads;
      if (seen != oldText && seen != newText) ++mixed;
    }
  });
  for (int i = 0; i < 40; ++i) ReplaceFileAtomically(target, i % 2 ? oldText : newText);
  done = true;
  reader.join();
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(mixed.load(), 0);
  EXPECT_EQ(ReadAllText(target), oldText);
  EXPECT_EQ(EntriesIn(dir), 1u);  // no companion file left behind
}

TEST_F(FileIo, a_failed_replace_keeps_the_old_file_and_cleans_up) {
  // The target is a non-empty folder, so the final rename must fail.
  const std::string target = Path("occupied");
  CreateDirectory(target + "/inner");
  EXPECT_THROW(ReplaceFileAtomically(target, "new"), IOException);
  EXPECT_TRUE(DirectoryExists(target + "/inner"));
  EXPECT_EQ(EntriesIn(dir), 1u);
}

}  // namespace
}  // namespace engine
