/*
 * Builds a demonstration screen in code: three pages under one parent and a tab strip that
 * switches them. Each page function adds one child to that parent, and its object name matters,
 * since the strip takes its button labels from the names of the children.
 */
#include "engine/ui/tabs_sample_screen.h"

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/ui_builder.h"

namespace engine {

namespace {

// The borders take 24 from each side of the 64 pixel pictures, leaving a 16 pixel middle to
// stretch; 24 also exceeds the 20 given for the corners, so their curves stay out of the stretched
// part.
const SpriteBorder kRounded{24.f, 24.f, 24.f, 24.f};
const Color kInk = Color::FromRgb(0xE8ECF8);

void GemsPage(UiNode pages) {
  UiNode page = pages.Child("Gems").Stretch();
  page.Child("Heading").Top(60, 30).Text("The five gem colours", 34, kInk).Align(TextAnchor::MiddleCenter);
  // Five pictures 96 wide with four gaps of 20 need 560 across.
  UiNode row = page.Child("Row").Top(130, 120).HorizontalLayout(20, {30, 30, 0, 0}, TextAnchor::MiddleCenter, false);
  const struct {
    GemShape shape;
    unsigned rgb;
  } gems[5] = {{GemShape::Square, 0xE53935}, {GemShape::Hexagon, 0x43A047}, {GemShape::Diamond, 0x1E88E5},
               {GemShape::Round, 0xFDD835}, {GemShape::Triangle, 0x8E24AA}};  // the launcher's looks
  for (int i = 0; i < 5; ++i) {
    auto sprite = Sprite::Create(TextureGenerators::Gem(96, gems[i].shape, Color::FromRgb(gems[i].rgb)));
    row.Child("Gem " + std::to_string(i + 1)).Size(96, 96).LayoutSize(96, 96).Image(sprite).PreserveAspect();
  }
  UiNode body = page.Child("Body").Stretch(40, 40, 40, 290);
  body.Text("Tap a group of three or more touching gems of one colour to clear it. Each colour keeps its own "
            "shape, so the board reads without colour vision.",
            28, kInk)
      .Align(TextAnchor::UpperLeft);
}

void ListPage(UiNode pages) {
  UiNode page = pages.Child("Boosts").Stretch();
  // A scroll view, so the rows stay inside the page on a short landscape screen.
  UiNode rows = page.Child("Rows").Stretch(30, 30, 30, 30).ScrollView(true);
  rows.VerticalLayout(10);
  // The content's height follows its rows, so the scroll view has the full list to scroll: six
  // rows of 70 and five gaps of 10 make 470.
  rows.Fit(ContentSizeFitter::FitMode::Unconstrained, ContentSizeFitter::FitMode::PreferredSize);
  const char* names[] = {"Bomb", "Time bonus", "Colour splash", "Black hole", "Diamond meter", "Lucky gem"};
  int i = 0;
  for (const char* name : names) {
    // i is raised before the test, so the first row is odd and takes the first colour, the second
    // takes the other, and so on.
    UiNode row = rows.Child(name).LayoutSize(-1, 70).Image(++i % 2 ? Color::FromRgb(0x2C3E70) : Color::FromRgb(0x34508A));
    row.Child("Label").Stretch(20, 0, 20, 0).Text(name, 30, kInk).Align(TextAnchor::MiddleLeft);
  }
}

void SettingsPage(UiNode pages) {
  UiNode page = pages.Child("Settings").Stretch();
  // This column hangs from the page's top left corner, so a lower item has a more negative y. The
  // box ends at x = 40 + 56 = 96, and its label starts at 110.
  page.Child("Sound").Anchors({0.f, 1.f}, {0.f, 1.f}).Pivot({0.f, 1.f}).Pos(40, -40).Size(56, 56).Toggle(true);
  page.Child("Sound Label").Anchors({0.f, 1.f}, {0.f, 1.f}).Pivot({0.f, 1.f}).Pos(110, -40).Size(300, 56)
      .Text("Sound", 30, kInk).Align(TextAnchor::MiddleLeft);
  page.Child("Music").Anchors({0.f, 1.f}, {0.f, 1.f}).Pivot({0.f, 1.f}).Pos(40, -120).Size(56, 56).Toggle(false);
  page.Child("Music Label").Anchors({0.f, 1.f}, {0.f, 1.f}).Pivot({0.f, 1.f}).Pos(110, -120).Size(300, 56)
      .Text("Music", 30, kInk).Align(TextAnchor::MiddleLeft);
  page.Child("Volume Label").Anchors({0.f, 1.f}, {0.f, 1.f}).Pivot({0.f, 1.f}).Pos(40, -210).Size(300, 50)
      .Text("Volume", 30, kInk).Align(TextAnchor::MiddleLeft);
  // The anchors span the page's width, so the size of -80 is relative: the slider is 80 narrower
  // than the page, 40 on each side.
  page.Child("Volume").Anchors({0.f, 1.f}, {1.f, 1.f}).Pivot({0.5f, 1.f}).Pos(0, -270).Size(-80, 40).Slider(0, 1, 0.7f);
}

}  // namespace

void RegisterUiTabsScreen() {
  RegisterScreen(kUiTabsScreen, [](UiScreen& screen) {
    UiNode root = screen.Canvas("UiTabsCanvas");
    root.Child("Background").Stretch().Image(Color::FromRgb(0x1B2447));
    root.Child("Title").Top(80, 30).Text("Gem Rush: <b>tabs</b>", 52, Color::white()).Align(TextAnchor::MiddleCenter);
    UiNode pages = root.Child("Pages").Stretch(40, 60, 40, 230);
    pages.Sliced(Sprite::Create(TextureGenerators::RoundedRect(64, 64, 20.f, Color(1, 1, 1, 0.1f), 1.5f)), kRounded);
    // The order of these calls is the order of the tabs, and the strip opens on the first, Gems.
    GemsPage(pages);
    ListPage(pages);
    SettingsPage(pages);
    UiNode strip = root.Child("Tabs").Top(80, 130);
    strip.rect().sizeDelta.x = -80.f;  // 40 in from each side, as the pages
    const auto tab = Sprite::Create(TextureGenerators::RoundedRect(64, 64, 20.f, Color::FromRgb(0x3D7BE0), 1.5f));
    // The pages must be in place before the strip starts, because it reads the children of their
    // parent once, in Start.
    strip.TabStrip(pages, tab, kRounded, Color::white(), 32.f, Color::white());
  });
}

}  // namespace engine
