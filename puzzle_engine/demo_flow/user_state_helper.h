#pragma once
// "user.json" in the persistent-data folder: the demo flow's state as compact JSON
// ({"currentLevelIndex":n,"audioEnabled":b}). Nothing here throws: a missing or
// unreadable file gives a new state (logged when unreadable, its text kept beside it as
// "user.json.unreadable"), a failed save a warning.
#include <memory>
#include <string>
#include <string_view>

#include "puzzle_engine/demo_flow/user.h"

class UserStateHelper {
 public:
  static constexpr const char* FILENAME = "/user.json";
  // An unreadable file's text is kept under the file's name with this ending.
  static constexpr const char* kUnreadableSuffix = ".unreadable";

  static std::string Path();
  static void Save(const User::State& state);
  static std::shared_ptr<User::State> Open();
  static std::shared_ptr<User::State> Open(std::string_view text);
  static std::string Serialize(const User::State& state);
  // Throws an engine::Exception when the text is no state.
  static std::shared_ptr<User::State> Deserialize(std::string_view text);
  static void Reset();
};
