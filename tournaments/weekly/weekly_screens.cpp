/*
 * Builds the three weekly tournament screens in code: the table page, the player profile popup and
 * the end-of-tournament popup. Each builder makes a canvas, adds the screen's root component to
 * it, then lays out child nodes and binds their components into the root's fields, which is how
 * the runtime code reaches its widgets. Table rows and result cells are built once as inactive
 * templates, with their player texts left blank. Registration at the end ties each builder to a
 * screen name.
 */
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/screen_art/screen_art.h"
#include "tournaments/screens/tournament_art.h"
#include "tournaments/weekly/weekly_tournament_root.h"
#include "tournaments/weekly/wt_end_of_tournament.h"
#include "tournaments/weekly/wt_profile_info.h"

namespace {

using engine::UiNode;

// Used for secondary text: the row's debug id, the captions in the profile popup and the dash of
// an empty result cell.
const engine::Color kMuted = engine::Color::FromRgb(0x7A6A92);

// Creates a disc-shaped picture with an image cache on the same node and stores that cache in
// slot. The returned node has no size or position yet, so callers set both with Left and Height.
UiNode Avatar(UiNode parent, const char* name, float size, engine::Ref<ImageCacheSpriteBehaviour>& slot) {
  UiNode avatar = parent.Child(name).Image(ScreenArt::DiscSprite(), engine::Color::white()).PreserveAspect();
  auto& cache = avatar.Add<ImageCacheSpriteBehaviour>();
  // The cache has to point at this node's own image, because a tapped row reads the avatar for the
  // profile popup back through cache.image.
  cache.image = avatar.Get<engine::Image>();
  cache._defaultSprite = ScreenArt::DiscSprite();
  slot = avatar.Get<ImageCacheSpriteBehaviour>();
  (void)size;
  return avatar;
}

// Builds the row template that SpawnPlayerCell copies. The columns follow each other from the
// left: rank box 10 to 102, medal 110 to 158, avatar 164 to 244, level disc 250 to 290, name from
// 300. The name stops 190 short of the right edge because the score takes 170 + 16 = 186 there.
// Widening one column means moving those after it.
void BuildPlayerCell(UiNode& page, WeeklyTournamentRoot& root) {
  UiNode cell = page.Child("PlayerCellTemplate").Top(108, 0);
  auto& controller = cell.Add<WeeklyPlayerCellController>();
  // SpawnPlayerCell asks the table for recycled rows by this identifier, read from the template.
  controller.reuseIdentifier = "WeeklyPlayerCell";
  // No sprite is given here because OnDataChanged picks it by rank and by whether the row is the
  // player's own.
  UiNode background = cell.Child("Background").Stretch(4, 4, 4, 4).Sliced(nullptr, {14, 14, 14, 14});
  controller._cellBackground = background.Get<engine::Image>();
  UiNode rank = background.Child("RankBg").Left(92, 10).Height(80).Sliced(nullptr, {14, 14, 14, 14});
  controller._rankingBg = rank.Get<engine::Image>();
  rank.Child("Rank").Stretch().Text("", 34, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter).BestFit(18, 34)
      .Bind(controller._rankingTxt);
  // The sprite stays null until a rank is known; OnDataChanged sets it for ranks 1 to 3 and hides
  // the medal below that.
  background.Child("Medal").Left(48, 110).Height(48).Image(nullptr).PreserveAspect().Bind(controller._rankingReward);
  UiNode avatar = Avatar(background, "Avatar", 80, controller._userImageCache);
  avatar.Left(80, 164).Height(80);
  UiNode level = background.Child("Level").Left(40, 250).Height(40).Image(ScreenArt::DiscSprite(), ScreenArt::kAccent);
  level.Child("Text").Stretch().Text("", 22, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(12, 22).Bind(controller._userLvlTxt);
  background.Child("Name").Stretch(300, 10, 190, 10).Text("", 32, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleLeft).BestFit(12, 32).Bind(controller._userNameTxt);
  background.Child("Score").Right(170, 16).Text("", 34, ScreenArt::kPanelEdge).Align(engine::TextAnchor::MiddleRight)
      .BestFit(18, 34).Bind(controller._userScoreTxt);
  background.Child("DebugId").Bottom(20, 2).Text("", 14, kMuted).Bind(controller._debugFacebookIdText);
  // The image has zero alpha, so the row looks unchanged while the whole of it takes taps. Start
  // attaches the click listener to this button.
  cell.Child("Tap").Stretch().Image(engine::Color(0, 0, 0, 0)).Button().Bind(controller._cellInteractionButton);
  root._blueprintPlayerCell = cell.Get<WeeklyPlayerCellController>();
  // The template must not show up as a row itself, so it stays inactive.
  cell.Active(false);
}

// The shared page helpers come first, since the table goes into the area they return and the other
// parts hang from the card. The row template is placed under the card, not inside the table, which
// keeps it out of the table's content.
void BuildWeeklyTournament(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "WeeklyTournamentCanvas");
  auto& root = canvas.Add<WeeklyTournamentRoot>();
  UiNode card = TournamentArt::BuildPageFrame(canvas, root, "headerTournament");
  UiNode tableArea = TournamentArt::BuildPageCells(card, root, 100);
  UiNode table = tableArea.Child("Players").Stretch();
  // Must run before the two Get calls below, which fetch the table and its scroll view from this
  // same node.
  table.TableView();
  root._playersTableView = table.Get<engine::TableView>();
  root._scrollRect = table.Get<engine::ScrollView>();
  BuildPlayerCell(card, root);

  // The bar takes 96 units of height, 8 above the card's bottom, so it ends at 104.
  // UpdateLivesSendCell lifts the table's bottom to 110 while the bar is shown; change these
  // numbers together.
  UiNode send = card.Child("SendLivesCell").Bottom(96, 8);
  send.Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color::FromRgb(0xFFD6E0));
  ScreenArt::LocalizedText(send.Child("Text").Stretch(24, 0, 220, 0), "label_sendLives", 28, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleLeft).BestFit(16, 28);
  ScreenArt::Button(send, "SendLivesButton", "button_send", ScreenArt::kDecline).Right(180, 14).Height(70)
      .Bind(root._sendLivesButton);
  // The bar is bound as a whole game object because UpdateLivesSendCell switches it on and off
  // with SetActive.
  engine::Ref<engine::GameObject> sendObject;
  send.Bind(sendObject);
  root._sendLivesCell = sendObject;
  // Starts hidden until UpdateLivesSendCell finds a friend who can be sent a life.
  send.Active(false);
}

