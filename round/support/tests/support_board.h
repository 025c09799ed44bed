#pragma once
// A small board for the support tests: a fresh board injector, a grid of a given size
// (the top row is the spawner row) and pieces placed by hand, each filed at its cell.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"

class SupportBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    Engine::time = 1.f;
    Engine::deltaTime = 0;
    pool = Injector::Get<Pool>();
    grid = Injector::Get<Grid>();
    grid->Initialize(IntVector2(5, 5));
  }
  void TearDown() override {
    grid.reset();
    pool.reset();
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    EntityGroup::ClearAll();
  }

  std::shared_ptr<Entity> Place(IntVector2 cell, const std::string& type = "Gem", EntityColor color = EntityColor::Red,
                                Layer layer = Layer::Item) {
    auto e = pool->CreateEntity();
    e->layer = layer;
    e->type = type;
    e->color = color;
    e->position = engine::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
    e->move.target = cell;
    grid->Update();
    return e;
  }
  std::shared_ptr<Entity> Gem(int x, int y, EntityColor color = EntityColor::Red) {
    return Place(IntVector2(x, y), "Gem", color);
  }
  // Every cell of the gem rows holds a gem; colours cycle through the five.
  void FillGemRows() {
    for (int y = 0; y < grid->size.y - 1; ++y)
      for (int x = 0; x < grid->size.x; ++x) Gem(x, y, static_cast<EntityColor>(1 + (x + y) % 5));
  }

  std::shared_ptr<Pool> pool;
  std::shared_ptr<Grid> grid;
};
