/*
 * Keeps the preferences in a map behind one mutex and moves them to and from a file. A load ends
 * with the parsed values, the previous generation or an empty store, and keepFile_ then decides
 * whether Save may write at all. Setters touch only the map and raise dirty_; a successful Save
 * lowers it. The methods ending in Locked need the mutex held by their caller, and the load steps
 * hand their warning text back to be logged once it is released.
 */
#include "engine/platform/player_prefs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {

// Takes the first free number from 1 to 9999, because rename would replace an earlier file of that
// name: with ".corrupt-1" present the file becomes ".corrupt-2". Returns the new path, or an empty
// string when the rename fails or no number is free.
std::string MoveAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    if (FileExists(aside)) continue;
    if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
    return {};
  }
  return {};
}

// The file about to be replaced stays reachable under the previous name; without it a
// single damaged byte in the newest would leave nothing to load.
void KeepPreviousGeneration(const std::string& path) {
  const std::string previous = path + PlayerPrefs::PreviousSuffix;
  // A first save has no file to keep, and lstat does not follow a symbolic link, so a link is not
  // kept either. The old generation is unlinked before linking because link fails when the new
  // name already exists.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  ::unlink(previous.c_str());
  ::link(path.c_str(), previous.c_str());  // best effort: a save never fails for it
}

}  // namespace

PlayerPrefs::PlayerPrefs(std::string filePath) : filePath_(std::move(filePath)) {
  std::string warning;
  {
    std::lock_guard lock(mutex_);
    warning = LoadLocked();
  }
  // Logged outside the lock: a log listener may use the preferences.
  if (!warning.empty()) Log::Warning(warning);
}

namespace {
// Raised by ReopenInstance and taken down by the next Instance call; the exchange lets just one
// thread act on each request.
std::atomic<bool> reopenPending{false};
}  // namespace

PlayerPrefs& PlayerPrefs::Instance() {
  static PlayerPrefs instance(CombinePath(DataFolders::PersistentDataPath(), FileName));
  if (reopenPending.exchange(false)) instance.Reopen(CombinePath(DataFolders::PersistentDataPath(), FileName));
  return instance;
}

// Deferred to the next use, so that no folder is made for a root nobody uses.
void PlayerPrefs::ReopenInstance() { reopenPending.store(true); }

void PlayerPrefs::Reopen(std::string filePath) {
  std::string warning;
  {
    std::lock_guard lock(mutex_);
    filePath_ = std::move(filePath);
    values_.clear();
    dirty_ = false;
    // LoadLocked can raise this flag but does not lower it, so without this line a block caused by
    // the old file would also stop saves to the new one.
    keepFile_ = false;
    warning = LoadLocked();
  }
  if (!warning.empty()) Log::Warning(warning);
}

