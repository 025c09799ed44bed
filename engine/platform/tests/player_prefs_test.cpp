#include "engine/platform/player_prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <thread>

#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log_capture.h"

namespace engine {
namespace {

class PrefsOnRoot : public ::testing::Test {
 protected:
  PrefsOnRoot() : file(CombinePath(DataFolders::PersistentDataPath(), "prefs.bin")) {}
  TempDataRoot root;
  std::string file;
};

TEST_F(PrefsOnRoot, values_survive_a_restart_of_the_store) {
  {
    PlayerPrefs prefs(file);
    prefs.SetInt("lives", 5);
    prefs.SetInt("negative", -2147483647 - 1);
    prefs.SetFloat("volume", 0.1f);
    prefs.SetString("name", std::string("gem\0rush \xC3\xA9", 11));
    prefs.SetString("empty", "");
    prefs.SetString("", "empty key");
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    prefs.SetInt("unsaved", 1);  // never saved
  }
  PlayerPrefs again(file);
  EXPECT_EQ(again.GetInt("lives"), 5);
  EXPECT_EQ(again.GetInt("negative"), -2147483647 - 1);
  EXPECT_EQ(again.GetFloat("volume"), 0.1f);
  EXPECT_EQ(again.GetString("name"), std::string("gem\0rush \xC3\xA9", 11));
  EXPECT_TRUE(again.HasKey("empty"));
  EXPECT_EQ(again.GetString(""), "empty key");
  EXPECT_FALSE(again.HasKey("unsaved"));
  EXPECT_EQ(again.Keys(), (std::vector<std::string>{"", "empty", "lives", "name", "negative", "volume"}));
}

TEST_F(PrefsOnRoot, kinds_defaults_and_deletion) {
  PlayerPrefs prefs(file);
  prefs.SetString("k", "text");
  EXPECT_EQ(prefs.GetInt("k", 7), 7);  // another kind gives the default
  EXPECT_EQ(prefs.GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(prefs.GetString("missing", "dflt"), "dflt");
  prefs.SetInt("k", 3);  // a key changes kind when set again
  EXPECT_EQ(prefs.GetInt("k"), 3);
  EXPECT_EQ(prefs.GetString("k"), "");
  prefs.DeleteKey("k");
  EXPECT_FALSE(prefs.HasKey("k"));
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  ASSERT_TRUE(prefs.Save());
  prefs.DeleteAll();
  ASSERT_TRUE(prefs.Save());
  EXPECT_TRUE(PlayerPrefs(file).Keys().empty());
}

TEST_F(PrefsOnRoot, damaged_files_are_moved_aside_reported_and_the_store_starts_empty) {
  {
    PlayerPrefs prefs(file);
    for (int i = 0; i < 20; ++i) prefs.SetString("key" + std::to_string(i), "value " + std::to_string(i));
    ASSERT_TRUE(prefs.Save());
  }
  const auto good = ReadAllBytes(file);
  std::vector<std::uint8_t> flipped = good;
  flipped[flipped.size() / 2] ^= 0x40;
  std::vector<std::uint8_t> hugeCount = {'G', 'R', 'P', 'R', 'E', 'F', 'S', '1', 0xFF, 0xFF, 0xFF, 0x7F};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"garbage", std::vector<std::uint8_t>(300, 0xAB)},
      {"flipped byte", flipped},
      {"empty", {}},
      {"huge count", hugeCount},
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    WriteAllBytes(file, c.bytes);
    LogCapture log;
    PlayerPrefs prefs(file);
    EXPECT_TRUE(prefs.Keys().empty()) << c.what;
    const std::string aside = file + ".corrupt-" + std::to_string(n);
    EXPECT_TRUE(FileExists(aside)) << c.what;
    EXPECT_EQ(ReadAllBytes(aside), c.bytes) << c.what;
    EXPECT_FALSE(FileExists(file)) << c.what;
    auto warnings = log.Messages(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u) << c.what;
    EXPECT_NE(warnings[0].find(aside), std::string::npos) << warnings[0];
    // The fresh store saves normally over the old name.
    prefs.SetInt("fresh", n);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(PlayerPrefs(file).GetInt("fresh"), n);
  }
}

TEST_F(PrefsOnRoot, a_damaged_file_that_cannot_be_moved_aside_is_never_saved_over) {
  const std::vector<std::uint8_t> damaged(64, 0xAB);
  WriteAllBytes(file, damaged);
  CreateDirectory(file + ".corrupt-1");  // renaming the file onto a folder fails, even as root
  LogCapture log;
  PlayerPrefs prefs(file);
  EXPECT_TRUE(prefs.Keys().empty());
  ASSERT_EQ(log.Count(LogType::Warning), 1u);
  prefs.SetInt("fresh", 1);
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(log.Count(LogType::Error), 1u);
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  EXPECT_EQ(ReadAllBytes(file), damaged);
}

// Runs body as a user who cannot read a mode-000 file: this process when it is not root,
// else a child dropped to nobody (root reads files whatever their mode). Answers what the
// body answered, or none when no such user can be had.
std::optional<std::string> RunUnprivileged(const std::string& folder, const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  // nobody must reach the folder and could rename in it, so that keeping the file is a choice.
  for (std::string dir = folder; dir.size() > 1; dir = dir.substr(0, dir.find_last_of('/')))
    if (::chmod(dir.c_str(), dir == folder ? 0777 : 0755) != 0) return std::nullopt;
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    constexpr uid_t nobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(77);
    const std::string report = body();
    if (::write(fds[1], report.data(), report.size()) < 0) ::_exit(1);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return report;
}

TEST_F(PrefsOnRoot, an_unreadable_file_stays_in_place_is_never_saved_over_and_reads_on_the_next_start) {
  {
    PlayerPrefs prefs(file);
    prefs.SetInt("kept", 7);
    ASSERT_TRUE(prefs.Save());
  }
  const auto saved = ReadAllBytes(file);
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  auto report = RunUnprivileged(DataFolders::PersistentDataPath(), [&] {
    LogCapture log;
    PlayerPrefs prefs(file);
    std::string out = "keys=" + std::to_string(prefs.Keys().size());
    prefs.SetInt("fresh", 1);
    out += " saves=" + std::to_string(prefs.Save()) + std::to_string(prefs.Save());
    out += " warnings=" + std::to_string(log.Count(LogType::Warning));
    out += " errors=" + std::to_string(log.Count(LogType::Error));
    out += " aside=" + std::to_string(::access((file + ".corrupt-1").c_str(), F_OK) == 0);
    for (const auto& w : log.Messages(LogType::Warning)) out += " | " + w;
    return out;
  });
  if (!report) GTEST_SKIP() << "no unprivileged user to run as (setuid to nobody failed)";
  // One warning says it all; the refused saves add nothing.
  EXPECT_EQ(report->rfind("keys=0 saves=00 warnings=1 errors=0 aside=0 | ", 0), 0u) << *report;
  EXPECT_NE(report->find("could not be read (Could not open"), std::string::npos) << *report;
  EXPECT_NE(report->find("left as it is"), std::string::npos) << *report;
  // Untouched, and read again by the next start that can.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  EXPECT_EQ(ReadAllBytes(file), saved);
  EXPECT_EQ(PlayerPrefs(file).GetInt("kept"), 7);
}

TEST_F(PrefsOnRoot, a_flipped_byte_in_the_newest_file_loads_the_generation_before) {
  {
    PlayerPrefs prefs(file);
    prefs.SetString("identity", "device-1");
    prefs.SetInt("generation", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("generation", 2);
    ASSERT_TRUE(prefs.Save());
  }
  auto bytes = ReadAllBytes(file);
  bytes[bytes.size() / 2] ^= 0x01;
  WriteAllBytes(file, bytes);
  {
    LogCapture log;
    PlayerPrefs prefs(file);
    EXPECT_TRUE(prefs.LoadedPreviousGeneration());
    EXPECT_EQ(prefs.GetString("identity"), "device-1");
    EXPECT_EQ(prefs.GetInt("generation"), 1);
    auto warnings = log.Messages(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("is damaged"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("the previous generation '" + file + ".previous' was loaded"), std::string::npos)
        << warnings[0];
    EXPECT_EQ(ReadAllBytes(file + ".corrupt-1"), bytes);
  }
  // Killed before saving: the next start still finds the generation before.
  LogCapture quiet;
  EXPECT_EQ(PlayerPrefs(file).GetInt("generation"), 1);
  {
    PlayerPrefs prefs(file);
    prefs.SetInt("generation", 3);
    ASSERT_TRUE(prefs.Save());
  }
  PlayerPrefs again(file);
  EXPECT_FALSE(again.LoadedPreviousGeneration());
  EXPECT_EQ(again.GetInt("generation"), 3);
}

TEST_F(PrefsOnRoot, an_oversized_file_or_a_folder_in_its_place_is_set_aside_like_an_unreadable_file) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"oversized", [&] {
         WriteAllBytes(file, {});
         ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(PlayerPrefs::MaxFileBytes + 1)), 0);
       }, "larger than 64 MiB"},
      {"folder", [&] { CreateDirectory(file); }, "is not a file"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string aside = file + ".corrupt-" + std::to_string(++n);
    c.make();
    LogCapture log;
    PlayerPrefs prefs(file);
    EXPECT_TRUE(prefs.Keys().empty()) << c.what;
    auto warnings = log.Messages(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u) << c.what;
    EXPECT_NE(warnings[0].find(aside), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    EXPECT_TRUE(::access(aside.c_str(), F_OK) == 0) << c.what;
    prefs.SetInt("fresh", n);
    EXPECT_TRUE(prefs.Save()) << c.what;
    EXPECT_EQ(PlayerPrefs(file).GetInt("fresh"), n) << c.what;
    DeleteFile(file);
  }
}

