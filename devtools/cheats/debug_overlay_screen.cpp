/*
 * Builds the overlay scene by hand: two text lists on the left and a set of test buttons, with
 * DebugUI and CheatingPanel as components on one canvas. The buttons call these two components,
 * and DebugUI fills the lists.
 */
#include "devtools/cheats/debug_overlay_screen.h"

#include "devtools/cheats/cheating_panel.h"
#include "devtools/cheats/debug_ui.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/events/diamond_features.h"
#include "puzzle_engine/kernel/injector.h"

namespace {

using engine::UiNode;

const engine::Color kShade(0.f, 0.f, 0.f, 0.55f);
const engine::Color kButton = engine::Color::FromRgb(0x37474F);

void BuildDebugOverlay(engine::UiScreen& screen) {
  engine::UiScreen::CanvasOptions options;
  options.sortingOrder = 250;  // over the round's HUD
  UiNode& canvas = screen.Canvas("DebugOverlayCanvas", options);
  // Two lists down the left edge: the spawned boosts, then the current groups.
  UiNode lists = canvas.Child("Lists").Anchors({0, 0.35f}, {0, 1}).Pivot({0, 1}).Pos(8, -150).Size(250, -150)
                     .Image(kShade).RaycastTarget(false);
  // A prototype that only collects the label references. Add makes the live component from it, so
  // the actions must use the returned one and never this local.
  DebugUI overlay;
  lists.Child("Boosts").Top(150, 8).Text("", 18, engine::Color::white()).Align(engine::TextAnchor::UpperLeft)
      .Bind(overlay._spawnedBoostList);
  // The top margin of 166 is the boosts list's offset of 8 plus its height of 150 plus a gap of 8.
  lists.Child("Groups").Stretch(8, 8, 8, 166).Text("", 14, engine::Color::white()).Align(engine::TextAnchor::UpperLeft)
      .Bind(overlay._gemGroupList);
  auto& ui = canvas.Add<DebugUI>(overlay);
  auto& panel = canvas.Add<CheatingPanel>();
  // The test actions: below the board in portrait, down the right edge beside it in landscape.
  const bool landscape = engine::Screen::width() > engine::Screen::height();
  UiNode row = landscape ? canvas.Child("Actions").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Pos(-12, -150).Size(190, 420)
                               .Grid({190, 50}, {6, 6}, {})
                         : canvas.Child("Actions").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, 10).Size(-16, 110)
                               .Grid({168, 50}, {6, 6}, {});
  DebugUI* u = &ui;
  CheatingPanel* p = &panel;
  // The component pointers are captured by value because the locals end with this function. The
  // bomb is requested from the injector on each press, not while building.
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"Fix me", [u] { u->FixMe(); }},
      {"+10 s", [u] { u->IncreaseTime(); }},
      {"Boost event", [u] { u->SpawnBoost(); }},
      {"Splash", [u] { u->SpawnTimeBonusBoost(); }},
      {"Remove boost", [u] { u->RemoveBoost(); }},
      {"Magic diamond", [p] { p->SpawnDiamond(DiamondTypes::MagicDiamond); }},
      {"Bomb on group", [p] { p->SpawnBoost(Injector::Get<MysticBombBoost>()); }},
  };
  for (const auto& [caption, action] : actions)
    row.Child(caption).Image(kButton).Button(action).Caption(caption, 20, engine::Color::white());
}

}  // namespace

void RegisterDebugOverlayScreen() { engine::RegisterScreen(kDebugOverlayScene, BuildDebugOverlay); }
