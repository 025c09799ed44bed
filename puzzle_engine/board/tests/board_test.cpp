/*
 * Exercises the pool, the grid, entities, selections and views without a running level. The
 * fixture resets the injector, the id counter and the engine clock before each test, then takes
 * the shared pool and grid from the injector. Put fills the pool only, so a test calls Update on
 * the grid before it looks an entity up. Time passes only where a test writes Engine::time itself.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_list.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/events/entity_set.h"
#include "puzzle_engine/grid/grid_print.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/util/list_extensions.h"
#include "engine/platform/random.h"

namespace {

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Injector::ResetForTests();
    // Several tests below name entities by id, so the count has to start at 0 for each of them.
    Entity::ResetId();
    Engine::time = 0;
    Engine::deltaTime = 0;
    // The grid's injected pool is this same object, which is how Update sees what Put creates.
    pool = Injector::Get<Pool>();
    grid = Injector::Get<Grid>();
  }
  void TearDown() override { Injector::ResetForTests(); }

  // Sets both the position and the move target to the cell, because the grid files by target while
  // gridPosition and the view read the position. The cell is not checked, so a test can also place
  // an entity outside the board.
  std::shared_ptr<Entity> Put(Layer layer, IntVector2 cell, const std::string& type = "Gem") {
    auto e = pool->CreateEntity();
    e->layer = layer;
    e->type = type;
    e->definition = type.substr(0, 1);
    e->position = engine::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
    e->move.target = cell;
    return e;
  }

  std::shared_ptr<Pool> pool;
  std::shared_ptr<Grid> grid;
};

TEST_F(BoardTest, entities_get_consecutive_ids_until_ids_restart) {
  auto a = pool->CreateEntity();
  // False keeps b out of the live list: two ids are used up, but the count below is 1.
  auto b = pool->CreateEntity(false);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->id, a->id + 1);
  EXPECT_EQ(pool->Count(), 1);
  pool->DestroyEntity(a);
  EXPECT_EQ(pool->CreateEntity()->id, b->id + 1);  // nothing is reused
  EXPECT_TRUE(pool->pool.empty());
  Entity::ResetId();
  EXPECT_EQ(pool->CreateEntity()->id, 0);
  Engine::time = 3.5f;
  // Joining the live list stamps the entity with the current engine time, even though b was
  // created earlier.
  pool->Add(b);
  EXPECT_EQ(b->timeAddedToEntities, 3.5f);
  auto fresh = pool->CreateEntity();
  EXPECT_EQ(fresh->color, EntityColor::None);
  EXPECT_EQ(fresh->hitpoints, 1);
  EXPECT_TRUE(fresh->hitable && fresh->destructable && fresh->destroyOnZeroHitpoints && fresh->interactable);
}

TEST_F(BoardTest, the_grid_files_entities_under_their_move_target_and_later_ones_win) {
  grid->Initialize({3, 4});
  auto gem = Put(Layer::Item, {1, 2});
  auto outside = Put(Layer::Item, {-1, 0});
  auto first = Put(Layer::Field, {0, 0}, "BackgroundField");
  auto second = Put(Layer::Field, {0, 0}, "Spawner");
  grid->Update();
  EXPECT_EQ(grid->GetItem(1, 2), gem);
  // Both fields claim (0, 0). The second was created later, so Update reaches it later and
  // overwrites the first.
  EXPECT_EQ(grid->GetField(0, 0), second);
  EXPECT_EQ(pool->Count(), 4);  // the outside one stays live

  gem->Move({1, 0});
  grid->Update();
  EXPECT_EQ(grid->GetItem(1, 0), gem);  // at its destination at once
  EXPECT_EQ(grid->GetItem(1, 2), nullptr);
  EXPECT_EQ(grid->GetItem(engine::Vector2(0.5f, 0.4f)), nullptr);  // (0,0): halves go to even
  EXPECT_EQ(grid->GetItem(engine::Vector2(1.5f, 0.5f)), nullptr);  // (2,0)
  // 1.4 rounds to 1 and -0.4 to 0, which is the gem's cell. The position is rounded before it is
  // tested, so the raw negative value does not rule it out.
  EXPECT_EQ(grid->GetItem(engine::Vector2(1.4f, -0.4f)), gem);
  EXPECT_EQ(grid->GetItemIfValid({-1, 0}), nullptr);
  // x = 3 is the first column past a width of 3. The plain getter throws there, where
  // GetItemIfValid returns null.
  EXPECT_THROW(grid->GetItem(IntVector2(3, 0)), engine::IndexOutOfRangeException);
  // The print runs from the top row, y = 3, down to y = 0, so the gem at (1, 0) shows in the
  // middle of the last line.
  EXPECT_EQ(Extensions::PrettyPrint(*grid->items().entries), "x | x | x\nx | x | x\nx | x | x\nx | G-1 | x");
}

TEST_F(BoardTest, lookups_by_layer_order_and_the_hidden_top_row) {
  grid->Initialize({2, 3});
  auto flying = Put(Layer::Flying, {0, 0}, "Flying");
  grid->Update();
  // The cell holds only a flying entity. The lowest and highest lookups do not consult that layer,
  // while GetEntitiesAtPosition walks all four.
  EXPECT_EQ(grid->GetLowestEntityIfValid({0, 0}), nullptr);
  EXPECT_EQ(grid->GetHighestEntityIfValid({0, 0}), nullptr);
  EXPECT_EQ(grid->GetEntitiesAtPosition(IntVector2(0, 0)), std::vector{flying});
  auto field = Put(Layer::Field, {0, 0}, "Field");
  auto cover = Put(Layer::Cover, {0, 0}, "Cover");
  grid->Update();
  EXPECT_EQ(grid->GetLowestEntityIfValid({0, 0}), field);
  EXPECT_EQ(grid->GetHighestEntityIfValid({0, 0}), cover);
  EXPECT_EQ(grid->GetEntitiesAtPosition(IntVector2(0, 0)), (std::vector{field, cover, flying}));
  // Two plain ints choose the overload that returns the raw slots, so the empty Item slot is kept
  // at index 1 instead of being left out.
  auto slots = grid->GetEntitiesAtPosition(0, 0);
  EXPECT_EQ(slots[1], nullptr);
  EXPECT_TRUE(grid->GetEntitiesAtPosition(IntVector2(5, 5)).empty());
  // With a height of 3, y = 2 is the hidden row: valid for the grid but not for the visible board,
  // whose top row is y = 1.
  for (int x = 0; x < 2; ++x) {
    EXPECT_TRUE(grid->IsValidPosition({x, 2}));
    EXPECT_FALSE(grid->IsValidPositionOnVisibleBoard({x, 2}));
    EXPECT_TRUE(grid->IsValidPositionOnVisibleBoard({x, 1}));
  }
  grid->SetEntityLayer(flying, Layer::Item);
  EXPECT_EQ(grid->GetItem(0, 0), flying);
  EXPECT_EQ(grid->GetFlying(0, 0), flying);  // the old slot waits for the next update
  grid->Dispose();
  EXPECT_EQ(grid->size, IntVector2());
  EXPECT_FALSE(grid->items().isSet());
}

TEST_F(BoardTest, a_grid_over_ready_arrays_takes_the_field_size) {
  std::array<EntityMatrix, Grid::layerCount> layers{EntityMatrix(4, 2), EntityMatrix(4, 2), EntityMatrix(4, 2),
                                                    EntityMatrix(4, 2)};
  Grid ready(layers);
  EXPECT_EQ(ready.size, IntVector2(4, 2));
  EXPECT_EQ(ready.bounds, (IntBound{{0, 0}, {3, 1}}));
}

TEST_F(BoardTest, moves_register_with_the_move_system_and_a_waiting_entity_keeps_its_wait) {
  // Takes the place of the move system's own group, so that the test can count what Move
  // registers.
  auto moving = std::make_shared<EntityGroup>();
  MoveSystemLink::movingEntities = moving;
  auto gem = Put(Layer::Item, {0, 3});
  Engine::deltaTime = 0.016f;
  gem->Move({0, 2}, 0.3f, true);
  EXPECT_TRUE(gem->move.isWaiting);
  EXPECT_FLOAT_EQ(gem->move.delay, 0.2f + 0.016f);
  EXPECT_EQ(gem->move.delayTime, 0.016f);
  // A value that Move would not produce itself: had the second call restarted the wait, delayTime
  // would be back at 0.016 and the delay would have changed. Only the target is replaced.
  gem->move.delayTime = 0.1f;
  gem->Move({0, 1}, 0.12f, true, 1.0f);
  EXPECT_FLOAT_EQ(gem->move.delay, 0.216f);  // unchanged
  EXPECT_EQ(gem->move.delayTime, 0.1f);
  EXPECT_EQ(gem->move.target, IntVector2(0, 1));
  EXPECT_TRUE(gem->move.active && gem->trickled);
  EXPECT_EQ(moving->Count(), 1);  // never twice
  // The form with two positions takes the start first: the entity jumps to (2, 2) at once and the
  // move begins from there.
  gem->Move({2, 2}, {0, 0});
  EXPECT_EQ(gem->position, engine::Vector2(2, 2));
  EXPECT_EQ(gem->move.origin, engine::Vector2(2, 2));

  // Destroying an entity in mid-move must also take it out of the moving group and end its move,
  // or the group would go on holding a dead entity.
  pool->DestroyEntity(gem);
  EXPECT_EQ(moving->Count(), 0);
  EXPECT_FALSE(gem->move.active);
  moving.reset();  // no live move system: the move is set, nothing registers
  auto other = Put(Layer::Item, {1, 1});
  other->Move({1, 0});
  EXPECT_TRUE(other->move.active);
}

TEST_F(BoardTest, removal_times_delayed_actions_and_flags) {
  Engine::time = 2;
  auto gem = Put(Layer::Item, {0, 0});
  gem->matchable = gem->hitable = true;
  EXPECT_TRUE(gem->canMatch() && gem->canBeHit() && gem->canInteract());
  gem->After(0.5f, [](const std::shared_ptr<Entity>&) {});
  ASSERT_TRUE(gem->delayedActions);
  // Delayed actions store the absolute due time, here 2 + 0.5.
  EXPECT_EQ(gem->delayedActions->back().time, 2.5f);
  // Due at 2 + 1 = 3. From this call on the gem counts as leaving and can no longer match, be hit
  // or interact, but it is destroyed this frame only once the clock reaches 3.
  gem->Remove(1);
  EXPECT_TRUE(gem->willBeDestroyed());
  EXPECT_FALSE(gem->willBeDestroyedThisFrame());
  EXPECT_FALSE(gem->canMatch() || gem->canBeHit() || gem->canInteract());
  Engine::time = 3;
  EXPECT_TRUE(gem->willBeDestroyedThisFrame());
  gem->RemoveAnimated();  // no view: only the time
  EXPECT_EQ(gem->timeToRemove, 3.0f);
}

TEST_F(BoardTest, configuration_numbers_and_texts) {
  Entity e;
  // A number below the default is replaced by the default unless acceptLower is set: "-2" with
  // default 0 gives 0, or -2 when lower values are accepted. Empty text, text that is no number
  // and a number too large for 32 bits give the default as well; blanks around a number do no
  // harm.
  struct Case {
    const char* configuration;
    std::int32_t defaultValue;
    bool acceptLower;
    std::int32_t expected;
  };
  for (const Case& c : {Case{"-2", 0, false, 0}, Case{"-2", 0, true, -2}, Case{"3", 0, false, 3}, Case{"", 0, false, 0},
                        Case{"x", 5, false, 5}, Case{" 7 ", 0, false, 7}, Case{"0", 0, false, 0},
                        Case{"99999999999", 1, false, 1}}) {
    e.configuration = c.configuration;
    EXPECT_EQ(e.ParseConfiguration(c.defaultValue, c.acceptLower), c.expected) << c.configuration;
  }
  e.type = "Gem";
  e.color = EntityColor::Green;
  e.position = engine::Vector2(2.9f, -0.5f);
  // The fraction is cut off toward zero: 2.9 gives 2 and -0.5 gives 0. Grid::GetItem rounds to the
  // nearest cell instead and would take 2.9 to 3.
  EXPECT_EQ(e.gridPosition(), IntVector2(2, 0));
  EXPECT_EQ(e.ToString(), "(2,0) Gem Green " + std::to_string(e.id));
  EXPECT_EQ(e.ToShortString(), "Gem(2,0)");
  // The colour 6 has no name, so the text falls back to the number.
  e.color = static_cast<EntityColor>(6);
  EXPECT_EQ(e.ToString(), "(2,0) Gem 6 " + std::to_string(e.id));
}

TEST_F(BoardTest, extension_tests_are_false_for_missing_entities) {
  auto gem = Put(Layer::Item, {0, 0});
  gem->color = EntityColor::Red;
  EXPECT_TRUE(EntityExtensions::IsGem(gem));
  EXPECT_TRUE(EntityExtensions::IsGem(gem, EntityColor::Red));
  EXPECT_FALSE(EntityExtensions::IsGem(gem, EntityColor::Blue));
  EXPECT_FALSE(EntityExtensions::IsGem(nullptr));
  EXPECT_FALSE(EntityExtensions::IsBlocking(nullptr));
  EXPECT_FALSE(EntityExtensions::IsSpawning(gem));
  // The component alone makes an entity a spawner. As built it is active and not bound to its
  // queue, so it can spawn; once it may draw only from the queue, the empty queue stops it.
  gem->spawning = std::make_unique<SpawningComponent>();
  EXPECT_TRUE(EntityExtensions::IsSpawning(gem));
  EXPECT_TRUE(gem->spawning->canSpawn());
  gem->spawning->spawnOnlyFromQueue = true;
  EXPECT_FALSE(gem->spawning->canSpawn());
  auto box = Put(Layer::Cover, {0, 0}, "Boxes");
  EXPECT_FALSE(EntityExtensions::IsBox(box));  // whole text only
  EXPECT_FALSE(EntityViewExtensions::HasView(gem));
}

// The walk runs from the newest entity to the oldest, so removing the current or a visited one
// does not shift those still to come. Ids 0 to 4 start out; 3 and 4 are destroyed and 5 is added
// on the way, which leaves 0, 1, 2 and 5.
TEST_F(BoardTest, destroying_while_walking_the_pool_neither_skips_nor_repeats) {
  std::vector<std::shared_ptr<Entity>> all;
  for (int i = 0; i < 5; ++i) all.push_back(Put(Layer::Item, {i, 0}));
  std::vector<std::int32_t> visited;
  for (const auto& e : *pool) {
    visited.push_back(e->id);
    if (e->id == 3) pool->DestroyEntity(e);             // the current one
    if (e->id == 1) pool->DestroyEntity(all[4]);        // one already visited
    if (e->id == 2) Put(Layer::Item, {9, 9});           // added: not visited
  }
  EXPECT_EQ(visited, (std::vector<std::int32_t>{4, 3, 2, 1, 0}));
  EXPECT_EQ(pool->Count(), 4);
}

TEST_F(BoardTest, selections_filter_the_live_list_and_shuffle_a_kept_permutation) {
  auto list = Injector::Get<EntityList>();
  // The odd ids 1, 3 and 5 become red, so the first match in live order is id 1.
  for (int i = 0; i < 6; ++i) Put(Layer::Item, {i, 0})->color = i % 2 ? EntityColor::Red : EntityColor::Blue;
  auto red = [](const std::shared_ptr<Entity>& e) { return e->color == EntityColor::Red; };
  auto& items = list->Set(red);
  EXPECT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->id, 1);
  // Set refills and returns the same vector, so the reference taken above shows each new
  // selection. A limit of 0 selects nothing; it does not mean no limit.
  EXPECT_EQ(&list->Set(red, 2), &items);
  EXPECT_EQ(items.size(), 2u);
  EXPECT_EQ(list->Set(red, 0).size(), 0u);

  engine::Random::Shared().InitState(7);
  list->SetRandom(nullptr);
  EXPECT_EQ(list->Count(), 6);
  auto order = list->randomIndices;
  std::vector<std::int32_t> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
  // The six entities have ids equal to their places in the live list, so the item at i must carry
  // the id order[i].
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(list->items[i]->id, order[i]);
  // Seeding twice with the same number makes both shuffles draw alike. The results agree only if
  // ShuffleIndices starts from the kept order and not from a fresh 0 to 5.
  engine::Random::Shared().InitState(7);
  list->ShuffleIndices(6);  // the same count shuffles the previous order again
  engine::Random::Shared().InitState(7);
  ListExtensions::Shuffle(order);
  EXPECT_EQ(list->randomIndices, order);
  // A different count cannot reuse the kept permutation, so a new one of that length replaces it.
  list->ShuffleIndices(2);
  EXPECT_EQ(list->randomIndices.size(), 2u);
  list->Dispose();
  EXPECT_TRUE(list->items.empty() && list->randomIndices.empty());
}

TEST_F(BoardTest, clearing_the_pool_destroys_the_views_of_live_entities) {
  engine::TestWorld world;
  auto gem = Put(Layer::Item, {0, 0});
  auto node = engine::GameObject::Create("Gem");
  auto view = node->AddComponent<EntityView>();
  view->entity = gem;
  gem->view = view;
  gem->position = engine::Vector2(3, 4);
  // Carries the entity's position over to the node's transform, hence the x of 3 below.
  view->UpdateView();
  EXPECT_EQ(node->transform().localPosition.x, 3.f);
  EXPECT_TRUE(EntityViewExtensions::HasView(gem));
  auto partner = Put(Layer::Item, {1, 0});
  gem->swap.partner = partner;
  partner->swap.partner = gem;
  pool->Clear();
  // The step lets the world finish the destruction; after it the node handle tests false.
  world.Step();
  EXPECT_FALSE(node);
  EXPECT_FALSE(EntityViewExtensions::HasView(gem));
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_EQ(gem->swap.partner, nullptr);  // links dropped, so the pair is freed
}

// Needs no fixture, as the set works without pool or injector. b goes in before a, so the expected
// order can come only from insertion and not from the order of creation.
TEST(EntitySet, keeps_insertion_order_and_tells_entities_apart_by_identity) {
  auto a = std::make_shared<Entity>();
  auto b = std::make_shared<Entity>();
  EntitySet set;
  EXPECT_TRUE(set.Add(b));
  EXPECT_TRUE(set.Add(a));
  EXPECT_FALSE(set.Add(b));
  EXPECT_EQ(set.items(), (std::vector<std::shared_ptr<Entity>>{b, a}));
  EXPECT_TRUE(set.Remove(b));
  EXPECT_FALSE(set.Contains(b));
  EXPECT_FALSE(set.Remove(b));
  EXPECT_EQ(set.items(), (std::vector<std::shared_ptr<Entity>>{a}));
}

}  // namespace
