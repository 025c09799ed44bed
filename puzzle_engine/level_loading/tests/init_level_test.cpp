/*
 * Loads small levels through InitLevel on a headless board and checks the entities, grid and round
 * that come out. The fixture swaps in a spawner and a gem feature with extra codes, then shares
 * one builder, pool, grid and round with its tests. By default a load stops after the data step;
 * tests about colours, views or the later errors ask for the full load. Row texts are written top
 * row first, so the last text of a layer is y 0 in the expectations.
 */
#include "puzzle_engine/level_loading/init_level.h"

#include <gtest/gtest.h>

#include "engine/runtime/log_capture.h"
#include "puzzle_engine/editor/level_editor_levels.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/level/json_serialization.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/testing/board_setup.h"

namespace {

// Library pieces the tests need: a blocking field "x" and a diamond with a long code.
class TestSpawner : public SpawnerFeature {
 public:
  // Claims "x" before the base class sees the cell. The result blocks like a spawner but has no
  // spawning component, so it stops a search for spawners without offering an id.
  void OnInitField(const std::shared_ptr<Entity>& e) override {
    if (e->definition == "x") {
      e->type = EntityType::StaticBlocker;
      e->blocking = true;
      return;
    }
    SpawnerFeature::OnInitField(e);
  }
};
class TestGem : public GemFeature {
 public:
  // Accepts a long code, which needs the "_" form in a cell, and a single code point outside
  // ASCII, so both ways of cutting a cell are covered.
  void OnInitItem(const std::shared_ptr<Entity>& e) override {
    if (e->definition == EntityType::Definitions::GoldDiamond || e->definition == "\u1D39") {
      e->type = EntityType::GoldDiamond;
      return;
    }
    GemFeature::OnInitItem(e);
  }
};

}  // namespace

// The type names are given at global scope, so the unnamed namespace closes before them and opens
// again after them.
GAME_TYPE_NAME(TestSpawner, "TestSpawner")
GAME_TYPE_NAME(TestGem, "TestGem")

namespace {

class InitLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareHeadlessBoard();
    // These bindings come after PrepareHeadlessBoard, which resets the injector and binds the real
    // features, and before InitLevel is asked for, so that loading uses the test features.
    Injector::Bind<Spawner, TestSpawner>();
    Injector::Bind<Gem, TestGem>();
    init = Injector::Get<InitLevel>();
    pool = Injector::Get<Pool>();
    grid = Injector::Get<Grid>();
    round = Injector::Get<Round>();
  }
  void TearDown() override { Injector::ResetForTests(); }

  // The move count of -1 leaves the number of moves to the level. Runs both steps to the end, so a
  // test can check the board right after the call.
  void Load(const std::shared_ptr<Level>& level, bool dataOnly = true) { RunToEnd(init->Initialize(level, -1, dataOnly)); }

  std::shared_ptr<InitLevel> init;
  std::shared_ptr<Pool> pool;
  std::shared_ptr<Grid> grid;
  std::shared_ptr<Round> round;
};

TEST_F(InitLevelTest, the_games_level_gets_hidden_spawners_above_every_column_and_a_taller_grid) {
  auto level = LevelOf(7, 8);
  level->moves = 12;
  auto goal = std::make_shared<Objective>();
  goal->type = "Gem";
  level->objectives = {goal};
  Load(level, false);
  EXPECT_EQ(round->currentLevel, level);
  EXPECT_EQ(round->availableMoves, 12);
  EXPECT_EQ(round->objectiveProgress.size(), 1u);
  // The level is 8 high and places no spawner, so one hidden row is added at y 8 and the grid
  // becomes 9 high.
  EXPECT_EQ(grid->size, IntVector2(7, 9));
  // The level has neither fields nor items, so the seven hidden spawners are the only entities.
  ASSERT_EQ(pool->Count(), 7);
  for (std::int32_t x = 0; x < 7; ++x) {
    auto spawner = grid->GetField(x, 8);
    ASSERT_TRUE(spawner) << x;
    EXPECT_EQ(spawner->type, "Spawner");
    EXPECT_EQ(spawner->spawning->id, 0);
    EXPECT_EQ(spawner->spawning->direction, Direction::Down);
    EXPECT_TRUE(spawner->blocking);
    EXPECT_FALSE(spawner->hitable);
    EXPECT_FALSE(grid->IsValidPositionOnVisibleBoard({x, 8}));
    for (std::int32_t y = 0; y < 8; ++y) EXPECT_EQ(grid->GetItem(x, y), nullptr);
  }
  EXPECT_EQ(level->spawningSets.size(), 1u);  // prepared with the default set
}

