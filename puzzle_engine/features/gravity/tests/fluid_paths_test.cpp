// Fluid paths on row-string boards: tracing down corridors and round corners, parallel
// paths that wait for each other at the barrier, unequal spawner and receiver counts,
// pieces flowing along a path and emitted into it, and the receiver's cell code, editor
// view and brushes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/label.h"
#include "puzzle_engine/features/gravity/tests/gravity_games.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {

// Starts levels written as rows of cells, lets the game trace its fluid paths as the level starts,
// and turns paths and pieces back into short texts, so that one comparison covers a whole route or
// board. Some tests call the tracing steps directly on a path built by hand.
class FluidPaths : public FeatureBoard {
 protected:
  FluidTrickling& Fluid() { return *Injector::Get<FluidTrickling>(); }
  // Each path's cells, "xy" each, blank-separated.
  std::vector<std::string> Paths() {
    std::vector<std::string> texts;
    for (const auto& path : Fluid().FluidPaths()) {
      std::string text;
      // The cell (1, 3) becomes 13. With no separator between the two numbers, this reads clearly
      // while both coordinates have a single digit, as on these small boards.
      for (const auto& c : path->points) text += (text.empty() ? "" : " ") + std::to_string(c.x) + std::to_string(c.y);
      texts.push_back(text);
    }
    return texts;
  }
  // Items of every row, top first: "G" for a gem or test piece, "." for none.
  std::vector<std::string> Pieces() const {
    std::vector<std::string> rows;
    // Top row first, the same order as the level strings, so an expected board can be laid beside
    // the fields it belongs to.
    for (int y = grid->size.y - 1; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < grid->size.x; ++x) row += grid->GetItem(x, y) ? 'G' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  bool Warned(const std::string& text) {
    const auto warnings = log().Messages(engine::LogType::Warning);
    return std::find(warnings.begin(), warnings.end(), text) != warnings.end();
  }
  static FeatureLevel Fields(std::vector<std::string> fields, std::vector<std::string> items = {}) {
    if (items.empty()) {
      // Without items the board gets empty rows as wide as the first field row: x|s|x has two
      // bars, so each item row is two bars, three empty cells.
      const auto cells = std::count(fields[0].begin(), fields[0].end(), '|');
      items.assign(fields.size(), std::string(static_cast<std::size_t>(cells), '|'));
    }
    return FeatureLevel{std::move(items), std::move(fields)};
  }
};

TEST_F(FluidPaths, a_corridor_gives_one_path_from_the_spawner_down_to_the_receiver) {
  Start<FluidGravityGame>(Fields({"x|s|x",  //
                                  "x||x",   //
                                  "x||x",   //
                                  "x|r|x"}));
  // The route runs from the spawner's cell to the receiver's with both ends included, so a
  // corridor of four rows gives four points.
  EXPECT_EQ(Paths(), std::vector<std::string>{"13 12 11 10"});
  const auto& path = *Fluid().FluidPaths().at(0);
  EXPECT_EQ(path.spawner, grid->GetField(1, 3));
  EXPECT_EQ(path.receiver, grid->GetField(1, 0));
  // The current position is the last cell added, which after a finished tracing is the receiver's
  // own.
  EXPECT_EQ(path.CurrentPosition(), IntVector2(1, 0));
  EXPECT_TRUE(Fluid().isDirty);
  EXPECT_FALSE(Fluid().barrier) << "dropped when the only path waited at it, or never made";
}

TEST_F(FluidPaths, a_path_turns_before_it_steps_with_up_over_down_and_right_over_left) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;  // a spawner in the middle, the receiver in a corner
    const char* second;               // the path's second cell
  };
  // The spawner stands at (1, 1), so the second cell names the choice: 12 is up, 10 down, 21 right
  // and 01 left. In the first case (2, 1) straight ahead is open too, yet the path turns up; it
  // goes straight on when both sides are walled.
  for (const Case& c : {
           Case{"going right, both sides free", {"||", "|s0:r|", "r||"}, "12"},
           Case{"going right, only below free", {"|x|", "|s0:r|", "r||"}, "10"},
           Case{"going right, walled above and below", {"|x|", "|s0:r|", "r|x|"}, "21"},
           Case{"going down, both sides free", {"||", "|s0:d|", "r||"}, "21"},
           Case{"going down, only left free", {"||", "|s0:d|x", "r||"}, "01"},
           Case{"going down, walled left and right", {"||", "x|s0:d|x", "r||"}, "10"},
       }) {
    SCOPED_TRACE(c.name);
    Prepare();
    Start<FluidGravityGame>(Fields(c.fields));
    ASSERT_EQ(Fluid().FluidPaths().size(), 1u);
    const auto& points = Fluid().FluidPaths()[0]->points;
    // Stops the test here if the path never left its spawner, before the second point is read.
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(std::to_string(points[1].x) + std::to_string(points[1].y), c.second);
    Release();
  }
  Prepare();  // for TearDown
}

