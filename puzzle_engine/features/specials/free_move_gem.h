#pragma once
// The free-move gem ("f" plus colour on the Item layer): made from a block match with no
// line longer than three. Destroyed, it sends particles to the moves counter and, when
// they arrive, gives its moves back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/systems/delayed_action_system.h"

enum class TriggerType : int;

class FreeMoveGem : public Feature {
 public:
  static constexpr float PARTICLES_FLY_TIME = 1.0f;
  static constexpr const char* kParticles = "FX/fx_specialexplosion_01";

  Pool* pool = nullptr;
  Grid* grid = nullptr;
  Events* events = nullptr;
  Round* round = nullptr;
  BoardView* boardView = nullptr;
  IMovesView* movesView = nullptr;  // none without a moves counter on screen
  DelayedActionSystem* delayedActionSystem = nullptr;
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;  // only while the level editor runs
  std::shared_ptr<AssetProxy<engine::GameObject>> particles;

  FreeMoveGem();

  void OnInitItem(const std::shared_ptr<Entity>& e);
  bool OnProcessMatch(const std::shared_ptr<Match>& match);
  bool OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& match);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives);

  static bool IsFreeMoveGem(const std::shared_ptr<Entity>& e);
  static void ConfigureEntity(const std::shared_ptr<Entity>& e, IntVector2 cell, std::int32_t color,
                              std::int32_t amount);
  bool Create(const std::shared_ptr<Entity>& activeEntity);
  static void AddColoredBrushes(const std::string& type, const std::string& definition,
                                const engine::Ref<SpriteView>& sprites, std::vector<std::shared_ptr<ABrush>>& brushes);

 private:
  GAME_INJECT(Feature, pool, grid, events, round, boardView, movesView, delayedActionSystem, levelEditorViewConfig)
};

GAME_TYPE_NAME(FreeMoveGem, "FreeMoveGem")
