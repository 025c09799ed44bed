#pragma once
// The friend selector for sending or asking for lives. Its screen lives with the social
// layer, which derives MultiFriendSelector; on its own nothing opens and the command ends
// at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"

enum class MultiFriendSelectorType : int { Send = 0, Ask = 1 };

class MultiFriendSelector {
 public:
  virtual ~MultiFriendSelector() = default;
  // Ends when the selector closes; null when nothing is shown.
  virtual engine::RoutinePtr Show(MultiFriendSelectorType /*type*/, const std::vector<std::string>& /*preselected*/) {
    return nullptr;
  }
};

class ShowMultiFriendSelectorAsyncCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(MultiFriendSelectorType type,
                                                      std::optional<std::vector<std::string>> preselected) {
    if (!_multiFriendSelector) return StartCoroutine(nullptr);
    return StartCoroutine(_multiFriendSelector->Show(type, preselected.value_or(std::vector<std::string>{})));
  }

 private:
  std::shared_ptr<MultiFriendSelector> _multiFriendSelector;
  GAME_INJECT(BaseAsyncCommand, _multiFriendSelector)
};

GAME_TYPE_NAME(MultiFriendSelector, "MultiFriendSelector")
GAME_TYPE_NAME(ShowMultiFriendSelectorAsyncCommand, "ShowMultiFriendSelectorAsyncCommand")
