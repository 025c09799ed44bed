/*
 * Builds the main menu's two bars in code: a counter band at the top and five navigation slots at
 * the bottom. Each builder makes a canvas, puts the bar's root component on it and then fills the
 * root's references while it adds the nodes below, so the root finds its parts without searching
 * for them. Both builders end by giving the root a one-second clip for the minimal HUD, whose
 * curves find their nodes by path. Renaming or moving a node on such a path therefore means
 * changing the clip as well.
 */
#include "shell/hud/hud_screens.h"

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/hud/hud_art.h"
#include "shell/hud/main_menu_hud_root.h"
#include "shell/hud/main_menu_nav_bar_root.h"
#include "shell/screen_art/screen_art.h"
#include "shell/utilities/aspect_adjust_rect.h"

namespace HudScreens {

// Gives every key the slopes of the segments next to it, so that the curve runs straight between
// keys instead of easing. Times must strictly increase, because two equal times would divide by
// zero. For the points (0, 0), (0.1, 0), (0.2, 1), (1, 1), the key at 0.1 arrives with slope 0 and
// leaves with slope 10, and the key at 0.2 arrives with 10 and leaves with 0.
engine::AnimationCurve PolyLine(std::initializer_list<std::pair<float, float>> points) {
  std::vector<std::pair<float, float>> p(points);
  std::vector<engine::Keyframe> keys;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const float in = i > 0 ? (p[i].second - p[i - 1].second) / (p[i].first - p[i - 1].first) : 0.f;
    const float out = i + 1 < p.size() ? (p[i + 1].second - p[i].second) / (p[i + 1].first - p[i].first) : 0.f;
    // The first key has no segment before it and the last none after it, so each reuses the slope
    // of its one segment. A single point gets 0 on both sides.
    keys.push_back({p[i].first, p[i].second, i > 0 ? in : out, i + 1 < p.size() ? out : in});
  }
  return engine::AnimationCurve(std::move(keys));
}

}  // namespace HudScreens

