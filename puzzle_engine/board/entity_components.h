#pragma once
// The plain records an entity holds by value. Except the colour remover's flag (gems
// set it), the optional board features of the library alone write these.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/vector2.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/level/entity_color.h"

class Entity;
class MultiTileBlockerGroup;

struct MagicDiamondConfig {
  std::int32_t ImpactRadius = 0;
};
struct PlasmaDiamondConfig {
  std::int32_t ImpactRadius = 0;
};
struct SwapComponent {
  bool active = false;
  IntVector2 from;
  bool originator = false;
  std::shared_ptr<Entity> partner;
};
struct HiddenShapeComponent {
  std::int32_t id = 0;
};
struct PortalComponent {
  std::int32_t id = 0;
  std::shared_ptr<Entity> other;
  std::shared_ptr<Entity> queuedItem;
};
struct ShooterComponent {
  std::int32_t currentPoint = 0;
  IntVector2 direction;
};
struct FlameSpawningComponent {
  bool spawning = false;
};
struct HeatFieldComponent {
  std::shared_ptr<Entity> triggeredHeat;
  bool heatedUp = false;
  bool resetFieldAfterCooked = false;
};
struct DropItemComponent {
  std::shared_ptr<Entity> spawnedBy;
  bool spawning = false;
};
struct ExplodingBlockerComponent {
  float lastHitTime = 0;  // game seconds
};
struct MultiTileBlockerComponent {
  std::shared_ptr<MultiTileBlockerGroup> group;
};
struct GemGrowerComponent {
  EntityColor color = EntityColor::None;
};
struct FrozenTargeterComponent {
  float timeOfLastMovment = 0;
};
struct BombComponent {
  std::int32_t radius = 0;
};
struct BombGemComponent {
  std::int32_t radius = 0;
};
struct FreeMoveGemComponent {
  std::int32_t amount = 0;
};
struct LineGemComponent {
  bool vertical = false;
  bool horizontal = false;
  std::int32_t additionalLinesToEachSide = 0;
};
struct ColorRemoverComponent {
  bool targetable = false;
};

// An action due at a game time; it gets its entity as argument, so it need not hold it.
struct DelayedEntityAction {
  float time = 0;
  std::function<void(const std::shared_ptr<Entity>&)> action;
};

// The timed move of an entity from `origin` to the cell `target`, under which the grid
// files the entity from the moment the move starts.
struct MoveComponent {
  bool active = false;
  engine::Vector2 origin;
  IntVector2 target;
  float time = 0;        // seconds moved so far
  bool approaching = false;
  float duration = 0;
  float delayTime = 0;   // seconds waited so far
  float delay = 0;       // seconds to wait before moving
  bool isWaiting = false;  // the view is hidden meanwhile
  std::shared_ptr<Entity> syncedEntity;
};
