#pragma once
// The clips a swappable library piece's view carries: the refusal of a swap
// ("swap_blocked", and "swap_blocked_dx,dy" toward each neighbour) and the move hint
// ("hint", and "hint_dx,dy"). They squash and tilt the piece in place (the view's own
// position belongs to the board), so a piece reads as refusing or pointing without colour.
#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "puzzle_engine/grid/int_vector2.h"

namespace SwapClips {

inline constexpr float kLength = 0.3f;

// The refusal clip toward the direction; IntVector2::zero gives the plain one.
std::shared_ptr<const engine::AnimationClip> SwapBlocked(IntVector2 direction);
std::shared_ptr<const engine::AnimationClip> Hint(IntVector2 direction);
// Adds the plain clips and one of each toward the four neighbours to the player.
void AddTo(engine::Animation& player);

}  // namespace SwapClips
