#pragma once
// Two special pieces swapped into each other go off together, stronger than either: two
// line gems clear a cross, two bomb gems a radius-2 square, a line gem and a bomb gem three
// rows and three columns, and a swappable remover carries a line or bomb effect to its
// target, or flies out three times with another remover. Such a swap is a valid move by
// itself; the combo's effect starts from the piece that began the swap.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/features/bombs/explosions.h"
#include "puzzle_engine/features/seekers/swappable_objective_remover.h"
#include "puzzle_engine/features/specials/bomb_gem.h"
#include "puzzle_engine/features/specials/line_gem.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/sounds/sounds.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "puzzle_engine/systems/move_system.h"
#include "puzzle_engine/views/view_factory.h"

enum class TriggerType : int;

class SuperGemCombos : public Feature {
 public:
  enum class ComboGemType : std::int32_t { Line = 1, Bomb = 2, SwappableObjectiveRemover = 4, None = 2147483647 };

  struct SwapResult {
    std::shared_ptr<Entity> triggered;  // the piece that began the swap
    std::shared_ptr<Entity> swapped;
    std::int32_t combo = static_cast<std::int32_t>(ComboGemType::None);
    // "<combo> <triggered type>+<swapped type>"
    std::string ToString() const;
  };

  static constexpr const char* kLogLayer = "SuperGemCombo";

  Grid* grid = nullptr;
  HitEntity* hitEntity = nullptr;
  Explosions* explosion = nullptr;
  ViewFactory* viewFactory = nullptr;
  Sounds* sounds = nullptr;
  DelayedActionSystem* delayedActionSystem = nullptr;
  MoveSystem* moveSystem = nullptr;
  LineGem* lineGemFeature = nullptr;
  BombGem* bombGemFeature = nullptr;
  SwappableObjectiveRemover* swappableObjectiveRemover = nullptr;

  bool OnCheckForValidTriggerBySwapping(const std::shared_ptr<Entity>& e);
  bool OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& match);

  static ComboGemType GetGemType(const std::shared_ptr<Entity>& e);
  static std::int32_t GetCombo(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b);
  static SwapResult CreateSwapResult(const std::shared_ptr<Entity>& e);

  void HandleLineLineCombo(const SwapResult& result);
  void HandleBombBombCombo(const SwapResult& result);
  void HandleLineBombCombo(const SwapResult& result);
  void HandleSwappableObjectiveRemoverCombo(const SwapResult& result);
  void HandleLineSwappableObjectiveRemoverCombo(const SwapResult& result);
  void HandleBombSwappableObjectiveRemoverCombo(const SwapResult& result);

 private:
  GAME_INJECT(Feature, grid, hitEntity, explosion, viewFactory, sounds, delayedActionSystem, moveSystem, lineGemFeature,
              bombGemFeature, swappableObjectiveRemover)
};

GAME_ENUM(SuperGemCombos::ComboGemType, GAME_ENUM_VALUE(Line), GAME_ENUM_VALUE(Bomb),
          GAME_ENUM_VALUE(SwappableObjectiveRemover), GAME_ENUM_VALUE(None))
GAME_TYPE_NAME(SuperGemCombos, "SuperGemCombos")
