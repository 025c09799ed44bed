/*
 * Builds the dashboard's widget tree under a canvas and hands each widget the game logic needs to
 * the HomeRoot component on that canvas. BuildHome creates the root first, then fills its fields
 * while it lays out cards in one column or two. The HomeWidgets builders add a component to a node
 * they are given, wire its fields to the children they create and return it by reference. Labels
 * start blank or with a placeholder and the arrows start without a sprite, so the tree shows real
 * content only after HomeRoot has been configured. The builder runs by scene name, which is why it
 * has to be registered before the scene is loaded.
 */
#include "shell/home/home_screen.h"

#include <string>

#include "engine/render/texture_generators.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/home/home_root.h"
#include "shell/hud/hud_art.h"
#include "shell/screen_art/screen_art.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "shell/widgets/countdown_timer_digit_group.h"

namespace {

using engine::UiNode;
using HudArt::Icon;

const engine::Color kCard = engine::Color::FromRgb(0xFFF8EE);
// Also the text colour of the tournament ranks, so a change here shows in both places.
const engine::Color kCardEdge = engine::Color::FromRgb(0x6A3FA0);
const engine::Color kMuted = engine::Color::FromRgb(0x7A6890);
const engine::Color kBarTrack = engine::Color::FromRgb(0x2A1B5E);
const engine::Color kBarFill = engine::Color::FromRgb(0x42A5F5);

// A card in a column's vertical layout (a hidden card leaves no gap).
UiNode CardAt(UiNode& column, const char* name, float height, engine::Color edge = kCardEdge) {
  // The rim is tinted with the edge colour and the panel inside is inset by 6, so the part of the
  // rim left uncovered is the border. The panel ignores raycasts and the rim is what is returned,
  // so a caller's Button() lands on the node that receives the press.
  UiNode rim = column.Child(name).LayoutSize(0.f, height).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, edge);
  rim.Child("Inside").Stretch(6, 6, 6, 6).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kCard)
      .RaycastTarget(false);
  return rim;
}

// Points at the HomeRoot fields one card has to fill. BuildTournament dereferences all five, so
// none may be null. The pointers are used only during that call.
struct TournamentRow {
  engine::Ref<engine::Label>* title;
  engine::Ref<engine::Label>* rank;
  engine::Ref<engine::Label>* report;
  engine::Ref<engine::Image>* arrow;
  engine::Ref<engine::Button>* button;
};

// Binds the card's widgets straight into the caller's fields through the row. Title, rank and
// report stay empty and the arrow has no sprite here, because their content depends on models that
// the root reads later.
void BuildTournament(UiNode& column, const char* name, Icon icon, const TournamentRow& row) {
  UiNode card = CardAt(column, name, 190).Button();
  card.Bind(*row.button);
  card.Child("Icon").Anchors({0.f, 0.5f}, {0.f, 0.5f}).Size(130, 130).Pos(86, 0).Image(HudArt::IconSprite(icon))
      .PreserveAspect().RaycastTarget(false);
  card.Child("Title").Anchors({0.f, 1.f}, {1.f, 1.f}).Pivot({0.f, 1.f}).Size(-330, 56).Pos(170, -18)
      .Text("", 38, ScreenArt::kText).Align(engine::TextAnchor::MiddleLeft).BestFit(22, 38).Bind(*row.title);
  card.Child("Rank").Anchors({1.f, 1.f}, {1.f, 1.f}).Pivot({1.f, 1.f}).Size(130, 60).Pos(-76, -16)
      .Text("", 44, kCardEdge).Align(engine::TextAnchor::MiddleRight).BestFit(22, 44).Bind(*row.rank);
  // The arrow ends 20 from the right edge and is 52 wide, so it begins at 72. The rank ends at 76,
  // which leaves 4 between them.
  card.Child("Arrow").Anchors({1.f, 1.f}, {1.f, 1.f}).Pivot({1.f, 1.f}).Size(52, 52).Pos(-20, -20).Image(nullptr)
      .PreserveAspect().RaycastTarget(false).Bind(*row.arrow);
  // Stretch takes left, bottom, right, top. The title ends 18 + 56 = 74 below the card's top, so
  // the top inset of 84 leaves 10 between title and report.
  card.Child("Report").Anchors({0.f, 0.f}, {1.f, 1.f}).Stretch(170, 20, 24, 84).Text("", 30, kMuted)
      .Align(engine::TextAnchor::UpperLeft).Wrap(engine::HorizontalWrapMode::Wrap).BestFit(18, 30).Bind(*row.report);
}

