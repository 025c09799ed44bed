#pragma once
#include <string>

class TemporaryFolders {
 public:
  // The engine's temporary cache folder.
  static std::string GetTemporaryCachePath();
  // A new, empty folder with a random name inside it; its path.
  static std::string CreateRandomTemporaryDirectory();
};
