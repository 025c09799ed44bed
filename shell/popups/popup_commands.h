#pragma once
// The commands that open the generic popups on the modal stack. A popup of a kind that is
// already open is not opened again: a message request then ends at once, a prompt answers
// no. Each command is taken fresh from the CommandFactory for one use.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "foundation/commands/base_async_command.h"
#include "shell/popups/popup_type.h"

class ShowPopupAsyncCommand : public BaseAsyncCommand {
 public:
  // Ends once the player has closed the popup (or at once when none could open).
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const std::string& bodyText, PopupType popupType);
  engine::RoutinePtr Run(const std::string& bodyText, PopupType popupType);
};

class ShowErrorPopupAsyncCommand : public BaseAsyncCommand {
 public:
  static constexpr const char* BodyKey = "error_label";
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync();
};

class ShowOfflinePopupAsyncCommand : public BaseAsyncCommand {
 public:
  static constexpr const char* BodyKey = "Label_NoInternetConnection";
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync();
};

class ShowPromptPopupAsyncCommand : public BaseAsyncCommand {
 public:
  // action runs exactly once, with the answer (true for yes), after the popup is hidden.
  engine::RoutinePtr Run(std::function<void(bool)> action);
  void ShowPrompt(std::function<void(bool)> action);
};

GAME_TYPE_NAME(ShowPopupAsyncCommand, "ShowPopupAsyncCommand")
GAME_TYPE_NAME(ShowErrorPopupAsyncCommand, "ShowErrorPopupAsyncCommand")
GAME_TYPE_NAME(ShowOfflinePopupAsyncCommand, "ShowOfflinePopupAsyncCommand")
GAME_TYPE_NAME(ShowPromptPopupAsyncCommand, "ShowPromptPopupAsyncCommand")
