#pragma once
// The radius bomb ("b" + radius on the Item layer, "b3"): made from a block match (radius 2)
// or from lines of four or more pieces (4 gives 1, n more gives min(5, n - 2)); swapped,
// double-tapped or hit, it explodes its pattern of cells around it and then its own cell.
// A hit sets it off instead of removing it; a bomb met by a blast stops falling until the
// hit reaches it, and each bomb goes off once, so bombs in each other's blast chain.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/features/bombs/explosions.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/kernel/tracking_data.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/sounds/sounds.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "puzzle_engine/views/view_factory.h"

enum class TriggerType : int;

class Bomb : public Feature {
 public:
  static constexpr const char* kIndicateEffectBlueprint = "FX/IndicateEffect";
  static constexpr const char* kBrushGroup = "Bomb";

  Pool* pool = nullptr;
  Grid* grid = nullptr;
  HitEntity* hitEntity = nullptr;
  Explosions* explosions = nullptr;
  ViewFactory* viewFactory = nullptr;
  Sounds* sounds = nullptr;
  BoardView* boardView = nullptr;
  TrackingData* trackingData = nullptr;
  Events* events = nullptr;
  std::shared_ptr<AssetProxy<engine::GameObject>> indicateEffectBlueprint;
  std::map<std::int32_t, std::vector<IntVector2>> bombPatterns;

  Bomb();
  virtual ~Bomb() = default;

  bool OnProcessMatch(const std::shared_ptr<Match>& match);
  void OnInitItem(const std::shared_ptr<Entity>& e);
  bool OnTrigger(const std::shared_ptr<Entity>& subject, TriggerType type, const std::shared_ptr<Match>& match);
  virtual bool OnCheckForValidTriggerBySwapping(const std::shared_ptr<Entity>& triggered);
  void OnTap(const std::shared_ptr<Entity>& subject);
  void OnRegisterAssetProxiesToPreload();
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);

  // The radius a match makes, 0 for none.
  static std::int32_t RadiusFor(const Match& match);
  // A new bomb at the cell, on the board at once, counted as a special piece made.
  std::shared_ptr<Entity> Create(IntVector2 cell, std::int32_t radius);
  // Above 5 (only a hand-written cell) it is clamped to 5 with a warning; 0 or less stays
  // inert.
  static void Init(Entity& e, std::int32_t radius);
  void Explode(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match);

 private:
  GAME_INJECT(Feature, pool, grid, hitEntity, explosions, viewFactory, sounds, boardView, trackingData, events)
};

GAME_TYPE_NAME(Bomb, "Bomb")
