#pragma once
// The receiving end of a fluid path ("r" on the Field layer, configured like a spawner:
// "r2:l" is receiver 2 facing Left; a missing, unreadable or negative id gives 0, any
// other direction Down). It is a spawner field in every respect but its type, so it
// blocks, and a path that runs through it emits from it. In the editor it shows the
// view configuration's receiver view with its id, turned to its direction, and offers one
// brush per spawning set.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/level_loading/spawner_feature.h"

namespace EntityReceivingExtensions {
// A field with a spawning component whose type is the receiver's.
inline bool IsReceiving(const std::shared_ptr<Entity>& field) {
  return field && field->spawning && field->type == EntityType::FluidSpawnerReceiver;
}
}  // namespace EntityReceivingExtensions

class FluidSpawnerReceiver : public SpawnerFeature {
 public:
  static constexpr const char* SPAWNER_RECEIVER_BRUSH_GROUP_NAME = "Spawner Receiver BrushGroup";

  void OnInitField(const std::shared_ptr<Entity>& e) override;
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) override;
  void OnLevelEditorSpawningSetsChanged(const std::vector<std::shared_ptr<SpawningSet>>& spawningSets) override;
  void OnLevelEditorInitField(const std::shared_ptr<Entity>& e) override;
  bool OnLevelEditorSerializeEntity(const std::shared_ptr<Entity>& e, std::string& serialized) override;
};

GAME_TYPE_NAME(FluidSpawnerReceiver, "FluidSpawnerReceiver")