TEST_F(FluidPaths, parallel_paths_wait_at_the_barrier_and_turn_the_corner_together) {
  // Path 0 takes the outside of the corner with seven cells, path 1 the inside with five. Path 0
  // cannot turn right before (0, 0), because the cells beside it higher up belong to path 1, and a
  // claimed cell is not free.
  Start<FluidGravityGame>(Fields({"s|s|x|x",  //
                                  "||x|x",    //
                                  "|||r",     //
                                  "|||r"}));
  // Path 1 turns first and waits on column 2 until path 0 got there too; without the
  // barrier it would run on and the tracing would stop with path 0 short of the corner.
  EXPECT_EQ(Paths(), (std::vector<std::string>{"03 02 01 00 10 20 30", "13 12 11 21 31"}));
  // Both paths have reached the barrier by the end, so none is left for it to hold back.
  EXPECT_FALSE(Fluid().barrier);
}

TEST_F(FluidPaths, a_path_that_turned_under_a_barrier_turns_no_more_and_waiting_paths_are_skipped) {
  Start<FluidGravityGame>(Fields({"||", "|s0:r|", "r||"}));
  // The start has already traced this level through (1, 2). Dispose gives up the claimed cells;
  // otherwise adding (1, 2) to the new path further down would be refused.
  Fluid().Dispose();
  auto path = std::make_shared<FluidPath>();
  path->points = {{1, 1}};
  path->CurrentDirection = Direction::Right;
  Fluid().barrier = std::make_shared<FluidTricklingBarrier>();
  // The new path keeps its default id 0, so this entry marks it as already turned. The turn is
  // refused although the cells above and below (1, 1) are both open.
  Fluid().barrier->turnedIds = {0};
  EXPECT_FALSE(Fluid().TurnIfPossible(path));
  EXPECT_EQ(path->CurrentDirection, Direction::Right);
  Fluid().barrier->turnedIds.clear();
  // Path and cell are the same as before and just the list was emptied, so the list alone held the
  // turn back. Turning enters the id again, which would block a second turn under this barrier.
  EXPECT_TRUE(Fluid().TurnIfPossible(path));
  EXPECT_EQ(path->CurrentDirection, Direction::Up);
  EXPECT_EQ(Fluid().barrier->turnedIds, std::vector<std::int32_t>{0});

  // A claimed cell is neither free nor added again.
  EXPECT_TRUE(Fluid().AddPosition(path, {1, 2}));
  EXPECT_FALSE(Fluid().CanMove({1, 2}));
  EXPECT_FALSE(Fluid().AddPosition(path, {1, 2}));
  // The board is three cells wide, so x = 3 is the first column past its right edge.
  EXPECT_FALSE(Fluid().CanMove({3, 1})) << "off the board";
}

TEST_F(FluidPaths, unequal_spawner_and_receiver_counts_warn_and_make_no_paths) {
  struct Case {
    std::vector<std::string> fields;
    const char* warning;
  };
  // Both ways of being unequal are covered: more spawners than receivers, then fewer. The warning
  // names both counts, and Warned() compares the full text.
  for (const Case& c : {Case{{"s|s|s", "||", "r||r"}, "Spawners count 3 and receivers 2 does not match!"},
                        Case{{"s||", "||", "r|r|r"}, "Spawners count 1 and receivers 3 does not match!"}}) {
    SCOPED_TRACE(c.warning);
    Prepare();
    Start<FluidGravityGame>(Fields(c.fields));
    // There is no partial pairing: in the first case two of the three spawners could have had a
    // receiver, yet not a single path is made.
    EXPECT_TRUE(Fluid().FluidPaths().empty());
    EXPECT_TRUE(Warned(c.warning));
    // The board has to settle even though its spawners have nowhere to send pieces.
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"...", "...", "..."})) << "no path, no trickling";
    Release();
  }
  Prepare();  // for TearDown
}