std::string PlayerPrefs::LoadLocked() {
  keepFileLogged_ = false;
  loadedPrevious_ = false;
  RemoveStaleReplacementFiles(filePath_, StaleTempSeconds);
  struct stat st {};
  if (::lstat(filePath_.c_str(), &st) != 0) {
    // Only ENOENT shows that there is no file. Another failure, such as a folder that denies
    // access, may hide a good one, so that case blocks saving instead. A missing file without a
    // usable predecessor is an ordinary first start and gives no warning.
    if (errno == ENOENT) {
      // The newest was set aside and nothing saved since: its predecessor still holds.
      if (LoadPreviousLocked())
        return "[PlayerPrefs] There is no preferences file '" + filePath_ + "'; the previous generation '" +
               filePath_ + PreviousSuffix + "' was loaded.";
      return {};
    }
    return KeepUnreadableLocked(std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return SetAsideLocked("is not a file");
  // Checked before the read, so that an oversized file is not pulled into memory; exactly 64 MiB
  // still passes.
  if (static_cast<std::uint64_t>(st.st_size) > MaxFileBytes)
    return SetAsideLocked("is larger than " + std::to_string(MaxFileBytes >> 20) + " MiB");
  std::vector<std::uint8_t> data;
  try {
    data = ReadAllBytes(filePath_);
  } catch (const std::exception& e) {
    return KeepUnreadableLocked(ExceptionMessage(e));
  }
  auto parsed = PrefsFormat::Parse(data);
  if (auto* values = std::get_if<PrefsFormat::Values>(&parsed)) {
    values_ = std::move(*values);
    return {};
  }
  return SetAsideLocked("is damaged (" + std::get<PrefsFormat::Corrupt>(parsed).reason + ")");
}

// Not the file's fault: it may read fine next time, so it is neither moved nor written over.
std::string PlayerPrefs::KeepUnreadableLocked(const std::string& why) {
  keepFile_ = true;
  keepFileLogged_ = true;
  return "[PlayerPrefs] The preferences file '" + filePath_ + "' could not be read (" + why +
         "); it is left as it is, this run starts with empty preferences and never saves over it.";
}

// A failure of any sort here, from a missing file to a failed parse, just returns false and leaves
// values_ untouched, so the caller carries on with the empty store it had.
bool PlayerPrefs::LoadPreviousLocked() {
  const std::string previous = filePath_ + PreviousSuffix;
  struct stat st {};
  if (::lstat(previous.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) > MaxFileBytes)
    return false;
  try {
    auto parsed = PrefsFormat::Parse(ReadAllBytes(previous));
    auto* values = std::get_if<PrefsFormat::Values>(&parsed);
    if (!values) return false;
    values_ = std::move(*values);
  } catch (const std::exception&) {
    return false;
  }
  loadedPrevious_ = true;
  dirty_ = true;  // the next save makes it the newest again
  return true;
}

// Out of the way (or left alone) so that the next save cannot overwrite what may still be readable.
std::string PlayerPrefs::SetAsideLocked(const std::string& why) {
  std::string aside = MoveAside(filePath_);
  if (aside.empty()) {
    // With the damaged file still in place the previous generation is not tried, and Save refuses
    // to write until a Reopen.
    keepFile_ = true;
    return "[PlayerPrefs] The preferences file '" + filePath_ + "' " + why +
           " and could not be moved aside; it is kept as it is and the preferences start empty.";
  }
  std::string start = "the preferences start empty.";
  if (LoadPreviousLocked()) start = "the previous generation '" + filePath_ + PreviousSuffix + "' was loaded.";
  return "[PlayerPrefs] The preferences file '" + filePath_ + "' " + why + "; it was moved to '" + aside + "' and " +
         start;
}

// Like the other setters, replaces whatever kind of value the key held, and marks the store
// changed even when the new value equals the old.
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), std::string(value));
  dirty_ = true;
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
  std::lock_guard lock(mutex_);
  // The map's transparent comparison lets find take the string_view without building a
  // std::string.
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Kinds are not converted: a key set with SetFloat to 2.0 gives GetInt's default, not 2.
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  // Deleting a missing key leaves dirty_ as it was, so it causes no write by itself.
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  // Raised even if the map was already empty, so the next Save writes a store with no entries.
  dirty_ = true;
}

bool PlayerPrefs::Save() {
  std::string error;
  {
    // Held through the whole write: a setter on another thread waits, so no change can slip in
    // between serializing the map and lowering dirty_ and then be taken for saved.
    std::lock_guard lock(mutex_);
    // Having nothing to write counts as success, even when keepFile_ is set.
    if (!dirty_) return true;
    if (keepFile_) {
      // An unreadable file was reported by the load's warning, once for the run.
      if (keepFileLogged_) return false;
      error = "[PlayerPrefs] Not saving over the preferences file '" + filePath_ +
              "', which could not be read nor moved aside; the changes stay pending.";
    } else {
      try {
        KeepPreviousGeneration(filePath_);
        ReplaceFileAtomically(filePath_, PrefsFormat::Serialize(values_));
        dirty_ = false;
        return true;
      } catch (const std::exception& e) {
        error = "[PlayerPrefs] Could not save the preferences: " + ExceptionMessage(e);
      }
    }
  }
  Log::Error(error);
  return false;
}

bool PlayerPrefs::HasUnsavedChanges() const {
  std::lock_guard lock(mutex_);
  return dirty_;
}

// Returns copies, which stay valid when another thread changes the map after the lock is gone.
std::vector<std::string> PlayerPrefs::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  for (const auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

// Stays true after a successful Save; only another load resets it.
bool PlayerPrefs::LoadedPreviousGeneration() const {
  std::lock_guard lock(mutex_);
  return loadedPrevious_;
}

std::string PlayerPrefs::FilePath() const {
  std::lock_guard lock(mutex_);
  return filePath_;
}

}  // namespace engine
