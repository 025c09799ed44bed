#include "platform_client/records/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/platform/file_io.h"
#include "engine/platform/random.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return root.Path() + "/" + name; }
  // The names in the folder of `path`, to see which companions are left.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(root.Path())) names.insert(e.path().filename().string());
    return names;
  }
  engine::TempDataRoot root;
};

TEST_F(AtomicFileTest, a_replacement_leaves_the_new_content_and_no_companion) {
  const std::string p = Path("sub/dir/record.txt");
  AtomicFile::WriteAllTextAtomic(p, "first");
  EXPECT_EQ(engine::ReadAllText(p), "first");
  AtomicFile::WriteAllTextAtomic(p, "second, longer");
  EXPECT_EQ(engine::ReadAllText(p), "second, longer");
  const std::vector<std::uint8_t> bytes = {0xEF, 0xBB, 0xBF, 0, 1};
  AtomicFile::WriteAllBytesAtomic(p, bytes);
  EXPECT_EQ(engine::ReadAllBytes(p), bytes);  // bytes as given, a mark included
  AtomicFile::WriteDataAtomic(p, [](const std::string& newPath) {
    EXPECT_EQ(newPath.substr(newPath.size() - 4), "._nn");
    engine::WriteAllText(newPath, "by callback");
  });
  EXPECT_EQ(engine::ReadAllText(p), "by callback");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("sub/dir")), {}), 1);
  EXPECT_EQ(AtomicFile::GetNewFilePath("a"), "a._nn");
  EXPECT_EQ(AtomicFile::GetTempFilePath("a"), "a._tt");
}

TEST_F(AtomicFileTest, text_is_written_without_a_byte_order_mark_and_private_files_are_0600) {
  const std::string p = Path("private/creds.json");
  AtomicFile::WriteAllTextAtomic(p, "{}", engine::FileMode::Private);
  EXPECT_EQ(engine::ReadAllBytes(p), (std::vector<std::uint8_t>{'{', '}'}));
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(Path("private").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(AtomicFileTest, companion_suffixes_are_refused_as_targets_before_anything_is_touched) {
  for (const char* name : {"x._nn", "x._tt"}) {
    try {
      AtomicFile::WriteAllTextAtomic(Path(std::string("nope/") + name), "x");
      ADD_FAILURE() << name;
    } catch (const engine::ArgumentException& e) {
      EXPECT_STREQ(e.what(), "The saved file cannot end in '._tt' or '._nn'");
    }
  }
  EXPECT_FALSE(engine::DirectoryExists(Path("nope")));
  EXPECT_NO_THROW(AtomicFile::AssertLegalPath(Path("x._nn.txt")));
}

TEST_F(AtomicFileTest, every_repair_row_resolves_companions_laid_out_by_hand) {
  struct Case {
    const char* name;
    bool target, fresh, old;
    std::optional<std::string> expected;  // the content afterwards, none: no file
    std::set<std::string> left;
  };
  const Case cases[] = {
      // row 1: interrupted between moving the old file aside and moving the new one in
      {"row1", false, true, true, "old", {"f"}},
      // row 2: interrupted before deleting the old file
      {"row2", true, false, true, "new", {"f"}},
      // row 3: interrupted while writing the new file (with and without a previous file)
      {"row3", true, true, false, "new", {"f"}},
      {"row3-first-write", false, true, false, std::nullopt, {}},
      // row 4: nothing under way; a lone old file stays until the next replacement
      {"row4", true, false, false, "new", {"f"}},
      {"row4-lone-old", false, false, true, std::nullopt, {"f._tt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::DeleteDirectoryRecursive(root.Path());
    engine::CreateDirectory(root.Path());
    const std::string p = Path("f");
    if (c.target) engine::WriteAllText(p, "new");
    if (c.fresh) engine::WriteAllText(p + "._nn", "half-written");
    if (c.old) engine::WriteAllText(p + "._tt", "old");
    EXPECT_EQ(AtomicFile::ExistsAndRecoverFromAtomicWrite(p), c.expected.has_value());
    if (c.expected) {
      EXPECT_EQ(engine::ReadAllText(p), *c.expected);
    }
    EXPECT_EQ(Names(), c.left);
  }
  // The next replacement over a lone old file removes it.
  AtomicFile::WriteAllTextAtomic(Path("f"), "fresh");
  EXPECT_EQ(Names(), std::set<std::string>{"f"});
}

// A child rewrites the file in a loop and is killed at random moments: every load
// afterwards sees one complete content and no companion.
TEST_F(AtomicFileTest, a_writer_killed_at_random_moments_leaves_old_or_new_complete_content) {
  const std::string a(48 * 1024, 'a');
  const std::string b = std::string(16 * 1024, 'b') + "end";
  engine::Random random(20261226);
  // Kills the child that writes `path` over and over after a random pause.
  auto killWriterOf = [&](const std::string& path) {
    pid_t child = ::fork();
    if (child == 0) {
      for (unsigned i = 0;; ++i) {
        try {
          AtomicFile::WriteAllTextAtomic(path, i % 2 ? b : a);
        } catch (...) {
          ::_exit(3);
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 4000)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
  };
  auto expectOneContent = [&](const std::string& path) {
    const std::string content = engine::ReadAllText(path);
    EXPECT_TRUE(content == a || content == b) << content.size() << " bytes";
    EXPECT_FALSE(engine::FileExists(path + "._nn"));
    EXPECT_FALSE(engine::FileExists(path + "._tt"));
  };

  // A first-ever write that is killed leaves a complete file or, before its rename, none.
  ASSERT_TRUE(killWriterOf(Path("first.txt"))) << "the writer failed by itself";
  if (AtomicFile::ExistsAndRecoverFromAtomicWrite(Path("first.txt"))) expectOneContent(Path("first.txt"));

  const std::string p = Path("killed.txt");
  AtomicFile::WriteAllTextAtomic(p, a);
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(killWriterOf(p)) << "the writer failed by itself";
    ASSERT_TRUE(AtomicFile::ExistsAndRecoverFromAtomicWrite(p));
    expectOneContent(p);
  }
}

}  // namespace
