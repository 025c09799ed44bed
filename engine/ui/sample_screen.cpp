/*
 * Registers a callback that builds the demo canvas out of nested UiNode calls. The callback picks
 * one of two tables of measurements by comparing the screen's width and height, makes two panes,
 * and passes them with that table to one helper per group of widgets, so the helpers need no
 * orientation test of their own. The list's starting position is left to a small component,
 * because it depends on sizes that exist only after a layout pass.
 */
#include "engine/ui/sample_screen.h"

#include <memory>
#include <string>

#include "engine/core/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_world.h"

namespace engine {

namespace {

std::shared_ptr<const Sprite> RoundedSprite(Color color) {
  return Sprite::Create(TextureGenerators::RoundedRect(64, 64, 20.f, color, 1.5f));
}

// Scrolls its view once the first layout has sized the content.
class InitialScroll final : public Copyable<InitialScroll> {
 public:
  // Assigned after the component has been added, so it is read in Start rather than at
  // construction. 1 is the top of the content and 0 the bottom.
  float vertical = 1.f;
  void Start() override {
    // The view turns the fraction into an offset using the current content and viewport heights,
    // so pending layout has to run first; with the rows not yet measured, the same fraction would
    // land somewhere else.
    UiWorld::Current().Refresh();
    if (auto view = GetComponent<ScrollRect>()) view->SetVerticalNormalizedPosition(vertical);
  }
};

// Borders of 24 on each side of the 64 by 64 texture leave a 16 by 16 middle to stretch, so the
// corners keep their shape at any button width.
const SpriteBorder kRounded{24.f, 24.f, 24.f, 24.f};

// Where the parts sit: one column in portrait; in landscape the text and controls on the
// left half, the fills and the list on the right.
struct Layout {
  // Both tables below fill these fields by position, so a field added or moved here needs the same
  // change in each of them.
  float titleInset, arabicInset, bodyHeight, bodyInset;
  float buttonsInset, buttonWidth, controlsInset, fieldWidth;
  float fillsTitleInset, fillsInset, fillSpacing;
  float listTop, listBottom;
};
// Each inset clears the part above it: the body starts at 220 and is 170 high, ending at 390,
// before the buttons at 420; those are 90 high and end at 510, before the controls at 540.
constexpr Layout kPortrait{30, 120, 170, 220, 420, 190, 540, 290, 770, 830, 30, 990, 60};
constexpr Layout kLandscape{20, 100, 150, 185, 345, 170, 455, 250, 30, 90, 20, 270, 40};

void Buttons(UiNode parent, const Layout& layout, const std::shared_ptr<const Sprite>& green,
             const std::shared_ptr<const Sprite>& blue) {
  UiNode row = parent.Child("Buttons").Top(90, layout.buttonsInset).HorizontalLayout(24, {40, 40, 0, 0},
                                                                                       TextAnchor::MiddleCenter);
  // In portrait the row needs 3 * 190 for the buttons, 2 * 24 for the gaps and 80 for the padding,
  // 698 in all; in landscape 170 wide buttons bring that to 638, to suit the half-width pane.
  const float width = layout.buttonWidth;
  row.Child("Play").LayoutSize(width, 84).Sliced(green, kRounded).Button().Caption("Play", 36, Color::white());
  row.Child("Shop").LayoutSize(width, 84).Sliced(blue, kRounded).Button().Caption("Shop", 36, Color::white());
  // The group sits over the button and its caption together. Selectable asks
  // CanvasGroup::AllowsInteraction, so a group can hold a button in its Disabled state while the
  // button's own interactable flag stays as it was.
  UiNode locked = row.Child("Locked").LayoutSize(width, 84).Group(0.5f, false);
  locked.Sliced(blue, kRounded).Button().Caption("Locked", 32, Color::white());
}

void Controls(UiNode parent, const Layout& layout) {
  UiNode controls = parent.Child("Controls").Top(200, layout.controlsInset);
  // Anchor and pivot are the same corner, so Pos is the gap from the panel's top left, with
  // negative y going down. The box ends at 60 + 56 = 116, which leaves 14 before the label at 130.
  controls.Child("Sound").Anchors({0.f, 1.f}, {0.f, 1.f}).Pivot({0.f, 1.f}).Pos(60, -10).Size(56, 56).Toggle(true);
  controls.Child("Sound Label").Anchors({0.f, 1.f}, {0.f, 1.f}).Pivot({0.f, 1.f}).Pos(130, -10).Size(200, 56)
      .Text("Sound", 30, Color::white()).Align(TextAnchor::MiddleLeft);
  // Hung from the top centre by its left edge, so it runs from 20 left of the middle to 240 right
  // of it. Its centre is 18 + 20 = 38 down, level with the toggle's at 10 + 28.
  controls.Child("Volume").Anchors({0.5f, 1.f}, {0.5f, 1.f}).Pivot({0.f, 1.f}).Pos(-20, -18).Size(260, 40)
      .Slider(0, 1, 0.6f);
  controls.Child("Name").Anchors({0.f, 1.f}, {0.f, 1.f}).Pivot({0.f, 1.f}).Pos(60, -100).Size(layout.fieldWidth, 70)
      .InputField("Your name", 30);
  // Mirrors the name field from the right edge. With two 290 wide fields and margins of 60, the
  // pane must be at least 700 wide before they stop overlapping.
  controls.Child("Language").Anchors({1.f, 1.f}, {1.f, 1.f}).Pivot({1.f, 1.f}).Pos(-60, -100)
      .Size(layout.fieldWidth, 70)
      .Dropdown({"English", "Deutsch", "\xd8\xa7\xd9\x84\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a\xd8\xa9"});
}

void Fills(UiNode parent, const Layout& layout) {
  parent.Child("Fills Title").Top(50, layout.fillsTitleInset).Text("Image fills", 30, Color::white())
      .Align(TextAnchor::MiddleCenter);
  UiNode row = parent.Child("Fills").Top(150, layout.fillsInset)
                   .HorizontalLayout(layout.fillSpacing, {40, 40, 0, 0}, TextAnchor::MiddleCenter, false);
  const Color colours[4] = {Color::FromRgb(0xE53935), Color::FromRgb(0xFDD835), Color::FromRgb(0x43A047),
                            Color::FromRgb(0x8E24AA)};
  struct Fill {
    Image::FillMethod method;
    float amount;
    int origin;
  };
  // Paired with colours by index, so another sample needs an entry in both arrays and a higher
  // loop bound.
  const Fill fills[4] = {{Image::FillMethod::Radial360, 0.65f, 2},
                         {Image::FillMethod::Horizontal, 0.4f, 0},
                         {Image::FillMethod::Vertical, 0.7f, 0},
                         {Image::FillMethod::Radial90, 0.5f, 0}};
  for (int i = 0; i < 4; ++i) {
    UiNode slot = row.Child("Fill " + std::to_string(i)).Size(120, 120).LayoutSize(120, 120).Image(Color(1, 1, 1, 0.15f));
    // The inset of 8 on each side leaves 104 of the slot's 120, so the faint slot shows as a frame
    // and marks the full extent of a partial fill.
    slot.Child("Amount").Stretch(8, 8, 8, 8).Image(colours[i]).Filled(fills[i].method, fills[i].amount, fills[i].origin);
  }
}

void Rows(UiNode parent, const Layout& layout) {
  UiNode panel = parent.Child("List").Stretch(40, layout.listBottom, 40, layout.listTop).Image(Color(1, 1, 1, 0.08f));
  UiNode content = panel.ScrollView(true);
  content.VerticalLayout(6, {12, 12, 10, 10});
  // The height follows the rows, 30 * 56 + 29 * 6 + 20 = 1874, which is what gives the view
  // something to scroll; the width is not fitted.
  content.Fit(ContentSizeFitter::FitMode::Unconstrained, ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 1; i <= 30; ++i) {
    UiNode row = content.Child("Row " + std::to_string(i)).LayoutSize(-1, 56);
    row.Image(i % 2 ? Color::FromRgb(0x2C3E70) : Color::FromRgb(0x34508A));
    row.Child("Label").Stretch(16, 0, 16, 0).Text("Row " + std::to_string(i) + " of the scroll view", 28, Color::white())
        .Align(TextAnchor::MiddleLeft);
  }
  // Scrolled part-way so that rows are cut at both edges of the viewport.
  panel.Add<InitialScroll>().vertical = 0.62f;
}

}  // namespace

void RegisterUiSampleScreen() {
  RegisterScreen(kUiSampleScreen, [](UiScreen& screen) {
    UiNode root = screen.Canvas("UiSampleCanvas");
    root.Child("Background").Stretch().Image(Color::FromRgb(0x1B2447));
    // Each texture is made once per build and shared by the buttons that use it; blue serves both
    // Shop and Locked.
    const auto green = RoundedSprite(Color::FromRgb(0x2E9E4F));
    const auto blue = RoundedSprite(Color::FromRgb(0x2F6FD6));

    // A square screen counts as portrait.
    const bool landscape = Screen::width() > Screen::height();
    const Layout& layout = landscape ? kLandscape : kPortrait;
    UiNode left = root.Child("Left").Stretch();
    UiNode right = root.Child("Right").Stretch();
    // In portrait both panes keep the full area and overlap; only the insets in the table keep the
    // fills and the list below the controls. In landscape each pane is cut to its half.
    if (landscape) {
      left.rect().anchorMax.x = 0.5f;
      right.rect().anchorMin.x = 0.5f;
    }

    left.Child("Title").Top(80, layout.titleInset).Text("Gem Rush: <b>UI sample</b>", 52, Color::white())
        .Align(TextAnchor::MiddleCenter);
    // "Hello, world" in Arabic: joined letters, read right to left.
    left.Child("Arabic").Top(80, layout.arabicInset)
        .Text("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd8\xa8\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85", 48,
              Color::FromRgb(0xFFD54F))
        .Align(TextAnchor::MiddleCenter);
    UiNode body = left.Child("Body").Top(layout.bodyHeight, layout.bodyInset);
    body.rect().sizeDelta.x = -80.f;  // 40 in from each side
    body.Text("Labels wrap inside their rectangle and keep <color=#7FD1FF>colour</color>, <i>style</i> and "
              "<u>underline</u> markup. Read the <link=\"terms\"><u>terms</u></link> before you play.",
              30, Color::FromRgb(0xE8ECF8))
        .Align(TextAnchor::UpperLeft)
        .Links();
    Buttons(left, layout, green, blue);
    Controls(left, layout);
    Fills(right, layout);
    Rows(right, layout);
  });
}

}  // namespace engine
