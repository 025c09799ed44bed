// Swipe directions in both modes with their warning, the spawner search that a hole ends,
// the editor's spawner rotation and its configuration text, and the two settings controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "puzzle_engine/editor/testing/editor_panels.h"
#include "puzzle_engine/features/gravity/tests/gravity_games.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {

// Starts small levels and asks the running game for trickling directions, through its events or
// straight through the feature, then compares the answer with the level's config and the log.
// Warned() searches the whole log, so a test running several cases has to clear it between them.
class SwipeDirections : public FeatureBoard {
 protected:
  DirectionalTrickling& Directions() { return *Injector::Get<DirectionalTrickling>(); }
  bool Warned() {
    for (const auto& line : log().Messages(engine::LogType::Warning))
      if (line == "Could not resolve any direction, defaulting to Down") return true;
    return false;
  }
};

// Five wide, seven high; a spawner flowing Left at (3, 6), a hole at (1, 4) when asked.
FeatureLevel SwipeLevel(bool hole) {
  FeatureLevel level;
  // Rows go in from the top down, so the first string is row 6 and the last is row 0.
  for (int y = 6; y >= 0; --y) {
    level.items.push_back("||||");
    // The number of bars before an entry is its column: three bars put the spawner at x = 3, one
    // bar puts the hole at x = 1. Four bars alone make five empty cells.
    level.fields.push_back(y == 6 ? "|||s0:l|" : (hole && y == 4 ? "|x|||" : "||||"));
  }
  return level;
}

TEST_F(SwipeDirections, swipes_answer_their_own_direction_or_the_spawner_found_behind_them) {
  struct Case {
    const char* name;
    bool hole;
    TricklingMode mode;
    IntVector2 from, to;
    Direction expected;
    // Checked apart from the direction because Down is both a real answer and the fallback; the
    // warning is what tells the two apart.
    bool warned;
  };
  const auto swipe = TricklingMode::swipeDirection;
  const auto spawner = TricklingMode::resolveSpawner;
  // In spawner mode the answer is the spawner's own flow, not the way the finger went: (3, 5) to
  // (3, 2) points down, yet the spawner at (3, 6) makes it Left. Column 1 has no spawner, so (1,
  // 5) to (1, 2) falls back to Down with the warning.
  for (const Case& c : {
           Case{"down, swipe mode", false, swipe, {3, 5}, {3, 2}, Direction::Down, false},
           Case{"up, swipe mode", false, swipe, {3, 2}, {3, 5}, Direction::Up, false},
           Case{"right, swipe mode", false, swipe, {1, 2}, {2, 2}, Direction::Right, false},
           Case{"left, swipe mode", false, swipe, {2, 2}, {1, 2}, Direction::Left, false},
           Case{"down, the spawner above", false, spawner, {3, 5}, {3, 2}, Direction::Left, false},
           Case{"up, the spawner ahead", false, spawner, {3, 2}, {3, 5}, Direction::Left, false},
           Case{"right along the spawner row", false, spawner, {0, 6}, {1, 6}, Direction::Left, false},
           Case{"down, no spawner in reach", false, spawner, {1, 5}, {1, 2}, Direction::Down, true},
           Case{"left, a hole ends the walk up", true, spawner, {1, 3}, {0, 3}, Direction::Down, true},
           Case{"diagonal, swipe mode", false, swipe, {1, 1}, {2, 2}, Direction::Down, true},
           Case{"diagonal, spawner mode", false, spawner, {1, 1}, {2, 2}, Direction::Down, true},
           Case{"the same cell", false, swipe, {2, 2}, {2, 2}, Direction::Down, true},
       }) {
    SCOPED_TRACE(c.name);
    Prepare();
    // Emptied before the start, or a warning from the previous case would count for this one.
    log().Clear();
    Start<AreaGravityGame>(SwipeLevel(c.hole));
    // The mode lives in the config of the level being played, so it can be set once Start has
    // brought that level in.
    Directions().SetTricklingMode(c.mode);
    EXPECT_EQ(round->currentLevel->tricklingConfig->tricklingMode, c.mode);
    EXPECT_EQ(events->ComputeDirection(c.from, c.to), c.expected);
    EXPECT_EQ(Warned(), c.warned);
    Release();
  }
  // The last case ended with Release(), and TearDown needs a prepared board again.
  Prepare();
}

