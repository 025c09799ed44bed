#pragma once
// What makes a field a spawner: its id (the spawning set it draws from), the way new
// pieces leave it, and a queue of pieces waiting to be spawned.
#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle_engine/grid/direction.h"

class Entity;

class SpawningComponent {
 public:
  std::vector<std::shared_ptr<Entity>> queue;
  std::int32_t id = 0;
  Direction direction = Direction::Down;
  bool spawnOnlyFromQueue = false;
  bool active = true;

  SpawningComponent() = default;
  SpawningComponent(std::int32_t spawnerId, Direction dir) : id(spawnerId), direction(dir) {}

  bool canSpawn() const { return active && (!spawnOnlyFromQueue || !queue.empty()); }
};
