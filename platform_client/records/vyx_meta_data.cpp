/*
 * Keeps metadata pairs in a vector, searched linearly, and converts them to and from lines of
 * text. The format version is held apart from the pairs and written after them. Parsing goes
 * through Add, so it follows the same rule on repeated keys as direct callers.
 */
#include "platform_client/records/vyx_meta_data.h"

#include "engine/runtime/exceptions.h"
#include "engine/runtime/int_parse.h"

void VyxMetaData::Add(std::string key, std::string value) {
  if (Find(key)) throw engine::ArgumentException("An item with the same key has already been added. Key: " + key);
  data_.emplace_back(std::move(key), std::move(value));
}

void VyxMetaData::Set(std::string_view key, std::string value) {
  for (auto& [k, v] : data_) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  // Reached when no key matched; a new pair goes to the end.
  data_.emplace_back(std::string(key), std::move(value));
}

// The pointer leads into data_, so adding a pair afterwards may invalidate it.
const std::string* VyxMetaData::Find(std::string_view key) const {
  for (const auto& [k, v] : data_)
    if (k == key) return &v;
  return nullptr;
}

std::optional<std::string> VyxMetaData::Signature() const {
  const std::string* value = Find(KEY_SIGNATURE);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::string VyxMetaData::Serialize() const {
  std::string out;
  out.reserve(64 + data_.size() * 48);
  out.append(QPX_META_DATA_TAG);
  out += '\n';
  // The extra one counts the formatVersion line, which isn't in data_.
  out += std::to_string(data_.size() + 1);
  out += '\n';
  out += ToString();
  return out;
}

std::string VyxMetaData::ToString() const {
  std::string out;
  for (const auto& [k, v] : data_) {
    out += k;
    out += ':';
    out += v;
    out += '\n';
  }
  out.append(KEY_FORMAT_VERSION);
  out += ':';
  out += std::to_string(formatVersion_);
  out += '\n';
  return out;
}

std::shared_ptr<VyxMetaData> VyxMetaData::TryCreateFromString(std::string_view text) {
  std::shared_ptr<VyxMetaData> result;
  std::size_t start = 0;
  // With <=, text ending in a line feed yields one last empty piece, which is skipped. For "a:1\n"
  // start goes 0, 4, 5 and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    start = end + 1;
    // Exactly two parts: a second ":" (in the key or the value) skips the line.
    std::size_t colon = piece.find(':');
    if (colon == std::string_view::npos || piece.find(':', colon + 1) != std::string_view::npos) continue;
    // Created at the first valid pair, so text without one returns null.
    if (!result) result = std::make_shared<VyxMetaData>(-1);
    std::string_view key = piece.substr(0, colon);
    std::string_view value = piece.substr(colon + 1);
    if (key == KEY_FORMAT_VERSION) {
      std::int32_t version = 0;
      if (!engine::TryParseInt32(value, version)) version = 0;
      // A repeated formatVersion line overwrites the earlier value instead of throwing, as it
      // bypasses Add.
      result->formatVersion_ = version;
    } else {
      result->Add(std::string(key), std::string(value));
    }
  }
  return result;
}
