// The "MultiFriendSelector" scene: a centred card with the action's icon and title, the
// progress bar, a grid of friends (toggles with picture and name) and the confirm button.
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "shell/screen_art/screen_art.h"
#include "social/friend_selector/multi_friend_selector_root.h"

namespace {

using engine::UiNode;

// Track colour for the progress bar is kept apart from this one, which backs each friend cell.
const engine::Color kCell = engine::Color::FromRgb(0xF1E6FA);
const engine::Color kTrack = engine::Color::FromRgb(0xD8CCE6);

// One friend: the toggle fills the cell, its mark in the corner, the picture above the name.
void BuildCell(UiNode cell) {
  auto& mfs = cell.Add<MfsCell>();
  // The cell's own object carries the background and the toggle, so the whole 176 x 190 area
  // answers a press.
  cell.Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kCell).Toggle(true, engine::Color(0, 0, 0, 0));
  auto& toggleButton = cell.Add<ToggleButton>();
  // The picture takes 12 to 122 units from the top; the name below it starts at 132 (190 - 50 -
  // 8). Neither is a raycast target, so a press on them reaches the toggle behind.
  UiNode picture = cell.Child("Picture").Top(110, 12).Width(110).Image(ScreenArt::DiscSprite(), ScreenArt::kAccent)
                       .PreserveAspect().RaycastTarget(false);
  auto& image = picture.Add<ImageCacheSpriteBehaviour>();
  image.image = picture.Get<engine::Image>();
  // The same disc as the node starts with, so a friend whose picture is not cached yet still shows
  // a round placeholder.
  image._defaultSprite = ScreenArt::DiscSprite();
  mfs._image = engine::Ref<ImageCacheSpriteBehaviour>(&image);
  cell.Child("Name").Bottom(50, 8).Stretch(8, 8, 8, 132).Text("", 26, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(12, 26).RaycastTarget(false).Bind(toggleButton._buttonTxt);
  mfs._toggle = engine::Ref<ToggleButton>(&toggleButton);
}

// Builds the node tree and fills the root's reference fields as each node is made. Title, button
// and progress texts start empty and the icon has no sprite, because one scene serves both asking
// for and sending lives and this builder does not know which.
void BuildSelector(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "MultiFriendSelectorCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<MultiFriendSelectorRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Hide;
  root._navBarTransition = SceneTransition::Hide;

  // The card lies 8 units inside the rim on each side, so the rim shows as a border and the card
  // measures 644 x 1024.
  UiNode rim = group.Child("Panel").Center(660, 1040).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                             ScreenArt::kPanelEdge);
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  UiNode header = card.Child("Header").Top(120, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                          ScreenArt::kPanelEdge);
  // The three header parts share one row: the icon ends at 22 + 84 = 106 and the title starts at
  // 116, while the close button takes 18 + 84 = 102 from the right and the title stops at 110.
  header.Child("Icon").Left(84, 22).Height(84).Image(nullptr).PreserveAspect().Bind(root._iconImg);
  header.Child("Title").Stretch(116, 10, 110, 10).Text("", 42, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 42).Bind(root._headerTxt);
  UiNode close = header.Child("CloseButton").Right(84, 18).Height(84)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  close.Bind(root._closeButton);

  // The progress bar: a track, its fill and the text over both.
  UiNode barRow = card.Child("BarRow").Top(56, 140);
  UiNode bar = barRow.Child("FriendsBar").Stretch(40, 0, 40, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kTrack);
  UiNode fill = bar.Child("Fill").Stretch(4, 4, 4, 4).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                            ScreenArt::kConfirm);
  auto& progress = bar.Add<ProgressBar>();
  progress._progressBarRect = fill.Get<engine::RectTransform>();
  UiNode text = bar.Child("Text").Stretch(10, 0, 10, 0).Text("", 28, ScreenArt::kText)
                    .Align(engine::TextAnchor::MiddleCenter).BestFit(14, 28);
  progress._progressBarTxt = text.Get<engine::Label>();
  root._friendsBar = engine::Ref<ProgressBar>(&progress);

  // The insets clear the neighbours: the confirm button ends 24 + 110 = 134 above the bottom,
  // below the 150 left free, and the bar row ends at 140 + 56 = 196 from the top, above the 216.
  UiNode list = card.Child("Friends").Stretch(20, 150, 20, 216);
  UiNode content = list.ScrollView(true, false, true);
  // The list is 604 wide, so after padding three cells fit (3 * 176 + 2 * 10 = 548) and a fourth
  // does not. The height follows the rows: four need 808 against 658 visible, so scrolling starts
  // at the tenth friend.
  content.Grid({176, 190}, {10, 12}, {6, 6, 6, 6})
      .Fit(engine::ContentSizeFitter::FitMode::Unconstrained, engine::ContentSizeFitter::FitMode::PreferredSize);
  root._playerCellsContainer = content.Get<engine::RectTransform>();
  // The pattern for the friend cells has the grid's cell size. It hangs on the card and not in the
  // list, so it takes no grid place, and it is switched off so that it is not seen itself.
  UiNode blueprint = card.Child("MfsCell").Size(176, 190);
  BuildCell(blueprint);
  blueprint.Active(false);
  root._mfsCellBlueprint = engine::Ref<engine::GameObject>(&blueprint.object());

  UiNode confirm = card.Child("ConfirmButton").Bottom(110, 24).Width(400)
                       .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kConfirm).Button();
  confirm.Child("Text").Stretch(12, 6, 12, 6).Text("", 40, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 40).Bind(root._confirmBtnTxt);
  confirm.Bind(root._confirmBtn);
}

}  // namespace

void RegisterMultiFriendSelectorScreen() { engine::RegisterScreen("MultiFriendSelector", BuildSelector); }
