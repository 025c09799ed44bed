// Drop items and their catchers: set-up from the cell codes, collection over an exit and
// by both radius targets (a drop item between two of them too), the spawning limits
// opened at the level start, closed for the last one and cleaned when the level is
// written, and the editor's goals and brushes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/goals/drop_item.h"
#include "puzzle_engine/features/goals/radius_drop_item.h"
#include "puzzle_engine/features/gravity/simple_trickling_system.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/presentation/sprite_views.h"

// Tests drop items on small boards in two games. In the still game nothing falls, so a test
// announces a landing itself through EntityArrived; the falling game adds SimpleTricklingSystem
// and lets pieces drop. A level is built from item rows and field rows, top row first, with its
// goals added before the start because the spawning limits are opened then. The tests then read
// three places: the pieces on the grid, the round's objectiveProgress, and the current level's
// globalSpawningConstraints, where a max of -1 is an open colour and 0 a closed one.
#define STILL_DROP_GAME(X) \
  X(FeatureProbe, probe) X(EmptyField, emptyField) X(Gem, gem) X(Spawner, spawner) X(DropItem, dropItem) X(RadiusDropItem, radius)
GAME_FEATURE_LIST(StillDropGameFeatures, STILL_DROP_GAME)
class StillDropGame : public LibraryEvents<StillDropGameFeatures> {};
GAME_TYPE_NAME(StillDropGame, "StillDropGame")

#define FALLING_DROP_GAME(X)                                                                                 \
  X(FeatureProbe, probe) X(EmptyField, emptyField) X(Gem, gem) X(Spawner, spawner) X(DropItem, dropItem) \
  X(SimpleTricklingSystem, trickling)
GAME_FEATURE_LIST(FallingDropGameFeatures, FALLING_DROP_GAME)
class FallingDropGame : public LibraryEvents<FallingDropGameFeatures> {};
GAME_TYPE_NAME(FallingDropGame, "FallingDropGame")

