/*
 * Builds the menu's two scenes in code and registers them by name together with the HUD, home and
 * modal screens. One scene is a canvas with a painted backdrop in two formats; the other is a
 * paged group whose root gets its handles, start states and button list assigned by the builder.
 * Registration has to come before the first load of these scenes.
 */
#include "shell/main_menu/main_menu_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "shell/home/home_screen.h"
#include "shell/hud/hud_art.h"
#include "shell/hud/hud_screens.h"
#include "shell/main_menu/main_menu_root.h"
#include "shell/main_menu/new_home_root.h"
#include "shell/main_menu/orientation_image_selector.h"
#include "shell/menu_modals/menu_modal_screens.h"
#include "shell/screen_art/screen_art.h"

namespace {

using engine::UiNode;

// The menu's backdrop: a violet gradient with soft sparkles, drawn for one format.
std::shared_ptr<engine::Sprite> Backdrop(int width, int height) {
  engine::Texture texture(width, height);
  const engine::Color top = engine::Color::FromRgb(0x6C44B8), bottom = engine::Color::FromRgb(0x21154A);
  // Sparkles on a fixed pattern, so both formats look alike.
  struct Sparkle {
    float x, y, r, a;
  };
  const Sparkle sparkles[] = {{0.12f, 0.18f, 0.05f, 0.10f}, {0.82f, 0.1f, 0.08f, 0.08f}, {0.65f, 0.34f, 0.04f, 0.12f},
                              {0.2f, 0.55f, 0.09f, 0.06f},  {0.9f, 0.62f, 0.05f, 0.10f}, {0.45f, 0.78f, 0.07f, 0.07f},
                              {0.08f, 0.88f, 0.05f, 0.09f}, {0.75f, 0.9f, 0.06f, 0.08f}, {0.38f, 0.12f, 0.03f, 0.14f}};
  // Radii follow the shorter side, which is 180 in both formats, so a sparkle stays round and
  // equally large; the positions spread over the full width and height.
  const float scale = static_cast<float>(std::min(width, height));
  for (int y = 0; y < height; ++y) {
    // Dividing by height - 1 makes row 0 exactly the top colour and the last row exactly the
    // bottom one. The height must be at least 2, or this divides by zero.
    const engine::Color base = engine::Color::Lerp(top, bottom, static_cast<float>(y) / static_cast<float>(height - 1));
    for (int x = 0; x < width; ++x) {
      float glow = 0.f;
      for (const Sparkle& s : sparkles) {
        // The distance in units of the sparkle's radius: 0 at the centre, 1 at the rim. In the 180
        // by 320 format the first sparkle has its centre at (21.6, 57.6) and a radius of 9 pixels.
        const float d = std::hypot(static_cast<float>(x) - s.x * width, static_cast<float>(y) - s.y * height) /
                        (s.r * scale);
        // The glow fades smoothly to nothing at the rim, so no edge shows. Halfway out, d = 0.5, a
        // sparkle of strength 0.10 still adds 0.075.
        if (d < 1.f) glow += s.a * (1.f - d * d);
      }
      // Overlapping sparkles add up; the cap keeps a pixel at most half way to white.
      const engine::Color c = engine::Color::Lerp(base, engine::Color::white(), std::min(glow, 0.5f));
      texture.At(x, y) = c.WithAlpha(1.f).ToColor32();
    }
  }
  return engine::Sprite::Create(std::move(texture));
}

void BuildMainMenu(engine::UiScreen& screen) {
  engine::UiScreen::CanvasOptions options;
  options.renderMode = engine::RenderMode::ScreenSpaceCamera;
  options.sortingOrder = -100;  // behind every screen of the menu
  UiNode& canvas = screen.Canvas("MainMenuCanvas", options);
  canvas.Add<MainMenuRoot>();
  // The backdrop takes no raycasts, so it does not catch touches.
  UiNode backdrop = canvas.Child("Backdrop").Stretch().Image(engine::Color::white()).RaycastTarget(false);
  auto& selector = backdrop.Add<OrientationImageSelector>();
  // Both formats are painted while the scene is built, 57,600 pixels each, and the selector holds
  // them both, so a change of orientation needs no new painting.
  selector.portraitImage = Backdrop(180, 320);
  selector.landscapeImage = Backdrop(320, 180);
}

void BuildNewHome(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "NewHomeCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<NewHomeRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Show;
  // The navigation bar comes up once the popup queue (and the tournaments) are through.
  root._navBarTransition = SceneTransition::Hide;

  UiNode pages = group.Child("Pages").Stretch();
  UiNode content = pages.ScrollView(false, true, false);
  auto view = pages.Get<engine::ScrollView>();
  // Without inertia the content does not glide on after a drag, and clamping keeps it from being
  // pulled past its ends.
  view->inertia = false;
  view->movementType = engine::ScrollRect::MovementType::Clamped;
  auto& pagination = pages.Add<Pagination>();
  pagination.scrollRect = view;
  root._pagination = pages.Get<Pagination>();
  // One page is enough at first, matching the SetupPages(1) call in NewHomeRoot::Configure.
  root._pages.push_back(engine::Ref<PageScene>(&content.Child("Page").Add<PageScene>()));

  auto entry = [](NewHomeButtonType type, HudArt::Icon icon, const char* key) {
    auto e = std::make_shared<NewHomeButtonSettings::Entry>();
    e->ButtonType = type;
    e->Sprite = HudArt::IconSprite(icon);
    e->TitleKey = key;
    return std::shared_ptr<const NewHomeButtonSettings::Entry>(e);
  };
  // Home is the sole entry, so the removals for locked features in NewHomeRoot::Refresh find
  // nothing to take out.
  root._buttonSettings.Entries = {entry(NewHomeButtonType::Home, HudArt::Icon::Home, "home")};
}

}  // namespace

void RegisterMainMenuScreens() {
  engine::RegisterScreen("MainMenu", BuildMainMenu);
  engine::RegisterScreen("NewHome", BuildNewHome);
  RegisterHudScreens();
  RegisterHomeScreen();
  RegisterMenuModalScreens();
}
