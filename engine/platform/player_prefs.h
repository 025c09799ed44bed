#pragma once
// The engine's key-value preference store: int, float and string values by key.
// Changes stay in memory until Save(), which replaces the store's file crash-safely.
// Each save keeps the file it replaces as "<file>.previous" (a hard link). A file that
// reads but fails its check (torn, truncated, garbage, a flipped byte) is moved aside as
// "<file>.corrupt-<n>" and reported as a warning on the engine log; the previous
// generation is loaded in its place when it passes, else the store starts empty. So is a
// file larger than MaxFileBytes (never read whole) and a folder or other non-file in its
// place. A file that cannot be read now (permissions, I/O, no descriptors left) stays where
// it is: the run starts empty and never saves over it, and the next start tries again.
// Loading also removes the temporary files that saves killed half-way left behind. Safe to
// use from any thread. The file format is in player_prefs_format.h.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/player_prefs_format.h"

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* FileName = "player_prefs.bin";
  static constexpr std::uint64_t MaxFileBytes = 64ull << 20;
  // No save takes this long: older temporary files are left-overs whatever their writer.
  static constexpr long StaleTempSeconds = 600;
  static constexpr const char* PreviousSuffix = ".previous";

  // A store over this file, loaded now.
  explicit PlayerPrefs(std::string filePath);
  PlayerPrefs(const PlayerPrefs&) = delete;
  PlayerPrefs& operator=(const PlayerPrefs&) = delete;

  // The process-wide store, in the persistent data folder, loaded on first use.
  static PlayerPrefs& Instance();
  // Makes the process-wide store point at the current persistent folder again and reload
  // on its next use; unsaved changes are dropped (tests and data-root changes).
  static void ReopenInstance();

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // A missing key, or one that holds another kind of value, gives the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the store when it changed since the last load or save. A failure is logged as
  // an error, the changes stay pending for the next Save, and false is returned.
  bool Save();

  bool HasUnsavedChanges() const;
  std::vector<std::string> Keys() const;  // in key order
  std::string FilePath() const;
  // Whether the values came from the previous generation because the newest file failed
  // its check: what changed in the newest save is gone.
  bool LoadedPreviousGeneration() const;
  // Loads another file in place of this one; unsaved changes are dropped.
  void Reopen(std::string filePath);

 private:
  std::string LoadLocked();  // the warning to log, if any
  std::string SetAsideLocked(const std::string& why);
  std::string KeepUnreadableLocked(const std::string& why);
  // The previous generation's values, when its file passes its check.
  bool LoadPreviousLocked();

  mutable std::mutex mutex_;
  std::string filePath_;
  PrefsFormat::Values values_;
  bool dirty_ = false;
  bool keepFile_ = false;  // a file we could neither read nor move aside is never overwritten
  bool keepFileLogged_ = false;
  bool loadedPrevious_ = false;
};

}  // namespace engine
