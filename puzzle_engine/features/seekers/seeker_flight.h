#pragma once
// The flier of the removers that seek one piece: it starts at the remover's position as a
// child of the target's view (so it follows a falling target) and reaches it in 0.3 s, when
// the effect applies to the target (a delayed action of the target: dropped when the target
// left the board); the flier goes 0.5 s after the start. A target without a view gets its
// flier under the board's entity container, flying to the target's position.
#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/vector2.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/systems/delayed_action_system.h"

namespace SeekerFlight {

constexpr const char* kBlueprint = "FX/FlyingObjectiveRemover";
constexpr float kFlightTime = 0.3f;
constexpr float kFlierLifetime = 0.5f;

// makeFlier false: the effect alone (a blocker remover's target without a view).
void Fly(const std::shared_ptr<AssetProxy<engine::GameObject>>& flier, BoardView* boardView,
         DelayedActionSystem& delayedAction, engine::Vector2 from, const std::shared_ptr<Entity>& target,
         std::function<void(const std::shared_ptr<Entity>&)> effect, bool makeFlier = true);

// A flier along the board from a point to a cell (the jumping cracker's), gone after 0.5 s.
void FlyAlongBoard(const std::shared_ptr<AssetProxy<engine::GameObject>>& flier, BoardView* boardView,
                   DelayedActionSystem& delayedAction, engine::Vector2 from, IntVector2 to);

}  // namespace SeekerFlight
