/*
 * Keeps report metadata as an ordered list with one entry per key, and turns it into JSON texts
 * under a size limit. NormaliseMetaData walks the entries in order and calls ToJson on each, so
 * deferred writers run there and whatever they throw is caught entry by entry. Sizes are measured
 * on the written JSON, while cuts are made on the plain text before it is quoted.
 */
#include "telemetry/error_reporting/meta_data.h"

#include <exception>

#include "engine/runtime/exceptions.h"
#include "foundation/json_stream/json_text_writer.h"
#include "telemetry/error_reporting/constants.h"

namespace Zintu::Services::ErrorAnalytics {

namespace {
// Characters are counted as code points, so a cut never splits one.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  // In UTF-8 a byte of the form 10xxxxxx continues a character, so counting the other bytes counts
  // characters.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

std::string FirstCodePoints(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // The cut falls on the first byte of the character after the last one kept. For "aéb" and a
      // count of 2, the bytes 61 C3 A9 62 are cut at index 3, so "é" stays whole.
      if (seen == count) return text.substr(0, i);
      ++seen;
    }
  }
  return text;
}

std::string Quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  json_text::AppendEscaped(out, text);
  return out;
}

}  // namespace

MetaValue MetaValue::FromWriter(std::function<std::string()> write) {
  MetaValue v;
  v.value_ = std::make_shared<const std::function<std::string()>>(std::move(write));
  return v;
}

MetaValue MetaValue::Raw(std::string json) {
  MetaValue v;
  v.value_ = Json{std::move(json)};
  return v;
}

std::string MetaValue::ToJson() const {
  if (auto* text = std::get_if<std::string>(&value_)) return Quoted(*text);
  if (auto* json = std::get_if<Json>(&value_)) return json->text;
  // An empty std::function would throw when called, so it is written as null instead.
  const auto& writer = std::get<Writer>(value_);
  return writer && *writer ? (*writer)() : std::string("null");
}

void MetaData::Set(const std::string& key, MetaValue value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(key, std::move(value));
}

const MetaValue* MetaData::Find(const std::string& key) const {
  for (const auto& entry : entries_)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

bool MetaData::Remove(const std::string& key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == key) {
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

std::vector<NormalisedMetaEntry> NormaliseMetaData(const MetaData& meta) {
  using Internal::Constants;
  std::vector<NormalisedMetaEntry> out;
  out.reserve(meta.Size() + 1);
  std::string overflowKeys;
  for (const auto& [key, value] : meta.Entries()) {
    std::string json;
    try {
      json = value.ToJson();
    } catch (...) {
      // The failure text goes out under the value's own key and skips the size check below.
      out.push_back({key, Quoted("ErrorAnalytics: Failed to serialize object: " + engine::ExceptionMessage(std::current_exception()))});
      continue;
    }
    // The value as the one element of an array: two brackets more than its own text.
    if (CodePoints(json) + 2 < Constants::MaxMetaDataSize) {
      // With a limit of 1500, a plain text of 1495 characters is 1497 with its quotes and 1499
      // with the brackets, and passes; one of 1496 does not.
      out.push_back({key, std::move(json)});
      continue;
    }
    // Cutting before quoting means an escape sequence is never split. Values that are not texts
    // have no meaningful prefix, so only their key survives, in the note.
    if (const std::string* text = value.Text()) out.push_back({key, Quoted(FirstCodePoints(*text, Constants::MaxMetaDataSize))});
    overflowKeys += key + " ";
  }
  if (!overflowKeys.empty()) {
    const std::string note =
        "The following keys were truncated/removed because their values were too large: " + overflowKeys;
    bool replaced = false;
    // The caller may have set this key too; replacing its value keeps the key from appearing twice
    // in the payload object.
    for (auto& entry : out) {
      if (entry.key == Constants::MetaKeyOverflowError) {
        entry.json = Quoted(note);
        replaced = true;
      }
    }
    if (!replaced) out.push_back({Constants::MetaKeyOverflowError, Quoted(note)});
  }
  return out;
}

}  // namespace Zintu::Services::ErrorAnalytics
