#pragma once
// Everything that lies on the board: a gem, a diamond, a spawner, a blocker, a piece in
// flight. An entity sits on one layer of a cell; the pool creates and destroys entities,
// the grid indexes the live ones by cell and layer under their move target.
//
// Coordinates: x is the column from 0 at the left, y the row from 0 at the bottom; the
// continuous `position` uses the same units, with cell centres on whole numbers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_components.h"
#include "puzzle_engine/board/spawning_component.h"
#include "puzzle_engine/grid/cell_traits.h"
#include "puzzle_engine/grid/group.h"
#include "puzzle_engine/level/entity_color.h"
#include "puzzle_engine/level/layer.h"

class EntityView;
class Entity;

using EntityGroup = Group<std::shared_ptr<Entity>>;

// Where Entity::Move registers moving entities: the moving group of the most recently
// made move system. A weak link, so that a move with no live move system still sets the
// entity's move but registers it nowhere.
struct MoveSystemLink {
  static inline std::weak_ptr<EntityGroup> movingEntities;
};

class Entity : public std::enable_shared_from_this<Entity> {
 public:
  static constexpr float DefaultMoveDuration = 0.12f;
  static constexpr float DefaultMoveDelay = 0.2f;

  MagicDiamondConfig magicDiamond;
  PlasmaDiamondConfig PlasmaDiamond;
  bool justSpawned = false;  // set by the round's refill for a gem entering from the spawner row
  bool IsGroupItem = false;  // set by the round's gem-group handling
  EntityColor color = EntityColor::None;
  bool matchable = false;
  bool matched = false;
  std::int32_t hitpoints = 1;
  bool hitable = true;
  bool hitBlocking = false;
  bool hittableByNeighbors = false;
  bool destructable = true;
  bool destroyOnZeroHitpoints = true;
  std::string lookupDefinitionForSmartAssignment;
  bool swappable = false;
  bool interactable = true;
  SwapComponent swap;
  bool trickling = false;
  bool trickled = false;
  bool blocking = false;
  bool sticky = false;
  HiddenShapeComponent hiddenShape;
  PortalComponent portal;
  ShooterComponent shooter;
  std::unique_ptr<SpawningComponent> spawning;  // spawner fields only
  std::int32_t spawnedBy = 0;
  FlameSpawningComponent flameSpawning;
  HeatFieldComponent heatFieldComponent;
  DropItemComponent dropItem;
  bool blockWater = false;
  ExplodingBlockerComponent explodingBlocker;
  MultiTileBlockerComponent multiTileBlocker;
  bool blockSupergemPropagation = false;
  GemGrowerComponent gemGrower;
  FrozenTargeterComponent frozenTargeter;
  BombComponent bomb;
  BombGemComponent bombGem;
  FreeMoveGemComponent freeMoves;
  LineGemComponent lineGem;
  ColorRemoverComponent colorRemover;
  static inline std::int32_t nextId = 0;
  std::int32_t id;
  Layer layer = Layer::Field;
  std::string type;  // an EntityType name; empty until a feature claims the cell
  std::string definition;
  std::string configuration;
  bool needsSmartAssignment = false;
  std::int32_t spriteIndex = 0;
  std::shared_ptr<Entity> lockedComponents;
  engine::Vector2 position;
  IntVector2 predictedPosition;
  bool targeted = false;
  std::string objectiveType;
  float timeAddedToEntities = 0;
  bool triggerBySwapping = false;
  bool triggerByDoubleTapping = false;
  bool triggerByHitting = false;
  bool triggerByDestroying = false;
  bool triggered = false;
  bool possibleSpawnPosition = false;
  std::unique_ptr<std::vector<DelayedEntityAction>> delayedActions;  // made on first use
  MoveComponent move;
  float timeToRemove = 0;  // 0: not scheduled; else the game time of removal
  std::shared_ptr<Entity> replaceBy;
  bool canBeReshuffled = false;
  engine::Ref<EntityView> view;
  std::string blueprint;  // view blueprint key used instead of the type's

  // Takes the next id.
  Entity();
  virtual ~Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  // Ids count from 0 again (level loading calls it before a level's entities are made).
  static void ResetId() { nextId = 0; }

  // The cell of position, each coordinate cut towards zero.
  IntVector2 gridPosition() const { return IntVector2(position); }
  bool willBeDestroyed() const { return timeToRemove > 0; }
  bool willBeDestroyedThisFrame() const;
  bool canMatch() const { return matchable && !willBeDestroyed(); }
  bool canBeHit() const { return hitable && !willBeDestroyed(); }
  bool canInteract() const { return interactable && !willBeDestroyed(); }

  // Starts a timed move from the current position (optionally after a wait; an entity
  // already waiting keeps its running wait) and joins the move system's moving group.
  void Move(IntVector2 target, float duration = DefaultMoveDuration, bool hasDelay = false, float delayTime = 0);
  void Move(IntVector2 start, IntVector2 target, float duration = DefaultMoveDuration, bool hasDelay = false,
            float delayTime = 0);
  void After(float delay, std::function<void(const std::shared_ptr<Entity>&)> action);
  void Remove(float delay = 0);
  // Removal now, with the view's hit points animated to 0.
  void RemoveAnimated();

  // The configuration as a decimal number; defaultValue when it does not parse, or when
  // it is not above defaultValue and lower values are not accepted.
  std::int32_t ParseConfiguration(std::int32_t defaultValue = 0, bool acceptLowerThanDefault = false) const;

  // "{grid position} {type} {colour} {id}"
  virtual std::string ToString() const;
  std::string ToShortString() const { return type + gridPosition().ToString(); }

  // Drops the links to other entities (and the delayed actions), so that entities that
  // point at each other are freed.
  void ReleaseLinks();
};

// Type tests; each is false for a missing entity and compares the whole type text.
namespace EntityExtensions {
inline bool IsType(const Entity* e, const char* type) { return e && e->type == type; }
inline bool IsGem(const std::shared_ptr<Entity>& e) { return IsType(e.get(), "Gem"); }
inline bool IsGem(const std::shared_ptr<Entity>& e, EntityColor color) { return IsGem(e) && e->color == color; }
inline bool IsBombGem(const std::shared_ptr<Entity>& e) { return IsType(e.get(), "BombGem"); }
inline bool IsLineGem(const std::shared_ptr<Entity>& e) { return IsType(e.get(), "LineGem"); }
inline bool IsBox(const std::shared_ptr<Entity>& e) { return IsType(e.get(), "Box"); }
inline bool IsChain(const std::shared_ptr<Entity>& e) { return IsType(e.get(), "Chain"); }
inline bool IsBackgroundField(const std::shared_ptr<Entity>& e) { return IsType(e.get(), "BackgroundField"); }
inline bool IsSwappableTricklingBlocker(const std::shared_ptr<Entity>& e) {
  return IsType(e.get(), "SwappableTricklingBlocker");
}
inline bool IsBlocking(const std::shared_ptr<Entity>& e) { return e && e->blocking; }
inline bool IsSpawning(const std::shared_ptr<Entity>& e) { return e && e->spawning != nullptr; }
}  // namespace EntityExtensions

namespace EntityViewExtensions {
// The entity has a live view.
bool HasView(const std::shared_ptr<Entity>& e);
}  // namespace EntityViewExtensions

// In a grid dump an entity shows its definition and colour number ("o3", "s-1").
template <>
struct GridCellText<Entity> {
  static std::string Of(const Entity& e) { return e.definition + std::to_string(static_cast<std::int32_t>(e.color)); }
};

GAME_TYPE_NAME(Entity, "Entity")