// Everything visible hangs below the Group node, so the canvas group stored in the root covers the
// complete popup.
void BuildProfile(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "WTProfileInfoCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<WTProfileInfoRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Hide;
  root._navBarTransition = SceneTransition::Hide;
  // The rim is a slightly larger panel behind the card: insets of 8 on each side leave a 584 by
  // 624 card inside 600 by 640.
  UiNode rim = group.Child("Panel").Center(600, 640).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                            ScreenArt::kPanelEdge);
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  // Both anchors at {1, 1} pin the button to the card's top right corner, so it stays there if the
  // panel size changes.
  UiNode close = card.Child("CloseButton").Anchors({1, 1}, {1, 1}).Size(76, 76).Pos(-46, -46)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  close.Bind(root._closeButton);
  card.Child("Avatar").Center(180, 180, 0, 170).Image(ScreenArt::DiscSprite(), engine::Color::white())
      .PreserveAspect().Bind(root._playerAvatar);
  card.Child("Name").Top(60, 280).Text("", 40, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(20, 40).Bind(root._playerNameTextField);
  UiNode level = card.Child("LevelRow").Top(50, 346);
  ScreenArt::LocalizedText(level.Child("Label").Stretch(40, 0, 300, 0), "label_level", 30, kMuted)
      .Align(engine::TextAnchor::MiddleLeft);
  level.Child("Value").Stretch(300, 0, 40, 0).Text("", 32, ScreenArt::kText).Align(engine::TextAnchor::MiddleRight)
      .Bind(root._levelTextField);
  UiNode best = card.Child("HighscoreRow").Top(50, 400);
  ScreenArt::LocalizedText(best.Child("Label").Stretch(40, 0, 260, 0), "label_allTimeHighscore", 30, kMuted)
      .Align(engine::TextAnchor::MiddleLeft).BestFit(16, 30);
  best.Child("Value").Stretch(300, 0, 40, 0).Text("", 32, ScreenArt::kText).Align(engine::TextAnchor::MiddleRight)
      .Bind(root._allTimeHighscoreTextField);
  UiNode medals = card.Child("Medals").Bottom(120, 30);
  // Holds pointers to the root's own fields, so that Bind in the loop fills the root and not a
  // copy. The order must match names and the ranking places 1 to 3.
  engine::Ref<engine::Label>* fields[] = {&root._goldMedalCountTextField, &root._silverMedalCountTextField,
                                          &root._bronzeMedalCountTextField};
  const char* names[] = {"Gold", "Silver", "Bronze"};
  // For i = 0, 1, 2 the x offset is -170, 0, 170 and the place is 1, 2, 3. With a width of 150
  // that leaves 20 between medals.
  for (int i = 0; i < 3; ++i) {
    UiNode medal = medals.Child(names[i]).Center(150, 110, (i - 1) * 170.f, 0);
    medal.Child("Icon").Left(64, 0).Height(64).Image(RankingPlaceSprite(i + 1)).PreserveAspect();
    medal.Child("Count").Stretch(70, 0, 0, 0).Text("x0", 34, ScreenArt::kText).Align(engine::TextAnchor::MiddleLeft)
        .Bind(*fields[i]);
  }
}

