#pragma once
// What the app is: version name, package name and version code, read once from the
// platform. A failed read leaves all three empty and is not retried.
#include <optional>
#include <string>

class Bundle {
 public:
  static std::string version();
  static std::string identifier();
  static std::string build();  // the version code as decimal text
  static void Init();

  static void ResetForTests();
};