TEST_F(InitLevelTest, ids_groups_and_the_grid_restart_with_every_level) {
  auto level = LevelOf(3, 2);
  level->items = std::vector<std::string>{"o1|o2|o3", "o4|o5|o1"};
  Load(level);
  EntityGroup moving;
  moving.Add(pool->entities.front());
  // This copy keeps the first level's entities alive, so the group below cannot have become empty
  // just because they were destroyed.
  auto first = pool->entities;
  Load(LevelOf(2, 2));
  EXPECT_EQ(moving.Count(), 0);
  // An empty 2 by 2 level makes two hidden spawners and nothing else, and their ids start at 0
  // again.
  EXPECT_EQ(pool->Count(), 2);
  EXPECT_EQ(grid->size, IntVector2(2, 3));
  EXPECT_EQ(pool->entities.front()->id, 0);
  EXPECT_EQ(pool->entities.back()->id, 1);
  // Ids follow row, layer, column, counting the cells that made nothing.
  auto rows = LevelOf(2, 2);
  // The bottom row is counted first, fields before items. Row 0 uses ids 0 and 1 for its fields
  // ("x" gets 0) and 2 and 3 for its items ("o3" gets 3). Row 1 uses 4 and 5 for empty fields and
  // 6 and 7 for "o1" and "o2". The hidden spawners follow with 8 and 9.
  rows->fields = std::vector<std::string>{"|", "x|"};
  rows->items = std::vector<std::string>{"o1|o2", "|o3"};
  Load(rows);
  std::vector<std::int32_t> ids;
  for (const auto& e : pool->entities) ids.push_back(e->id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 3, 6, 7, 8, 9}));  // the last two: hidden spawners over open columns
}

