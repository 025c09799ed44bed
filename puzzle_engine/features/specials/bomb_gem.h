#pragma once
// The bomb gem ("b" plus colour on the Item layer, "b3"): made from two crossing lines of
// three or four. A hit sets it off: it hits every cell of the square of its radius around
// it, the nearer cells first when the configuration gives the blast a propagation time. A
// piece that blocks special-gem propagation stops the hits behind it (same signs of x and
// y). The hits look their cell up when they run: a piece that has left it is spared.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/assets/configuration.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "puzzle_engine/systems/move_system.h"

enum class TriggerType : int;

class BombGem : public Feature {
 public:
  static constexpr std::int32_t SMALL_RADIUS = 1;
  static constexpr std::int32_t BIG_RADIUS = 2;
  static constexpr const char* kSmallExplosion = "FX/fx_bombgem_explosion_small";
  static constexpr const char* kBigExplosion = "FX/fx_bombgem_explosion_big";
  static constexpr const char* kIdleAnimation = "bombgem_idle";
  static constexpr const char* kLogLayer = "BombGem";

  Pool* pool = nullptr;
  Grid* grid = nullptr;
  HitEntity* hitEntity = nullptr;
  DelayedActionSystem* delayedActionSystem = nullptr;
  BoardView* boardView = nullptr;
  MoveSystem* moveSystem = nullptr;
  Events* events = nullptr;
  Configuration* configuration = nullptr;
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;  // only while the level editor runs
  // By radius - 1.
  std::array<std::shared_ptr<AssetProxy<engine::GameObject>>, 2> explosionEffects{};

  BombGem();

  void OnInitItem(const std::shared_ptr<Entity>& e);
  bool OnProcessMatch(const std::shared_ptr<Match>& match);
  bool OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& match);
  void OnEntityViewCreated(const std::shared_ptr<Entity>& e);
  void OnRegisterAssetProxiesToPreload();
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives);

  static bool IsBombGem(const std::shared_ptr<Entity>& e);
  static void ConfigureEntity(const std::shared_ptr<Entity>& e, IntVector2 cell, std::int32_t color,
                              std::int32_t radius);
  // A bomb gem of the active piece's colour as the piece's replacement; true.
  bool Create(const std::shared_ptr<Entity>& activeEntity);
  void Execute(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>& match);
  void Hit(const std::shared_ptr<Entity>& target, float timeToRemove, const std::shared_ptr<Match>& match);
  void HitLater(const std::shared_ptr<Entity>& e, IntVector2 offset, const std::shared_ptr<std::vector<IntVector2>>& blocking,
                const std::shared_ptr<Match>& match);
  static bool IsBlocked(IntVector2 offset, const std::vector<IntVector2>& blocking);
  // Seconds the blast takes to reach its edge; 0 for a radius without an entry.
  float GetPropagationDuration(std::int32_t radius) const;
  float HitDuration() const;
  static void AddColoredBrushes(const std::string& type, const std::string& definition,
                                const engine::Ref<SpriteView>& sprites, std::vector<std::shared_ptr<ABrush>>& brushes);

 private:
  GAME_INJECT(Feature, pool, grid, hitEntity, delayedActionSystem, boardView, moveSystem, events, configuration,
              levelEditorViewConfig)
};

GAME_TYPE_NAME(BombGem, "BombGem")
