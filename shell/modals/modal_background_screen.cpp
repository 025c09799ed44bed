/*
 * Registers the builder of the "ModalBackground" scene, which puts the blurred image and the dim
 * on one canvas and hands the root its references.
 */
#include "shell/modals/modal_background_screen.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "shell/modals/modal_background_root.h"
#include "shell/screen_art/screen_art.h"

void RegisterModalBackgroundScreen() {
  engine::RegisterScreen("ModalBackground", [](engine::UiScreen& screen) {
    engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, "ModalBackgroundCanvas");
    canvas.Active(false).Group(0.f);  // woken once its references are set
    engine::UiNode blur = canvas.Child("BlurredImage").Stretch().RawImage(nullptr);
    auto& blurred = blur.Add<BluredRawImage>();
    blurred.canvas = canvas.Get<engine::Canvas>();
    canvas.Child("Dim").Stretch().Image(ScreenArt::kDim);
    auto& root = canvas.Add<ModalBackgroundRoot>();
    root._canvas = canvas.Get<engine::Canvas>();
    root._canvasGroup = canvas.Get<engine::CanvasGroup>();
    root._blurredImage = blur.Get<BluredRawImage>();
    // Has to stay last: ModalBackgroundRoot::Awake initialises the blurred image and starts a fade
    // on the group, and skips either one whose reference is still empty.
    canvas.Active(true);
  });
}