TEST_F(InitLevelTest, both_cell_forms_parse_by_code_points) {
  struct Case {
    const char* cell;
    const char* definition;
    const char* configuration;
  };
  // Only the first "_" separates, so "x_a_b" keeps "a_b" as its configuration. The last two cases
  // start with characters of several UTF-8 bytes, which a cut after the first byte would break.
  for (const Case& c : {Case{"o2", "o", "2"}, Case{"o_2", "o", "2"}, Case{"o", "o", ""}, Case{"", "", ""},
                        Case{"diaGo_1", "diaGo", "1"}, Case{"Gg_2:3", "Gg", "2:3"}, Case{"x_a_b", "x", "a_b"},
                        Case{"\u1D39" "5", "\u1D39", "5"}, Case{"\u00DF", "\u00DF", ""}}) {
    EXPECT_EQ(InitLevel::GetDefinition(c.cell), c.definition) << c.cell;
    EXPECT_EQ(InitLevel::GetConfiguration(c.cell), c.configuration) << c.cell;
  }
  auto level = LevelOf(5, 1);
  // The first three cells write colour 2 with spaces, plainly and with "_", and must give the same
  // gem. "o" and "o0" both mean a colour still to be chosen.
  level->items = std::vector<std::string>{" o2 |o2|o_2|o|o0"};
  // Covers a direction without an id, a negative id, the "_" form with two digits and an unknown
  // direction letter. Items and spawners share cells here because they lie in different layers.
  level->fields = std::vector<std::string>{"s3:l|s:u|s-4|s_12:u|s7:q"};
  Load(level);
  for (std::int32_t x = 0; x < 3; ++x) {
    EXPECT_EQ(grid->GetItem(x, 0)->color, EntityColor::Green) << x;
    EXPECT_FALSE(grid->GetItem(x, 0)->needsSmartAssignment);
  }
  for (std::int32_t x = 3; x < 5; ++x) {
    EXPECT_EQ(grid->GetItem(x, 0)->color, EntityColor::Random) << x;
    EXPECT_TRUE(grid->GetItem(x, 0)->needsSmartAssignment);
  }
  struct Spawn {
    std::int32_t id;
    Direction direction;
  };
  const Spawn expected[] = {{3, Direction::Left}, {0, Direction::Up}, {0, Direction::Down}, {12, Direction::Up},
                            {7, Direction::Down}};
  for (std::int32_t x = 0; x < 5; ++x) {
    const auto& s = grid->GetField(x, 0)->spawning;
    ASSERT_TRUE(s) << x;
    EXPECT_EQ(s->id, expected[x].id) << x;
    EXPECT_EQ(s->direction, expected[x].direction) << x;
    EXPECT_EQ(grid->GetField(x, 0)->spriteIndex, expected[x].id);
  }
  EXPECT_EQ(grid->size, IntVector2(5, 1));  // the level has spawners: no hidden row
  EXPECT_EQ(*InitLevel::SplitConfiguration(grid->GetField(0, 0)), (std::vector<std::string>{"3", "l"}));
  // The item at (3,0) is a plain "o". Its configuration is empty, so there is no list at all
  // rather than a list with one empty text.
  EXPECT_FALSE(InitLevel::SplitConfiguration(grid->GetItem(3, 0)));
}

TEST_F(InitLevelTest, only_blocking_fields_above_row_0_keep_a_column_without_hidden_spawner) {
  auto level = LevelOf(3, 3);
  // The blockers stand at (1,2) and (0,0). The middle row is an empty text, which has fewer cells
  // than the level is wide and simply leaves its cells empty.
  level->fields = std::vector<std::string>{"|x|", "", "x||"};
  Load(level);
  EXPECT_TRUE(grid->GetField(0, 3));   // its only blocker is in row 0
  EXPECT_FALSE(grid->GetField(1, 3));  // blocked in the top row
  EXPECT_TRUE(grid->GetField(2, 3));
  EXPECT_EQ(grid->GetField(0, 3)->type, "Spawner");
}

TEST_F(InitLevelTest, a_layer_with_the_wrong_row_count_is_skipped_whole_and_unknown_cells_silently) {
  auto level = LevelOf(2, 3);
  // Both rows would parse on their own, yet no item may appear: with a row missing, it is unclear
  // which height the others belong to.
  level->items = std::vector<std::string>{"o1|o1", "o2|o2"};  // one row short
  level->fields = std::vector<std::string>{"s1|?", "|Q", "|"};
  // The row count is right, but no feature here claims these codes. The last row also has four
  // cells for a width of 2, and the extra ones must do no harm.
  level->covers = std::vector<std::string>{"i|i", "i|", "|ice|more|cells"};
  Load(level);
  for (const auto& e : pool->entities) EXPECT_NE(e->layer, Layer::Item);
  EXPECT_TRUE(grid->GetField(0, 2));
  EXPECT_FALSE(grid->GetField(1, 2));
  // What remains is the spawner at (0,2). As the level places it itself, no hidden row is added
  // either.
  EXPECT_EQ(pool->Count(), 1);
}

