/*
 * Tests the life of a hit from the blow to the empty cell: which entities a cell or neighbour hit
 * reaches, what a hit costs and which objective it credits, and how due entities are removed or
 * replaced. A hit only schedules the removal; the entity stays in the pool and grid until a
 * removal pass runs at or after that time. The visible objective count follows later through a
 * delayed action, so those tests must also update the delayed action system. Expected event logs
 * fix the order of the steps. The last test checks that entities linked in a circle are really
 * freed.
 */
#include "engine/runtime/log_capture.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "puzzle_engine/systems/remove_entity_system.h"
#include "puzzle_engine/systems/tests/systems_board.h"

namespace {

using Log = std::vector<std::string>;

class HitTest : public SystemsBoard {
 protected:
  void SetUp() override {
    SystemsBoard::SetUp();
    hit = Injector::Get<HitEntity>();
    removal = Injector::Get<RemoveEntitySystem>();
    delayed = Injector::Get<DelayedActionSystem>();
  }
  std::string Id(const std::shared_ptr<Entity>& e) const { return std::to_string(e->id); }
  // Appends an objective to the round. The order of calls matters, since a hit credits the first
  // objective that matches.
  std::shared_ptr<Objective> Goal(const std::string& type, EntityColor color, std::int32_t target) {
    auto goal = std::make_shared<Objective>();
    goal->type = type;
    goal->color = color;
    goal->targetAmount = target;
    round->objectiveProgress.push_back(goal);
    return goal;
  }
  std::shared_ptr<HitEntity> hit;
  std::shared_ptr<RemoveEntitySystem> removal;
  std::shared_ptr<DelayedActionSystem> delayed;
};

TEST_F(HitTest, a_cell_is_hit_from_the_top_layer_down_and_a_hit_blocking_cover_shields_what_lies_below) {
  auto field = Place(Layer::Field, {2, 2}, "BackgroundField");
  auto item = Place(Layer::Item, {2, 2});
  auto cover = Place(Layer::Cover, {2, 2}, "Ice");
  // With five hit points each, no entity is used up by the hits below, so the remaining points
  // show how many hits each one took.
  for (auto* e : {field.get(), item.get(), cover.get()}) e->hitpoints = 5;
  // The item only names the cell: the cover above it is hit first and the field below it last.
  hit->HitPosition(item);
  EXPECT_EQ(events->log, (Log{"Hit " + Id(cover), "Hit " + Id(item), "Hit " + Id(field)}));
  events->log.clear();
  cover->hitBlocking = true;
  hit->HitPosition(item);
  EXPECT_EQ(events->log, (Log{"Hit " + Id(cover)}));
  // The cover took both hits, 5 to 3; the item only the first, 5 to 4, because the blocking cover
  // ended the second hit early.
  EXPECT_EQ(cover->hitpoints, 3);
  EXPECT_EQ(item->hitpoints, 4);
}

TEST_F(HitTest, neighbours_are_hit_down_left_right_up_and_only_those_hittable_by_neighbours) {
  auto centre = Place(Layer::Item, {0, 2});  // at the left edge: no left neighbour
  auto below = Place(Layer::Cover, {0, 1}, "Ice");
  auto right = Place(Layer::Item, {1, 2});
  auto above = Place(Layer::Field, {0, 3}, "Box");
  auto deaf = Place(Layer::Item, {0, 3});
  // The neighbours lie on different layers to show that the flag decides, not the layer. The item
  // that shares the upper cell with the box is left without the flag and keeps its one hit point.
  for (auto* e : {below.get(), right.get(), above.get()}) e->hittableByNeighbors = true;
  hit->HitNeighbors(centre);
  EXPECT_EQ(events->log, (Log{"Hit " + Id(below), "Hit " + Id(right), "Hit " + Id(above)}));
  EXPECT_EQ(deaf->hitpoints, 1);
  EXPECT_EQ(centre->hitpoints, 1);
}

TEST_F(HitTest, a_hit_takes_at_most_the_remaining_hit_points_and_credits_the_first_matching_objective) {
  auto done = Goal("Gem", EntityColor::Red, 0);     // needs nothing more
  auto green = Goal("Gem", EntityColor::Green, 5);  // another colour
  auto any = Goal("Gem", EntityColor::Random, 5);   // any colour
  auto later = Goal("Gem", EntityColor::Red, 5);
  auto gem = Place(Layer::Item, {1, 1});
  gem->color = EntityColor::Red;
  gem->triggerByHitting = true;
  // Three points of damage meet a gem with one hit point, so only one is taken and the objective
  // grows by 1, not 3. The first goal is already met and the second wants green, so the third gets
  // the credit, and the fourth gets nothing although it matches too.
  hit->Hit(gem, 3);
  EXPECT_EQ(gem->hitpoints, 0);
  EXPECT_EQ(done->currentAmount, 0);
  EXPECT_EQ(green->currentAmount, 0);
  EXPECT_EQ(any->currentAmount, 1);
  EXPECT_EQ(later->currentAmount, 0);
  EXPECT_EQ(any->currentAmountVisual, 0);  // shown when the fly-up arrives
  // With no removal time given, the gem is due at the current time. Its trigger event comes before
  // the hit event.
  EXPECT_EQ(gem->timeToRemove, Engine::time);
  EXPECT_EQ(events->log, (Log{"Trigger " + Id(gem) + " Hitpoint", "Hit " + Id(gem)}));

  // The credit counts at once, but the shown amount lags: still 0 after 0.5 seconds and 1 after
  // 0.75.
  Advance(0.5f);
  delayed->Update();
  EXPECT_EQ(any->currentAmountVisual, 0);
  Advance(0.25f);
  delayed->Update();
  EXPECT_EQ(any->currentAmountVisual, 1);

  // A second hit on the spent gem changes nothing but still raises the event, and it is
  // not triggered again.
  events->log.clear();
  hit->Hit(gem, 1);
  EXPECT_EQ(any->currentAmount, 1);
  EXPECT_EQ(events->log, (Log{"Hit " + Id(gem)}));
}

TEST_F(HitTest, the_objective_key_is_the_objective_type_before_the_entity_type) {
  auto cooked = Goal(ObjectiveType::CookedGem, EntityColor::Random, 3);
  auto gems = Goal("Gem", EntityColor::Random, 3);
  auto gem = Place(Layer::Item, {1, 1});
  // The gem now matches one goal by objective type and the other by entity type; only the
  // objective type counts.
  gem->objectiveType = ObjectiveType::CookedGem;
  hit->Hit(gem);
  EXPECT_EQ(cooked->currentAmount, 1);
  EXPECT_EQ(gems->currentAmount, 0);
}

TEST_F(HitTest, protected_or_undestructable_entities_only_raise_the_event_and_unhittable_ones_nothing) {
  auto goal = Goal("Gem", EntityColor::Random, 5);
  auto sturdy = Place(Layer::Item, {0, 0});
  sturdy->destructable = false;
  auto ghost = Place(Layer::Item, {1, 0});
  ghost->hitable = false;
  hit->Hit(sturdy);
  hit->Hit(ghost);
  // Protection applies to the whole dispatcher, so it is switched on only after the first two
  // hits, which must be decided by the entities' own flags.
  events->protect = true;
  auto guarded = Place(Layer::Item, {2, 0});
  hit->Hit(guarded);
  EXPECT_EQ(events->log, (Log{"Hit " + Id(sturdy), "Hit " + Id(guarded)}));
  for (auto* e : {sturdy.get(), ghost.get(), guarded.get()}) {
    EXPECT_EQ(e->hitpoints, 1);
    EXPECT_FALSE(e->willBeDestroyed());
  }
  EXPECT_EQ(goal->currentAmount, 0);
}

TEST_F(HitTest, a_hit_with_removal_time_zero_leaves_the_board_in_the_same_frames_removal_pass) {
  auto gem = Place(Layer::Item, {3, 1});
  auto later = Place(Layer::Item, {4, 1});
  hit->Hit(gem);
  // Due at 2 while the clock stands at 1, so the first pass removes only the other gem and keeps
  // this one in the pool and the grid.
  hit->Hit(later, 1, nullptr, Engine::time + 1.f);
  removal->RemoveDestroyedEntities();
  EXPECT_EQ(pool->Count(), 1);
  EXPECT_EQ(pool->entities[0], later);
  EXPECT_EQ(grid->GetItem(3, 1), nullptr);
  EXPECT_EQ(grid->GetItem(4, 1), later);
  EXPECT_TRUE(removal->didOrWillRemoveEntities);  // the later one is scheduled
  EXPECT_EQ(events->log.back(), "EntityDestroyed " + Id(gem));
  // The clock reaches 2 and the second gem goes. The flag is checked after one more pass, which
  // finds nothing scheduled and therefore clears it.
  Advance(1.f);
  removal->RemoveDestroyedEntities();
  EXPECT_EQ(pool->Count(), 0);
  removal->RemoveDestroyedEntities();
  EXPECT_FALSE(removal->didOrWillRemoveEntities);
}

TEST_F(HitTest, removal_triggers_once_and_publishes_a_replacement_once) {
  auto gem = Place(Layer::Item, {1, 1});
  gem->triggerByDestroying = true;
  // Created unpublished, so it is not in the pool yet and the removal pass has to publish it. The
  // other replacement is already live and must not be added a second time.
  auto diamond = pool->CreateEntity(false);
  diamond->layer = Layer::Item;
  diamond->type = "GoldDiamond";
  // Only the move target is set, not the position, and the rebuilt grid still finds the
  // replacement in this cell: entities are filed by their target.
  diamond->move.target = IntVector2(1, 1);
  gem->replaceBy = diamond;
  auto twin = Place(Layer::Item, {2, 1});
  auto published = pool->CreateEntity();  // a feature published this replacement already
  published->layer = Layer::Item;
  published->move.target = IntVector2(2, 1);
  twin->replaceBy = published;
  // Both removals are due now, so the pass below handles them without any time passing.
  gem->Remove();
  twin->Remove();
  removal->RemoveDestroyedEntities();
  EXPECT_EQ(pool->Count(), 2);
  EXPECT_EQ(std::count(pool->entities.begin(), pool->entities.end(), diamond), 1);
  EXPECT_EQ(std::count(pool->entities.begin(), pool->entities.end(), published), 1);
  EXPECT_EQ(grid->GetItem(1, 1), diamond);
  EXPECT_EQ(grid->GetItem(2, 1), published);
  EXPECT_EQ(std::count(events->log.begin(), events->log.end(), "Trigger " + Id(gem) + " Destroyed"), 1);
  EXPECT_EQ(gem->replaceBy, nullptr);  // the destroyed entity holds no links any more
}

TEST_F(HitTest, immediate_replacement_shows_the_new_entity_in_the_old_cell) {
  auto gem = Place(Layer::Item, {0, 4});
  auto diamond = pool->CreateEntity();
  diamond->layer = Layer::Item;
  diamond->move.target = gem->move.target;
  // No removal pass follows: pool, view and grid must all be right as soon as this call returns.
  removal->ReplaceEntityImmediately(gem, diamond);
  EXPECT_EQ(grid->GetItem(0, 4), diamond);
  EXPECT_EQ(std::count(pool->entities.begin(), pool->entities.end(), gem), 0);
  EXPECT_FALSE(EntityViewExtensions::HasView(gem));
  removal->ReplaceEntityImmediately(nullptr, diamond);  // nothing
  EXPECT_EQ(grid->GetItem(0, 4), diamond);
}

TEST_F(HitTest, entities_that_point_at_each_other_are_freed_when_destroyed_or_cleared) {
  // Weak pointers watch the entities without keeping them alive. The strong ones live in the inner
  // block, so after it only the pool, the grid or links between the entities could still hold
  // them.
  std::weak_ptr<Entity> a, b, c, d;
  {
    auto ea = Place(Layer::Item, {0, 0});
    auto eb = Place(Layer::Item, {1, 0});
    ea->swap.partner = eb;
    eb->swap.partner = ea;
    // The first pair is tied together by the swap partners and also by this pending action, which
    // captures the other entity. Destroying must drop both kinds of link.
    ea->After(5.f, [eb](const std::shared_ptr<Entity>&) { eb->matched = true; });
    auto ec = Place(Layer::Item, {2, 0});
    auto ed = Place(Layer::Item, {3, 0});
    ec->replaceBy = ed;
    ed->move.syncedEntity = ec;
    a = ea, b = eb, c = ec, d = ed;
    pool->DestroyEntity(ea);
    pool->DestroyEntity(eb);
    grid->Initialize(grid->size);  // the grid no longer files them
  }
  EXPECT_TRUE(a.expired());
  EXPECT_TRUE(b.expired());
  // Still in the pool, so still alive; clearing the pool must then break the circle of replacement
  // and synced entity as well.
  EXPECT_FALSE(c.expired());
  pool->Clear();
  grid->Initialize(grid->size);
  EXPECT_TRUE(c.expired());
  EXPECT_TRUE(d.expired());
}

}  // namespace
