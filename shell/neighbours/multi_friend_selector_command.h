#pragma once
// Opens the friend selector for sending or asking for lives; the wait ends when it closes.
// Without the social screens nothing opens and the routine ends at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/enum_table.h"
#include "foundation/commands/base_async_command.h"

enum class MultiFriendSelectorType : int { Send = 0, Ask = 1 };
GAME_ENUM(MultiFriendSelectorType, GAME_ENUM_VALUE(Send), GAME_ENUM_VALUE(Ask))

class ShowMultiFriendSelectorAsyncCommand : public BaseAsyncCommand {
 public:
  // No preselection counts as an empty list.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(MultiFriendSelectorType type,
                                                      std::optional<std::vector<std::string>> preselectedUserIds) {
    return StartCoroutine(Run(type, preselectedUserIds.value_or(std::vector<std::string>{})));
  }
  virtual engine::RoutinePtr Run(MultiFriendSelectorType /*type*/, std::vector<std::string> /*preselectedUserIds*/) {
    return nullptr;
  }
};

GAME_TYPE_NAME(ShowMultiFriendSelectorAsyncCommand, "ShowMultiFriendSelectorAsyncCommand")
