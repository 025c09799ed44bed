/*
 * Runs modals as coroutines over one shared stack, whose top decides the background's order, the
 * UI camera's depth and which screen is suspended or resumed. Run shows a root through RunShow,
 * waits for its dismissal if asked to, then passes it to RunHide, which also unloads its scene.
 * The coroutine bodies hold a shared pointer to the manager, so it must be owned by a shared_ptr
 * and lives as long as they do.
 */
#include "shell/modals/modal_scene_manager.h"

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/yield_instruction.h"
#include "shell/scenes/load_scene_command.h"
#include "shell/splash/dont_ever_destroy_services.h"

engine::RoutinePtr ModalSceneManager::LoadModalBackground() { return LoadBackgroundBody(shared_from_this()).Share(); }

engine::Coroutine ModalSceneManager::LoadBackgroundBody(std::shared_ptr<ModalSceneManager> self) {
  auto load = self->_commandFactory->Get<LoadSceneCommand<ModalBackgroundRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  self->_modalBackgroundRoot = load->LoadedSceneRoot();
  if (!self->_modalBackgroundRoot) co_return;
  // Otherwise a later scene load that is not additive would take the background with it.
  engine::Object::DontDestroyOnLoad(&self->_modalBackgroundRoot->gameObject());
  self->_modalBackgroundRoot->Blur();
}

engine::RoutinePtr ModalSceneManager::Run(engine::Ref<AnimatedSceneRoot> modalSceneRoot, bool waitForDismiss) {
  return RunBody(shared_from_this(), std::move(modalSceneRoot), waitForDismiss).Share();
}

engine::Coroutine ModalSceneManager::RunBody(std::shared_ptr<ModalSceneManager> self,
                                             engine::Ref<AnimatedSceneRoot> root, bool waitForDismiss) {
  engine::RoutinePtr show = self->RunShow(root);
  co_yield show;
  if (!waitForDismiss) co_return;
  // A wait, not a loop of steps: a popup waiting for its answer leaves the frames idle.
  auto shown = [root] { return root && !root->Dismissed(); };
  engine::RoutinePtr untilDismissed = std::make_shared<engine::WaitWhile>(shown);
  co_yield untilDismissed;
  engine::RoutinePtr hide = self->RunHide(root);
  co_yield hide;
}

engine::RoutinePtr ModalSceneManager::RunShow(engine::Ref<AnimatedSceneRoot> root) {
  return ShowBody(shared_from_this(), std::move(root)).Share();
}

engine::Coroutine ModalSceneManager::ShowBody(std::shared_ptr<ModalSceneManager> self,
                                              engine::Ref<AnimatedSceneRoot> root) {
  if (!root) co_return;
  // Suspending and reading TopZIndex both come before the push, as they mean the old top. Over a
  // top at 8 the new root gets 8 + 8 = 16; on an empty stack it gets 0 + 8 = 8.
  self->SuspendTop();
  root->SetZIndex(self->TopZIndex() + SCENE_Z_SIZE);
  self->_sceneStack.Push(root);
  self->MoveModalLayerBelowTopScene();
  engine::RoutinePtr show = root->TransitionPlay(SceneTransition::Show);
  co_yield show;
}

engine::RoutinePtr ModalSceneManager::RunHide(engine::Ref<AnimatedSceneRoot> root) {
  return HideBody(shared_from_this(), std::move(root)).Share();
}

engine::Coroutine ModalSceneManager::HideBody(std::shared_ptr<ModalSceneManager> self,
                                              engine::Ref<AnimatedSceneRoot> root) {
  // Taken off before the hide transition, so Top already means the modal below while this one
  // animates out.
  self->_sceneStack.Remove(root);
  if (root) {
    engine::RoutinePtr hide = root->TransitionPlay(SceneTransition::Hide);
    co_yield hide;
  }
  // Tested again because the root may have been destroyed while the transition was awaited.
  if (root) {
    const engine::Scene scene = root->gameObject().scene();
    if (scene.isLoaded()) {
      auto unload = engine::SceneManager::UnloadSceneAsync(scene.name());
      co_yield unload;
    }
  }
  self->ResumeTop();
}

void ModalSceneManager::StartOnRunner(engine::RoutinePtr routine) {
  if (_coroutineRunner)
    _coroutineRunner->StartRoutine(std::move(routine));
}

void ModalSceneManager::SuspendTop() {
  // Started on the runner and not awaited, so the old top suspends while the new modal is already
  // showing.
  if (auto top = _sceneStack.Top()) StartOnRunner(top->TransitionPlay(SceneTransition::Supsend));
}

void ModalSceneManager::ResumeTop() {
  auto top = _sceneStack.Top();
  // The first test matters when the last modal goes: an empty _keepSuspended would match the empty
  // top, and the clean-up in Clear would be skipped.
  if (_keepSuspended && _keepSuspended == top) return;
  MoveModalLayerBelowTopScene();
  // A top still in Show was not suspended, for example when a modal further down was the one
  // hidden.
  if (top && top->TransitionState() != SceneTransition::Show) StartOnRunner(top->TransitionPlay(SceneTransition::Resume));
}

// Remembers the top of this moment, so call it with true before another modal covers that screen.
// With false nothing resumes until ResumeTop is called.
void ModalSceneManager::PauseResume(bool pause) { _keepSuspended = pause ? _sceneStack.Top() : engine::Ref<AnimatedSceneRoot>(); }

void ModalSceneManager::SetUiCameraDepth(float depth) {
  if (auto holder = DontEverDestroyServices::FindInstance(); holder && holder->UiCamera) holder->UiCamera->depth = depth;
}

void ModalSceneManager::MoveModalLayerBelowTopScene() {
  if (_sceneStack.Count() == 0) {
    Clear();
    return;
  }
  const int z = TopZIndex();
  SetUiCameraDepth(static_cast<float>(z - 1));
  // With MinLevel 1 a single modal has no background and a second one brings it in; with 0 the
  // first already does.
  if (_sceneStack.Count() > MinLevel)
    SetModalLayerZIndex(z - 5);
  else if (_modalBackgroundRoot)
    _modalBackgroundRoot->Deactivate();
}

void ModalSceneManager::SetModalLayerZIndex(int sortOrder) {
  if (_modalBackgroundRoot) _modalBackgroundRoot->SetZIndex(sortOrder);
}

int ModalSceneManager::TopZIndex() const {
  auto top = _sceneStack.Top();
  return top ? top->GetZIndex() : 0;
}

// A Run still waiting for a dismissal is not ended by this and hides its modal when that comes.
void ModalSceneManager::Clear() {
  _keepSuspended = {};
  _sceneStack.Clear();
  if (_modalBackgroundRoot) _modalBackgroundRoot->Deactivate();
  SetUiCameraDepth(NoModalCameraDepth);
}

void ModalSceneManager::Reset() {
  Clear();
  if (_modalBackgroundRoot) _modalBackgroundRoot->Reset();
}
