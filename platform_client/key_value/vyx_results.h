#pragma once
// What the key-value store's writes and reads yield.
#include <memory>
#include <optional>
#include <string>

#include "foundation/persistence/ivyx_data.h"

struct VyxWriteResult {
  bool Success = false;
  std::shared_ptr<IVyxData> MergedVyxData;  // the data finally written after a merge, or none
  std::optional<std::string> ETag;          // the answer's
};

struct VyxReadResult {
  std::shared_ptr<IVyxData> Data;
  std::optional<std::string> ETag;
};
