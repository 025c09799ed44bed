#pragma once
// The board engine's own features the dispatcher calls (gems, spawners, the asset
// loader), in their neutral form; the modules that build them derive from these
// classes (see boost_features.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/board_types.h"
#include "puzzle_engine/events/entity_set.h"
#include "puzzle_engine/kernel/feature.h"

class Gem : public Feature {
 public:
  virtual void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& /*brushGroups*/) {}
  virtual void OnInitItem(const std::shared_ptr<Entity>& /*e*/) {}
};

class Spawner : public Feature {
 public:
  virtual void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& /*brushGroups*/) {}
  virtual void OnInitField(const std::shared_ptr<Entity>& /*e*/) {}
  virtual void OnLevelEditorInitField(const std::shared_ptr<Entity>& /*e*/) {}
  virtual bool OnLevelEditorSerializeEntity(const std::shared_ptr<Entity>& /*e*/, std::string& /*serialized*/) {
    return false;
  }
  virtual void OnLevelEditorSpawningSetsChanged(const std::vector<std::shared_ptr<SpawningSet>>& /*spawningSets*/) {}
};

class ResourcesLoader : public Feature {
 public:
  virtual void OnLevelInitialized() {}
  virtual engine::RoutinePtr OnLoadAssets() { return nullptr; }
  virtual engine::RoutinePtr OnPreloadAssetBundles(const std::shared_ptr<DownloadMonitor>& /*monitor*/) {
    return nullptr;
  }
};

GAME_TYPE_NAME(Gem, "Gem")
GAME_TYPE_NAME(Spawner, "Spawner")
GAME_TYPE_NAME(ResourcesLoader, "ResourcesLoader")
