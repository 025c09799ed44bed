#pragma once
// The demo flow's player: the index of the level to play, kept in "user.json", and the
// result of the last level (set by the move-limited objective system, never stored).
#include <cstdint>
#include <memory>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"
#include "puzzle_engine/kernel/model.h"

enum class GameResult : std::int32_t { None = 0, Won = 1, OutOfMoves = 2 };
GAME_ENUM(GameResult, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(Won), GAME_ENUM_VALUE(OutOfMoves))

class User : public Model {
 public:
  class State {
   public:
    std::int32_t currentLevelIndex = 0;
    bool audioEnabled = false;  // stored; nothing in the flow reads it
    GameResult gameResult = GameResult::None;

    static void Describe(JsonFields<State>& f) {
      f.Field("currentLevelIndex", &State::currentLevelIndex).Field("audioEnabled", &State::audioEnabled);
    }
  };

  std::shared_ptr<State> state;  // none until loaded or made
};

GAME_TYPE_NAME(User, "User")
GAME_TYPE_NAME(User::State, "User.State")
