/*
 * Sets up a world in its constructor: first the holder with the UI camera, which ModalSceneManager
 * looks up through DontEverDestroyServices, then the object with the runner and the blocker, and
 * last the bindings. Start puts a routine on that runner, and RunUntilDone steps the world until
 * the handle reports the end.
 */
#pragma once
// A world with the application services the screen framework needs: injector, command
// factory, coroutine runner, modal stack, HUD hub, input blocker and the UI camera.
#include <memory>
#include <string>

#include "engine/core/test_world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_builder.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/context.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/splash/dont_ever_destroy_services.h"

struct ModalFixture {
  engine::TestWorld world;
  // Has to stand before factory, which takes its Injector: members are initialised in the order of
  // declaration. For the same reason world comes first and is destroyed last.
  Injection::Context context;
  CommandFactory factory{context.Injector};
  engine::Ref<Foundation::CoroutineRunner> runner;
  engine::Ref<BlockInputEngine> blocker;
  engine::Ref<engine::Camera> uiCamera;
  std::shared_ptr<HudControllerService> hud = std::make_shared<HudControllerService>();
  std::shared_ptr<ModalSceneManager> modals = std::make_shared<ModalSceneManager>();

  ModalFixture() {
    auto holder = engine::GameObject::Create("DontEverDestroyServices");
    // Keeps the holder when a test loads a scene after this constructor, as ModalStackTest::SetUp
    // does with "Menu".
    engine::Object::DontDestroyOnLoad(holder.Get());
    auto services = holder->AddComponent<DontEverDestroyServices>();
    uiCamera = holder->AddComponent<engine::Camera>();
    services->UiCamera = uiCamera;

    auto app = engine::GameObject::Create("Application");
    engine::Object::DontDestroyOnLoad(app.Get());
    runner = app->AddComponent<Foundation::CoroutineRunner>();
    blocker = app->AddComponent<BlockInputEngine>();
    auto blockerImage = engine::GameObject::Create("Blocker");
    blockerImage->SetActive(false);
    blocker->blockerImage = blockerImage;
    blocker->contextNameForDebug = "Application";

    auto& injector = context.Injector;
    injector.BindReference<Foundation::CoroutineRunner>(*runner.Get());
    injector.BindReference<CommandFactory>(factory);
    injector.BindReference<IBlockInputEngine>(*blocker.Get());
    injector.Bind<HudControllerService>(hud);
    // Bound as a shared pointer, since the manager calls shared_from_this when it makes its
    // routines.
    injector.Bind<ModalSceneManager>(modals);
    injector.PostBindings();
  }

  // Runs a routine on the application's runner.
  std::shared_ptr<engine::RoutineHandle> Start(engine::RoutinePtr routine) { return runner->StartRoutine(std::move(routine)); }
  // The frame limit keeps a routine that never ends from hanging the test.
  bool RunUntilDone(const std::shared_ptr<engine::RoutineHandle>& handle, int maxFrames = 600) {
    return world.StepUntil([&] { return handle->IsDone(); }, maxFrames);
  }
};
