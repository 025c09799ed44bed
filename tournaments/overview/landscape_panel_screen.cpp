/*
 * Builds the landscape panel as a screen of its own: a carousel of mode icons, a title, two
 * arrows, and the play and login buttons. It only lays out nodes and binds them to
 * LandscapeTournamentPanelRoot and its TournamentCarousel, which supply sprites, titles and click
 * handlers. AllTournamentsRoot later loads the screen and moves the panel into its slot.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/screen_art/screen_art.h"
#include "tournaments/overview/landscape_tournament_panel.h"
#include "tournaments/screens/tournament_art.h"

namespace {

using engine::UiNode;

void BuildPanel(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "LandscapeTournamentPanelCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<LandscapeTournamentPanelRoot>();
  // AllTournamentsRoot uses both references when it adopts the panel: the canvas to switch off its
  // scaler and reset the scale, the group to stretch it.
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  UiNode card = group.Child("Panel").Stretch(10, 10, 10, 10)
                    .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color(1.f, 0.97f, 0.93f, 0.95f));

  UiNode carousel = card.Child("Carousel").Top(150, 20);
  auto& view = carousel.Add<TournamentCarousel>();
  view._spriteWt = TournamentArt::ModeIcon(TournamentMode::Weekly);
  view._spriteGt = TournamentArt::ModeIcon(TournamentMode::GlobalTournament);
  view._spriteTb = TournamentArt::ModeIcon(TournamentMode::TeamBattle);
  // The placeholders show nothing themselves. They give the three target places and sizes, 60 at
  // the sides and 110 in the middle, which UpdateView reads when it moves the images.
  carousel.Child("PlaceholderLeft").Center(60, 60, -72, 0).Bind(view._placeholderLeft);
  carousel.Child("PlaceholderActive").Center(110, 110, 0, 0).Bind(view._placeholderActive);
  carousel.Child("PlaceholderRight").Center(60, 60, 72, 0).Bind(view._placeholderRight);
  const char* images[] = {"Image0", "Image1", "Image2"};
  engine::Ref<engine::Image>* slots[] = {&view._image0, &view._image1, &view._image2};
  // The factor (i - 1) * 72 puts the images at -72, 0 and 72, the centres of the placeholders. All
  // start at size 60; the first UpdateView enlarges the active one and MakeSlot supplies the
  // sprites.
  for (int i = 0; i < 3; ++i)
    carousel.Child(images[i]).Center(60, 60, (i - 1) * 72.f, 0).Image(nullptr).PreserveAspect().RaycastTarget(false)
        .Bind(*slots[i]);
  root._tournamentCarousel = carousel.Get<TournamentCarousel>();

  UiNode title = card.Child("Title").Top(60, 176).Text("", 34, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
                     .BestFit(16, 34);
  title.Add<TextSlideAnimation>();
  root._titleTextSlideAnimation = title.Get<TextSlideAnimation>();

  UiNode arrows = card.Child("Arrows").Top(80, 250);
  auto arrow = [&](const char* name, bool left, engine::Ref<engine::Button>& slot) {
    UiNode button = (left ? arrows.Child(name).Left(80, 20) : arrows.Child(name).Right(80, 20)).Height(80)
                        .Image(ScreenArt::DiscSprite(), ScreenArt::kPanelEdge).Button();
    button.Child("Text").Stretch().Text(left ? "<" : ">", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
    button.Bind(slot);
  };
  arrow("NavLeft", true, root._leftButton);
  arrow("NavRight", false, root._rightButton);

  // The two buttons do not overlap: login takes 24 to 114 from the bottom and play 130 to 230.
  // UpdateButtonsActiveness still hides play whenever login is shown.
  ScreenArt::Button(card, "PlayButton", "button_play", ScreenArt::kConfirm).Bottom(100, 130).Bind(root._playButton);
  ScreenArt::Button(card, "PanelLoginButton", "button_login", engine::Color::FromRgb(0x3B5BA5)).Bottom(90, 24)
      .Bind(root._loginToFacebookButton);
}

}  // namespace

void RegisterLandscapeTournamentPanelScreen() { engine::RegisterScreen("LandscapeTournamentPanel", BuildPanel); }
