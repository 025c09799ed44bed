#pragma once
// The modal stack. Showing a modal suspends the one below, gives the new one the z-index
// 8 above it and moves the background (z - 5) and the UI camera (z - 1) just below it;
// dismissing hides and unloads it and resumes the one below. MinLevel modals may stack
// without a background (the home screen is the first modal of the main menu).
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/inject.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_background_root.h"
#include "shell/modals/modal_scene_stack.h"
#include "shell/scenes/animated_scene_root.h"

class ModalSceneManager : public Injection::Injectable, public std::enable_shared_from_this<ModalSceneManager> {
 public:
  static constexpr int SCENE_Z_SIZE_FRONT = 4;
  static constexpr int SCENE_Z_SIZE_BACK = 4;
  static constexpr int SCENE_Z_SIZE = 8;
  static constexpr float NoModalCameraDepth = -10.f;

  int MinLevel = 0;

  // Loads "ModalBackground" once and takes its snapshot.
  engine::RoutinePtr LoadModalBackground();
  engine::RoutinePtr Initialize() { return LoadModalBackground(); }

  // Shows the modal; with waitForDismiss, waits for its dismissal and hides it.
  engine::RoutinePtr Run(engine::Ref<AnimatedSceneRoot> modalSceneRoot, bool waitForDismiss);
  engine::RoutinePtr RunShow(engine::Ref<AnimatedSceneRoot> root);
  engine::RoutinePtr RunHide(engine::Ref<AnimatedSceneRoot> root);

  void SuspendTop();
  void ResumeTop();
  // true keeps the current top suspended when it comes back on top; false forgets it.
  void PauseResume(bool pause);
  void MoveModalLayerBelowTopScene();
  void SetModalLayerZIndex(int sortOrder);
  int TopZIndex() const;
  // Forgets every modal without hiding it, hides the background, camera depth -10.
  void Clear();
  void Reset();
  bool IsInModalScene() const { return _sceneStack.Count() > 0; }

  const ModalSceneStack& stack() const { return _sceneStack; }
  const engine::Ref<ModalBackgroundRoot>& modalBackgroundRoot() const { return _modalBackgroundRoot; }
  void SetModalBackgroundRoot(engine::Ref<ModalBackgroundRoot> root) { _modalBackgroundRoot = std::move(root); }

 private:
  static engine::Coroutine LoadBackgroundBody(std::shared_ptr<ModalSceneManager> self);
  static engine::Coroutine RunBody(std::shared_ptr<ModalSceneManager> self, engine::Ref<AnimatedSceneRoot> root,
                                   bool waitForDismiss);
  static engine::Coroutine ShowBody(std::shared_ptr<ModalSceneManager> self, engine::Ref<AnimatedSceneRoot> root);
  static engine::Coroutine HideBody(std::shared_ptr<ModalSceneManager> self, engine::Ref<AnimatedSceneRoot> root);
  static void SetUiCameraDepth(float depth);
  void StartOnRunner(engine::RoutinePtr routine);

  engine::Ref<ModalBackgroundRoot> _modalBackgroundRoot;
  ModalSceneStack _sceneStack;
  engine::Ref<AnimatedSceneRoot> _keepSuspended;

  CommandFactory* _commandFactory = nullptr;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  HudControllerService* _hudController = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory, _coroutineRunner, _hudController)
};

GAME_TYPE_NAME(ModalSceneManager, "ModalSceneManager")
