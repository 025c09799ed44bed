#pragma once
// Drop items ("D" + colour, Item layer): sticky pieces that fall and swap like gems but
// take no hits; one that comes to rest right above an exit field ("^", a blocking field)
// is collected: hit once, removed and counted for the "DropItem" goal of its colour. At
// the level start every "DropItem" goal opens a spawning limit for its colour (definition
// "D", min 0, max -1) so that the spawners may produce them; writing the level in the
// editor takes those open limits out again.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "puzzle_engine/views/view_factory.h"

class DropItem : public Feature {
 public:
  static constexpr const char* kObjective = "DropItem";
  static constexpr const char* kBrushGroup = "DropItem BrushGroup";

  Grid* grid = nullptr;
  HitEntity* hitEntity = nullptr;
  Round* round = nullptr;
  ViewFactory* viewFactory = nullptr;
  Pool* pool = nullptr;
  LevelEditor* levelEditor = nullptr;
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;  // only while the level editor runs

  virtual void OnInitItem(const std::shared_ptr<Entity>& e);
  virtual void OnEntityArrived(const std::shared_ptr<Entity>& e);
  virtual void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups);
  void OnInitField(const std::shared_ptr<Entity>& e);
  void OnLevelInitialized();
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list);
  void OnLevelEditorSerializeLevel(const std::shared_ptr<Level>& level);

  static void ConfigureDropItem(Entity& e, std::int32_t color);
  static void ConfigureTarget(Entity& e);
  // The limit (definition "D", the colour's text) of the list, or none.
  static std::shared_ptr<SpawningConstraints> FindLimit(const std::vector<std::shared_ptr<SpawningConstraints>>& list,
                                                        const std::string& definition,
                                                        const std::string& configuration);

 protected:
  // The number of drop-item colours the editor offers pictures for (sprites - 1).
  std::int32_t EditorColorCount() const;
  // Makes the drop item hitable and hits its cell once: collected.
  void Collect(const std::shared_ptr<Entity>& dropItem);

  GAME_INJECT(Feature, grid, hitEntity, round, viewFactory, pool, levelEditor, levelEditorViewConfig)
};

GAME_TYPE_NAME(DropItem, "DropItem")