TEST_F(FluidPaths, pieces_flow_along_the_path_and_stop_in_front_of_the_receiver) {
  // The spawner faces Left, into a wall: the path turns down, and the spawner emits into
  // the path's second cell whatever its own direction.
  Start<FluidGravityGame>(Fields({"x|s0:l|x",  //
                                  "x||x",      //
                                  "x||x",      //
                                  "x||x",      //
                                  "x|r|x"},
                                 {"||", "||", "|g1|", "||", "||"}));
  EXPECT_EQ(Paths(), std::vector<std::string>{"14 13 12 11 10"});
  // The item rows run from the top, so the gem in the third of five rows stands at (1, 2), halfway
  // down the path.
  const auto first = Item(1, 2);
  ASSERT_TRUE(first);
  // One frame covers both ends of the flow: the gem sets off for (1, 1) and the spawner at (1, 4)
  // fills (1, 3).
  Frame();
  EXPECT_EQ(first->move.target, IntVector2(1, 1)) << "one cell in the real pass";
  const auto emitted = Item(1, 3);
  ASSERT_TRUE(emitted) << "the spawner emitted into the path's second cell";
  // The number comes from the spawner's cell text, s0, and tells the emitted piece apart from the
  // gem placed by the level.
  EXPECT_EQ(emitted->spawnedBy, 0);
  EXPECT_EQ(emitted->move.target, IntVector2(1, 3));
  EXPECT_FALSE(Item(0, 4)) << "nothing left of the spawner";
  ASSERT_TRUE(RunUntilSettled());
  // Of the five path cells three hold a piece; the spawner's cell at the top and the receiver's at
  // the bottom stay empty.
  EXPECT_EQ(Pieces(), (std::vector<std::string>{"...", ".G.", ".G.", ".G.", "..."}));
  EXPECT_EQ(first->gridPosition(), IntVector2(1, 1));
  // One arrival for the whole run: pieces queuing up behind a resting gem must not make it arrive
  // again.
  EXPECT_EQ(probe->Count("EntityArrived Gem(1,1)"), 1u);
}

TEST_F(FluidPaths, a_pause_stops_the_flow_and_a_new_level_traces_afresh) {
  Start<FluidGravityGame>(Fields({"x|s|x", "x||x", "x|r|x"}));
  round->isPaused = true;
  // Several frames are given because a single one is enough for a spawner to emit when the game is
  // not paused.
  Frames(4);
  EXPECT_FALSE(Item(1, 1));
  round->isPaused = false;
  ASSERT_TRUE(RunUntilSettled());
  // The path is 12 11 10, so (1, 1) is the one cell between spawner and receiver, and the one
  // where a piece can come to rest.
  EXPECT_TRUE(Item(1, 1));
  // Kept to compare with later: a second tracing has to make new path objects and not carry on
  // with the old ones.
  const auto before = Fluid().FluidPaths().at(0);
  // Raised on the running game without a new Start, so anything the first tracing left behind
  // would still be there.
  events->LevelInitialized();
  ASSERT_EQ(Fluid().FluidPaths().size(), 1u);
  EXPECT_NE(Fluid().FluidPaths()[0], before);
  EXPECT_EQ(Paths(), std::vector<std::string>{"12 11 10"}) << "no cell kept from the first tracing";
  // One entry for each cell of the new path. Since CanMove refuses claimed cells, claims left from
  // the first tracing would have stopped the second one.
  EXPECT_EQ(Fluid().positionLookup.size(), 3u);
}

TEST_F(FluidPaths, receivers_read_their_cell_and_write_it_back) {
  struct Case {
    const char* cell;
    std::int32_t id;
    Direction direction;
    const char* written;
  };
  // The number and the direction are read separately: r-4:u loses its negative id but keeps Up. A
  // missing or unreadable id becomes 0 and a missing or unknown direction becomes Down, and the
  // text written back spells out both, so a bare r comes back as r0:d.
  const std::vector<Case> cases{{"r2:l", 2, Direction::Left, "r2:l"}, {"r1:u", 1, Direction::Up, "r1:u"},
                                {"r3:r", 3, Direction::Right, "r3:r"}, {"r", 0, Direction::Down, "r0:d"},
                                {"r-4:u", 0, Direction::Up, "r0:u"},   {"rx:q", 0, Direction::Down, "r0:d"}};
  std::string row;
  // All cases share one row, so case i is the receiver at (i, 0).
  for (std::size_t i = 0; i < cases.size(); ++i) row += (i ? "|" : "") + std::string(cases[i].cell);
  Start<FluidGravityGame>(Fields({row}));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.cell);
    const auto field = grid->GetField(static_cast<int>(i), 0);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->type, "FluidSpawnerReceiver");
    EXPECT_TRUE(EntityReceivingExtensions::IsReceiving(field));
    ASSERT_TRUE(field->spawning);
    EXPECT_EQ(field->spawning->id, c.id);
    EXPECT_EQ(field->spawning->direction, c.direction);
    EXPECT_EQ(field->spriteIndex, c.id);
    EXPECT_TRUE(field->blocking);
    EXPECT_TRUE(field->blockWater);
    EXPECT_FALSE(field->hitable);
    std::string written;
    ASSERT_TRUE(events->LevelEditorSerializeEntity(field, written));
    EXPECT_EQ(written, c.written);
    // Read back, it is the same receiver.
    auto again = std::make_shared<Entity>();
    again->definition = "r";
    // The leading r is the definition, set on its own above, so just the rest of the text goes
    // into the configuration.
    again->configuration = written.substr(1);
    events->InitField(again);
    EXPECT_EQ(again->spawning->id, c.id);
    EXPECT_EQ(again->spawning->direction, c.direction);
  }
  std::string spawnerText;
  auto spawnerField = std::make_shared<Entity>();
  spawnerField->definition = "s";
  spawnerField->configuration = "2:l";
  events->InitField(spawnerField);
  EXPECT_FALSE(EntityReceivingExtensions::IsReceiving(spawnerField));
  // Spawners and receivers both carry spawning data and are written through the same event; the
  // leading s shows that the receiver feature left this one alone.
  ASSERT_TRUE(events->LevelEditorSerializeEntity(spawnerField, spawnerText));
  EXPECT_EQ(spawnerText, "s2:l") << "a spawner stays the spawner's";
  EXPECT_FALSE(EntityReceivingExtensions::IsReceiving(nullptr));
}

