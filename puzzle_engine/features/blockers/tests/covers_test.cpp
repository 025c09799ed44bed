// The covers: set-up from the cover codes, the lock of the item under them and its
// release (0.4 s later and as an arrival, or at once), the colour box's rule, ice
// travelling with its item, multi-tile groups breaking together, and the cover goals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_engine/features/blockers/cover_lock.h"
#include "puzzle_engine/features/blockers/tests/blocker_games.h"

namespace {

class Covers : public ObstacleBoard {};

// A snapshot of the flags a cover may change, compared as one value so a mismatch in any of them
// fails the check. The rows of the table below fill it by position, so a new or moved field has to
// be changed in Of and in each row as well.
struct ItemFlags {
  bool matchable, interactable, trickling, spawnPosition, targetable, reshuffled, byNeighbours;
  static ItemFlags Of(const Entity& e) {
    return {e.matchable, e.interactable, e.trickling, e.possibleSpawnPosition, e.colorRemover.targetable,
            e.canBeReshuffled, e.hittableByNeighbors};
  }
  bool operator==(const ItemFlags&) const = default;
};
// GoogleTest uses this to print a failed comparison; without it the struct would show up as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const ItemFlags& f) {
  return os << "match " << f.matchable << " interact " << f.interactable << " fall " << f.trickling << " spawn "
            << f.spawnPosition << " target " << f.targetable << " reshuffle " << f.reshuffled << " neighbours "
            << f.byNeighbours;
}

