/*
 * Builds the node trees of the message popup and the yes/no prompt and registers a builder for
 * each under its scene name. Each builder makes a canvas with one group, puts the root component
 * on the canvas and binds the widgets to the root's fields. What depends on the request, such as
 * the message and its picture, stays empty here until the root's Configure runs.
 */
#include "shell/popups/popup_screens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "shell/popups/popup_root.h"
#include "shell/screen_art/screen_art.h"

namespace {

using engine::UiNode;

// A centred card with a coloured rim; answers the card's inside.
UiNode Card(UiNode& group, float width, float height) {
  // The rim is the outer panel, and the inside lies 8 units within it on each side. A card of 600
  // by 560 therefore leaves 584 by 544 for its children, whose offsets count from the inside.
  UiNode rim = group.Child("Panel").Center(width, height).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                                 ScreenArt::kPanelEdge);
  return rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanel);
}

// Gives the root its canvas and the group whose interactable flag the roots use to block or check
// input. The group node must already have its CanvasGroup.
template <class Root>
Root& RootOn(UiNode& canvas, UiNode& group) {
  auto& root = canvas.Add<Root>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  return root;
}

void BuildPopup(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "PopupCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = RootOn<PopupRoot>(canvas, group);
  root._popupSprites = PopupSprites::Generated();
  UiNode card = Card(group, 600, 560);
  // The picture is 190 high and starts 110 above the inside's top edge, so 80 of it hang into the
  // card. The body begins at 110, which leaves a gap of 30.
  card.Child("Decoration").Top(190, -110).Width(190).Image(nullptr).PreserveAspect().Bind(root._decorationImage);
  card.Child("Body").Stretch(44, 170, 44, 110).Text("", 40, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(24, 40).Bind(root._bodyText);
  UiNode ok = card.Child("OkButton").Bottom(100, 48).Width(280)
                  .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kConfirm).Button();
  ok.Bind(root._button);
  ok.Child("Text").Stretch(12, 6, 12, 6).Text("", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .Bind(root._buttonText);
}

void BuildPrompt(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "PromptPopupCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = RootOn<PromptPopupRoot>(canvas, group);
  UiNode card = Card(group, 600, 460);
  UiNode question = card.Child("Question").Stretch(44, 160, 44, 50);
  ScreenArt::LocalizedText(question, "androidbackbutton", 42, ScreenArt::kText).BestFit(24, 42);
  // Two buttons of 236 with margins of 44 fill 560 of the 584 units inside, so 24 remain between
  // them. A wider button or margin soon makes them overlap.
  ScreenArt::Button(card, "NoButton", "button_no", ScreenArt::kDecline).Anchors({0.f, 0.f}, {0.f, 0.f})
      .Pivot({0.f, 0.f}).Size(236, 100).Pos(44, 44).Bind(root._noButton);
  ScreenArt::Button(card, "YesButton", "button_yes", ScreenArt::kConfirm).Anchors({1.f, 0.f}, {1.f, 0.f})
      .Pivot({1.f, 0.f}).Size(236, 100).Pos(-44, 44).Bind(root._yesButton);
}

}  // namespace

// Must run before a command tries to load either scene.
void RegisterPopupScreens() {
  engine::RegisterScreen("Popup", BuildPopup);
  engine::RegisterScreen("PromptPopup", BuildPrompt);
}