TEST_F(FluidPaths, the_editor_shows_receivers_turned_with_their_id_and_offers_one_brush_per_spawning_set) {
  Start<FluidGravityGame>(Fields({"s|r2:l"}));
  auto config = engine::GameObject::Create("ViewConfig")->AddComponent<LevelEditorViewConfig>();
  // A small stand-alone blueprint: one child with a sprite for the brush group to show, another
  // with a label for the id.
  auto blueprint = engine::GameObject::Create("Receiver");
  auto icon = engine::GameObject::Create("Icon");
  icon->SetParent(&*blueprint, false);
  auto renderer = icon->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = engine::Sprite::Create(engine::TextureGenerators::Filled(4, 4, engine::Color::cyan()));
  auto text = engine::GameObject::Create("Id");
  text->SetParent(&*blueprint, false);
  text->AddComponent<engine::Label>();
  config->fluidSpawnerReceiverBlueprint = blueprint->AddComponent<BoardEntityView>();
  auto receiver = Injector::Get<FluidSpawnerReceiver>();
  // Has to be set before the brushes are requested, because the group takes its picture from the
  // blueprint in this config.
  receiver->levelEditorViewConfig = config.Get();

  std::vector<std::shared_ptr<BrushGroup>> groups;
  events->LevelEditorInitBrushes(groups);
  // Looked up by name, since other features may add their groups to the same list.
  const auto group = std::find_if(groups.begin(), groups.end(),
                                  [](const auto& g) { return g->name == "Spawner Receiver BrushGroup"; });
  ASSERT_NE(group, groups.end());
  EXPECT_EQ((*group)->sprite, renderer->sprite);
  // The brushes follow this event, and each carries the id of its set, not its place in the list:
  // the second one is 3, not 1.
  events->LevelEditorSpawningSetsChanged(
      {std::make_shared<SpawningSet>(0, std::vector<SpawningSet::Entry>{}),
       std::make_shared<SpawningSet>(3, std::vector<SpawningSet::Entry>{})});
  // At least two and not exactly two, because the test concerns the brushes of the two sets, which
  // come first.
  ASSERT_GE((*group)->brushes.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto brush = std::dynamic_pointer_cast<SimpleBrush>((*group)->brushes[i]);
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->Component().layer, static_cast<std::int32_t>(Layer::Field));
    EXPECT_EQ(brush->Component().definition, "r");
    EXPECT_EQ(brush->Component().configuration, i == 0 ? "0" : "3");
    EXPECT_EQ(brush->Filters().size(), 2u) << "the cell's item and cover are cleared";
  }

  const auto field = grid->GetField(1, 0);
  // The view made here is an object of its own, so the label and rotation set for this receiver
  // leave the blueprint as it was.
  events->LevelEditorInitField(field);
  ASSERT_TRUE(EntityViewExtensions::HasView(field));
  EXPECT_NE(&field->view->gameObject(), &*blueprint);
  EXPECT_EQ(field->view->GetComponentInChildren<engine::Label>(true)->text, "2");
  EXPECT_EQ(field->view->transform().localRotation, engine::Quaternion::Euler(0.f, 0.f, 270.f)) << "faces Left";
  // The receiver is in column 1 and one cell is one unit wide, so its view stands at x = 1.
  EXPECT_EQ(field->view->transform().localPosition.x, 1.f);
}

}  // namespace
