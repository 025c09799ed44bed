#pragma once
// The envelope every stored model is kept in: a compact JSON object with exactly
// "Data" (the model's own JSON text, as a JSON string) and "FormatVersion":
//   {"Data":"{\"level\":3}","FormatVersion":1}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/persistence/ivyx_data.h"

class VersionedData final : public IVyxData {
 public:
  VersionedData(std::optional<std::string> data, std::int32_t formatVersion)
      : data_(std::move(data)), formatVersion_(formatVersion) {}

  const std::optional<std::string>& Data() const override { return data_; }
  void SetData(std::optional<std::string> data) override { data_ = std::move(data); }
  std::int32_t FormatVersion() const override { return formatVersion_; }
  void SetFormatVersion(std::int32_t formatVersion) override { formatVersion_ = formatVersion; }

  static std::string Serialize(const std::optional<std::string>& data, std::int32_t formatVersion);

  // The envelope in `text`: members read by name, a missing "Data" gives none and a
  // missing "FormatVersion" 0, others are ignored. Empty text (or JSON null) gives
  // none without a report; text that is no readable envelope gives none after the
  // exception report "Error in VersionedData Deserialize".
  static std::optional<VersionedData> Deserialize(std::string_view text);

  // As Deserialize, but a text that is no readable envelope throws its JSON error
  // instead of being reported.
  static std::optional<VersionedData> Parse(std::string_view text);

 private:
  std::optional<std::string> data_;
  std::int32_t formatVersion_ = 0;
};
