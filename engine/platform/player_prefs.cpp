#include "engine/platform/player_prefs.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <optional>

#include "engine/platform/crc32.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'G', 'R', 'P', 'R', 'E', 'F', 'S', '1'};
enum class Kind : std::uint8_t { Int = 1, Float = 2, String = 3 };

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutBytes(std::vector<std::uint8_t>& out, std::string_view s) {
  PutU32(out, static_cast<std::uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Bounds-checked reading; every failure names what was wrong.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
  size_t Remaining() const { return data_.size() - pos_; }
  std::optional<std::uint32_t> U32() {
    if (Remaining() < 4) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
  }
  std::optional<std::uint8_t> U8() {
    if (Remaining() < 1) return std::nullopt;
    return data_[pos_++];
  }
  std::optional<std::string> Bytes() {
    auto len = U32();
    if (!len || *len > Remaining()) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), *len);
    pos_ += *len;
    return s;
  }

 private:
  std::span<const std::uint8_t> data_;
  size_t pos_ = 0;
};

struct Corrupt {
  std::string reason;
};

using Parsed = std::map<std::string, std::variant<std::int32_t, float, std::string>, std::less<>>;

// Either the stored values or why the file is not a store.
std::variant<Parsed, Corrupt> Parse(std::span<const std::uint8_t> data) {
  if (data.size() < sizeof kMagic + 8) return Corrupt{"too short"};
  if (std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) return Corrupt{"unknown format"};
  auto body = data.first(data.size() - 4);
  Reader tail(data.last(4));
  if (Crc32(body) != *tail.U32()) return Corrupt{"checksum mismatch"};
  Reader r(body.subspan(sizeof kMagic));
  auto count = r.U32();
  // An entry takes at least 9 bytes, which bounds the count before anything is made.
  if (!count || *count > r.Remaining() / 9) return Corrupt{"bad entry count"};
  Parsed values;
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto kind = r.U8();
    auto key = r.Bytes();
    if (!kind || !key) return Corrupt{"truncated entry"};
    std::variant<std::int32_t, float, std::string> value;
    switch (static_cast<Kind>(*kind)) {
      case Kind::Int: {
        auto v = r.U32();
        if (!v) return Corrupt{"truncated entry"};
        value = static_cast<std::int32_t>(*v);
        break;
      }
      case Kind::Float: {
        auto v = r.U32();
        if (!v) return Corrupt{"truncated entry"};
        value = std::bit_cast<float>(*v);
        break;
      }
      case Kind::String: {
        auto v = r.Bytes();
        if (!v) return Corrupt{"truncated entry"};
        value = std::move(*v);
        break;
      }
      default:
        return Corrupt{"unknown value kind"};
    }
    if (!values.emplace(std::move(*key), std::move(value)).second) return Corrupt{"duplicate key"};
  }
  if (r.Remaining() != 0) return Corrupt{"trailing bytes"};
  return values;
}

std::string MoveAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    if (FileExists(aside)) continue;
    if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
    return {};
  }
  return {};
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
    keepFile_ = false;
    warning = LoadLocked();
  }
  if (!warning.empty()) Log::Warning(warning);
}

std::string PlayerPrefs::LoadLocked() {
  if (!FileExists(filePath_)) return {};
  std::vector<std::uint8_t> data;
  try {
    data = ReadAllBytes(filePath_);
  } catch (const std::exception& e) {
    // Out of the way (or left alone) so that the next save cannot overwrite what may still be readable.
    std::string aside = MoveAside(filePath_);
    if (aside.empty()) {
      keepFile_ = true;
      return "[PlayerPrefs] The preferences file '" + filePath_ + "' could not be read (" + ExceptionMessage(e) +
             ") nor moved aside; it is kept as it is and the preferences start empty.";
    }
    return "[PlayerPrefs] The preferences file '" + filePath_ + "' could not be read (" + ExceptionMessage(e) +
           "); it was moved to '" + aside + "' and the preferences start empty.";
  }
  auto parsed = Parse(data);
  if (auto* values = std::get_if<Parsed>(&parsed)) {
    values_ = std::move(*values);
    return {};
  }
  const std::string& reason = std::get<Corrupt>(parsed).reason;
  std::string aside = MoveAside(filePath_);
  if (aside.empty()) {
    keepFile_ = true;
    return "[PlayerPrefs] The preferences file '" + filePath_ + "' is damaged (" + reason +
           ") and could not be moved aside; it is kept as it is and the preferences start empty.";
  }
  return "[PlayerPrefs] The preferences file '" + filePath_ + "' is damaged (" + reason + "); it was moved to '" +
         aside + "' and the preferences start empty.";
}

std::vector<std::uint8_t> PlayerPrefs::SerializeLocked() const {
  std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
  PutU32(out, static_cast<std::uint32_t>(values_.size()));
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out.push_back(static_cast<std::uint8_t>(Kind::Int));
      PutBytes(out, key);
      PutU32(out, static_cast<std::uint32_t>(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
      out.push_back(static_cast<std::uint8_t>(Kind::Float));
      PutBytes(out, key);
      PutU32(out, std::bit_cast<std::uint32_t>(*f));
    } else {
      out.push_back(static_cast<std::uint8_t>(Kind::String));
      PutBytes(out, key);
      PutBytes(out, std::get<std::string>(value));
    }
  }
  PutU32(out, Crc32(out));
  return out;
}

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
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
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
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  dirty_ = true;
}

bool PlayerPrefs::Save() {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    if (keepFile_) {
      error = "[PlayerPrefs] Not saving over the preferences file '" + filePath_ +
              "', which could not be read nor moved aside; the changes stay pending.";
    } else {
      try {
        ReplaceFileAtomically(filePath_, SerializeLocked());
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

std::vector<std::string> PlayerPrefs::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  for (const auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

std::string PlayerPrefs::FilePath() const {
  std::lock_guard lock(mutex_);
  return filePath_;
}

}  // namespace engine
