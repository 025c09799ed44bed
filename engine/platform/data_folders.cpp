/*
 * Works out one root folder and derives the data folders from it, creating each as its path is
 * handed out. The root is looked up afresh on every call, so a changed override or environment
 * variable moves later paths but not those already returned. The override is shared behind one
 * mutex, and ApplyCommandLine sets it, so that call belongs before the first path is asked for.
 */
#include "engine/platform/data_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

std::mutex& RootMutex() {
  static std::mutex m;
  return m;
}
// Touch this only with RootMutex held; an empty optional means no override.
std::optional<std::string>& Override() {
  static std::optional<std::string> root;
  return root;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  struct passwd pw {};
  struct passwd* found = nullptr;
  char buf[4096];
  if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) return found->pw_dir;
  return "/tmp/gem_rush-" + std::to_string(getuid());
}

std::string Ensure(const std::string& path) {
  CreateDirectory(path);
  return path;
}

}  // namespace

std::string DataFolders::Root() {
  {
    std::lock_guard lock(RootMutex());
    if (Override()) return *Override();
  }
  // A variable that is set but empty counts as unset, so the search goes on.
  if (const char* env = std::getenv(RootVariable); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return CombinePath(xdg, "gem_rush");
  return CombinePath(HomeFolder(), ".local/share/gem_rush");
}

void DataFolders::SetRoot(std::string root) {
  if (root.empty()) throw ArgumentException("The data root must not be empty.", "root");
  std::lock_guard lock(RootMutex());
  Override() = std::move(root);
}

void DataFolders::ClearRoot() {
  std::lock_guard lock(RootMutex());
  Override().reset();
}

std::optional<std::string> DataFolders::RootOverride() {
  std::lock_guard lock(RootMutex());
  return Override();
}

std::string DataFolders::PersistentDataPath() { return Ensure(CombinePath(Root(), "persistent")); }
std::string DataFolders::ApplicationDataDirectory() { return Ensure(CombinePath(Root(), "appdata")); }
std::string DataFolders::ApplicationDataPath() { return Ensure(CombinePath(ApplicationDataDirectory(), "files")); }
std::string DataFolders::CachePath() { return Ensure(CombinePath(Root(), "cache")); }
std::string DataFolders::TemporaryCachePath() { return Ensure(CombinePath(Root(), "temp")); }

std::vector<std::string> DataFolders::ApplyCommandLine(const std::vector<std::string>& args) {
  std::vector<std::string> rest;
  std::optional<std::string> root;
  const std::string flag = RootFlag;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == flag) {
      if (i + 1 >= args.size() || args[i + 1].empty())
        throw ArgumentException(flag + " needs a folder.", "args");
      // The extra step skips the folder too: "-v", "--data-root", "/d", "x" gives root "/d" and
      // returns "-v", "x".
      root = args[++i];
    } else if (a.rfind(flag + "=", 0) == 0) {
      std::string value = a.substr(flag.size() + 1);
      if (value.empty()) throw ArgumentException(flag + " needs a folder.", "args");
      root = value;
    } else {
      rest.push_back(a);
    }
  }
  // Set only after the whole list has parsed, so a flag without a folder throws and leaves the
  // root as it was.
  if (root) SetRoot(*root);
  return rest;
}

std::vector<std::string> DataFolders::ApplyCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ApplyCommandLine(args);
}

}  // namespace engine
