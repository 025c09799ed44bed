#pragma once
// Small file helpers of the service layer. Failures are reported by the results and an
// Error line on Utilities::Log, except ReadAllBytes, whose read errors propagate, and
// Touch and GetLastWriteUtcTime, which swallow every failure.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/date_time.h"
#include "foundation/routines/optional_result.h"

class FileUtils {
 public:
  // Creates the file when it is missing, then sets its last-write time to now (UTC).
  static void Touch(const std::string& path);
  // The last-write time in UTC; DateTime's smallest value when missing or unreadable.
  static engine::DateTime GetLastWriteUtcTime(const std::string& path);
  // True when the file is gone afterwards; otherwise logs "Error deleting file: <error>".
  static bool DeleteFile(const std::string& path);
  static void SafeDeleteFile(const std::string& path) { DeleteFile(path); }
  // The folder with everything in it; logs "Error deleting directory: <error>" on failure.
  static bool DeleteDirectory(const std::string& path);
  // Every file directly inside, then every subfolder; goes on after failures and answers
  // true only when every step succeeded (and for a missing folder).
  static bool ClearDirectory(const std::string& path);
  // Atomic replacement; logs "Error writing file: <path>. <error>" on failure.
  static bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
  // The whole content after the repair of an interrupted replacement, or none.
  static OptionalResult<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);
};
