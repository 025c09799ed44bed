/*
 * Turns a request for a popup into a coroutine that loads the popup's scene, fills in its root,
 * shows it as a modal and waits until that has ended. The error and offline requests borrow the
 * message command with a fixed text and picture. A prompt also carries a callback, which gets the
 * player's answer after the wait.
 */
#include "shell/popups/popup_commands.h"

#include "foundation/commands/command_factory.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/popups/popup_root.h"

namespace {

// The parameters are taken by value so that they live in the coroutine's frame: the caller's
// bodyText may be gone by the time the scene has loaded. self keeps the command alive across the
// waits.
engine::Coroutine ShowMessage(std::shared_ptr<BaseCommand> self, std::string bodyText, PopupType popupType) {
  auto load = self->commandFactory()->Get<LoadModalSceneCommand<PopupRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  if (!load->LoadedSceneRoot()) co_return;
  load->LoadedSceneRoot()->Configure(bodyText, popupType);
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
}

engine::Coroutine AskPrompt(std::shared_ptr<BaseCommand> self, std::function<void(bool)> action) {
  auto load = self->commandFactory()->Get<LoadModalSceneCommand<PromptPopupRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  engine::Ref<PromptPopupRoot> root = load->LoadedSceneRoot();
  // Without a root there is no prompt to wait for, so the callback hears no here instead of never
  // being called.
  if (!root) {
    if (action) action(false);
    co_return;
  }
  root->Configure();
  // Copied before the wait, while root can still be read.
  const std::shared_ptr<bool> answer = root->answer;
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
  // The root went with its scene; its answer outlives it.
  if (action) action(*answer);
}

}  // namespace

std::shared_ptr<engine::RoutineHandle> ShowPopupAsyncCommand::ExecuteAsync(const std::string& bodyText,
                                                                          PopupType popupType) {
  return StartCoroutine(Run(bodyText, popupType));
}

engine::RoutinePtr ShowPopupAsyncCommand::Run(const std::string& bodyText, PopupType popupType) {
  return ShowMessage(shared_from_this(), bodyText, popupType).Share();
}

std::shared_ptr<engine::RoutineHandle> ShowErrorPopupAsyncCommand::ExecuteAsync() {
  auto show = commandFactory()->Get<ShowPopupAsyncCommand>();
  // Run is called on show, so the coroutine keeps show alive and not this command.
  return show->StartCoroutine(show->Run(L::Format(BodyKey), PopupType::ErrorCrying));
}

std::shared_ptr<engine::RoutineHandle> ShowOfflinePopupAsyncCommand::ExecuteAsync() {
  auto show = commandFactory()->Get<ShowPopupAsyncCommand>();
  return show->StartCoroutine(show->Run(L::Format(BodyKey), PopupType::ErrorConnection));
}

engine::RoutinePtr ShowPromptPopupAsyncCommand::Run(std::function<void(bool)> action) {
  return AskPrompt(shared_from_this(), std::move(action)).Share();
}

void ShowPromptPopupAsyncCommand::ShowPrompt(std::function<void(bool)> action) { StartCoroutine(Run(std::move(action))); }
