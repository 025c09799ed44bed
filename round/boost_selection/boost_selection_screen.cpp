/*
 * Builds the boost selection screen's widget tree in code and binds the widgets to the fields that
 * BoostSelectionRoot and the entries work with. BuildBoostSelection makes the canvas, panel,
 * header, close button and Play, and calls BuildEntry once per boost kind. BuildEntry stacks five
 * state children in one entry, using the helpers above it for the parts that states share. The
 * orientation is read once per build and reaches the helpers as an EntryLayout, whose column flag
 * picks between tile and row positions. Texts and several icons are left empty here, to be filled
 * when the components are configured.
 */
#include <string>

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "round/boost_selection/boost_selection_root.h"
#include "shell/screen_art/screen_art.h"

namespace {

using engine::UiNode;

// Sizes are in canvas units, before the scale of the panel.
struct EntryLayout {
  float width, height;
  bool column;  // icon above the texts (landscape tiles) or beside them (portrait rows)
};

// A fixed-size box whose centre sits at (x, y) from the parent's left middle (rows) or top
// centre (tiles).
UiNode& Box(UiNode& node, const EntryLayout& l, float size, float x, float y) {
  // Tiles give y as a distance down from the top edge, so it is negated: y = 76 puts the centre 76
  // below the top. Rows pass y unchanged, with positive values above the middle.
  if (l.column) return node.Anchors({0.5f, 1.f}, {0.5f, 1.f}).Pivot({0.5f, 0.5f}).Size(size, size).Pos(x, -y);
  return node.Anchors({0.f, 0.5f}, {0.f, 0.5f}).Pivot({0.5f, 0.5f}).Size(size, size).Pos(x, y);
}

// The text may shrink to 14 to fit its box, and the requested size is the upper limit. Bind puts
// the label into the component's slot.
void Label(UiNode node, engine::Ref<engine::Label>& slot, float size, engine::Color color,
           engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  node.Text("", size, color).Align(align).BestFit(14, static_cast<int>(size)).Bind(slot);
}

// The parts every state has: icon, title and the enhanced decorations.
template <class State>
State& StateNode(UiNode& entry, const char* name, const EntryLayout& l) {
  // The state's node fills the entry, so the five states lie over one another and rely on one
  // being active at a time.
  UiNode node = entry.Child(name).Stretch();
  auto& state = node.Add<State>();
  UiNode glow = node.Child("EnhancedEffect");
  // The glow shares the icon's centre: in tiles the icon begins at 26 and is 100 high, giving 26 +
  // 50 = 76; in rows it begins at 24, giving 24 + 50 = 74. Moving the icon means changing these
  // numbers too.
  Box(glow, l, 120, l.column ? 0.f : 74.f, l.column ? 76.f : 0.f);
  glow.Image(ScreenArt::DiscSprite(), engine::Color(1.f, 0.85f, 0.2f, 0.45f));
  state._enhancedIconEffectObj = engine::Ref<engine::GameObject>(&glow.object());
  UiNode icon = l.column ? node.Child("Icon").Top(100, 26).Width(100) : node.Child("Icon").Left(100, 24).Height(100);
  icon.Image(nullptr).PreserveAspect().Bind(state._boostIconImg);
  UiNode title = l.column ? node.Child("Title").Top(44, 130).Width(l.width - 16)
                          : node.Child("Title").Stretch(160, l.height / 2, 150, 8);  // clear of the badge
  Label(title, state._titleTxt, 30, ScreenArt::kText,
        l.column ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
  UiNode star = node.Child("Enhanced");
  Box(star, l, 34, l.column ? 46.f : 118.f, l.column ? 30.f : -36.f);
  star.Image(ScreenArt::DiscSprite(), engine::Color::FromRgb(0xFFC107));
  state._enhancedObj = engine::Ref<engine::GameObject>(&star.object());
  return state;
}

// The stock badge: a coloured disc with the count, or the unlimited mark and its countdown.
void Badge(UiNode& state, BoostEntryCountState& s, const EntryLayout& l) {
  UiNode badge = state.Child("Badge");
  // The same 34 means below the top edge in tiles and above the middle in rows. In rows the disc
  // ends at 118 + 26 = 144, short of the title, which starts at 160.
  Box(badge, l, 52, l.column ? -46.f : 118.f, l.column ? 34.f : 34.f);
  badge.Image(ScreenArt::DiscSprite(), s._badgeAvaiableColor).Bind(s._badgeIconImg);
  Label(badge.Child("Count").Stretch(), s._badgeTxt, 26, engine::Color::white());
  UiNode unlimited = badge.Child("Unlimited").Stretch(10, 10, 10, 10).Image(engine::Color::white());
  s._badgeUnlimitedImg = engine::Ref<engine::GameObject>(&unlimited.object());
  // In rows the title takes the upper half and the countdown the lower: with a height of 158, the
  // title stops 79 above the bottom and the countdown 83 below the top, which leaves 4 between
  // them. In tiles the countdown starts at 174, just where the title ends (130 + 44).
  UiNode timer = l.column ? state.Child("Countdown").Top(30, 174).Width(l.width - 20)
                          : state.Child("Countdown").Stretch(140, 8, 150, l.height / 2 + 4);
  auto& countdown = timer.Add<CountdownTimerJoined>();
  s._countdown = engine::Ref<CountdownTimerJoined>(&countdown);
  // The label is bound to the countdown component, not to the state, so the timer has its own text
  // to write to.
  Label(timer.Child("Text").Stretch(), countdown._hoursMinutesSecondsText, 24, ScreenArt::kAccent,
        l.column ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
}

// The buy button: the price and the currency's icon.
void BuyButton(UiNode& state, BoostEntryDefaultState& s, const EntryLayout& l) {
  // Used for the Active state alone, the one that offers the purchase.
  UiNode buy = state.Child("BuyButton");
  if (l.column)
    buy.Anchors({0.5f, 0.f}, {0.5f, 0.f}).Pivot({0.5f, 0.f}).Size(l.width - 28, 64).Pos(0, 12);
  else
    buy.Anchors({1.f, 0.5f}, {1.f, 0.5f}).Pivot({1.f, 0.5f}).Size(150, 70).Pos(-14, 0);
  buy.Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kConfirm).Button().Bind(s._buyBtn);
  // The icon covers 12 to 56 from the button's left edge, and the price starts at 60, so a long
  // price shrinks instead of running under the icon.
  buy.Child("Currency").Left(44, 12).Height(44).Image(nullptr).PreserveAspect().Bind(s._resourceImg);
  Label(buy.Child("Price").Stretch(60, 4, 10, 4), s._costsTxt, 30, engine::Color::white());
}

// The whole entry is the toggle of the two selection states.
void Toggle(UiNode& state, BoostEntryToggleState& s) {
  // The image has zero alpha, so it shows nothing but gives the button the whole entry as its
  // area. Both toggle states bind to _deselectBtn; Selects() tells which way a press goes.
  state.Child("Toggle").Stretch().Image(engine::Color(0.f, 0.f, 0.f, 0.f)).Button().Bind(s._deselectBtn);
}

// The selection mark: beside the buy button in rows, above it in tiles; a tick when the
// boost goes into the round, a cross when it would be one too many.
engine::GameObject& Mark(UiNode& state, const EntryLayout& l, engine::Color color, const char* glyph = "") {
  // In tiles the mark covers 80 to 120 above the bottom edge and the buy button 12 to 76. In rows
  // its right side is 196 - 20 = 176 from the edge, and the button reaches 14 + 150 = 164.
  // Changing either size means checking the other.
  UiNode mark = state.Child("Mark");
  if (l.column)
    mark.Anchors({0.5f, 0.f}, {0.5f, 0.f}).Pivot({0.5f, 0.5f}).Size(40, 40).Pos(0, 100);
  else
    mark.Anchors({1.f, 0.5f}, {1.f, 0.5f}).Pivot({0.5f, 0.5f}).Size(40, 40).Pos(-196, 0);
  // The mark takes no pointer input, so a press on it can reach the button of the entry.
  mark.Image(ScreenArt::DiscSprite(), color).RaycastTarget(false);
  // An empty glyph adds no text child, which leaves the plain disc of the Unselected state.
  if (*glyph)
    mark.Child("Glyph").Stretch().Text(glyph, 28, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
        .RaycastTarget(false);
  return mark.object();
}

// Hands the new component back through out. The state fields must be set before Awake is called at
// the end.
void BuildEntry(UiNode parent, BoostEntry*& out, const EntryLayout& l) {
  UiNode entry = parent.Child("BoostEntry").LayoutSize(l.width, l.height);
  entry.Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color::white());
  auto& component = entry.Add<BoostEntry>();
  component._backgroundImg = entry.Get<engine::Image>();

  {
    auto& s = StateNode<BoostEntryDefaultState>(entry, "Active", l);
    UiNode node(s.gameObject());
    Badge(node, s, l);
    BuyButton(node, s, l);
    // This mark is kept in a field because it is shown or hidden with the stock; the marks of the
    // other states are fixed parts of their view.
    s._selectedMark = engine::Ref<engine::GameObject>(&Mark(node, l, ScreenArt::kConfirm, "\u2713"));
    component._activeState = engine::Ref<BoostEntryDefaultState>(&s);
  }
  {
    // No Badge here: the locked state is not a BoostEntryCountState and has no fields for the
    // stock.
    auto& s = StateNode<BoostEntryLockedState>(entry, "Locked", l);
    UiNode node(s.gameObject());
    node.Child("Shade").Stretch().Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                         engine::Color(0.2f, 0.15f, 0.3f, 0.35f)).RaycastTarget(false);
    component._lockState = engine::Ref<BoostEntryLockedState>(&s);
  }
  {
    auto& s = StateNode<BoostEntryUnselectedState>(entry, "Unselected", l);
    UiNode node(s.gameObject());
    Badge(node, s, l);
    Mark(node, l, engine::Color(1.f, 1.f, 1.f, 0.8f));
    Toggle(node, s);
    component._unselectedState = engine::Ref<BoostEntryUnselectedState>(&s);
  }
  {
    auto& s = StateNode<BoostEntryDeselectedState>(entry, "Deselect", l);
    UiNode node(s.gameObject());
    Badge(node, s, l);
    Mark(node, l, ScreenArt::kDecline, "\u00D7");
    Toggle(node, s);
    component._deselectState = engine::Ref<BoostEntryDeselectedState>(&s);
  }
  {
    // Has a badge but no Toggle or buy button, so this view offers nothing to press.
    auto& s = StateNode<BoostEntryNotSelectableState>(entry, "NotSelectable", l);
    UiNode node(s.gameObject());
    Badge(node, s, l);
    component._notSelectableState = engine::Ref<BoostEntryNotSelectableState>(&s);
  }
  component.Awake();  // the states learn their entry now that all five exist
  out = &component;
}

void BuildBoostSelection(engine::UiScreen& screen) {
  // A square screen counts as portrait, since the width must be greater than the height.
  const bool landscape = engine::Screen::width() > engine::Screen::height();
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "BoostSelectionCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  // The root sits on the canvas, while the CanvasGroup is on the child that holds the panel.
  // Switching that group off in OnPlayPressed therefore covers the close button and the entries as
  // well as Play.
  auto& root = canvas.Add<BoostSelectionRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  const float cardWidth = landscape ? 1180.f : 660.f;
  const float cardHeight = landscape ? 640.f : 1160.f;
  // Landscape screens are wider than the reference in canvas units: the panel is scaled up.
  UiNode rim = group.Child("Panel").Center(cardWidth, cardHeight).Scale(landscape ? 1.7f : 1.f)
                   .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
  // The inset of 8 on each side leaves the rim's colour visible as a border, and makes the card 16
  // smaller than the panel both ways.
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  // In landscape the card is 1164 wide and the header 960, which leaves 102 on each side; the
  // close button needs 76 + 18 = 94 of that.
  UiNode header = card.Child("Header").Top(80, 24).Width(cardWidth - 220);  // clear of the close button
  Label(header, root._headerTxt, 42, ScreenArt::kPanelEdge);
  UiNode close = card.Child("CloseButton").Anchors({1.f, 1.f}, {1.f, 1.f}).Pivot({1.f, 1.f}).Size(76, 76)
                     .Pos(-18, -18).Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Bind(root._closeButton);
  close.Child("Cross").Stretch().Text("\u00D7", 56, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .RaycastTarget(false);
  // Five tiles need 5 * 214 + 4 * 10 = 1110 of the 1140 wide row, so a sixth boost kind would call
  // for new sizes.
  const EntryLayout layout = landscape ? EntryLayout{214.f, 330.f, true} : EntryLayout{600.f, 158.f, false};
  // Landscape, from the top: header (24 to 104), the row of tiles (150 to 480), Play (512 to 612).
  UiNode list = landscape ? card.Child("Entries").Center(cardWidth - 40, layout.height, 0, 5)
                                .HorizontalLayout(10, {}, engine::TextAnchor::MiddleCenter)
                          : card.Child("Entries").Stretch(20, 190, 20, 120)
                                .VerticalLayout(12, {}, engine::TextAnchor::UpperCenter);
  for (std::size_t i = 0; i < BoostSelectionRoot::_boostBaseTypes.size(); ++i) {
    BoostEntry* entry = nullptr;
    BuildEntry(list, entry, layout);
    // The entries must be added in the order of _boostBaseTypes, because the root pairs them with
    // the kinds by index, and its Start throws when the counts differ.
    root._boosterEntries.push_back(engine::Ref<BoostEntry>(entry));
  }
  UiNode play = card.Child("PlayButton").Bottom(landscape ? 100.f : 120.f, landscape ? 28.f : 36.f)
                    .Width(landscape ? 420.f : 460.f)
                    .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kConfirm).Button();
  play.Bind(root._playButton);
  Label(play.Child("Text").Stretch(12, 6, 12, 6), root._playButtonText, 52, engine::Color::white());
}

}  // namespace

// Nothing is built at this point: the engine receives the screen's name and the function that
// builds it.
void RegisterBoostSelectionScreen() { engine::RegisterScreen("BoostSelection", BuildBoostSelection); }
