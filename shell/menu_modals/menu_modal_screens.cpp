#include "shell/menu_modals/menu_modal_screens.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/localization/text_localizers.h"
#include "shell/menu_modals/menu_modal_roots.h"
#include "shell/screen_art/screen_art.h"

namespace {

using engine::UiNode;

// Where a screen sits: between the HUD and the navigation bar, or over everything.
enum class Frame { BetweenBars, OverHud, Centred };

UiNode Card(UiNode& group, Frame frame) {
  // The bars take 120 (top) and 170 (bottom) of the 1280 reference height.
  const float height = frame == Frame::Centred ? 640.f : 860.f;
  const float offset = frame == Frame::BetweenBars ? -20.f : frame == Frame::OverHud ? -60.f : 0.f;
  UiNode rim = group.Child("Panel").Center(620, height, 0, offset)
                   .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
  return rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                       ScreenArt::kPanel);
}

// A card with its title and a close button; the root is made on the screen's canvas.
template <class Root>
struct Built {
  Root& root;
  UiNode card;
};

template <class Root>
Built<Root> BuildModal(engine::UiScreen& screen, const std::string& titleKey, Frame frame, SceneTransition hud,
                       SceneTransition navBar) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, screen.name() + "Canvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<Root>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = hud;
  root._navBarTransition = navBar;
  UiNode card = Card(group, frame);
  UiNode header = card.Child("Header").Top(120, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                          ScreenArt::kPanelEdge);
  UiNode title = header.Child("Title").Stretch(100, 10, 100, 10);
  if (titleKey.empty())  // the root writes the title itself
    title.Text("", 46, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  else
    ScreenArt::LocalizedText(title, titleKey, 46, engine::Color::white());
  title.BestFit(24, 46).Bind(root._titleText);
  // A round close button at the header's right end.
  UiNode close = header.Child("CloseButton").Right(84, 18).Height(84)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  close.Bind(root._closeButton);
  return {root, card};
}

template <class Root>
void RegisterPlaceholder(const char* scene, std::string titleKey, Frame frame, SceneTransition hud,
                         SceneTransition navBar) {
  engine::RegisterScreen(scene, [titleKey, frame, hud, navBar](engine::UiScreen& screen) {
    auto built = BuildModal<Root>(screen, titleKey, frame, hud, navBar);
    built.card.Child("Detail").Stretch(40, 60, 40, 160).Text("", 38, ScreenArt::kText)
        .Align(engine::TextAnchor::MiddleCenter).BestFit(22, 38).Bind(built.root._detailText);
  });
}

}  // namespace

void RegisterMenuModalScreens() {
  using T = SceneTransition;
  RegisterSettingsScreen();
}
