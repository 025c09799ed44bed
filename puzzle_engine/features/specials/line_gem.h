#pragma once
// The line gem ("H" or "V" plus colour on the Item layer): made from one line of four,
// upright when the swap kept the moved piece's column. Destroyed, it sends two fronts from
// its cell along its row or column, one cell each PropagationDelay; each front explodes
// the piece it saw on the cell and ends at the visible board's edge or after exploding a
// piece that blocks special-gem propagation. Pieces that came after the gem went off are
// spared (their cell only shows the effect).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/features/bombs/explosions.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/systems/move_system.h"

enum class TriggerType : int;

class LineGem : public Feature {
 public:
  static constexpr const char* kIdleAnimation = "linegem_idle";
  static constexpr const char* kHorizontalBlueprint = "LineGemH";
  static constexpr const char* kVerticalBlueprint = "LineGemV";

  Pool* pool = nullptr;
  Grid* grid = nullptr;
  Explosions* explosion = nullptr;
  DelayedActionSystem* delayedActionSystem = nullptr;
  MoveSystem* moveSystem = nullptr;
  Events* events = nullptr;
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;  // only while the level editor runs

  // Half the move time per cell.
  float PropagationDelay() const;

  void OnInitItem(const std::shared_ptr<Entity>& e);
  bool OnProcessMatch(const std::shared_ptr<Match>& match);
  bool OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& match);
  void OnEntityViewCreated(const std::shared_ptr<Entity>& e);
  void OnRegisterAssetProxiesToPreload();
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives);

  static bool IsLineGem(const std::shared_ptr<Entity>& e);
  static bool DefinitionIsLineGem(const std::string& definition);
  // direction: "H" or "V".
  static void ConfigureEntity(const std::shared_ptr<Entity>& e, IntVector2 cell, std::int32_t color,
                              const std::string& direction);
  bool Create(const std::shared_ptr<Entity>& activeEntity);
  static bool Blocked(const std::shared_ptr<Entity>& e) { return e && e->blockSupergemPropagation; }
  static bool WillExplode(const std::shared_ptr<Entity>& e) { return e != nullptr; }

  void Execute(const std::shared_ptr<Entity>& e);
  void ExplodeNow(IntVector2 cell, IntVector2 direction, float start, bool horizontal, bool vertical, bool onlyPropagate);
  void ExplodeAndPropagate(const std::shared_ptr<Entity>& piece, IntVector2 cell, IntVector2 step, float start,
                           bool onlyPropagate);
  void Propagate(IntVector2 cell, IntVector2 step, float start);
  void Explode(const std::shared_ptr<Entity>& piece, IntVector2 cell, float start);

 private:
  GAME_INJECT(Feature, pool, grid, explosion, delayedActionSystem, moveSystem, events, levelEditorViewConfig)
};

GAME_TYPE_NAME(LineGem, "LineGem")
