#pragma once
// Where the game keeps its files. Everything lives under one root:
//   <root>/persistent      persistent data (preferences, saved models, recordings)
//   <root>/appdata/files   the application's private data folder
//   <root>/cache           caches that may be rebuilt
//   <root>/temp            temporary files
// The root is, first found: the override (SetRoot, or --data-root DIR on the command
// line through ApplyCommandLine), the environment variable GAME_DATA_ROOT, or
// $XDG_DATA_HOME/gem_rush (default ~/.local/share/gem_rush).
// The folders are created when first asked for.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class DataFolders {
 public:
  static constexpr const char* RootVariable = "GAME_DATA_ROOT";
  static constexpr const char* RootFlag = "--data-root";

  static std::string Root();
  static void SetRoot(std::string root);
  static void ClearRoot();
  static std::optional<std::string> RootOverride();

  static std::string PersistentDataPath();
  // The application's private data folder itself ...
  static std::string ApplicationDataDirectory();
  // ... and its "/files" folder, where the services keep their files.
  static std::string ApplicationDataPath();
  static std::string CachePath();
  static std::string TemporaryCachePath();

  // Takes "--data-root DIR" or "--data-root=DIR" out of the arguments (the last one
  // wins) and makes DIR the root; returns the other arguments in order. A flag without
  // a folder fails with ArgumentException. The argc/argv form skips the program name.
  static std::vector<std::string> ApplyCommandLine(const std::vector<std::string>& args);
  static std::vector<std::string> ApplyCommandLine(int argc, const char* const* argv);
};

}  // namespace engine