void BuildHome(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "HomeCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  // Added before any widget is built, since every Bind below writes into its fields.
  auto& root = canvas.Add<HomeRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  // IconSprite draws a new sprite on each call, so the two arrows are made once and kept. A row's
  // direction can then be told by comparing its sprite with these.
  root._arrowUp = HudArt::IconSprite(Icon::ArrowUp);
  root._arrowDown = HudArt::IconSprite(Icon::ArrowDown);
  // The enum value is the index into kTitles, so the titles must stay in enum order and there must
  // be one for each value from 0 to LaserDiamond. With 11 titles the last valid index is 10. A
  // type without a mapping gets no event card, only a log entry.
  for (int type = 0; type <= static_cast<int>(RegularEventType::LaserDiamond); ++type) {
    static constexpr const char* kTitles[] = {
        "event_double_xp_name",      "event_double_coins_name", "event_triple_xp_name",   "event_empowered_color_name",
        "event_empowered_hole_name", "event_supernova_name",    "event_empowered_cube_name", "event_empowered_fire_name",
        "event_empowered_plasma_name", "event_more_lucky_gems_name", "event_laser_diamond_name"};
    root._eventTypeDataMappings.push_back({static_cast<RegularEventType>(type), nullptr, kTitles[type]});
  }

  // Between the HUD (120) and the navigation bar (170); two columns in landscape.
  UiNode content = group.Child("Content").Stretch(20, 184, 20, 132);
  // Read once while building, so the saved format has to be right before the scene is loaded.
  const bool landscape = ScreenFormatDetectionHelper::IsLandscape();
  UiNode left = landscape ? content.Child("Left").Left(560, 10) : content.Child("Column").Stretch();
  // In portrait both names refer to the same column, so the tournament cards follow the event card
  // there. That is also why the second VerticalLayout is limited to landscape: the shared column
  // already has one.
  UiNode right = landscape ? content.Child("Right").Right(600, 10) : left;
  left.VerticalLayout(18);
  if (landscape) right.VerticalLayout(18);

  // Experience: avatar and level star on the left, the bar on the right.
  UiNode xpCard = CardAt(left, "Experience", 170);
  root._experienceView = engine::Ref<ExperienceView>(&HomeWidgets::Experience(xpCard));

  // The running live event.
  UiNode eventCard = CardAt(left, "Event", 130, engine::Color::FromRgb(0xAD1457)).Button();
  eventCard.Bind(root._buttonEvent);
  eventCard.Child("Icon").Anchors({0.f, 0.5f}, {0.f, 0.5f}).Size(96, 96).Pos(70, 0)
      .Image(HudArt::IconSprite(Icon::Event)).PreserveAspect().RaycastTarget(false);
  eventCard.Child("Title").Stretch(130, 56, 20, 14).Text("", 36, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleLeft).BestFit(20, 36).Bind(root._labelEventTitle);
  // Of the card's 130, the insets leave 130 - 14 - 70 = 46 for the countdown, whose groups are 30
  // * 1.2 = 36 high.
  UiNode timer = eventCard.Child("Timer").Stretch(130, 14, 20, 70);
  root._eventTimer = engine::Ref<CountdownTimerNew>(&HomeWidgets::Countdown(timer, 30));

  // The braces follow the field order of TournamentRow. The first three entries have the same
  // type, so swapping them would still compile and put texts in the wrong label.
  BuildTournament(right, "Weekly", Icon::Trophy,
                  {&root._labelWeeklyTitle, &root._labelWeeklyRank, &root._labelWeeklyReport, &root._imageWeeklyArrow,
                   &root._buttonWeekly});
  BuildTournament(right, "League", Icon::Globe,
                  {&root._labelGTTitle, &root._labelGTRank, &root._labelGTReport, &root._imageGTArrow, &root._buttonGT});
  BuildTournament(right, "TeamBattle", Icon::Shield,
                  {&root._labelTeamBattleTitle, &root._labelTeamBattleRank, &root._labelTeamBattleReport,
                   &root._imageTeamBattleArrow, &root._buttonTeamBattle});

  // The wheel button (kept hidden) with its spins badge.
  UiNode wheel = content.Child("Wheel").Anchors({1.f, 0.f}, {1.f, 0.f}).Pivot({1.f, 0.f}).Size(120, 120)
                     .Image(HudArt::IconSprite(Icon::Wheel)).Button();
  // The wheel is a child of the content node and not of a column, so the vertical layouts do not
  // move it.
  wheel.Bind(root._buttonWheel);
  UiNode badge = wheel.Child("Badge").Anchors({1.f, 1.f}, {1.f, 1.f}).Size(44, 44).Pos(-10, -10);
  UiNode disc = badge.Child("Disc").Stretch().Image(ScreenArt::DiscSprite(), engine::Color::FromRgb(0xE53935));
  UiNode count = disc.Child("Text").Stretch().Text("", 24, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  auto& spins = badge.Add<SpinsNotificationView>();
  spins.ViewType = SpinsNotificationView::SpinsAmountViewType::All;
  // The view sits on the badge while its root is the disc inside, so hiding the disc leaves the
  // object that carries the component active.
  spins.NotificationRoot = engine::Ref<engine::GameObject>(&disc.object());
  spins.NotificationText = count.Get<engine::Label>();
  root.SpinAmountWheels = badge.Get<SpinsNotificationView>();
}

}  // namespace

