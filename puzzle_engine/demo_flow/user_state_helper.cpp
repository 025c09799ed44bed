/*
 * Loads, saves and deletes the player's state as one JSON file. Open reads the text and parses it;
 * text that fails to parse is first copied aside, then given to the text overload, which logs it
 * and falls back to a default state.
 */
#include "puzzle_engine/demo_flow/user_state_helper.h"

#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/clock/zururo_dore_file.h"
#include "puzzle_engine/level/json_serialization.h"

namespace {
// The cast looks at the exception's real type, so an engine exception caught through the standard
// base still gives its own Message().
std::string MessageOf(const std::exception& e) {
  if (const auto* ours = dynamic_cast<const engine::Exception*>(&e)) return ours->Message();
  return e.what();
}
}  // namespace

std::string UserStateHelper::Path() { return engine::DataFolders::PersistentDataPath() + FILENAME; }

std::string UserStateHelper::Serialize(const User::State& state) { return JsonSerialization::ToRecordJson(state, false); }

std::shared_ptr<User::State> UserStateHelper::Deserialize(std::string_view text) {
  try {
    return JsonSerialization::FromRecordJson<User::State>(text);
  } catch (const engine::Exception&) {
    // Must stand before the general handler: it lets engine exceptions keep their type, while the
    // others are wrapped in a FormatException.
    throw;
  } catch (const std::exception& e) {
    throw engine::FormatException(e.what());
  }
}

void UserStateHelper::Save(const User::State& state) {
  try {
    ZururoDore::File::WriteAllText(Path(), Serialize(state));
  } catch (const std::exception& e) {
    engine::Log::Warning("Saving user state failed " + MessageOf(e));
  }
}

std::shared_ptr<User::State> UserStateHelper::Open() {
  std::string text;
  try {
    // A failed read leaves the text empty, which skips parsing here and ends in a default state.
    text = ZururoDore::File::ReadAllText(Path());
  } catch (const std::exception&) {
    // No file yet: a new player.
  }
  if (!text.empty()) {
    try {
      return Deserialize(text);
    } catch (const std::exception&) {
      // The next save replaces the file: what could not be read is kept beside it.
      try {
        engine::ReplaceFileAtomically(Path() + kUnreadableSuffix, text);
      } catch (const std::exception& e) {
        engine::Log::Warning("Could not keep the unreadable user state: " + MessageOf(e));
      }
    }
  }
  // Reached with empty text or with text that just failed above; the latter is parsed a second
  // time so that the overload logs the error.
  return Open(text);
}

std::shared_ptr<User::State> UserStateHelper::Open(std::string_view text) {
  if (text.empty()) return std::make_shared<User::State>();
  try {
    return Deserialize(text);
  } catch (const std::exception& e) {
    engine::Log::Error("Failed to open user state! State: \n " + std::string(text) + "\n" + MessageOf(e));
    return std::make_shared<User::State>();
  }
}

void UserStateHelper::Reset() {
  try {
    ZururoDore::File::Delete(Path());
  } catch (const std::exception& e) {
    engine::Log::Warning("Could not delete the user state: " + MessageOf(e));
  }
}