namespace {

using Limits = std::vector<std::shared_ptr<SpawningConstraints>>;

// Fixture that puts goals into a level and reaches the running round's copies of goals and limits.
// The limit list is optional in a level, so a test that may have none asserts its presence before
// calling limits().
class DropItems : public FeatureBoard {
 protected:
  // The level of the rows with "DropItem" goals of these colours and targets.
  template <class Game>
  void StartWithGoals(const FeatureLevel& rows, const std::vector<std::pair<EntityColor, std::int32_t>>& goals) {
    auto level = LevelOf(rows);
    for (const auto& [color, target] : goals) {
      auto goal = std::make_shared<Objective>();
      goal->type = "DropItem";
      goal->color = color;
      goal->targetAmount = target;
      level->objectives.push_back(goal);
    }
    // The goals must be in the level by now: the level start reads them to open their colours, so
    // goals added later would open none.
    Start<Game>(level, 0);
  }
  // Builds a limit in the same form the goals open: definition "D", the colour's number as
  // configuration, min 0. A max of -1 keeps the colour open and 0 closes it.
  static std::shared_ptr<SpawningConstraints> Limit(const std::string& configuration, std::int32_t max) {
    auto limit = std::make_shared<SpawningConstraints>();
    limit->definition = "D";
    limit->configuration = configuration;
    limit->min = 0;
    limit->max = max;
    return limit;
  }
  // Returns the live list by reference, so a push_back here changes the running level. It
  // dereferences without a check and needs a list to exist.
  Limits& limits() { return *round->currentLevel->globalSpawningConstraints; }
  // Reads the round's progress and not the level's objectives; the amounts collected are counted
  // there.
  std::shared_ptr<Objective> goal(std::size_t i = 0) { return round->objectiveProgress.at(i); }
};

TEST_F(DropItems, the_codes_make_drop_items_exits_and_targets_and_bad_colours_read_as_0) {
  struct Case {
    const char* cell;
    const char* type;
    std::int32_t color;
  };
  // A readable number is the colour, as in "D3" giving 3. A missing, negative or non-numeric part
  // gives 0, for drop items and moving targets alike.
  for (const Case& c : {Case{"D3", "DropItem", 3}, Case{"D", "DropItem", 0}, Case{"D-2", "DropItem", 0},
                        Case{"Dx", "DropItem", 0}, Case{"@2", "DropItemRadiusMovingTarget", 2},
                        Case{"@-1", "DropItemRadiusMovingTarget", 0}}) {
    SCOPED_TRACE(c.cell);
    Prepare();
    Start<StillDropGame>({std::string(c.cell)});
    const auto e = Item(0, 0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, c.type);
    EXPECT_EQ(static_cast<std::int32_t>(e->color), c.color);
    EXPECT_EQ(e->spriteIndex, c.color);
    EXPECT_TRUE(e->trickling && e->swappable && e->sticky);
    // A drop item can't be hit while it waits. Only being caught makes it hitable, which the later
    // tests use as the sign of collection.
    EXPECT_FALSE(e->hitable);
    EXPECT_FALSE(e->destructable);
    Release();
  }
  Prepare();
  // The first list is the item row and the second the field row: the fixed target is the item at
  // (0,0), while the exit is a field at (1,0) with a gem on it.
  Start<StillDropGame>(FeatureLevel{{"~|o1"}, {"|^"}});
  const auto fixed = Item(0, 0);
  EXPECT_EQ(fixed->type, "DropItemRadiusTarget");
  EXPECT_TRUE(fixed->blocking);
  EXPECT_FALSE(fixed->hitable || fixed->destructable || fixed->destroyOnZeroHitpoints);
  const auto exit = grid->GetField(1, 0);
  EXPECT_EQ(exit->type, "DropItemTarget");
  EXPECT_TRUE(exit->blocking);
  EXPECT_FALSE(exit->hitable || exit->destructable || exit->destroyOnZeroHitpoints);
}

TEST_F(DropItems, a_drop_item_that_comes_to_rest_over_an_exit_is_collected_for_its_colour) {
  // One column, top to bottom: the drop item starts at y 2, y 1 is empty, and a gem sits on the
  // exit at y 0. The drop item therefore falls one cell and is destroyed at (0,1).
  StartWithGoals<FallingDropGame>(FeatureLevel{{"D3", "", "o1"}, {"", "", "^"}},
                                  {{EntityColor::Red, 1}, {EntityColor::Blue, 1}});
  // The gem on the exit cell stays (nothing falls into a blocking field); the drop item
  // comes to rest on it, right over the exit.
  const auto drop = Item(0, 2);
  ASSERT_TRUE(drop);
  EXPECT_EQ(limits().size(), 2u) << "the goals opened their colours";
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(probe->Count("EntityDestroyed DropItem(0,1)"), 1u);
  // Colour 3 is Blue, so the Red goal must stay untouched by this collection.
  EXPECT_EQ(goal(0)->currentAmount, 0);
  EXPECT_EQ(goal(1)->currentAmount, 1);
}

TEST_F(DropItems, a_drop_item_resting_anywhere_else_stays) {
  Start<StillDropGame>(FeatureLevel{{"D3", ""}, {"", ""}});
  const auto drop = Item(0, 1);
  // Nothing falls in this game, so the arrival is sent by hand. The piece has an empty cell and no
  // exit below it.
  events->EntityArrived(drop);
  ASSERT_TRUE(RunUntilSettled());
  // Comparing with the earlier pointer shows that the piece was neither destroyed nor replaced by
  // another.
  EXPECT_EQ(Item(0, 1), drop);
  EXPECT_FALSE(drop->hitable);
}

TEST_F(DropItems, goals_open_one_limit_per_colour_at_the_level_start) {
  // Two goals for the same colour must share one limit. Green is colour 2, which gives the
  // configuration "2".
  StartWithGoals<StillDropGame>(FeatureLevel{{"o1"}}, {{EntityColor::Green, 2}, {EntityColor::Green, 3}});
  ASSERT_TRUE(round->currentLevel->globalSpawningConstraints) << "a level without limits gets a list";
  ASSERT_EQ(limits().size(), 1u);
  EXPECT_EQ(limits()[0]->definition, "D");
  EXPECT_EQ(limits()[0]->configuration, "2");
  EXPECT_EQ(limits()[0]->min, 0);
  EXPECT_EQ(limits()[0]->max, -1);
}

TEST_F(DropItems, a_fixed_target_catches_a_drop_item_resting_diagonally_beside_it) {
  // The drop item is at (0,1) and the target at (1,0), so they touch only at a corner. The Random
  // goal counts any colour, which lets the blue drop item raise it.
  StartWithGoals<StillDropGame>(FeatureLevel{{"D3|", "|~"}}, {{EntityColor::Random, 5}});
  const auto drop = Item(0, 1), target = Item(1, 0);
  events->EntityArrived(drop);
  EXPECT_EQ(drop->move.target, IntVector2(1, 0));
  // Frames last 1/64 s: 7 of them make 0.109 s, just short of 0.12 s, and the next 2 bring it to
  // 0.141 s, when the move must be over.
  Frames(7);  // 0.109 s
  EXPECT_TRUE(drop->move.active);
  EXPECT_FALSE(drop->hitable);
  Frames(2);
  EXPECT_EQ(drop->position, engine::Vector2(1.f, 0.f));
  Frames(7);
  EXPECT_TRUE(drop->hitable) << "collected 0.12 s after the catch";
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(goal()->currentAmount, 1);
  EXPECT_EQ(Item(1, 0), target) << "the target stays";
  EXPECT_EQ(limits().size(), 1u);
  EXPECT_EQ(limits()[0]->max, -1) << "4 still to go: the colour stays open";
}

TEST_F(DropItems, a_moving_target_landing_beside_a_drop_item_moves_onto_it_and_collects_it) {
  // The mover has colour 1 and the drop item colour 3. The goal is for Blue, so the count shows
  // that the drop item's colour matters and not the mover's.
  StartWithGoals<StillDropGame>(FeatureLevel{{"@1|", "|D3"}}, {{EntityColor::Blue, 1}});
  const auto mover = Item(0, 1), drop = Item(1, 0);
  events->EntityArrived(mover);
  EXPECT_EQ(mover->move.target, IntVector2(1, 0));
  EXPECT_EQ(drop->move.target, IntVector2(1, 0)) << "the drop item waits";
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(goal()->currentAmount, 1);
  // The drop item is gone and the mover now occupies its cell; a moving target survives the
  // collection.
  EXPECT_EQ(Item(1, 0), mover);
  ASSERT_EQ(limits().size(), 1u);
  EXPECT_EQ(limits()[0]->max, 0) << "the last one needed closed its colour";
}

TEST_F(DropItems, a_drop_item_between_two_targets_goes_to_both_and_is_hit_twice) {
  // Targets lie on both sides at distance one. The goal asks for 3, so a wrongly counted second
  // hit would show as 2.
  StartWithGoals<StillDropGame>(FeatureLevel{{"~|D3|~"}}, {{EntityColor::Blue, 3}});
  const auto drop = Item(1, 0);
  probe->Clear();
  events->EntityArrived(drop);
  EXPECT_EQ(drop->move.target, IntVector2(2, 0)) << "the later move decides";
  // Long enough for both catches to finish, so both hits are in the probe's log.
  Seconds(0.25f);
  EXPECT_EQ(probe->Count("Hit DropItem"), 2u);
  EXPECT_EQ(goal()->currentAmount, 1) << "the second hit found no hit points";
}

TEST_F(DropItems, the_last_drop_item_a_goal_needs_closes_its_colour) {
  struct Case {
    std::int32_t done;
    std::int32_t max;
  };
  // The goal needs 5. With 4 done this drop item is the fifth and closes the colour; with 3 done
  // one more is still needed and it stays open.
  for (const Case& c : {Case{4, 0}, Case{3, -1}}) {
    SCOPED_TRACE(c.done);
    Prepare();
    StartWithGoals<StillDropGame>(FeatureLevel{{"D3|~"}}, {{EntityColor::Random, 5}});
    goal()->currentAmount = c.done;
    // This is a copy, taken before the push below. The one extra entry expected afterwards is the
    // test's own, so any further entry would mean the limit was added and not replaced.
    const auto before = limits();
    limits().push_back(Limit("3", -1));
    // Called directly, without a collection, so currentAmount does not yet include this drop item.
    Injector::Get<RadiusDropItem>()->RemoveSpawningConstraints(Item(0, 0), goal());
    ASSERT_EQ(limits().size(), before.size() + 1) << "replaced, not added";
    EXPECT_EQ(limits().back()->max, c.max);
    EXPECT_EQ(limits().back()->configuration, "3");
    Release();
  }
  Prepare();
  // Started without goals, so no limits were opened and the level has no list at all.
  Start<StillDropGame>({"D3|~"});
  ASSERT_FALSE(round->currentLevel->globalSpawningConstraints);
  auto lastOne = std::make_shared<Objective>();
  lastOne->type = "DropItem";
  lastOne->targetAmount = 1;
  Injector::Get<RadiusDropItem>()->RemoveSpawningConstraints(Item(0, 0), lastOne);
  ASSERT_TRUE(round->currentLevel->globalSpawningConstraints) << "a level without a list gets one first";
  ASSERT_EQ(limits().size(), 1u);
  EXPECT_EQ(limits()[0]->max, 0);
  Injector::Get<RadiusDropItem>()->RemoveSpawningConstraints(Item(0, 0), nullptr);
  EXPECT_EQ(limits().size(), 1u) << "no goal: nothing written";
}

TEST_F(DropItems, writing_a_level_takes_out_only_the_open_limits) {
  Start<StillDropGame>({"o1"});
  auto level = std::make_shared<Level>();
  // The first entry is an open "D" limit and goes. The second stays because its max is 0, and the
  // one added below stays because its definition is not "D", though its max is -1.
  level->globalSpawningConstraints = Limits{Limit("1", -1), Limit("3", 0)};
  auto other = Limit("2", -1);
  other->definition = "o";
  level->globalSpawningConstraints->push_back(other);
  // The handler edits the level it is given, which here is separate from the one being played.
  events->LevelEditorSerializeLevel(level);
  ASSERT_TRUE(level->globalSpawningConstraints);
  ASSERT_EQ(level->globalSpawningConstraints->size(), 2u);
  EXPECT_EQ((*level->globalSpawningConstraints)[0]->configuration, "3");
  EXPECT_EQ((*level->globalSpawningConstraints)[1]->definition, "o");

  level->globalSpawningConstraints = Limits{Limit("1", -1)};
  events->LevelEditorSerializeLevel(level);
  EXPECT_FALSE(level->globalSpawningConstraints) << "no list is stored when nothing is left";
}

TEST_F(DropItems, the_editor_offers_a_goal_and_a_brush_per_colour_picture_and_the_exit) {
  struct Case {
    std::size_t sprites;
    std::size_t goals;
  };
  // Picture 0 gets no goal: 4 pictures give the colours 1 to 3, and a single picture gives none.
  for (const Case& c : {Case{4, 3}, Case{1, 0}}) {
    SCOPED_TRACE(c.sprites);
    Prepare();
    Start<StillDropGame>({"o1"});
    auto config = engine::GameObject::Create("ViewConfig")->AddComponent<LevelEditorViewConfig>();
    auto view = engine::GameObject::Create("DropItemView")->AddComponent<SpriteView>();
    // Only the number of pictures matters here, so the entries are left empty.
    view->sprites.resize(c.sprites);
    config->dropItem.spriteView = view;
    auto dropItem = Injector::Get<DropItem>();
    dropItem->levelEditorViewConfig = config.Get();
    std::vector<std::shared_ptr<Objective>> goals;
    dropItem->OnLevelEditorInitPossibleObjectives(goals);
    ASSERT_EQ(goals.size(), c.goals);
    for (std::size_t i = 0; i < goals.size(); ++i) {
      EXPECT_EQ(goals[i]->type, "DropItem");
      EXPECT_EQ(static_cast<std::size_t>(goals[i]->color), i + 1);
    }
    std::vector<std::shared_ptr<BrushGroup>> groups;
    dropItem->OnLevelEditorInitBrushes(groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->name, "DropItem BrushGroup");
    std::vector<std::string> painted;
    for (const auto& brush : groups[0]->brushes)
      if (auto simple = std::dynamic_pointer_cast<SimpleBrush>(brush))
        painted.push_back(simple->Component().DefinitionPlusConfiguration());
    std::vector<std::string> expected;
    // With 3 goals the brushes must be D1, D2, D3 and then the exit; with none, the exit alone
    // remains.
    for (std::size_t i = 1; i <= c.goals; ++i) expected.push_back("D" + std::to_string(i));
    expected.push_back("^");
    EXPECT_EQ(painted, expected);
    Release();
  }
  Prepare();
  Start<StillDropGame>({"o1"});
  std::vector<std::shared_ptr<BrushGroup>> groups;
  // Asked directly and not through the events, so the list holds this feature's group alone.
  Injector::Get<RadiusDropItem>()->OnLevelEditorInitBrushes(groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->name, "RadiusDropItem targets");
}

}  // namespace
