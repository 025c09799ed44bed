#pragma once
// Loads a modal screen (as LoadSceneCommand) and runs it on the modal stack.
#include "shell/modals/modal_scene_manager.h"
#include "shell/modals/modal_scene_root.h"
#include "foundation/commands/async_command.h"
#include "shell/scenes/load_scene_command.h"

template <class T>
  requires std::is_base_of_v<ModalSceneRoot, T>
class LoadModalSceneCommand : public LoadSceneCommand<T> {
 public:
  // The routine of ModalSceneManager::Run for the loaded root; with waitForDismiss it
  // ends once the modal was dismissed and hidden.
  engine::RoutinePtr ShowModal(bool waitForDismiss) {
    const auto& root = this->LoadedSceneRoot();
    if (!root || !_modalBackgroundManager) return nullptr;
    root->OnShowModal();
    return _modalBackgroundManager->Run(engine::Ref<AnimatedSceneRoot>(root), waitForDismiss);
  }

 private:
  ModalSceneManager* _modalBackgroundManager = nullptr;
  GAME_INJECT(LoadSceneCommand<T>, _modalBackgroundManager)
};

// Loads a modal that needs no set-up between loading and showing, shows it and waits for
// its dismissal.
template <class T>
  requires std::is_base_of_v<ModalSceneRoot, T>
class ShowModalSceneAsyncCommand : public AsyncCommand {
 public:
  engine::RoutinePtr Run() override { return Body(std::static_pointer_cast<ShowModalSceneAsyncCommand>(shared_from_this())).Share(); }

 private:
  static engine::Coroutine Body(std::shared_ptr<ShowModalSceneAsyncCommand> self) {
    auto load = self->commandFactory()->template Get<LoadModalSceneCommand<T>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    if (!load->LoadedSceneRoot()) co_return;
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }
};