namespace {

using engine::UiNode;
using HudArt::Icon;

const engine::Color kBar = engine::Color::FromRgb(0x3B2667);
const engine::Color kBarEdge = engine::Color::FromRgb(0x24174A);
const engine::Color kCounter{0.08f, 0.05f, 0.2f, 0.55f};
const engine::Color kBadge = engine::Color::FromRgb(0xE53935);
const engine::SpriteBorder kPill{30.f, 30.f, 30.f, 30.f};

UiNode& BarCanvas(engine::UiScreen& screen, std::string name) {
  engine::UiScreen::CanvasOptions options;
  options.renderMode = engine::RenderMode::ScreenSpaceCamera;
  options.sortingOrder = HudScreens::SortingOrder;
  return screen.Canvas(std::move(name), options);
}

// The bars span the whole width in every format.
UiNode FullWidthGroup(UiNode& canvas) {
  UiNode group = canvas.Child("Group").Stretch().Group();
  group.Add<AspectAdjustRect>().DoNotAdjust = true;
  return group;
}

// The three nodes of one counter, handed back so that the caller can attach views and bind
// references to each.
struct Counter {
  UiNode container;
  UiNode icon;
  UiNode amount;
};

// A dark pill with the resource's icon on its left end and room for the amount.
Counter MakeCounter(UiNode& band, const char* name, Icon icon, float x) {
  UiNode pill = band.Child(name).Center(196, 64, x, 0).Sliced(HudArt::PillSprite(), kPill, kCounter);
  // The icon is anchored to the pill's left end and is larger than the pill is high, 76 against
  // 64, so it stands out above and below. It ignores raycasts and leaves presses to the pill.
  UiNode picture = pill.Child("Icon").Anchors({0.f, 0.5f}, {0.f, 0.5f}).Size(76, 76).Pos(26, 0)
                       .Image(HudArt::IconSprite(icon)).PreserveAspect().RaycastTarget(false);
  // The margins of 62 and 48 keep the number clear of the icon and the plus, leaving 86 of the
  // pill's 196 units; longer numbers shrink from size 34 down to 18.
  UiNode amount = pill.Child("Amount").Stretch(62, 4, 48, 4).Text("0", 34, engine::Color::white())
                      .Align(engine::TextAnchor::MiddleCenter).BestFit(18, 34);
  return {pill, picture, amount};
}

// An empty, fainter pill with the same size as a counter; given the counter's x, it covers the
// same place.
UiNode Filler(UiNode& band, const char* name, float x) {
  return band.Child(name).Center(196, 64, x, 0).Sliced(HudArt::PillSprite(), kPill, engine::Color(1.f, 1.f, 1.f, 0.12f));
}

UiNode PlusBadge(UiNode& pill) {
  return pill.Child("Buy").Anchors({1.f, 0.5f}, {1.f, 0.5f}).Size(46, 46).Pos(-6, 0)
      .Image(HudArt::IconSprite(Icon::Plus)).RaycastTarget(false);
}

void BuildHud(engine::UiScreen& screen) {
  UiNode& canvas = BarCanvas(screen, "MainMenuHudCanvas");
  UiNode group = FullWidthGroup(canvas);
  auto& root = canvas.Add<MainMenuHudRoot>();
  // The root sits on the canvas node, while the canvas group it gets belongs to the child that
  // holds the whole bar.
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();

  UiNode band = group.Child("Band").Top(HudScreens::HudHeight);
  band.Child("Background").Stretch().Image(engine::Color(kBarEdge.r, kBarEdge.g, kBarEdge.b, 0.85f)).RaycastTarget(false);
  // Three pills of 196 at -240, 0 and 240 reach from -338 to 338, which fits the 720 units of this
  // row with gaps of 44 between them.
  UiNode counters = band.Child("Counters").Center(720, HudScreens::HudHeight, 0, -4);

  // Lives: the count or a countdown, a plus while lives can be bought, infinity while unlimited.
  Counter lives = MakeCounter(counters, "Lives", Icon::Heart, -240);
  // The canvas group is needed by the minimal clip below, which changes its alpha without checking
  // that it exists.
  lives.container.Group().Button();
  lives.container.Bind(root._livesContainer);
  lives.icon.Bind(root._livesPosition);
  auto& livesView = lives.container.Add<LivesHudView>();
  root._livesHudView = lives.container.Get<LivesHudView>();
  lives.amount.Bind(livesView._livesAmount);
  livesView._button = lives.container.Get<engine::Button>();
  // Uses the same margins as the amount, since the two take turns in one place; LivesHudView shows
  // one and hides the other.
  UiNode countdown = lives.container.Child("Countdown").Stretch(62, 4, 48, 4).Text("", 28, engine::Color::white())
                         .Align(engine::TextAnchor::MiddleCenter).BestFit(16, 28);
  auto& timer = countdown.Add<CountdownTimerJoined>();
  timer._hoursMinutesSecondsText = countdown.Get<engine::Label>();
  livesView._countdownTimer = countdown.Get<CountdownTimerJoined>();
  PlusBadge(lives.container).Bind(livesView._buyImage);
  lives.icon.Child("Unlimited").Center(44, 44, 0, 2).Image(HudArt::IconSprite(Icon::Infinity)).RaycastTarget(false)
      .Bind(livesView._unlimitedImage);

  Counter coins = MakeCounter(counters, "Coins", Icon::Coin, 0);
  // One node fills two references: the container as a whole and the button on it.
  coins.container.Button().Bind(root._coinsContainer).Bind(root._coinsButton);
  coins.icon.Bind(root._coinsPosition);
  // The view sits on the amount's own node, and the resource type set here tells it which currency
  // it stands for.
  auto& coinsView = coins.amount.Add<ResourceView>();
  coinsView._resourceType = ResourceType::Coins;
  coinsView._amountText = coins.amount.Get<engine::Label>();
  root._coinsResourceView = coins.amount.Get<ResourceView>();
  // Unlike the plus on the lives counter, this one is bound to no reference, so the view does not
  // switch it on and off.
  PlusBadge(coins.container);

  Counter gold = MakeCounter(counters, "Gold", Icon::Gold, 240);
  gold.container.Button().Bind(root._goldContainer).Bind(root._goldButton);
  gold.icon.Bind(root._goldPosition);
  auto& goldView = gold.amount.Add<ResourceView>();
  goldView._resourceType = ResourceType::Gold;
  goldView._amountText = gold.amount.Get<engine::Label>();
  root._goldResourceView = gold.amount.Get<ResourceView>();
  PlusBadge(gold.container);

  // An empty entry is added first so that Bind has an element of the list to fill.
  root._livesFillers.push_back({});
  Filler(counters, "LivesFiller", -240).Bind(root._livesFillers.back());
  root._coinsFillers.push_back({});
  Filler(counters, "CoinsFiller", 0).Bind(root._coinsFillers.back());
  root._goldFillers.push_back({});
  Filler(counters, "GoldFiller", 240).Bind(root._goldFillers.back());

  // The minimal HUD keeps the currencies: the lives counter fades out.
  auto minimal = std::make_shared<engine::AnimationClip>("HudMinimal");
  // The path starts below the canvas, where the root sits, and must match the node names used
  // above. Alpha runs from 1 at time 0 to 0 at time 1, so at 0.25 the counter is still three
  // quarters visible.
  minimal->SetCustomCurve(
      "Group/Band/Counters/Lives", HudScreens::PolyLine({{0.f, 1.f}, {1.f, 0.f}}),
      [](engine::GameObject& o) { return o.GetComponent<engine::CanvasGroup>()->alpha; },
      [](engine::GameObject& o, float v) { o.GetComponent<engine::CanvasGroup>()->alpha = v; });
  minimal->SetLength(1.f);
  root._transitions.push_back({SceneTransition::HudMinimal, minimal});
}

// Entries are handed out as pointers to const, so they are complete once they leave here.
std::shared_ptr<const NewHomeButtonSettings::Entry> Entry(NewHomeButtonType type, Icon icon, std::string key) {
  auto entry = std::make_shared<NewHomeButtonSettings::Entry>();
  entry->ButtonType = type;
  entry->Sprite = HudArt::IconSprite(icon);
  entry->TitleKey = std::move(key);
  return entry;
}

// One badge view: a red disc with its number, hidden until it has something to show.
template <class View>
View& Badge(UiNode& holder, const char* name) {
  UiNode disc = holder.Child(name).Stretch().Image(ScreenArt::DiscSprite(), kBadge).RaycastTarget(false);
  UiNode text = disc.Child("Text").Stretch(2, 2, 2, 2).Text("", 24, engine::Color::white())
                    .Align(engine::TextAnchor::MiddleCenter).BestFit(12, 24);
  // The view goes on the holder and not on the disc, so hiding the disc does not switch off the
  // object that carries the view.
  auto& view = holder.Add<View>();
  view.NotificationRoot = engine::Ref<engine::GameObject>(&disc.object());
  view.NotificationText = text.Get<engine::Label>();
  view.SetEnabled(false);
  disc.Active(false);
  return view;
}

void BuildNavBar(engine::UiScreen& screen) {
  UiNode& canvas = BarCanvas(screen, "MainMenuNavBarCanvas");
  UiNode group = FullWidthGroup(canvas);
  auto& root = canvas.Add<MainMenuNavBarRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();

  UiNode bar = group.Child("Bar").Bottom(HudScreens::NavBarHeight);
  bar.Child("Edge").Top(6).Image(kBarEdge);
  bar.Child("Background").Stretch(0, 0, 0, 6).Image(kBar);
  UiNode buttons = bar.Child("Buttons").Anchors({0.5f, 0.f}, {0.5f, 1.f}).Size(5 * HudScreens::NavSlotWidth, 0);
  // Added before the slots so that it lies behind their icons and captions. Its x of -72 is half a
  // slot left of the row, the same place the clip gives it at time 0.
  UiNode highlight = buttons.Child("Highlight").Anchors({0.f, 0.5f}, {0.f, 0.5f}).Size(136, 152).Pos(-72, 0)
                         .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color(1.f, 1.f, 1.f, 0.18f))
                         .RaycastTarget(false);
  (void)highlight;

