#pragma once
// The friend selector, from which the player asks friends for lives or sends them lives.
// Tournaments, meta and the get-lives screen open it through this command; its work is the
// screen operation below, which social derives and the start-up binds. On its own it shows
// nothing and ends at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/runtime/enum_table.h"
#include "foundation/commands/async_command.h"
#include "foundation/injection/inject.h"

enum class MultiFriendSelectorType : int { Send = 0, Ask = 1 };
GAME_ENUM(MultiFriendSelectorType, GAME_ENUM_VALUE(Send), GAME_ENUM_VALUE(Ask))

class MultiFriendSelectorScreen {
 public:
  virtual ~MultiFriendSelectorScreen() = default;
  // Ends when the selector was dismissed; null when nothing is shown.
  virtual engine::RoutinePtr Show(MultiFriendSelectorType /*type*/, std::vector<std::string> /*preselectedUserIds*/) {
    return nullptr;
  }
};

class ShowMultiFriendSelectorAsyncCommand final : public BaseAsyncCommand {
 public:
  // No ids counts as an empty list.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(MultiFriendSelectorType type,
                                                      std::optional<std::vector<std::string>> preselectedUserIds = {}) {
    return StartCoroutine(_screen ? _screen->Show(type, preselectedUserIds.value_or(std::vector<std::string>{}))
                                  : nullptr);
  }

 private:
  std::shared_ptr<MultiFriendSelectorScreen> _screen;
  GAME_INJECT(BaseAsyncCommand, _screen)
};

GAME_TYPE_NAME(MultiFriendSelectorType, "MultiFriendSelectorType")
GAME_TYPE_NAME(MultiFriendSelectorScreen, "MultiFriendSelectorScreen")
GAME_TYPE_NAME(ShowMultiFriendSelectorAsyncCommand, "ShowMultiFriendSelectorAsyncCommand")