TEST_F(InitLevelTest, items_take_their_columns_spawner_or_the_nearest_right_before_left_never_past_a_blocker) {
  auto level = LevelOf(5, 2);
  // Spawner 1 stands at (0,1), the blocker at (2,1), spawner 2 at (3,1) and spawner 4 at (4,0).
  level->fields = std::vector<std::string>{"s1||x|s2|", "||||s4"};
  level->items = std::vector<std::string>{"|o1||o1|o1", "o1|o1|o1|o1|"};
  Load(level);
  EXPECT_EQ(grid->GetItem(3, 1)->spawnedBy, 2);  // below its own spawner
  EXPECT_EQ(grid->GetItem(3, 0)->spawnedBy, 2);
  EXPECT_EQ(grid->GetItem(0, 0)->spawnedBy, 1);
  EXPECT_EQ(grid->GetItem(1, 1)->spawnedBy, 0);  // a blocker to the right, a spawner (blocking) to the left
  EXPECT_EQ(grid->GetItem(4, 1)->spawnedBy, 0);  // its only neighbour is a spawner
  EXPECT_EQ(grid->GetItem(1, 0)->spawnedBy, 1);  // right (2,0) has no id, then left (0,0)
  EXPECT_EQ(grid->GetItem(2, 0)->spawnedBy, 2);
  // Both direct neighbours of (1,1) block, so the search ends on each side before it yields a
  // column.
  EXPECT_EQ(init->AlternateLeftAndRight(1, 1, 5), std::vector<std::int32_t>{});
  // Distance 1 gives column 2, then column 0. Distance 2 gives column 3 on the right, while the
  // left side has left the board. Distance 3 meets the spawner at (4,0) and ends.
  EXPECT_EQ(init->AlternateLeftAndRight(1, 0, 5), (std::vector<std::int32_t>{2, 0, 3}));  // (4,0) is a spawner

  auto tie = LevelOf(3, 2);
  // The item at (1,0) has a spawner column on each side at distance 1, 5 to the left and 6 to the
  // right.
  tie->fields = std::vector<std::string>{"s5||s6", "||"};
  tie->items = std::vector<std::string>{"||", "|o1|"};
  Load(tie);
  EXPECT_EQ(grid->GetItem(1, 0)->spawnedBy, 6);  // right before left at the same distance
}

TEST_F(InitLevelTest, a_written_level_reads_back_into_the_same_entities) {
  auto level = LevelOf(4, 3);
  level->fields = std::vector<std::string>{"s2:l|s|s1:u|", "|x||", "|||"};
  // "diaGo_" needs its "_" even without a configuration; otherwise it would be read as code "d"
  // with the configuration "iaGo".
  level->items = std::vector<std::string>{"o3|diaGo_|o_5|\u1D39", "|o1|o2|", "diaGo_7|||o4"};
  Load(level);
  struct Seen {
    Layer layer;
    IntVector2 cell;
    std::string definition, configuration;
    bool operator==(const Seen&) const = default;
  };
  // Entities are recorded in pool order, so the comparison also fails when the same entities are
  // created in another order.
  auto snapshot = [&] {
    std::vector<Seen> seen;
    for (const auto& e : pool->entities) seen.push_back({e->layer, e->move.target, e->definition, e->configuration});
    return seen;
  };
  auto before = snapshot();
  auto events = Injector::Get<Events>();
  auto written = LevelOf(4, 3);
  written->fields = LevelEditorLevels::SerializeLayer(grid->fields(), 4, 3, events.get());
  written->items = LevelEditorLevels::SerializeLayer(grid->items(), 4, 3, events.get());
  // The plain "s" comes back with its defaults written out. The padding spaces do not matter on
  // reading, since cells are trimmed.
  EXPECT_EQ((*written->fields)[0], "s2:l|s0:d|s1:u|    ");
  EXPECT_EQ((*written->items)[0], " o3 |diaGo_| o5 |  \u1D39 ");
  Load(written);
  auto after = snapshot();
  ASSERT_EQ(after.size(), before.size());
  // Brings the expected spawners to the written form before comparing: an empty configuration
  // becomes "0:d", while "2:l" already has a direction and stays.
  for (auto& s : before)
    if (s.definition == "s") s.configuration = s.configuration.find(':') == std::string::npos
                                                   ? (s.configuration.empty() ? "0" : s.configuration) + ":d"
                                                   : s.configuration;
  EXPECT_EQ(after, before);
}

