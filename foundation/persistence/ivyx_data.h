#pragma once
// A stored record of the service layer: a data text and its format version.
#include <cstdint>
#include <optional>
#include <string>

class IVyxData {
 public:
  virtual ~IVyxData() = default;
  // None when the record carries no data text.
  virtual const std::optional<std::string>& Data() const = 0;
  virtual void SetData(std::optional<std::string> data) = 0;
  virtual std::int32_t FormatVersion() const = 0;
  virtual void SetFormatVersion(std::int32_t formatVersion) = 0;
};