TEST_F(PrefsOnRoot, loading_removes_temporary_files_that_killed_saves_left_behind) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string self = std::to_string(::getpid());
  const std::string deadWriter = file + ".tmp-" + std::to_string(gone) + "-0";
  const std::string oldOwn = file + ".tmp-" + self + "-7";
  const std::string running = file + ".tmp-" + self + "-8";  // a save of ours may be writing it
  const std::string otherStore = file + "2.tmp-" + std::to_string(gone) + "-0";
  const std::string notATemp = file + ".tmp-notes";
  for (const auto& path : {deadWriter, oldOwn, running, otherStore, notATemp}) WriteAllText(path, "partial");
  const struct timeval hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimes(oldOwn.c_str(), hourAgo), 0);

  PlayerPrefs prefs(file);
  EXPECT_FALSE(FileExists(deadWriter));
  EXPECT_FALSE(FileExists(oldOwn));
  EXPECT_TRUE(FileExists(running));
  EXPECT_TRUE(FileExists(otherStore));
  EXPECT_TRUE(FileExists(notATemp));
}

TEST_F(PrefsOnRoot, a_failed_save_is_logged_and_stays_pending) {
  PlayerPrefs prefs(root.Path() + "/missing-folder/prefs.bin");
  prefs.SetInt("a", 1);
  LogCapture log;
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(log.Count(LogType::Error), 1u);
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  CreateDirectory(root.Path() + "/missing-folder");
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(PlayerPrefs(root.Path() + "/missing-folder/prefs.bin").GetInt("a"), 1);
}

TEST_F(PrefsOnRoot, concurrent_writers_lose_nothing) {
  PlayerPrefs prefs(file);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        prefs.SetInt("t" + std::to_string(t) + "_" + std::to_string(i), i);
        if (i % 50 == 0) prefs.Save();
      }
    });
  for (auto& th : threads) th.join();
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(PlayerPrefs(file).Keys().size(), 800u);
}

TEST_F(PrefsOnRoot, the_process_wide_store_lives_in_the_persistent_folder) {
  PlayerPrefs& shared = PlayerPrefs::Instance();
  EXPECT_EQ(shared.FilePath(), DataFolders::PersistentDataPath() + "/" + PlayerPrefs::FileName);
  shared.SetString("LastVersionString", "1.2.3");
  ASSERT_TRUE(shared.Save());
  PlayerPrefs::ReopenInstance();
  EXPECT_EQ(PlayerPrefs::Instance().GetString("LastVersionString"), "1.2.3");
  {
    TempDataRoot other;
    EXPECT_FALSE(PlayerPrefs::Instance().HasKey("LastVersionString"));
  }
  EXPECT_EQ(PlayerPrefs::Instance().GetString("LastVersionString"), "1.2.3");
}

}  // namespace
}  // namespace engine