// Each row puts one cover over the left of two gems, wears it down with hits and compares the
// gem's flags while locked, just after the removal and after the delay.
TEST_F(Covers, each_cover_locks_its_table_of_flags_and_gives_them_back_on_its_own_schedule) {
  const ItemFlags free{true, true, true, true, true, true, false};  // a plain gem
  struct Case {
    const char* cell;
    const char* type;
    std::int32_t hitpoints;
    bool blocking, byNeighbours;
    ItemFlags locked;
    bool delayed;  // released 0.4 s later and as an arrival, else at once
  };
  // The digit of a code is not always the hit points: "b2" is a Box with 2 and "g3" a GoldBox with
  // 3, but "d4" and "i3" have 1. Without a digit "b" gets 1, while "c" and "m" get 0 and still
  // need a hit to go.
  const Case cases[] = {
      {"b2", "Box", 2, true, true, {false, false, false, false, false, true, false}, true},
      {"b", "Box", 1, true, true, {false, false, false, false, false, true, false}, true},
      {"g3", "GoldBox", 3, true, true, {false, false, false, false, false, true, false}, true},
      {"p", "TransparentBox", 1, true, true, {false, false, false, false, false, true, false}, true},
      {"B1", "ColorBox", 1, true, true, {false, false, false, false, false, true, false}, true},
      {"d4", "DirtWithItem", 1, true, true, {false, false, false, false, true, true, false}, true},
      {"c2", "Chain", 2, true, false, {true, false, false, false, true, false, false}, false},
      {"c", "Chain", 0, true, false, {true, false, false, false, true, false, false}, false},
      {"i3", "Ice", 1, false, false, {true, false, true, false, true, false, false}, false},
      {"m1", "MultiTileBlocker", 1, true, true, {false, false, false, false, false, true, false}, true},
      {"m", "MultiTileBlocker", 0, true, true, {false, false, false, false, false, true, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Prepare();
    // The added "|" leaves the second cell without a cover, so only the gem at (0, 0) is locked.
    Start<StillObstacleGame>(FeatureLevel{{"o1|o2"}, {}, {std::string(c.cell) + "|"}});
    const auto cover = grid->GetCover(0, 0);
    const auto gem = Item(0, 0);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->type, c.type);
    EXPECT_EQ(cover->hitpoints, c.hitpoints);
    EXPECT_TRUE(cover->hitBlocking);
    EXPECT_EQ(cover->blocking, c.blocking);
    EXPECT_EQ(cover->hittableByNeighbors, c.byNeighbours);
    EXPECT_EQ(ItemFlags::Of(*gem), c.locked);
    ASSERT_TRUE(cover->lockedComponents);
    EXPECT_TRUE(cover->lockedComponents->interactable && cover->lockedComponents->matchable)
        << "the record holds the flags as they were";

    // Hits on the cell stop at the cover until it goes.
    for (int i = 0; i < std::max(c.hitpoints, 1); ++i) {
      EXPECT_FALSE(cover->willBeDestroyed());
      // The hit is aimed at the gem, not at the cover, so it is the cover's hitBlocking that has
      // to redirect it.
      hit().HitPosition(gem);
    }
    EXPECT_TRUE(cover->willBeDestroyed());
    EXPECT_FALSE(gem->willBeDestroyed()) << "the item under it took nothing";
    // Clearing the probe here means the arrivals counted below can only come from the release.
    probe->Clear();
    Frame();  // the removal
    EXPECT_FALSE(grid->GetCover(0, 0));
    if (c.delayed) {
      EXPECT_EQ(ItemFlags::Of(*gem), c.locked);
      // The wait of 0.375 s stays just short of 0.4 s and the two frames after it step past that
      // mark, so the moment of release is pinned from both sides.
      Seconds(0.375f);
      EXPECT_EQ(ItemFlags::Of(*gem), c.locked) << "not before 0.4 s";
      Frames(2);
      EXPECT_EQ(ItemFlags::Of(*gem), free);
      Frame();  // the arrivals are looked at in the next board step
      EXPECT_EQ(probe->Count("EntityArrived Gem(0,0)"), 1u) << "looked at again as an arrival";
    } else {
      EXPECT_EQ(ItemFlags::Of(*gem), free) << "at once";
      // Half a second is longer than the 0.4 s delay, so an arrival that was wrongly scheduled
      // would have shown up by now.
      Seconds(0.5f);
      EXPECT_EQ(probe->Count("EntityArrived"), 0u);
    }
    Release();
  }
}

TEST_F(Covers, a_cover_over_an_empty_cell_records_nothing_and_the_item_that_came_keeps_its_flags) {
  // The item row starts with an empty cell, so the box at (0, 0) has nothing to lock when the
  // level is set up.
  Start<StillObstacleGame>(FeatureLevel{{"|o2"}, {}, {"b|"}});
  const auto box = grid->GetCover(0, 0);
  EXPECT_FALSE(box->lockedComponents);
  const auto gem = Item(1, 0);
  gem->Move({0, 0});
  ASSERT_TRUE(RunUntilSettled());
  ASSERT_EQ(Item(0, 0), gem);
  // A release that wrote default flags would turn this back to true, which is how the test tells
  // "no record" from "a record of free flags".
  gem->matchable = false;  // its own state, not the cover's record
  probe->Clear();
  hit().HitPosition(box);
  Seconds(0.5f);
  EXPECT_FALSE(gem->matchable);
  // The arrival is still reported once after the delay, even though there were no flags to give
  // back.
  EXPECT_EQ(probe->Count("EntityArrived Gem(0,0)"), 1u);
}

TEST_F(Covers, the_lock_records_what_the_item_can_do_and_a_release_waits_for_a_live_item) {
  Start<StillObstacleGame>(FeatureLevel{{"o1|o2"}, {}, {"b|Bx"}});
  EXPECT_EQ(grid->GetCover(1, 0)->color, EntityColor::Random) << "an unreadable colour reads as 0";
  // An item already being removed records that it can neither interact nor match.
  auto cover = std::make_shared<Entity>(), item = std::make_shared<Entity>();
  item->interactable = item->matchable = true;
  // A removal time one second ahead already counts as being removed, so the record must say false
  // although both flags were just set to true.
  item->timeToRemove = Engine::time + 1.f;
  CoverLock::Lock(*cover, *item, CoverLock::kBoxFlags);
  ASSERT_TRUE(cover->lockedComponents);
  EXPECT_FALSE(cover->lockedComponents->interactable);
  EXPECT_FALSE(cover->lockedComponents->matchable);

  // The box goes, then its gem before the 0.4 s are up: the release is dropped with it.
  const auto gem = Item(0, 0);
  hit().HitPosition(gem);
  Frame();
  ASSERT_FALSE(grid->GetCover(0, 0));
  gem->interactable = true;
  // With the removal time set to now, the next frame takes the gem away well inside the 0.4 s that
  // the box's release is still waiting.
  gem->timeToRemove = Engine::time;
  Frame();
  probe->Clear();
  Seconds(0.5f);
  EXPECT_EQ(probe->Count("EntityArrived"), 0u);
  EXPECT_FALSE(gem->matchable) << "nothing was given back to a piece that is gone";
}

// The gem at (0, 0) stands next to the red box at (1, 0), so a match reaches the box as a
// neighbour. A blue match leaves it whole, a red one breaks it, a blue one with a bomb radius of 1
// breaks it too, and so does a direct hit that brings no match.
TEST_F(Covers, a_colour_box_breaks_only_to_its_own_colour_a_bomb_or_a_hit_without_a_match) {
  struct Case {
    const char* name;
    EntityColor active;
    std::int32_t bombRadius;
    bool withMatch, breaks;
  };
  for (const Case& c : {Case{"a blue match", EntityColor::Blue, 0, true, false},
                        Case{"a red match", EntityColor::Red, 0, true, true},
                        Case{"a blue bomb's match", EntityColor::Blue, 1, true, true},
                        Case{"a hit without a match", EntityColor::Blue, 0, false, true}}) {
    SCOPED_TRACE(c.name);
    Prepare();
    Start<StillObstacleGame>(FeatureLevel{{"o3|o1"}, {}, {"|B1"}});
    const auto box = grid->GetCover(1, 0);
    ASSERT_EQ(box->color, EntityColor::Red);
    EXPECT_EQ(box->spriteIndex, 1);
    const auto matched = Item(0, 0);
    // The gem is recoloured on the finished board, so one level serves all the cases and the rule
    // has to read the colour at the time of the match.
    matched->color = c.active;
    matched->bomb.radius = c.bombRadius;
    if (c.withMatch)
      Matched(matched, MatchOf({matched}));
    else
      hit().HitPosition(box);
    EXPECT_EQ(box->willBeDestroyed(), c.breaks);
    Release();
  }
}

TEST_F(Covers, ice_travels_with_its_falling_item_and_frees_it_at_once_when_broken) {
  // Rows are listed from the top, so the gem and its ice start at (0, 2) with two empty cells to
  // fall through.
  Start<FallingObstacleGame>(FeatureLevel{{"o1", "", ""}, {}, {"i", "", ""}});
  const auto ice = grid->GetCover(0, 2);
  const auto gem = Item(0, 2);
  ASSERT_TRUE(ice && gem);
  EXPECT_EQ(gem->move.syncedEntity, ice);
  Frames(10);
  // This makes sure that the fall has begun; otherwise the equal positions checked next would
  // prove nothing.
  EXPECT_TRUE(gem->move.active || gem->position.y < 2.f);
  EXPECT_EQ(ice->position, gem->position) << "the ice moves with the gem";
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(gem->gridPosition(), IntVector2(0, 0));
  EXPECT_EQ(ice->position, engine::Vector2(0.f, 0.f));
  EXPECT_EQ(grid->GetCover(0, 0), ice) << "filed at the gem's cell";
  EXPECT_FALSE(grid->GetCover(0, 2));
  EXPECT_FALSE(gem->interactable);
  hit().HitPosition(gem);
  EXPECT_FALSE(gem->willBeDestroyed()) << "the ice took the hit";
  Frame();
  EXPECT_FALSE(grid->GetCover(0, 0));
  EXPECT_TRUE(gem->interactable) << "freed at once";
  EXPECT_FALSE(gem->move.syncedEntity);
}

TEST_F(Covers, ice_painted_over_an_item_locks_it_at_once) {
  Start<StillObstacleGame>({"o1|o2"});
  const auto gem = Item(1, 0);
  // The ice is built by hand on a running board. Its layer, definition and cell are filled in
  // before InitCover, which has to find the gem at (1, 0) from them.
  auto ice = pool->CreateEntity(true);
  ice->layer = Layer::Cover;
  ice->definition = "i";
  ice->position = engine::Vector2(1.f, 0.f);
  ice->move.target = {1, 0};
  events->InitCover(ice);
  EXPECT_EQ(ice->type, "Ice");
  EXPECT_FALSE(gem->interactable);
  EXPECT_EQ(gem->move.syncedEntity, ice);
}

TEST_F(Covers, multi_tile_tiles_that_touch_break_together_and_a_lone_tile_is_a_group_of_its_own) {
  // The second string is the bottom row. The "m1" tiles lie at (0, 1), (0, 0) and (1, 0) and
  // touch, while the gap at (2, 0) cuts off the "m" at (3, 0), which gives two groups.
  Start<StillObstacleGame>(FeatureLevel{{"o1|o2|o3|o4", "o5|o1|o2|o3"}, {}, {"m1||", "m1|m1||m"}});
  auto multi = Injector::Get<MultiTileBlocker>();
  ASSERT_EQ(multi->groups.size(), 2u);
  const auto corner = grid->GetCover(0, 0), up = grid->GetCover(0, 1), right = grid->GetCover(1, 0);
  const auto lone = grid->GetCover(3, 0);
  ASSERT_EQ(corner->multiTileBlocker.group, up->multiTileBlocker.group);
  ASSERT_EQ(corner->multiTileBlocker.group, right->multiTileBlocker.group);
  EXPECT_EQ(corner->multiTileBlocker.group->tiles.size(), 3u);
  EXPECT_EQ(corner->multiTileBlocker.group->hitpoints(), 3);
  EXPECT_NE(lone->multiTileBlocker.group, corner->multiTileBlocker.group);
  EXPECT_FALSE(Item(0, 0)->matchable) << "each tile locks its item";

  // The group has 3 points, one per tile. These two hits leave 1, so even the tiles at 0 stay; the
  // hit on the right tile brings the sum to 0 and all three go.
  hit().HitPosition(up);
  hit().HitPosition(corner);
  EXPECT_EQ(up->hitpoints, 0);
  EXPECT_FALSE(up->willBeDestroyed()) << "a tile never goes alone";
  EXPECT_FALSE(corner->willBeDestroyed());
  hit().HitPosition(right);
  for (const auto& tile : {corner, up, right}) EXPECT_TRUE(tile->willBeDestroyed());
  EXPECT_FALSE(lone->willBeDestroyed());
  Seconds(0.5f);
  EXPECT_FALSE(grid->GetCover(0, 1));
  EXPECT_TRUE(Item(0, 0)->matchable) << "released as a box releases";

  hit().HitPosition(lone);
  EXPECT_TRUE(lone->willBeDestroyed()) << "no hit points: its first hit breaks it";
}

TEST_F(Covers, a_dirt_cover_counts_for_dirt_and_boxes_count_for_their_own_goals) {
  Start<StillObstacleGame>(FeatureLevel{{"o1|o2|o3"}, {}, {"d|b2|p"}});
  const auto dirt = Goal("Dirt", 5, EntityColor::None);
  const auto box = Goal("Box", 5, EntityColor::None);
  const auto transparent = Goal("TransparentBox", 5, EntityColor::None);
  // Each cover takes a single hit. The "b2" box still has one of its two points afterwards, yet
  // its goal already stands at 1, so the goal does not wait for the box to break.
  for (int x = 0; x < 3; ++x) hit().HitPosition(Item(x, 0));
  EXPECT_EQ(dirt->currentAmount, 1);
  EXPECT_EQ(box->currentAmount, 1);
  EXPECT_EQ(transparent->currentAmount, 1) << "its type counts; the editor offers it under Box";
}

TEST_F(Covers, box_brushes_keep_blockers_out_floors_only_and_put_a_gem_into_an_empty_slot) {
  // The checks go by index, so the order of the rules is part of what is tested: the item rule,
  // the field rule, then the one that fills an empty slot with "o".
  const auto filters = CoverLock::BoxFilters();
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0]->layer, Layer::Item);
  EXPECT_EQ(filters[0]->filterType, FilterRule::Type::NotAllowed);
  EXPECT_EQ(filters[0]->entityTypes,
            (std::vector<std::string>{"Dirt", "StaticBlocker", "StrongTricklingBlocker", "StrongStaticBlocker"}));
  EXPECT_EQ(filters[1]->layer, Layer::Field);
  EXPECT_EQ(filters[1]->entityTypes, (std::vector<std::string>{"BackgroundField", "HeatField"}));
  EXPECT_EQ(filters[2]->filterType, FilterRule::Type::IsEmpty);
  EXPECT_EQ(filters[2]->replaceWith, std::optional<std::string>("o"));
}

}  // namespace