TEST_F(SwipeDirections, the_spawner_search_tries_each_direction_and_stops_at_holes) {
  Start<AreaGravityGame>(SwipeLevel(true));
  const auto& fields = grid->fields();
  using D = DirectionalTrickling;
  // The walk goes up from (3, 0) to (3, 6), but the result is the direction stored in the spawner
  // found there, hence Left and not Up.
  EXPECT_EQ(Directions().SearchSpawnersToward(fields, 3, 0, D::kBaseDirectionOrder), Direction::Left)
      << "up the column";
  // The search itself answers None; turning that into Down with a warning is left to
  // ComputeDirection.
  EXPECT_EQ(Directions().SearchSpawnersToward(fields, 1, 0, D::kBaseDirectionOrder), Direction::None)
      << "the hole at (1, 4) ends the walk up; the row has no spawner";
  EXPECT_EQ(Directions().SearchSpawnersToward(fields, 3, 6, D::kSwipeLeftOrder), Direction::Left) << "the cell itself";
  EXPECT_EQ(Directions().SearchSpawnersToward(fields, 9, 9, D::kBaseDirectionOrder), Direction::None)
      << "off the board";
}

TEST_F(SwipeDirections, tapping_a_spawner_in_the_editor_turns_it_and_rewrites_its_configuration) {
  // One column of two rows, the items first and then the fields, top row first: the spawner stands
  // at (0, 1) and the plain cell at (0, 0).
  Start<AreaGravityGame>(FeatureLevel{{"", ""}, {"s2", ""}});
  const auto spawner = grid->GetField(0, 1);
  ASSERT_TRUE(spawner && spawner->spawning);
  // The view is attached by hand so that the tap has something to rotate.
  auto node = engine::GameObject::Create("SpawnerView");
  spawner->view = node->AddComponent<BoardEntityView>();
  struct Step {
    Direction direction;
    const char* configuration;
    float rotation;
  };
  // The steps build on each other: every tap takes 90 degrees off the angle, from 0 to 270, 180,
  // 90 and back to 0. The number before the colon stays 2 while the letter after it follows the
  // direction.
  for (const Step& step : {Step{Direction::Left, "2:l", 270.f}, Step{Direction::Up, "2:u", 180.f},
                           Step{Direction::Right, "2:r", 90.f}, Step{Direction::Down, "2:d", 0.f}}) {
    events->LevelEditorTapEntity(spawner);
    EXPECT_EQ(spawner->spawning->direction, step.direction);
    EXPECT_EQ(spawner->configuration, step.configuration);
    EXPECT_NEAR(spawner->view->transform().localRotation.eulerAngles().z, step.rotation, 1e-3);
  }
  // The steps left the spawner at Down, from where a tap gives Left, so the Down expected here can
  // come just from the unknown value.
  spawner->spawning->direction = static_cast<Direction>(9);
  events->LevelEditorTapEntity(spawner);
  EXPECT_EQ(spawner->spawning->direction, Direction::Down) << "an unknown direction becomes Down";
  const auto floor = grid->GetField(0, 0);
  events->LevelEditorTapEntity(floor);  // no spawner, no view: nothing happens
  events->LevelEditorTapEntity(nullptr);
}

TEST_F(SwipeDirections, the_settings_controls_show_and_store_the_level_setting) {
  Start<AreaGravityGame>({"g1|g2", "g2|g1"});
  EditorPanels panels = EditorPanels::Build(/*landscape=*/true);
  world.StepFrames(1);
  // The panel belongs to its scene object; the event takes a shared handle that owns nothing.
  const std::shared_ptr<LevelEditorAdditionalConfigView> config(panels.config.Get(),
                                                                [](LevelEditorAdditionalConfigView*) {});
  auto group = panels.config->CreateVerticalGroup(nullptr, std::string("Trickling"), false);
  // Set before the event builds the controls, because the dropdown takes its first value from the
  // level: index 1 below is swipeDirection.
  round->currentLevel->tricklingConfig->tricklingMode = TricklingMode::swipeDirection;
  events->LevelEditorExtendAdditionalConfigView(config, group.Get());
  engine::Ref<engine::Toggle> toggle;  // the dropdown's items are toggles too: the labelled one
  for (const auto& t : group->gameObject().GetComponentsInChildren<engine::Toggle>(true)) {
    auto label = t->gameObject().GetComponentInChildren<engine::Label>(true);
    if (label && label->text == "MultipleAreas") toggle = t;
  }
  auto dropdown = group->gameObject().GetComponentInChildren<engine::Dropdown>(true);
  ASSERT_TRUE(toggle && dropdown);
  EXPECT_FALSE(toggle->isOn());
  ASSERT_EQ(dropdown->options.size(), 2u);
  EXPECT_EQ(dropdown->options[0].text, "resolveSpawner");
  EXPECT_EQ(dropdown->options[1].text, "swipeDirection");
  EXPECT_EQ(dropdown->value(), 1);
  // Now the other way round: changing a control has to write into the level's config at once, with
  // no further event or save.
  toggle->SetIsOn(true);
  EXPECT_TRUE(round->currentLevel->tricklingConfig->MultipleAreas);
  dropdown->SetValue(0);
  EXPECT_EQ(round->currentLevel->tricklingConfig->tricklingMode, TricklingMode::resolveSpawner);
}

}  // namespace
