// Gem growers: the cells, a growth's sequence and timing while play pauses, queued
// growths, growths without targets or with a destroyed target, the editor's written
// cells; and the gem objectives with the hit accounting that counts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/assets/resources_loader_feature.h"
#include "puzzle_engine/editor/cell_entity_creator.h"
#include "puzzle_engine/features/goals/entity_gem_grower_extensions.h"
#include "puzzle_engine/features/goals/goal_blueprints.h"
#include "puzzle_engine/features/goals/tests/goal_games.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/presentation/hitpoints_view.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/systems/arriving_system.h"
#include "puzzle_engine/systems/hit_entity.h"

namespace {

// Exercises gem growers by hitting them through HitEntity and watching what changes on the board.
// When a grower's hit points reach zero it refills, pauses the round, picks up to four gems of
// other colours and turns them one by one; a grower reaching zero meanwhile waits in
// sequencedGemGrowing, and the pause ends after the last growth. StartGrowers must run first,
// since it sets the feature pointer through which tests read the targets, the queue and isGrowing.
// Tests that need blueprints register them and call WithResources before the start.
class GemGrowers : public FeatureBoard {
 protected:
  // The board is torn down while the loader still exists. The loader is then dropped and the
  // static AssetLoader state reset, so the next test doesn't load through this one's loader.
  void TearDown() override {
    FeatureBoard::TearDown();
    loader.reset();
    AssetLoader::ResetForTests();
  }
  // The game's own loader, which finds the registered blueprints (the harness has none):
  // loads made after the level start go through it.
  void WithResources() { loader = std::make_shared<ResourcesLoaderFeature>(); }
  std::shared_ptr<ResourcesLoaderFeature> loader;
  // Starts a level from item rows alone and fetches the feature again, because each start makes
  // the earlier pointer stale. Don't use feature between Release and the next call.
  void StartGrowers(const std::vector<std::string>& items, std::vector<std::shared_ptr<Objective>> objectives = {}) {
    auto level = LevelOf(FeatureLevel{items});
    level->objectives = std::move(objectives);
    Start<GemGrowerGame>(level, 0);
    feature = Injector::Get<GemGrower>().get();
  }
  // Looks the piece up again for each hit, so the cell must still hold one every time.
  void HitTimes(int x, int y, int times) {
    for (int i = 0; i < times; ++i) Injector::Get<HitEntity>()->Hit(Item(x, y));
  }
  // Growers are not counted, even those of the same colour: their type is "GemGrowerGem" plus a
  // number, not "Gem".
  int CountOfColour(EntityColor colour) const {
    int n = 0;
    for (const auto& e : pool->entities)
      if (e->type == "Gem" && e->color == colour) ++n;
    return n;
  }
  // Counts messages whose whole text matches; a message that only contains the text is left out.
  std::size_t Logged(engine::LogType type, const std::string& text) {
    const auto lines = log().Messages(type);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
  }
  GemGrower* feature = nullptr;
};

TEST_F(GemGrowers, a_grower_cell_sets_up_a_blocking_piece_and_unreadable_parts_log_and_default) {
  struct Case {
    const char* cell;
    std::int32_t colour, hitpoints;
    const char* error;  // the part that did not parse, or none
    const char* error2;
  };
  // An error of "" means the part was empty, while nullptr means no error is expected. "Gg_" lacks
  // both parts, so it logs twice and falls back to colour 0 and 1 hit point. "Gg_9:3" is accepted:
  // the colour is not checked against a range.
  for (const Case& c : {Case{"Gg_3:2", 3, 2, nullptr, nullptr}, Case{"Gg_5:0", 5, 0, nullptr, nullptr},
                        Case{"Gg_3", 3, 1, "", nullptr}, Case{"Gg_", 0, 1, "", ""},
                        Case{"Gg_a:2", 0, 2, "a", nullptr}, Case{"Gg_4:z", 4, 1, "z", nullptr},
                        Case{"Gg_9:3", 9, 3, nullptr, nullptr}}) {
    SCOPED_TRACE(c.cell);
    Prepare();
    log().Clear();
    StartGrowers({std::string(c.cell) + "|g2"});
    const auto grower = Item(0, 0);
    ASSERT_TRUE(grower);
    EXPECT_EQ(grower->type, "GemGrowerGem" + std::to_string(c.colour));
    EXPECT_EQ(static_cast<std::int32_t>(grower->gemGrower.color), c.colour);
    EXPECT_EQ(grower->hitpoints, c.hitpoints);
    EXPECT_TRUE(grower->blocking);
    EXPECT_TRUE(grower->hittableByNeighbors);
    EXPECT_FALSE(grower->destroyOnZeroHitpoints);
    EXPECT_TRUE(grower->hitable && grower->destructable);
    EXPECT_TRUE(EntityGemGrowerExtensions::IsGemGrower(grower));
    const auto errors = log().Messages(engine::LogType::Error);
    const std::size_t expected = (c.error ? 1u : 0u) + (c.error2 ? 1u : 0u);
    // Only parse errors are counted, by their prefix, so other errors logged during the start
    // don't disturb the number.
    EXPECT_EQ(static_cast<std::size_t>(std::count_if(errors.begin(), errors.end(), [](const std::string& m) {
                return m.rfind("Could not parse config ", 0) == 0;
              })),
              expected);
    if (c.error) {
      // "At least one" is needed for "Gg_", where both failing parts are empty and log the same
      // text twice.
      EXPECT_GE(Logged(engine::LogType::Error, std::string("Could not parse config ") + c.error), 1u);
    }
    Release();
  }
  Prepare();
  EXPECT_FALSE(EntityGemGrowerExtensions::IsGemGrower(nullptr));
  auto gem = std::make_shared<Entity>();
  EXPECT_FALSE(EntityGemGrowerExtensions::IsGemGrower(gem)) << "no type";
  gem->type = "Gem";
  EXPECT_FALSE(EntityGemGrowerExtensions::IsGemGrower(gem));
  EXPECT_EQ(GemGrower::FormatConfiguration(3, 2), "Gg_3:2");
  EXPECT_EQ(GemGrower::FormatEntityType(4), "GemGrowerGem4");
}

TEST_F(GemGrowers, at_zero_hit_points_four_gems_turn_one_at_a_time_while_play_pauses) {
  // The grower has two hit points and is surrounded by seven gems, none of them Red, so there are
  // more candidates than the four a growth takes.
  StartGrowers({"Gg_1:2|g2|g3|g2", "g3|g2|g3|g4"});
  const auto grower = Item(0, 1);
  HitTimes(0, 1, 1);
  EXPECT_FALSE(feature->isGrowing);
  EXPECT_EQ(grower->hitpoints, 1);
  HitTimes(0, 1, 1);
  ASSERT_TRUE(feature->isGrowing);
  EXPECT_EQ(grower->hitpoints, 2) << "refilled as the growth starts";
  EXPECT_TRUE(round->isPaused);
  ASSERT_EQ(feature->targets->Count(), 4);
  for (const auto& t : feature->targets->items) {
    EXPECT_EQ(t->type, "Gem");
    EXPECT_NE(t->color, EntityColor::Red);
    EXPECT_FALSE(t->interactable) << "held for the growth";
  }
  std::vector<float> turns;
  int turned = 0;
  const float start = Engine::time;
  // 200 frames are 3.1 s, enough for four turns of at most 0.6 s each, 2.4 s in all. The limit
  // keeps a growth that never ends from hanging the test.
  for (int i = 0; i < 200 && feature->isGrowing; ++i) {
    Frame();
    const int now = CountOfColour(EntityColor::Red);
    // Compared after every single frame, so two gems turning in the same frame fail here.
    ASSERT_LE(now - turned, 1) << "one gem at a time";
    if (now > turned) turns.push_back(Engine::time - start);
    turned = now;
  }
  ASSERT_EQ(turns.size(), 4u);
  float previous = 0;
  for (const float t : turns) {
    // The first gap is measured from the start of the growth and the others from the previous
    // turn. Turns are only seen at frame ends, hence the tolerance of one frame on either side.
    EXPECT_GE(t - previous, 0.3f - kFrame);
    EXPECT_LE(t - previous, 0.6f + kFrame);
    previous = t;
  }
  EXPECT_FALSE(feature->isGrowing);
  EXPECT_FALSE(round->isPaused) << "released after the growth";
  for (const auto& t : feature->targets->items) {
    EXPECT_EQ(t->color, EntityColor::Red);
    // The picture must follow the colour: Red is colour 1 and shows sprite 1.
    EXPECT_EQ(t->spriteIndex, 1);
    EXPECT_TRUE(t->interactable);
  }
  EXPECT_EQ(Logged(engine::LogType::Warning, GemGrower::kTargetViewDestroyed), 4u) << "headless: no views to refresh";
}

TEST_F(GemGrowers, the_match_search_after_a_growth_looks_at_every_item_of_the_colour) {
  StartGrowers({"Gg_2:1|g2|g3", "g2|g1|g2"});
  auto arriving = Injector::Get<ArrivingSystem>();
  // Emptied first, so that only the entries made by DetectMatches are compared.
  arriving->arrivingEntities.clear();
  feature->DetectMatches(EntityColor::Green);
  std::vector<IntVector2> cells;
  for (const auto& e : arriving->arrivingEntities) cells.push_back(e->gridPosition());
  // Sorted by column and then row, because the order in which the pieces are queued is not part of
  // the rule.
  std::sort(cells.begin(), cells.end(), [](IntVector2 a, IntVector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  // The three green gems are expected, though they aren't neighbours. The green grower at (0,1) is
  // left out because it is not a gem.
  EXPECT_EQ(cells, (std::vector<IntVector2>{{0, 0}, {1, 1}, {2, 0}})) << "the grower's colour is not its own";
}

TEST_F(GemGrowers, growers_at_zero_during_a_growth_queue_and_play_resumes_after_the_last) {
  // Eight gems, none Red or Yellow. The first growth turns four Red; the second grower, hit twice,
  // grows twice and takes four each time, which makes all eight Yellow.
  StartGrowers({"Gg_1:1|g2|g3|g2|Gg_4:1", "g3|g2|g3|g2|g3"});
  const auto first = Item(0, 1), second = Item(4, 1);
  HitTimes(0, 1, 1);
  HitTimes(4, 1, 1);
  ASSERT_TRUE(feature->isGrowing);
  EXPECT_EQ(second->hitpoints, 0) << "waits at 0";
  HitTimes(4, 1, 1);  // hit again at 0 while the first grows
  // The second hit at 0 adds the same grower again, so each hit at zero during a growth is worth
  // one growth.
  ASSERT_EQ(feature->sequencedGemGrowing.size(), 2u);
  EXPECT_EQ(feature->sequencedGemGrowing.front(), second);
  // Through the first growth: the second starts and play stays paused.
  for (int i = 0; i < 200 && feature->sequencedGemGrowing.size() == 2u; ++i) Frame();
  // A grower leaves the queue when its growth starts, not when it ends, so the entry still here is
  // its second growth.
  EXPECT_EQ(feature->sequencedGemGrowing.size(), 1u);
  EXPECT_TRUE(feature->isGrowing);
  EXPECT_TRUE(round->isPaused);
  EXPECT_EQ(second->hitpoints, 1);
  EXPECT_EQ(CountOfColour(EntityColor::Red), 4);
  ASSERT_TRUE(RunUntilSettled(1000));
  EXPECT_TRUE(feature->sequencedGemGrowing.empty());
  EXPECT_FALSE(feature->isGrowing);
  EXPECT_FALSE(round->isPaused);
  EXPECT_EQ(CountOfColour(EntityColor::Red), 0) << "the second grower took them all in two growths";
  EXPECT_EQ(CountOfColour(EntityColor::Yellow), 8);
  EXPECT_EQ(first->hitpoints, 1);
}

TEST_F(GemGrowers, without_targets_the_growth_warns_and_ends_at_the_next_delayed_action_pass) {
  // Every gem already has the grower's colour, and the other grower doesn't count as a target.
  StartGrowers({"Gg_2:1|g2|g2", "g2|g2|Gg_3:2"});
  HitTimes(0, 1, 1);
  // Pause is requested before it matters whether there are targets, so an empty growth must
  // release it as well.
  EXPECT_TRUE(round->isPaused);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Gem grower could not find any targets, growing stack size of 0."), 1u);
  Frame();
  EXPECT_FALSE(feature->isGrowing);
  EXPECT_FALSE(round->isPaused);
  EXPECT_EQ(Item(0, 1)->hitpoints, 1);
  EXPECT_EQ(CountOfColour(EntityColor::Green), 4);
}

TEST_F(GemGrowers, a_target_destroyed_before_its_turn_is_skipped_with_a_warning) {
  StartGrowers({"Gg_1:1|g2|g3|g4", "g3|g2|g3|g4"});
  HitTimes(0, 1, 1);
  ASSERT_EQ(feature->targets->Count(), 4);
  // No frame has run since the hit, so none of the four targets has turned yet when this one is
  // destroyed.
  const auto lost = feature->targets->items[3];
  pool->DestroyEntity(lost);
  ASSERT_TRUE(RunUntilSettled(1000));
  EXPECT_EQ(Logged(engine::LogType::Warning, GemGrower::kTargetDestroyed), 1u);
  // Four picked less one lost: no other gem is chosen in its place, and the growth still finishes
  // and releases the pause.
  EXPECT_EQ(CountOfColour(EntityColor::Red), 3);
  EXPECT_FALSE(round->isPaused);
}

TEST_F(GemGrowers, the_editor_writes_hit_points_from_the_blueprint_and_the_text_reads_back) {
  // Colour 3's view shows four hit-point sprites: 0 to 3 hit points.
  engine::RegisterUiTemplate("Entities/GemGrowerGem3", "GemGrowerGem3", [](engine::UiNode& root) {
    auto sprite = engine::Sprite::Create(engine::TextureGenerators::Filled(2, 2, engine::Color::white()));
    root.Add<engine::SpriteRenderer>().sprite = sprite;
    root.Add<HitpointsView>().sprites = {sprite, sprite, sprite, sprite};
    root.Add<BoardEntityView>();
  });
  WithResources();
  StartGrowers({"Gg_3:1|Gg_5:2|g1"});
  // After this the piece reads 0, and its cell said 1. The 3 written below can therefore come only
  // from the blueprint's four sprites.
  events->LevelEditorInitItem(Item(0, 0));
  EXPECT_EQ(Item(0, 0)->hitpoints, 0) << "growers show 0 hit points in the editor";
  std::string text;
  ASSERT_TRUE(events->LevelEditorSerializeEntity(Item(0, 0), text));
  EXPECT_EQ(text, "Gg_3:3");
  ASSERT_TRUE(events->LevelEditorSerializeEntity(Item(1, 0), text));
  EXPECT_EQ(text, "Gg_5:2") << "no blueprint: the hit points read";
  EXPECT_EQ(Logged(engine::LogType::Error, "Could not load Entities/GemGrowerGem5"), 1u);
  // A piece that is not a grower must return false and leave the text alone.
  std::string untouched = "-";
  EXPECT_FALSE(events->LevelEditorSerializeEntity(Item(2, 0), untouched));
  EXPECT_EQ(untouched, "-");

  // A second level is started from the written text to show that it reads back as the same grower.
  Release();
  Prepare();
  StartGrowers({"Gg_3:3|g1"});
  EXPECT_EQ(Item(0, 0)->hitpoints, 3);
  EXPECT_EQ(Item(0, 0)->type, "GemGrowerGem3");
}

TEST_F(GemGrowers, the_brushes_paint_growers_of_each_colour_at_zero_hit_points) {
  GoalBlueprints::Register(GoalArt::Make());
  WithResources();
  StartGrowers({"g1|g2"});
  round->playing = false;
  // Brushes paint through this interface. The test has no editor to provide it, so InitLevel is
  // registered for the role.
  Injector::Set<ICellEntityCreator>(std::static_pointer_cast<ICellEntityCreator>(Injector::Get<InitLevel>()));
  std::vector<std::shared_ptr<BrushGroup>> groups;
  events->LevelEditorInitBrushes(groups);
  // The event collects the groups of several features, so the group is found by its name and not
  // by its position.
  const auto group = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g->name == "Gem grower brushes"; });
  ASSERT_NE(group, groups.end());
  std::vector<std::string> painted;
  for (const auto& brush : (*group)->brushes)
    if (auto simple = std::dynamic_pointer_cast<SimpleBrush>(brush)) painted.push_back(simple->Component().DefinitionPlusConfiguration());
  EXPECT_EQ(painted, (std::vector<std::string>{"Gg_1:0", "Gg_2:0", "Gg_3:0", "Gg_4:0", "Gg_5:0"}));
  ASSERT_TRUE((*group)->brushes.front()->sprite);
  EXPECT_EQ((*group)->sprite, (*group)->brushes.front()->sprite);
  // The second brush is "Gg_2:0", and it paints over the gem already at (1,0).
  ASSERT_TRUE((*group)->brushes[1]->Paint({1, 0}));
  grid->Update();
  ASSERT_TRUE(Item(1, 0));
  EXPECT_EQ(Item(1, 0)->type, "GemGrowerGem2");
  std::string text;
  ASSERT_TRUE(events->LevelEditorSerializeEntity(Item(1, 0), text));
  // The brush paints with 0 hit points, but the saved text takes the number from the registered
  // blueprint.
  EXPECT_EQ(text, "Gg_2:" + std::to_string(GoalArt::kGrowerHitpoints));
}

TEST_F(GemGrowers, gem_objectives_are_offered_per_colour_and_counted_by_hits_on_gems_of_it) {
  auto green = std::make_shared<Objective>();
  green->type = "Gem";
  green->color = EntityColor::Green;
  green->targetAmount = 2;
  StartGrowers({"g2|g3|g2"}, {green});
  std::vector<std::shared_ptr<Objective>> offered;
  events->LevelEditorInitPossibleObjectives(offered);
  ASSERT_EQ(offered.size(), 5u);
  // Colours start at 1, so entry 0 is colour 1 and entry 4 is colour 5; Random gets no entry.
  for (std::size_t i = 0; i < offered.size(); ++i) {
    EXPECT_EQ(offered[i]->type, "Gem");
    EXPECT_EQ(static_cast<std::int32_t>(offered[i]->color), static_cast<std::int32_t>(i) + 1);
  }
  const auto goal = round->objectiveProgress.at(0);
  auto hit = Injector::Get<HitEntity>();
  hit->Hit(Item(1, 0));
  EXPECT_EQ(goal->currentAmount, 0) << "another colour";
  hit->Hit(Item(0, 0));
  hit->Hit(Item(2, 0));
  EXPECT_EQ(goal->currentAmount, 2);
  EXPECT_TRUE(goal->IsCompleted());
}

TEST_F(GemGrowers, disposal_drops_the_queue_and_the_picked_targets) {
  StartGrowers({"Gg_1:1|g2|g3|Gg_4:1"});
  // The first grower starts at once and so never enters the queue; only the second one waits
  // there, which makes the size 1.
  HitTimes(0, 0, 1);
  HitTimes(3, 0, 1);
  ASSERT_EQ(feature->sequencedGemGrowing.size(), 1u);
  // Called in the middle of a growth, while both the queue and the target list still hold pieces.
  feature->Dispose();
  EXPECT_TRUE(feature->sequencedGemGrowing.empty());
  EXPECT_EQ(feature->targets->Count(), 0);
}

}  // namespace
