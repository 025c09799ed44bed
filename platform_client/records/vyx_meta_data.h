#pragma once
// The metadata of a stored record: a format version and free key/value pairs (the
// signature among them), kept in the order they were added. Serialize gives the header
// of the stored-file format:
//   QPX_META_DATA_V1
//   2                      pairs + 1
//   signature:0123…        one line per pair, nothing escaped
//   formatVersion:-1       always last
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VyxMetaData {
 public:
  using Pair = std::pair<std::string, std::string>;

  static constexpr std::string_view QPX_META_DATA_TAG = "QPX_META_DATA_V1";
  static constexpr std::string_view KEY_FORMAT_VERSION = "formatVersion";
  static constexpr std::string_view KEY_SIGNATURE = "signature";
  static constexpr std::string_view META_DATA_FILE_EXTENSION = ".vyxmeta";

  explicit VyxMetaData(std::int32_t formatVersion) : formatVersion_(formatVersion) {}

  // The pairs in insertion order.
  const std::vector<Pair>& Data() const { return data_; }
  // Adds a pair; a key that is there already is an ArgumentException.
  void Add(std::string key, std::string value);
  // Adds the pair or replaces the value of an existing key in place.
  void Set(std::string_view key, std::string value);
  const std::string* Find(std::string_view key) const;

  std::int32_t FormatVersion() const { return formatVersion_; }
  void SetFormatVersion(std::int32_t formatVersion) { formatVersion_ = formatVersion; }

  // The value of the pair "signature", or none.
  std::optional<std::string> Signature() const;
  void SetSignature(std::string signature) { Set(KEY_SIGNATURE, std::move(signature)); }

  // The header of the stored-file format: magic, count, pairs, format version.
  std::string Serialize() const;
  // The pair lines and the format version line, each ended by a line feed.
  std::string ToString() const;

  // Reads metadata lines: every piece between line feeds that splits at ":" into exactly
  // two parts is a pair ("formatVersion" sets the version; text that is no integer gives
  // 0). None when no piece is such a pair. A repeated key is an ArgumentException.
  static std::shared_ptr<VyxMetaData> TryCreateFromString(std::string_view text);

 private:
  std::vector<Pair> data_;
  std::int32_t formatVersion_;
};
