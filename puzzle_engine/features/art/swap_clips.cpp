/*
 * Builds the short clips that nudge a gem when a swap is refused or hinted, and adds them to an
 * animation player. Both kinds come from one Make, differing in name, squash and tilt. A clip's
 * name carries its direction, and callers play it by that name.
 */
#include "puzzle_engine/features/art/swap_clips.h"

#include <array>

#include "puzzle_engine/features/input/show_swap_not_possible.h"
#include "puzzle_engine/presentation/animations.h"

namespace SwapClips {
namespace {

std::string NameOf(const char* base, IntVector2 direction) {
  // Without a direction the clip keeps the plain base name; GetDirection is asked only for a real
  // move.
  if (direction == IntVector2::zero) return base;
  return std::string(base) + "_" + ShowSwapNotPossible::GetDirection(IntVector2::zero, direction);
}

// Squashed along the move's axis and tilted toward it, then back at rest.
std::shared_ptr<const engine::AnimationClip> Make(const std::string& name, IntVector2 d, float squash, float tilt) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->wrapMode = engine::WrapMode::Once;
  // A zero direction counts as horizontal, so the plain clips squash along x.
  const bool vertical = d.y != 0;
  // A refusal's 0.18 gives 0.82 along and 1.09 across; a hint's -0.12 gives 1.12 and 0.94, a
  // stretch instead.
  const float along = 1.f - squash, across = 1.f + squash * 0.5f;
  clip->SetCurve("", vertical ? engine::AnimatedProperty::ScaleY : engine::AnimatedProperty::ScaleX,
                 engine::AnimationCurve({{0.f, 1.f}, {0.08f, along}, {0.18f, 1.f + squash * 0.3f}, {kLength, 1.f}}));
  clip->SetCurve("", vertical ? engine::AnimatedProperty::ScaleX : engine::AnimatedProperty::ScaleY,
                 engine::AnimationCurve({{0.f, 1.f}, {0.08f, across}, {0.18f, 1.f}, {kLength, 1.f}}));
  // Zero counts as positive, so the plain clips still tilt.
  const float sign = static_cast<float>(d.x + d.y >= 0 ? 1 : -1);
  // For a refusal with a positive sign the keys are 0, -8, 4 and 0, ending at rest.
  clip->SetCurve("", engine::AnimatedProperty::RotationZ,
                 engine::AnimationCurve({{0.f, 0.f}, {0.08f, -tilt * sign}, {0.18f, tilt * sign * 0.5f}, {kLength, 0.f}}));
  return clip;
}

}  // namespace

std::shared_ptr<const engine::AnimationClip> SwapBlocked(IntVector2 direction) {
  return Make(NameOf(Animations::SwapBlocked, direction), direction, 0.18f, 8.f);
}

std::shared_ptr<const engine::AnimationClip> Hint(IntVector2 direction) {
  return Make(NameOf(Animations::Hint, direction), direction, -0.12f, 5.f);
}

void AddTo(engine::Animation& player) {
  const std::array<IntVector2, 5> directions{IntVector2::zero, IntVector2::left, IntVector2::right, IntVector2::up,
                                             IntVector2::down};
  for (const IntVector2 d : directions) {
    player.AddClip(SwapBlocked(d));
    player.AddClip(Hint(d));
  }
}

}  // namespace SwapClips