// One podium or lower cell template: medal, rank, avatar, level, name and score.
void BuildEoTCell(UiNode& parent, const char* name, bool empty, bool own, engine::Ref<WTEoTCellContainer>& slot) {
  UiNode cell = parent.Child(name).LayoutSize(640, 120, 1, 0);
  auto& container = cell.Add<WTEoTCellContainer>();
  // An empty cell gets only the background and a dash, so its rank, medal, avatar, level, name and
  // score fields stay unbound. Code that fills a cell has to look at this flag first.
  container._empty = empty;
  UiNode background = cell.Child("Background").Stretch(0, 4, 0, 4)
                          .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                  empty ? engine::Color(0.85f, 0.82f, 0.9f, 0.6f) : engine::Color::white());
  container._background = background.Get<engine::Image>();
  if (empty) {
    background.Child("Dash").Stretch().Text("-", 44, kMuted).Align(engine::TextAnchor::MiddleCenter);
  } else {
    UiNode rank = background.Child("RankBg").Left(92, 10).Height(86).Sliced(nullptr, {14, 14, 14, 14});
    container._rankingBg = rank.Get<engine::Image>();
    rank.Child("Rank").Stretch().Text("", 34, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
        .Bind(container._rankingTxt);
    background.Child("Medal").Left(48, 110).Height(48).Image(nullptr).PreserveAspect().Bind(container._rankingReward);
    UiNode avatar = Avatar(background, "Avatar", 84, container._playerAvatarCached);
    avatar.Left(84, 164).Height(84);
    UiNode level = background.Child("Level").Left(40, 254).Height(40).Image(ScreenArt::DiscSprite(), ScreenArt::kAccent)
                       .PreserveAspect();
    level.Child("Text").Stretch().Text("", 20, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
        .Bind(container._playerLevel);
    // The player's own name is set apart by the accent colour. In a cell 640 wide the name runs
    // from 300 to 450 and the score from 470 to 620, so they do not overlap.
    background.Child("Name").Stretch(300, 10, 190, 10).Text("", 32, own ? ScreenArt::kAccent : ScreenArt::kText)
        .Align(engine::TextAnchor::MiddleLeft).BestFit(12, 32).Bind(container._playerName);
    background.Child("Score").Stretch(470, 0, 20, 0).Text("", 32, ScreenArt::kPanelEdge)
        .Align(engine::TextAnchor::MiddleRight).BestFit(16, 32).Bind(container._playerScore);
  }
  slot = cell.Get<WTEoTCellContainer>();
  cell.Active(false);
}

// Sets up the results popup with the same canvas, group and rim structure as the profile, plus a
// layout container for cells and a separate node for their templates.
void BuildEndOfTournament(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "WTEndOfTournamentCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<WTEndOfTournamentRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Hide;
  root._navBarTransition = SceneTransition::Hide;
  UiNode rim = group.Child("Panel").Center(680, 960).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                            engine::Color::FromRgb(0xE8A317));
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  card.Child("Cup").Center(130, 130, 0, 370).Image(TournamentArt::ModeIcon(TournamentMode::Weekly)).PreserveAspect();
  card.Child("Header").Top(100, 150).Text("", 38, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 38).Wrap(engine::HorizontalWrapMode::Wrap)
      .Bind(root._resultHeader);
  // The bottom inset of 130 clears the close button, which ends at 24 + 96 = 120, and the top
  // inset of 270 clears the header, which ends at 150 + 100 = 250. That leaves 544 units, enough
  // for four cells of 120 with gaps of 8 (504).
  UiNode cells = card.Child("Cells").Stretch(16, 130, 16, 270).VerticalLayout(8, {}, engine::TextAnchor::UpperCenter);
  engine::Ref<engine::GameObject> cellsObject;
  cells.Bind(cellsObject);
  root._cellsContainer = cellsObject;
  // Templates live beside the Cells node, because the vertical layout there would otherwise have
  // them among its children.
  UiNode templates = card.Child("Templates").Stretch();
  // The two flags are empty and own. Outside the top three there is a template for the main player
  // only.
  BuildEoTCell(templates, "Top3MainPlayer", false, true, root._top3MainPlayerCellContainerBlueprint);
  BuildEoTCell(templates, "Top3Friend", false, false, root._top3FriendCellContainerBlueprint);
  BuildEoTCell(templates, "Top3Empty", true, false, root._top3EmptyWTEoTCellContainerBlueprint);
  BuildEoTCell(templates, "RestMainPlayer", false, true, root._restMainPlayerCellContainerBlueprint);
  ScreenArt::Button(card, "CloseButton", "button_ok", ScreenArt::kConfirm).Bottom(96, 24).Width(320)
      .Bind(root._closeButton);
}

}  // namespace

// The strings are the keys the builders are registered under, so code that opens one of these
// screens must use the same spelling.
void RegisterWeeklyTournamentScreens() {
  engine::RegisterScreen("WeeklyTournament", BuildWeeklyTournament);
  engine::RegisterScreen("WTProfileInfo", BuildProfile);
  engine::RegisterScreen("WTEndOfTournament", BuildEndOfTournament);
}
