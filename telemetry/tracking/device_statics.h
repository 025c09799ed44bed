#pragma once
// Device and install facts of the base parameters, read from the engine's platform
// layer once per run.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/runtime/date_time.h"

namespace Zintu::Services::Tracking {

class DeviceType {
 public:
  static std::string type();  // the device model (the base parameters keep it for the run)
};

class Language {
 public:
  // The code of the system language by the engine's language number (table in the .cpp):
  // "jp" for Japanese, "kr" for Korean, "en" for any number past Vietnamese.
  static std::string SystemLanguageISOCode();
  static std::string CodeForLanguageNumber(int number);
  // The engine's number of an English language name ("Japanese"), -1 when unknown.
  static int LanguageNumber(const std::string& englishName);
};

class OperatingSystem {
 public:
  static std::string version();
  // The first piece (split at blanks and "_") made only of digits and punctuation, else
  // the whole description.
  static std::string VersionFromDescription(const std::string& description);
};

class Statistics {
 public:
  static engine::TimeSpan SinceAppInstall();
  static engine::DateTime InstallTime();
  static void ResetForTests();
};

}  // namespace Zintu::Services::Tracking