  root._buttonSettings.Entries = {Entry(NewHomeButtonType::Home, Icon::Home, "home"),
                                  Entry(NewHomeButtonType::Inbox, Icon::Inbox, "Inbox"),
                                  Entry(NewHomeButtonType::Wheel, Icon::Wheel, "Wheel"),
                                  Entry(NewHomeButtonType::Missions, Icon::Missions, "missions"),
                                  Entry(NewHomeButtonType::Settings, Icon::Settings, "title_settings")};
  // All three share the Home type and differ only in icon and title.
  root._tournamentButtonSettings.Entries = {Entry(NewHomeButtonType::Home, Icon::Trophy, "headerNewFeatureTournament"),
                                            Entry(NewHomeButtonType::Home, Icon::Globe, "gt_globaltournament"),
                                            Entry(NewHomeButtonType::Home, Icon::Shield, "tb_name")};

  // The buttons' handlers capture this reference and test it before use, so a press after the root
  // is gone does nothing.
  engine::Ref<MainMenuNavBarRoot> self(&root);
  for (int i = 0; i < 5; ++i) {
    // Slots are placed by their left edge: slot 3 starts at 432 and ends at 576. The transparent
    // image covers the whole slot and keeps its raycasts, unlike the icon on top, so the press
    // area is larger than the picture.
    UiNode slot = buttons.Child("Button" + std::to_string(i)).Anchors({0.f, 0.f}, {0.f, 1.f}).Pivot({0.f, 0.5f})
                      .Size(HudScreens::NavSlotWidth, 0).Pos(i * HudScreens::NavSlotWidth, 0)
                      .Image(engine::Color(0.f, 0.f, 0.f, 0.f));
    slot.Button([self, i] {
      if (self) self->OnGotoButtonPressed(i);
    });
    auto& button = slot.Add<NewHomeButton>();
    slot.Child("Icon").Center(88, 88, 0, 22).Image(nullptr).PreserveAspect().RaycastTarget(false)
        .Bind(button._buttonImage);
    slot.Child("Caption").Bottom(40, 10).Text("", 24, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
        .BestFit(14, 24).Bind(button._buttonText);
    // The three badges below fill this one holder and so lie on the same spot, up and to the right
    // of the icon. The holder starts inactive, which hides them all whatever their own state.
    UiNode badges = slot.Child("Badge").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size(44, 44).Pos(36, 58);
    badges.Bind(button._notificationHudView);
    button.InboxAmount = engine::Ref<InboxNotificationView>(&Badge<InboxNotificationView>(badges, "Inbox"));
    button._missionsAmount = engine::Ref<MissionsNotificationView>(&Badge<MissionsNotificationView>(badges, "Missions"));
    button.SpinAmount = engine::Ref<SpinsNotificationView>(&Badge<SpinsNotificationView>(badges, "Spins"));
    badges.Active(false);
    if (i == 3) {
      // The missions' points fill a ring around the missions icon (slot 3 whenever shown).
      UiNode ring = slot.Child("MissionsRing").Center(104, 104, 0, 22);
      ring.Child("Track").Stretch().Image(ScreenArt::DiscSprite(), engine::Color(1.f, 1.f, 1.f, 0.1f))
          .RaycastTarget(false);
      // The fill starts at 0. It is a full disc, and the smaller disc after it, inset by 6 and in
      // the bar's colour, covers its middle so that only a rim shows as a ring.
      ring.Child("Fill").Stretch().Image(ScreenArt::DiscSprite(), engine::Color::FromRgb(0x66BB6A))
          .Filled(engine::Image::FillMethod::Radial360, 0.f, 2).RaycastTarget(false).Bind(root._missionsFill);
      ring.Child("FillHighlighted").Stretch(6, 6, 6, 6).Image(ScreenArt::DiscSprite(), kBar)
          .RaycastTarget(false);
      ring.Child("Glow").Stretch(10, 10, 10, 10).Image(ScreenArt::DiscSprite(), engine::Color(1.f, 1.f, 1.f, 0.08f))
          .Filled(engine::Image::FillMethod::Radial360, 0.f, 2).RaycastTarget(false).Bind(root._missionsFillHighlighted);
      // The ring was added after the icon, caption and badges, so it is moved to the front of the
      // child list to be drawn behind them.
      ring.object().transform().SetAsFirstSibling();
    }
    // Added in slot order, so an index in this list equals the index the slot's handler passes to
    // OnGotoButtonPressed.
    root._navigationButtons.push_back(engine::Ref<engine::GameObject>(&slot.object()));
  }

  // The highlight is posed, never played: at t = (page + 1) / 5 it stands behind button
  // `page`; at 0 (no tab) it is hidden off the first slot.
  auto minimal = std::make_shared<engine::AnimationClip>("HudMinimal");
  const float w = HudScreens::NavSlotWidth;
  // With slots of 144 the x runs from -72 to 648. Page 0 is at time 0.2, giving 72, the middle of
  // the first slot; page 4 is at time 1, giving 648, the middle of the last. Changing the number
  // of slots means changing the 5 here and the row's width too.
  minimal->SetCustomCurve(
      "Group/Bar/Buttons/Highlight", HudScreens::PolyLine({{0.f, -w / 2.f}, {1.f, 5.f * w - w / 2.f}}),
      [](engine::GameObject& o) { return engine::RectOf(o).anchoredPosition.x; },
      [](engine::GameObject& o, float v) { engine::RectOf(o).anchoredPosition.x = v; });
  // The fade is over by 0.2, the time of page 0, so all five pages show the highlight at its full
  // alpha of 0.18. Halfway, at 0.15, the curve gives 0.5 and the alpha is 0.09.
  minimal->SetCustomCurve(
      "Group/Bar/Buttons/Highlight", HudScreens::PolyLine({{0.f, 0.f}, {0.1f, 0.f}, {0.2f, 1.f}, {1.f, 1.f}}),
      [](engine::GameObject& o) { return o.GetComponent<engine::Image>()->color.a; },
      [](engine::GameObject& o, float v) {
        auto image = o.GetComponent<engine::Image>();
        image->color = engine::Color(1.f, 1.f, 1.f, 0.18f * v);
      });
  minimal->SetLength(1.f);
  root._transitions.push_back({SceneTransition::HudMinimal, minimal});
}

}  // namespace

// Ties each scene name to its builder, so it has to run before these builders can serve a scene of
// that name.
void RegisterHudScreens() {
  engine::RegisterScreen("MainMenuHud", BuildHud);
  engine::RegisterScreen("MainMenuNavBar", BuildNavBar);
}
