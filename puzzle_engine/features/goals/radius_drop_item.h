#pragma once
// Radius targets, catchers of drop items from any of the eight cells around them: a fixed
// one ("~") and one that falls like a piece ("@" + colour). A drop item coming to rest
// beside a target moves onto the target's cell (0.12 s), a moving target coming to rest
// beside a drop item moves onto the item's; 0.12 s later the drop item is collected as at
// an exit. A drop item between two targets goes to both and is hit twice. When the first
// "DropItem" goal needs just this one more, the colour's spawning limit is closed (max 0).
// Drop items themselves and the exits are DropItem's.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/features/goals/drop_item.h"
#include "puzzle_engine/systems/delayed_action_system.h"

class RadiusDropItem : public DropItem {
 public:
  static constexpr float kCatchDuration = 0.12f;
  static constexpr const char* kBrushGroup = "RadiusDropItem targets";

  DelayedActionSystem* delayedActionSystem = nullptr;

  void OnInitItem(const std::shared_ptr<Entity>& e) override;
  void OnEntityArrived(const std::shared_ptr<Entity>& e) override;
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) override;

  // Closes the drop item's colour when the goal needs exactly one more.
  void RemoveSpawningConstraints(const std::shared_ptr<Entity>& dropItem, const std::shared_ptr<Objective>& objective);
  void HitAndCompleteObjective(const std::shared_ptr<Entity>& dropItem);

  static void ConfigureDropItemRadiusMovingTarget(Entity& e, std::int32_t color);
  static void ConfigureDropItemRadiusTarget(Entity& e);

 private:
  std::shared_ptr<Objective> FirstDropItemObjective() const;
  // The item-layer pieces of the eight cells around, in the engine's order.
  std::vector<std::shared_ptr<Entity>> Around(const Entity& e) const;
  void Catch(const std::shared_ptr<Entity>& dropItem, const std::shared_ptr<Entity>& mover, IntVector2 to);

  GAME_INJECT(DropItem, delayedActionSystem)
};

GAME_TYPE_NAME(RadiusDropItem, "RadiusDropItem")
