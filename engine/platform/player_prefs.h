#pragma once
// The engine's key-value preference store: int, float and string values by key.
// Changes stay in memory until Save(), which replaces the store's file crash-safely.
// A file that cannot be read as a store (torn, truncated, garbage) is moved aside as
// "<file>.corrupt-<n>", reported as a warning on the engine log, and the store starts
// empty. Safe to use from any thread.
//
// File format (little-endian): "GRPREFS1", u32 entry count, then per entry u8 kind
// (1 int, 2 float, 3 string), u32 key length and key bytes, and the value (i32, the
// float's 32 bits, or u32 length and bytes); last a u32 CRC-32 of everything before it.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* FileName = "player_prefs.bin";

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
  // Loads another file in place of this one; unsaved changes are dropped.
  void Reopen(std::string filePath);

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  std::string LoadLocked();  // the warning to log, if any
  std::vector<std::uint8_t> SerializeLocked() const;

  mutable std::mutex mutex_;
  std::string filePath_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool keepFile_ = false;  // a file we could neither read nor move aside is never overwritten
};

}  // namespace engine
