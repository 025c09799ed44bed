/*
 * Builds the demo flow's canvas node by node and returns references to the views on it. Everything
 * hangs under one "Views" node that is inactive while components are added and their fields are
 * set; activating it at the end wakes the views, which then inject themselves and, for the win and
 * lose panels, hide their boxes. Button clicks go to the panel views, which pass them on as board
 * events. The two orientations share the same nodes and differ in margins and layout direction.
 */
#include "puzzle_engine/demo_flow/demo_flow_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The screen's views are found by the board injector (the canvas is "Injectable"), so their
// types must be known to it where the screen is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::Register<LevelLabelView>(), BoardTypes::Register<ObjectiveView>(), true);

// Backing of the info and tutorial areas; the alpha of 0.82 lets what lies behind show through a
// little.
engine::Color Band() { return engine::Color(0.1f, 0.12f, 0.2f, 0.82f); }
engine::Color Key() { return engine::Color::FromRgb(0xFFB74D); }

engine::UiNode KeyButton(engine::UiNode parent, const std::string& name, const std::string& caption) {
  return parent.Child(name).Image(Key()).Button().Caption(caption, 30).LayoutSize(220, 76, 0, -1);
}

}  // namespace

// Coordinates are in reference units, 1280 x 720 or 720 x 1280. The Stretch margins run left,
// bottom, right, top: the portrait info band (12, 1060, 12, 12) is 1280 - 1060 - 12 = 208 high,
// and the landscape column (12, 300, 1000, 12) is 1280 - 12 - 1000 = 268 wide. The board's camera
// rectangle has to fit what these margins leave free, so change both together.
DemoFlowScreen DemoFlowScreen::Build(bool landscape) {
  engine::UiScreen screen("DemoFlowScreen");
  engine::UiScreen::CanvasOptions options;
  options.referenceResolution = landscape ? engine::Vector2{1280.f, 720.f} : engine::Vector2{720.f, 1280.f};
  options.sortingOrder = 10;
  engine::UiNode& root = screen.Canvas("Demo Flow", options);
  engine::EnsureEventSystem();
  DemoFlowScreen s;
  s.canvas = engine::Ref<engine::GameObject>(&root.object());
  root.Tag("Injectable");
  // The views wake (and inject themselves) once their fields are set.
  engine::UiNode views = root.Child("Views").Stretch();
  // Must come before the first view is added: an active node would wake a view as soon as it is
  // attached, with its label or panel still unset.
  views.Active(false);

  // Label and objectives: a band above the board, or a column left of it.
  engine::UiNode info = landscape ? views.Child("Info").Stretch(12, 300, 1000, 12) : views.Child("Info").Stretch(12, 1060, 12, 12);
  info.Image(Band()).VerticalLayout(6.f, {12, 12, 8, 8}, engine::TextAnchor::UpperCenter);
  engine::UiNode label = info.Child("Level Label").Text("", 34, engine::Color::white()).LayoutSize(-1, landscape ? 96 : 48);
  label.Wrap(engine::HorizontalWrapMode::Wrap).Align(engine::TextAnchor::MiddleCenter);
  s.levelLabel = engine::Ref<LevelLabelView>(&label.Add<LevelLabelView>());
  s.levelLabel->textLabel = label.Get<engine::Label>();
  engine::UiNode list = info.Child("Objectives").LayoutSize(-1, 130);
  if (landscape)
    list.VerticalLayout(8.f, {}, engine::TextAnchor::UpperCenter);
  else
    list.HorizontalLayout(16.f, {}, engine::TextAnchor::MiddleCenter);
  s.objectives = engine::Ref<ObjectiveListView>(&list.Add<ObjectiveListView>());
  // Template of a row, a child of the list like the copies made from it. The list's Init clones it
  // per objective and then switches it off, so it needs its picture and label set here for the
  // clones to have theirs.
  engine::UiNode row = list.Child("Objective").LayoutSize(200, 120, 0, 0);
  row.HorizontalLayout(8.f, {}, engine::TextAnchor::MiddleCenter);
  engine::UiNode icon = row.Child("Icon").Image(engine::Color::white()).PreserveAspect().LayoutSize(90, 90, 0, 0);
  engine::UiNode amount = row.Child("Amount").Text("", 40, engine::Color::white()).LayoutSize(90, 90, 0, 0);
  auto& objective = row.Add<ObjectiveView>();
  objective.image = icon.Get<engine::Image>();
  objective.amountLabel = amount.Get<engine::Label>();
  s.objectives->objectiveBlueprint = engine::Ref<ObjectiveView>(&objective);

  // The moves left: the info band's top right corner, or the foot of its column.
  engine::UiNode moves = landscape ? views.Child("Moves").Stretch(24, 310, 1012, 354) : views.Child("Moves").Stretch(520, 1212, 24, 24);
  moves.HorizontalLayout(8.f, {}, engine::TextAnchor::MiddleRight);
  moves.Child("Caption").Text("Moves", 26, engine::Color::gray()).Align(engine::TextAnchor::MiddleRight).LayoutSize(90, 44, 0, 0);
  engine::UiNode movesValue = moves.Child("Value").Text("", 34, engine::Color::white()).Align(engine::TextAnchor::MiddleLeft).LayoutSize(60, 44, 0, 0);
  s.moves = engine::Ref<MovesView>(&moves.Add<MovesView>());
  s.moves->movesValue = movesValue.Get<engine::Label>();

  // The tutorial text: below the board, or right of it.
  engine::UiNode tip = landscape ? views.Child("Tutorial").Stretch(1000, 300, 12, 12) : views.Child("Tutorial").Stretch(12, 12, 12, 1110);
  tip.Image(Band());
  engine::UiNode tipText = tip.Child("Text").Stretch(14, 10, 14, 10).Text("", 30, engine::Color::white());
  tipText.Wrap(engine::HorizontalWrapMode::Wrap);
  s.tutorial = engine::Ref<TutorialView>(&tip.Add<TutorialView>());
  s.tutorial->textLabel = tipText.Get<engine::Label>();

  // The panels over the board's middle; the holders stay active, their panels are shown.
  const auto panel = [&](const std::string& name, const std::string& title, const std::string& text) {
    engine::UiNode holder = views.Child(name + " Holder").Stretch();
    engine::UiNode box = holder.Child(name).Center(560, 420).Image(engine::Color(1.f, 1.f, 1.f, 0.96f));
    box.VerticalLayout(18.f, {24, 24, 24, 24}, engine::TextAnchor::MiddleCenter);
    box.Child("Title").Text(title, 48).Align(engine::TextAnchor::MiddleCenter).LayoutSize(-1, 70);
    box.Child("Text").Text(text, 28, engine::Color::gray()).Wrap(engine::HorizontalWrapMode::Wrap).Align(engine::TextAnchor::MiddleCenter).LayoutSize(-1, 84);
    return std::make_pair(holder, box);
  };
  auto [winHolder, winBox] = panel("Win Panel", "Level complete!", "On to the next level");
  s.winPanel = engine::Ref<WinPanelView>(&winHolder.Add<WinPanelView>());
  s.winPanel->panel = engine::Ref<engine::GameObject>(&winBox.object());
  // The listener captures the view's own address; capturing the local s by reference would dangle
  // once Build returns. The button sits below the view's holder in the same tree.
  WinPanelView* win = s.winPanel.Get();
  KeyButton(winBox, "Next", "Next").Get<engine::Button>()->onClick.AddPersistentListener([win] { win->OnNextClick(); });

  auto [loseHolder, loseBox] = panel("Lose Panel", "Out of moves", "Try again, or play on with 5 more moves");
  s.losePanel = engine::Ref<LosePanelView>(&loseHolder.Add<LosePanelView>());
  s.losePanel->panel = engine::Ref<engine::GameObject>(&loseBox.object());
  LosePanelView* lose = s.losePanel.Get();
  // Two keys of 220 and the gap of 20 take 460, within the box's 560 less 48 of padding.
  engine::UiNode buttons = loseBox.Child("Buttons").LayoutSize(-1, 80);
  buttons.HorizontalLayout(20.f, {}, engine::TextAnchor::MiddleCenter);
  KeyButton(buttons, "Retry", "Retry").Get<engine::Button>()->onClick.AddPersistentListener([lose] { lose->OnRetryLevel(); });
  KeyButton(buttons, "Extra Moves", "+5 moves").Get<engine::Button>()->onClick.AddPersistentListener([lose] {
    lose->OnBuyExtraMoves();
  });

  // From here the views wake with their fields set, so the panels hide their boxes and not their
  // holders.
  views.Active(true);
  return s;
}