TEST_F(InitLevelTest, sizes_outside_1_to_16_fail_with_an_argument_error_naming_the_size) {
  // Zero, negative and one-too-large sides are tried. The last pair multiplies to 2 to the power
  // of 60, too much for 32 bits, so the sides have to be checked before a cell count is worked
  // out.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 8}, {7, 0}, {17, 3}, {3, 17}, {-1, 4}, {1 << 30, 1 << 30}}) {
    try {
      init->CreateEntities(LevelOf(w, h));
      FAIL() << w << "x" << h;
    } catch (const engine::ArgumentException& e) {
      EXPECT_NE(std::string(e.what()).find(std::to_string(w) + " by " + std::to_string(h)), std::string::npos)
          << e.what();
    }
  }
  // Both limits are inclusive: 16 by 16 and 1 by 1 must still load.
  EXPECT_NO_THROW(init->CreateEntities(LevelOf(16, 16)));
  EXPECT_NO_THROW(init->CreateEntities(LevelOf(1, 1)));
}

TEST_F(InitLevelTest, broken_level_json_loads_or_fails_with_a_clear_error) {
  // A null spawning set offers no colours: its items stay waiting, nothing crashes.
  auto level = JsonSerialization::FromJson<Level>(std::string_view(
      R"({"width":2,"height":2,"fields":["s1|",""],"items":["o|o","o|o"],)"
      R"("spawningSets":[{"id":0,"entries":[{"entityConfig":"o1","weight":1}]},null],"objectives":[null]})"));
  ASSERT_TRUE(level);
  // A full load is needed, as the data step ends before colours are assigned. The spawner with id
  // 1 points at the null set, so the items it refills find no colour and stay Random.
  Load(level, false);
  EXPECT_EQ(grid->GetItem(0, 1)->spawnedBy, 1);
  EXPECT_EQ(grid->GetItem(0, 1)->color, EntityColor::Random);
  // A spawner id without its set is an index error, not a crash.
  auto unknown = LevelOf(1, 2);
  unknown->fields = std::vector<std::string>{"s5", ""};
  unknown->items = std::vector<std::string>{"", "o"};
  // The data step alone would not throw, because set 5 is first needed when the waiting item gets
  // its colour.
  EXPECT_THROW(Load(unknown, false), engine::IndexOutOfRangeException);
}

TEST_F(InitLevelTest, painted_colours_stay_in_edit_mode) {
  // Has to be set before loading. Outside edit mode the same "o" would be marked as waiting and
  // get a colour during a full load.
  Injector::Get<LevelEditor>()->inEditMode = true;
  auto level = LevelOf(1, 1);
  level->items = std::vector<std::string>{"o"};
  Load(level, false);
  EXPECT_EQ(grid->GetItem(0, 0)->color, EntityColor::Random);
  EXPECT_FALSE(grid->GetItem(0, 0)->needsSmartAssignment);
}

TEST_F(InitLevelTest, loading_colours_waiting_items_and_creates_views_newest_first) {
  // Notes the id of each entity it is asked to show instead of building a view, so the order of
  // the calls can be checked.
  struct Recording : ViewFactory {
    std::vector<std::int32_t> created;
    bool boardView = false;
    void Create(const std::shared_ptr<Entity>& e) override { created.push_back(e->id); }
    void CreateBoardView(IntVector2, const std::shared_ptr<Grid>&) override { boardView = true; }
  };
  auto factory = std::make_shared<Recording>();
  Injector::Set<ViewFactory>(factory);
  init = Injector::Get<InitLevel>();
  // SetUp has already asked for a level builder, so the factory is also written straight into its
  // pointer instead of trusting the new binding to reach it. The local shared pointer keeps the
  // factory alive during the load.
  init->viewFactory = factory.get();
  auto level = LevelOf(3, 2);
  level->items = std::vector<std::string>{"o|o|o", "o|o|o"};
  level->defaultBoardBackgroundPath = "FALSE";
  Load(level, false);
  for (const auto& e : pool->entities)
    if (e->layer == Layer::Item) {
      EXPECT_TRUE(EntityColorExtensions::IsActualColor(e->color));
      EXPECT_FALSE(e->needsSmartAssignment);
    }
  // Six items and three hidden spawners. The spawners are made last and have the highest ids, so
  // they must be shown first.
  ASSERT_EQ(factory->created.size(), 9u);
  EXPECT_GT(factory->created.front(), factory->created.back());
  EXPECT_TRUE(factory->boardView);
  EXPECT_EQ(factory->defaultBoardBackgroundPath, "");
}