namespace HomeWidgets {

// All measures scale with the text size. At size 30 a group is 78 wide and holds 39 for the
// amount, 33 for the unit and a gap of 2, 74 in total.
CountdownTimerNew& Countdown(UiNode& node, float size) {
  node.HorizontalLayout(6, {}, engine::TextAnchor::MiddleLeft, false);
  auto& timer = node.Add<CountdownTimerNew>();
  static constexpr const char* kUnits[] = {"timer_unit_days", "timer_unit_hours", "timer_unit_minutes",
                                           "timer_unit_seconds"};
  // Same order as kUnits, because one index picks both the unit's name and the timer field its
  // group is stored in.
  engine::Ref<CountdownTimerDigitGroup>* slots[] = {&timer._daysDigitGroup, &timer._hoursDigitGroup,
                                                    &timer._minsDigitGroup, &timer._secDigitGroup};
  for (int i = 0; i < 4; ++i) {
    UiNode unit = node.Child(kUnits[i]).HorizontalLayout(2, {}, engine::TextAnchor::MiddleLeft, false)
                      .LayoutSize(size * 2.6f, size * 1.2f, 0.f, 0.f);
    UiNode amount = unit.Child("Amount").LayoutSize(size * 1.3f, size * 1.2f, 0.f, 0.f)
                        .Text("", size, ScreenArt::kText).Align(engine::TextAnchor::MiddleRight);
    UiNode label = unit.Child("Unit").LayoutSize(size * 1.1f, size * 1.2f, 0.f, 0.f);
    ScreenArt::LocalizedText(label, kUnits[i], size * 0.8f, kMuted).Align(engine::TextAnchor::MiddleLeft);
    auto& group = unit.Add<CountdownTimerDigitGroup>();
    // Only the amount is handed to the group. The unit's name is a localized label that the
    // countdown does not touch.
    group._amountText = amount.Get<engine::Label>();
    *slots[i] = unit.Get<CountdownTimerDigitGroup>();
  }
  return timer;
}

// The avatar spans 20 to 144 and the star 104 to 196, so the star overlaps the avatar's corner.
// Label, bar and timer start at 210, clear of both.
ExperienceView& Experience(UiNode& card) {
  auto& view = card.Add<ExperienceView>();
  UiNode avatar = card.Child("Avatar").Anchors({0.f, 0.5f}, {0.f, 0.5f}).Size(124, 124).Pos(82, 0)
                      .Image(HudArt::IconSprite(Icon::Avatar)).PreserveAspect().RaycastTarget(false);
  avatar.Bind(view.UserImageCache);
  UiNode star = card.Child("Level").Anchors({0.f, 0.5f}, {0.f, 0.5f}).Size(92, 92).Pos(150, -30)
                    .Image(HudArt::IconSprite(Icon::Star)).PreserveAspect().RaycastTarget(false);
  star.Bind(view.levelPosition);
  star.Child("LevelText").Stretch(14, 18, 14, 14).Text("1", 32, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(16, 32).Bind(view._levelText);
  // Lies over the level number in the same star. ExperienceView shows one of the two at a time.
  star.Child("Multiplier").Stretch(10, 18, 10, 14).Text("", 30, engine::Color::FromRgb(0xFFF59D))
      .Align(engine::TextAnchor::MiddleCenter).BestFit(16, 30).Bind(view._experienceModifierText);

  UiNode label = card.Child("XpLabel").Anchors({0.f, 1.f}, {1.f, 1.f}).Pivot({0.f, 1.f}).Size(-240, 44).Pos(210, -22);
  ScreenArt::LocalizedText(label, "xp_label", 30, kMuted).Align(engine::TextAnchor::MiddleLeft);
  UiNode bar = card.Child("Bar").Anchors({0.f, 0.5f}, {1.f, 0.5f}).Pivot({0.f, 0.5f}).Size(-240, 46).Pos(210, -6)
                   .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kBarTrack).RaycastTarget(false);
  // Filled images stretch their sprite: a pill drawn at about the bar's own proportions.
  auto pill = engine::Sprite::Create(engine::TextureGenerators::RoundedRect(440, 38, 19.f, engine::Color::white(), 1.5f));
  // Insets of 4 in a bar 46 high leave 38, the height of the pill's texture.
  bar.Child("Fill").Stretch(4, 4, 4, 4).Image(pill, kBarFill).Filled(engine::Image::FillMethod::Horizontal, 0.f).RaycastTarget(false).Bind(view._progressSprite);
  bar.Child("Percentage").Stretch().Text("0%", 28, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .Bind(view._experiencePercentage);
  // An empty bar still shows 4 percent of its fill.
  view._progressStartPadding = 0.04f;
  view._progressEndPadding = 1.f;
  UiNode timer = card.Child("DoubleXpTimer").Anchors({0.f, 0.f}, {1.f, 0.f}).Pivot({0.f, 0.f}).Size(-240, 40).Pos(210, 14);
  view._doubleXpTimer = engine::Ref<CountdownTimerNew>(&Countdown(timer, 26));
  // Hidden until the view finds an end time for the player's own double experience.
  timer.Active(false);
  return view;
}

}  // namespace HomeWidgets

// Has to run before anything loads the scene "Home".
void RegisterHomeScreen() { engine::RegisterScreen("Home", BuildHome); }
