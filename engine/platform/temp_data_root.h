#pragma once
// Test helper: a fresh, empty data root for the life of the object. It becomes the data
// folders' root (and the process-wide preferences reload from it on next use); on destruction
// the previous root comes back and the folder is removed with everything in it.
#include <optional>
#include <string>

namespace engine {

class TempDataRoot {
 public:
  TempDataRoot();
  ~TempDataRoot();
  TempDataRoot(const TempDataRoot&) = delete;
  TempDataRoot& operator=(const TempDataRoot&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::optional<std::string> previous_;
};

}  // namespace engine
