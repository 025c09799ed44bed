/*
 * Puts up a static backdrop and plays a scripted coroutine over it: a message popup opens, a
 * yes/no prompt stacks on top, and code then presses a button on each, prompt first. The scene
 * callback makes the camera and the backdrop before it adds the component that holds the services.
 * That component posts its bindings in Awake, so they are in place when Start hands the script to
 * the runner. Progress goes to the log, with the stack count read while the popups are open and
 * again at the end.
 */
#include "app/modal_demo_scene.h"

#include <memory>

#include "app/demo_services.h"
#include "app/service_holder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/yield_instruction.h"
#include "engine/render/camera.h"
#include "engine/render/texture_generators.h"
#include "engine/runtime/log.h"
#include "engine/ui/ui_builder.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/context.h"
#include "shell/audio/audio_manager.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/popups/popup_commands.h"
#include "shell/popups/popup_root.h"
#include "shell/screen_art/screen_art.h"
#include "shell/screens/shell_screens.h"
#include "shell/splash/dont_ever_destroy_services.h"

namespace {

// Holds the services the popups are injected from and runs the script.
class ModalDemo final : public engine::Component {
 public:
  void Awake() override {
    services_.Attach(gameObject(), "ModalDemo");
    services_.injector().PostBindings();
  }
  void Start() override { services_.runner->StartRoutine(Script().Share()); }

 private:
  static std::shared_ptr<engine::WaitForSeconds> Wait(float seconds) {
    return std::make_shared<engine::WaitForSeconds>(seconds);
  }

  // Counted from the message popup, the prompt opens at 0.6 s, the stack is counted at 1.2 s and
  // No is pressed at 2.4 s; the message's button follows 0.4 s after the answer is in.
  engine::Coroutine Script() {
    auto background = services_.modals->LoadModalBackground();
    co_yield background;
    engine::Log::Info("ModalDemo: modal background loaded");
    // Kept instead of yielded here, so the script can go on and stack the prompt while the message
    // is still up.
    auto message = services_.factory.Get<ShowPopupAsyncCommand>()->ExecuteAsync(L::Format("update_goonline"),
                                                                        PopupType::ErrorNeedsMigration);
    co_yield Wait(0.6f);
    // The callback holds this local by reference. It stays valid across the yields because it
    // lives in the coroutine's frame, and the script cannot finish before the callback has set it.
    bool answered = false;
    services_.factory.Get<ShowPromptPopupAsyncCommand>()->ShowPrompt([&answered](bool yes) {
      answered = true;
      engine::Log::Info(yes ? "ModalDemo: prompt answered yes" : "ModalDemo: prompt answered no");
    });
    co_yield Wait(0.6f);
    engine::Log::Info("ModalDemo: " + std::to_string(services_.modals->stack().Count()) + " popups stacked");
    co_yield Wait(1.2f);
    // Skipped when no prompt exists, for instance because someone has already answered it by hand;
    // the loop below then ends on that answer.
    if (auto prompt = SceneRoot::GetInstance<PromptPopupRoot>()) prompt->OnNoButtonPressed();
    while (!answered) co_yield nullptr;
    co_yield Wait(0.4f);
    if (auto popup = SceneRoot::GetInstance<PopupRoot>()) popup->OnButtonPressed();
    co_yield message;
    engine::Log::Info("ModalDemo: both popups dismissed, " + std::to_string(services_.modals->stack().Count()) + " stacked");
  }

  // The script reaches this through the component, so the component must outlive the running
  // coroutine.
  DemoServices services_;
};

// A menu-like backdrop for the blur to show: gradient, a row of gems and two buttons.
void BuildBackdrop(engine::UiScreen& screen) {
  engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, "BackdropCanvas");
  // Colour changes only from top to bottom, so 8 columns are enough to stretch over the whole
  // canvas.
  auto gradient = engine::Sprite::Create(engine::TextureGenerators::VerticalGradient(
      8, 256, engine::Color::FromRgb(0x7B4FC9), engine::Color::FromRgb(0x2A1B5E)));
  canvas.Child("Gradient").Stretch().Image(gradient);
  engine::UiNode header = canvas.Child("Header").Top(140, 60);
  ScreenArt::LocalizedText(header, "home", 72, engine::Color::white());
  constexpr std::uint32_t gems[] = {0xE53935, 0x43A047, 0x1E88E5, 0xFDD835, 0x8E24AA};
  // Paired with the colours by index: 0 is the 0xE53935 square, 4 the 0x8E24AA triangle. The
  // loop's bound of 5 must match both arrays.
  constexpr engine::GemShape shapes[] = {engine::GemShape::Square, engine::GemShape::Hexagon, engine::GemShape::Diamond,
                                         engine::GemShape::Round, engine::GemShape::Triangle};
  // Five gems of 130 with four gaps of 2 take 658 of the 660 units.
  engine::UiNode row = canvas.Child("Gems").Center(660, 130, 0, 380).HorizontalLayout(2, {}, engine::TextAnchor::MiddleCenter);
  for (int i = 0; i < 5; ++i)
    row.Child("Gem").LayoutSize(130, 130).Image(
        engine::Sprite::Create(engine::TextureGenerators::Gem(128, shapes[i], engine::Color::FromRgb(gems[i]))));
  ScreenArt::Button(canvas, "Play", "button_playNow", ScreenArt::kConfirm).Center(420, 120, 0, -360);
  ScreenArt::Button(canvas, "Shop", "shop", ScreenArt::kAccent).Center(420, 120, 0, -510);
}

}  // namespace

void RegisterModalDemoScene() {
  RegisterShellScreens();
  engine::RegisterScreen(kModalDemoScene, [](engine::UiScreen& screen) {
    auto camera = CreateServiceHolder().camera;
    // Same colour as the gradient's second one, so the clear colour matches the backdrop.
    camera->backgroundColor = engine::Color::FromRgb(0x2A1B5E);
    BuildBackdrop(screen);  // after the camera, so its canvas draws through it
    screen.root().Get<engine::Canvas>()->worldCamera = camera;
    engine::GameObject::Create("Application")->AddComponent<ModalDemo>();
  });
}
