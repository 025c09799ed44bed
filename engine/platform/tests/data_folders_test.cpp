#include "engine/platform/data_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

// Sets an environment variable for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolders, every_folder_lives_under_the_overridden_root) {
  TempDataRoot root;
  EXPECT_EQ(DataFolders::Root(), root.Path());
  EXPECT_EQ(DataFolders::PersistentDataPath(), root.Path() + "/persistent");
  EXPECT_EQ(DataFolders::ApplicationDataDirectory(), root.Path() + "/appdata");
  EXPECT_EQ(DataFolders::ApplicationDataPath(), root.Path() + "/appdata/files");
  EXPECT_EQ(DataFolders::CachePath(), root.Path() + "/cache");
  EXPECT_EQ(DataFolders::TemporaryCachePath(), root.Path() + "/temp");
  for (const auto& folder : {DataFolders::PersistentDataPath(), DataFolders::ApplicationDataPath(),
                             DataFolders::CachePath(), DataFolders::TemporaryCachePath()})
    EXPECT_TRUE(DirectoryExists(folder)) << folder;
}

TEST(DataFolders, root_comes_from_override_then_environment_then_home) {
  auto saved = DataFolders::RootOverride();
  DataFolders::ClearRoot();
  {
    ScopedEnv env(DataFolders::RootVariable, "/srv/game-data");
    EXPECT_EQ(DataFolders::Root(), "/srv/game-data");
    DataFolders::SetRoot("/opt/override");
    EXPECT_EQ(DataFolders::Root(), "/opt/override");
    DataFolders::ClearRoot();
  }
  {
    ScopedEnv env(DataFolders::RootVariable, nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", "/home/someone/.data");
    EXPECT_EQ(DataFolders::Root(), "/home/someone/.data/gem_rush");
  }
  {
    ScopedEnv env(DataFolders::RootVariable, nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DataFolders::Root(), "/home/player/.local/share/gem_rush");
  }
  if (saved) DataFolders::SetRoot(*saved);
}

TEST(DataFolders, the_command_line_flag_moves_the_root_and_is_taken_out) {
  auto saved = DataFolders::RootOverride();
  auto rest = DataFolders::ApplyCommandLine({"--headless", "--data-root", "/tmp/a", "--frames", "5"});
  EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--frames", "5"}));
  EXPECT_EQ(DataFolders::Root(), "/tmp/a");
  const char* argv[] = {"gem_rush", "--data-root=/tmp/b", "x"};
  EXPECT_EQ(DataFolders::ApplyCommandLine(3, argv), (std::vector<std::string>{"x"}));
  EXPECT_EQ(DataFolders::Root(), "/tmp/b");
  EXPECT_THROW(DataFolders::ApplyCommandLine({"--data-root"}), ArgumentException);
  EXPECT_THROW(DataFolders::ApplyCommandLine({"--data-root="}), ArgumentException);
  EXPECT_EQ(DataFolders::Root(), "/tmp/b");
  if (saved)
    DataFolders::SetRoot(*saved);
  else
    DataFolders::ClearRoot();
}

TEST(TempDataRoot, removes_its_folder_and_restores_the_previous_root) {
  auto before = DataFolders::RootOverride();
  std::string path;
  {
    TempDataRoot outer;
    {
      TempDataRoot inner;
      path = inner.Path();
      WriteAllText(DataFolders::PersistentDataPath() + "/x.txt", "data");
      EXPECT_NE(inner.Path(), outer.Path());
    }
    EXPECT_FALSE(DirectoryExists(path));
    EXPECT_EQ(DataFolders::Root(), outer.Path());
  }
  EXPECT_EQ(DataFolders::RootOverride(), before);
}

}  // namespace
}  // namespace engine