TEST_F(InitLevelTest, the_board_settings_background_stands_in_for_a_level_without_one) {
  ASSERT_TRUE(init->config);
  init->config->core.defaultBoardBackgroundPath = "FX/SettingsBackground";
  auto factory = Injector::Get<ViewFactory>();
  // A load that stops after the data step is enough, so the background is already handed to the
  // factory before assets and views.
  Load(LevelOf(2, 2));
  EXPECT_EQ(factory->defaultBoardBackgroundPath, "FX/SettingsBackground");
  auto level = LevelOf(2, 2);
  level->defaultBoardBackgroundPath = "FX/LevelBackground";
  // The settings' path is still set here, so this load shows that the level's own path wins over
  // it.
  Load(level);
  EXPECT_EQ(factory->defaultBoardBackgroundPath, "FX/LevelBackground");
}

TEST(BoardBackground, the_level_path_wins_and_false_switches_it_off) {
  EXPECT_EQ(InitLevel::ChooseBoardBackground("A", "B"), "A");
  EXPECT_EQ(InitLevel::ChooseBoardBackground("", "B"), "B");
  // "false" in the level counts as a choice, so the settings' "B" must not take its place.
  EXPECT_EQ(InitLevel::ChooseBoardBackground("fAlSe", "B"), "");
  EXPECT_EQ(InitLevel::ChooseBoardBackground("", "false"), "");
  EXPECT_EQ(InitLevel::ChooseBoardBackground("", ""), std::nullopt);
}

TEST(SpawnerFeature, direction_suffixes_and_brushes) {
  EXPECT_EQ(SpawnerFeature::DirectionToString(Direction::Left), ":l");
  EXPECT_EQ(SpawnerFeature::DirectionToString(Direction::None), "");
  auto brush = GemFeature::CreateBrush("Gem", "o", 0, nullptr);
  // Colour 0 adds no number, so the name ends with the space after the type.
  EXPECT_EQ(brush->name, "Gem ");
  EXPECT_EQ(brush->Component().GetLayer(), Layer::Item);
  const auto filters = brush->Filters();
  ASSERT_EQ(filters.size(), 2u);
  auto field = std::make_shared<Entity>();
  field->type = "Water";
  EXPECT_TRUE(filters[0]->Matches(field));
  field->type = "Spawner";
  EXPECT_FALSE(filters[0]->Matches(field));
  // A cell without a field entity does not match either, so the filter asks for a field that is
  // there and is not a spawner.
  EXPECT_FALSE(filters[0]->Matches(nullptr));
  EXPECT_EQ(filters[1]->filterRule->replaceWith, std::nullopt);  // an empty cover layer is cleared (stays empty)
  // The group adds a clear brush behind the two it is given, which makes three.
  BrushGroup group("Gem BrushGroup", nullptr, {brush, GemFeature::CreateBrush("Gem", "o", 2, nullptr, true)});
  ASSERT_EQ(group.brushes.size(), 3u);
  EXPECT_EQ(group.brushes[2]->name, "Clear Gem ");
  // The selection wraps at both ends: from 0 one step back reaches 2, the clear brush, and one
  // step forward returns to 0.
  group.MoveDelta(-1);
  EXPECT_EQ(group.index, 2);
  group.MoveDelta(1);
  EXPECT_EQ(group.index, 0);
}

}  // namespace
