#pragma once
// A small board for the system tests: a fresh injector with a dispatcher that records the
// events the systems raise, a grid of a given size, entities placed by hand, and frames
// of board time stepped directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/systems/trigger_type.h"
#include "puzzle_engine/views/view_factory.h"

// Writes "<event> <entity id>" for the events the systems raise.
class RecordingEvents : public Events {
 public:
  std::vector<std::string> log;
  bool protect = false;  // CanBeDestroyed answers false
  void Hit(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match) override {
    log.push_back("Hit " + std::to_string(subject->id));
    Events::Hit(subject, match);
  }
  void Trigger(const std::shared_ptr<Entity>& subject, TriggerType type, const std::shared_ptr<Match>&) override {
    log.push_back("Trigger " + std::to_string(subject->id) + " " + engine::EnumToString(type));
  }
  void EntityDestroyed(const std::shared_ptr<Entity>& entity) override {
    log.push_back("EntityDestroyed " + std::to_string(entity->id));
  }
  bool CanBeDestroyed(const std::shared_ptr<Entity>&, const std::shared_ptr<Match>&) override { return !protect; }
  bool ProcessMatch(const std::shared_ptr<Match>&) override {
    log.push_back("ProcessMatch");
    return true;
  }
};

GAME_TYPE_NAME(RecordingEvents, "RecordingEvents")

class SystemsBoard : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    Engine::time = 1.f;  // removal times are above 0
    Engine::deltaTime = 0;
    Injector::Bind<Events, RecordingEvents>();
    Injector::Bind<ViewFactory, HeadlessViewFactory>();
    events = std::static_pointer_cast<RecordingEvents>(Injector::Get<Events>());
    pool = Injector::Get<Pool>();
    grid = Injector::Get<Grid>();
    round = Injector::Get<Round>();
    grid->Initialize(IntVector2(5, 5));
  }
  void TearDown() override {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    EntityGroup::ClearAll();
  }

  // A live entity on a layer at a cell, filed in the grid.
  std::shared_ptr<Entity> Place(Layer layer, IntVector2 cell, const std::string& type = "Gem") {
    auto e = pool->CreateEntity();
    e->layer = layer;
    e->type = type;
    e->position = engine::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
    e->move.target = cell;
    grid->Update();
    return e;
  }
  void Advance(float seconds = kFrame) {
    Engine::deltaTime = seconds;
    Engine::time += seconds;
  }

  std::shared_ptr<RecordingEvents> events;
  std::shared_ptr<Pool> pool;
  std::shared_ptr<Grid> grid;
  std::shared_ptr<Round> round;
};
