#pragma once
// Gem growers ("Gg_3:2" on the Item layer: colour 3, 2 hit points): blocking pieces worn
// down by matches next to them. At 0 hit points a grower pauses the gameplay and recolours
// up to four gems of other colours into its own, one after another, each when its effect
// arrives; then it has its hit points back, the gameplay resumes and the board looks for
// matches in its colour. A grower reaching 0 during another growth waits its turn.
//
// The growth's timing is board time (delayed actions); the tweens only move the effects.
// Games wiring it wire Pauses too, which turns PauseGameplay into the round's pause.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_list.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/kernel/idisposable.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/systems/arriving_system.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/views/view_factory.h"

class GemGrower : public Feature, public IDisposable {
 public:
  static constexpr std::int32_t COLOR = 0;
  static constexpr std::int32_t HIT_POINTS = 1;
  static constexpr std::int32_t SPAWN_AMOUNT = 4;
  static constexpr float kMinFlight = 0.3f, kMaxFlight = 0.6f;  // seconds per effect
  static constexpr const char* kEffectPrefix = "FX/fx_gemGrower";
  static constexpr const char* kParseError = "Could not parse config ";
  static constexpr const char* kNoTargets = "Gem grower could not find any targets, growing stack size of {0}.";
  static constexpr const char* kTargetDestroyed = "GemGrower target was destroyed, pause or block targets...";
  static constexpr const char* kTargetViewDestroyed = "GemGrower target view was destroyed, pause or block targets...";

  Grid* grid = nullptr;
  ArrivingSystem* arrivingSystem = nullptr;
  ViewFactory* viewFactory = nullptr;
  DelayedActionSystem* delayedActionSystem = nullptr;
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;  // only while the level editor runs
  Events* events = nullptr;
  BoardView* boardView = nullptr;
  Pool* pool = nullptr;

  std::shared_ptr<EntityList> targets;  // the gems the running growth picked
  std::deque<std::shared_ptr<Entity>> sequencedGemGrowing;
  bool isGrowing = false;
  std::array<std::shared_ptr<AssetProxy<engine::GameObject>>, 7> gemGrowerFX{};  // by colour

  void OnCreated() override;
  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnHit(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>& match);
  void GrowGemsForEntity(const std::shared_ptr<Entity>& grower);
  void ReplaceEntityColor(const std::shared_ptr<Entity>& grower, const std::shared_ptr<Entity>& target);
  void DetectMatches(EntityColor color);
  void OnRegisterAssetProxiesToPreload();
  void OnLevelEditorInitItem(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);
  bool OnLevelEditorSerializeEntity(const std::shared_ptr<Entity>& e, std::string& serialized);
  void Dispose() override;

  static std::string FormatEntityType(std::int32_t color) { return "GemGrowerGem" + std::to_string(color); }
  static std::string FormatConfiguration(std::int32_t color, std::int32_t hitpoints) {
    return "Gg_" + std::to_string(color) + ":" + std::to_string(hitpoints);
  }
  // Part `index` of the configuration as a number; none (after the parse error, when
  // logging) when it is missing or not a number.
  static std::optional<std::int32_t> ParsePart(const std::shared_ptr<Entity>& e, std::int32_t index, bool log);
  // The colour, 0 when part 0 does not read.
  static std::int32_t ParseColor(const std::shared_ptr<Entity>& e, bool log = false);
  // The hit points; none (the entity's own kept) when part 1 does not read.
  static std::optional<std::int32_t> ParseHitPoints(const std::shared_ptr<Entity>& e, bool log = false);

  GAME_INJECT(Feature, grid, arrivingSystem, viewFactory, delayedActionSystem, levelEditorViewConfig, events, boardView,
              pool)

 private:
  bool IsLive(const std::shared_ptr<Entity>& e) const;
  void FinishGrowth(const std::shared_ptr<Entity>& grower);
};

GAME_TYPE_NAME(GemGrower, "GemGrower")
