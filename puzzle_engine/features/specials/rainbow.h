#pragma once
// The rainbow ("r" on the Item layer): made from a line of five or more. Swapped with a
// piece it hits every piece of that piece's colour (every item, swapped with a rainbow),
// and itself last; swapped with a line or bomb gem it first turns the plain gems of that
// colour into copies of the partner (or swappable removers), which then go off when hit. Destroyed, it takes a
// random coloured neighbour as partner.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/sounds/sounds.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "puzzle_engine/views/view_factory.h"

enum class TriggerType : int;

class Rainbow : public Feature {
 public:
  static constexpr float MOVE_PARTICLES_TO_GEM_DURATION = 0.3f;
  static constexpr float DELAY_PER_COLOR = 0.15f;
  static constexpr float ADDITIONAL_DELAY_BEFORE_TRIGGERING_EXPLOSION = 0.5f;
  static constexpr float DELAY_FOR_REMOVING_PARTICLES_AFTER_EXPLOSION_TRIGGERED = 0.2f;
  static constexpr float DELAY_FOR_HITTING_RAINBOW_AFTER_EXPLOSION_TRIGGERED = 0.2f;
  static constexpr const char* kParticles = "FX/fx_specialexplosion_01";
  static constexpr const char* kIdleAnimation = "rainbow_idle";

  // Rebuilds a target as a copy of the partner; false when it leaves the target alone.
  using Conversion = std::function<bool(const std::shared_ptr<Entity>& target, const std::shared_ptr<Entity>& partner)>;

  Pool* pool = nullptr;
  ViewFactory* viewFactory = nullptr;
  Grid* grid = nullptr;
  HitEntity* hitEntity = nullptr;
  Sounds* sounds = nullptr;
  Events* events = nullptr;
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;  // only while the level editor runs
  std::shared_ptr<AssetProxy<engine::GameObject>> particles;
  std::array<IntVector2, 4> neighborOffset{IntVector2(0, -1), IntVector2(-1, 0), IntVector2(1, 0), IntVector2(0, 1)};
  std::vector<std::shared_ptr<Entity>> items;  // the one list every search fills

  Rainbow();

  void OnInitItem(const std::shared_ptr<Entity>& e);
  bool OnProcessMatch(const std::shared_ptr<Match>& match);
  bool OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& match);
  bool OnCheckForValidTriggerBySwapping(const std::shared_ptr<Entity>& e);
  void OnEntityViewCreated(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives);

  static bool IsRainbowGem(const std::shared_ptr<Entity>& e);
  static void ConfigureEntity(const std::shared_ptr<Entity>& e, IntVector2 cell);
  bool Create(const std::shared_ptr<Entity>& activeEntity);

  std::shared_ptr<Entity> GetRandomOtherItem(const std::shared_ptr<Entity>& e);
  const std::vector<std::shared_ptr<Entity>>& GetAllItems();
  const std::vector<std::shared_ptr<Entity>>& GetItemsOfColor(EntityColor color);
  static bool ConvertToBombGem(const std::shared_ptr<Entity>& target, const std::shared_ptr<Entity>& partner);
  static bool ConvertToLineGem(const std::shared_ptr<Entity>& target, const std::shared_ptr<Entity>& partner);
  static bool ConvertToSwappableObjectiveRemover(const std::shared_ptr<Entity>& target,
                                                 const std::shared_ptr<Entity>& partner);
  void ExecuteOnTargets(const std::shared_ptr<Entity>& e, const std::vector<std::shared_ptr<Entity>>& targets,
                        const std::shared_ptr<Entity>& partner, const Conversion& conversion);
  void RecreateView(const std::shared_ptr<Entity>& e);

 protected:
  // The conversion a partner of this type asks for; none for a plain piece.
  virtual Conversion ConversionFor(const std::shared_ptr<Entity>& partner) const;

 private:
  GAME_INJECT(Feature, pool, viewFactory, grid, hitEntity, sounds, events, levelEditorViewConfig)
};

GAME_TYPE_NAME(Rainbow, "Rainbow")
