#pragma once
// The tween shortcuts: make a tween of the current world and hand back its handle. The
// ones on a transform or renderer target it: they die with its object and Kill(target)
// finds them.
//   tweens::LocalMoveY(transform, 2.f, 0.3f).SetEase(Ease::InBack);
//   auto seq = tweens::Sequence();
//   seq.Append(tweens::Scale(transform, 1.2f, 0.1f)).AppendInterval(0.2f).AppendCallback(done);
#include <functional>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/render/color.h"
#include "engine/tween/motion_tweens.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class SpriteRenderer;

namespace tweens {

// Values through a getter and a setter.
TweenHandle To(std::function<float()> getter, std::function<void(const float&)> setter, float end, float duration);
TweenHandle To(std::function<int()> getter, std::function<void(const int&)> setter, int end, float duration);
TweenHandle To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, Vector2 end,
               float duration);
TweenHandle To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 end,
               float duration);
TweenHandle To(std::function<Color()> getter, std::function<void(const Color&)> setter, Color end, float duration);
// A value from one number to another, handed to onValue each frame (no target).
TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
TweenHandle Value(int from, int to, float duration, std::function<void(int)> onValue);
// Calls back after a delay (scaled time unless unscaled).
TweenHandle DelayedCall(float delay, Tween::Callback callback, bool unscaled = false);
SequenceHandle Sequence();

// Transforms: world and local moves, per axis.
TweenHandle Move(Transform& transform, Vector3 to, float duration);
TweenHandle MoveX(Transform& transform, float to, float duration);
TweenHandle MoveY(Transform& transform, float to, float duration);
TweenHandle MoveZ(Transform& transform, float to, float duration);
TweenHandle LocalMove(Transform& transform, Vector3 to, float duration);
TweenHandle LocalMoveX(Transform& transform, float to, float duration);
TweenHandle LocalMoveY(Transform& transform, float to, float duration);
TweenHandle LocalMoveZ(Transform& transform, float to, float duration);
// Euler degrees.
TweenHandle Rotate(Transform& transform, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform& transform, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle Scale(Transform& transform, Vector3 to, float duration);
TweenHandle Scale(Transform& transform, float to, float duration);
TweenHandle ScaleX(Transform& transform, float to, float duration);
TweenHandle ScaleY(Transform& transform, float to, float duration);
TweenHandle PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.f);
TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
TweenHandle PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.f);
// Jitter drawn from the world's presentation generator.
TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
TweenHandle ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                       float randomness = 90.f, bool fadeOut = true);
TweenHandle Jump(Transform& transform, Vector3 to, float power, int jumps, float duration);
TweenHandle LocalJump(Transform& transform, Vector3 to, float power, int jumps, float duration);
// Catmull-Rom through the way points, starting where the transform is.
TweenHandle Path(Transform& transform, std::vector<Vector3> waypoints, float duration);
TweenHandle LocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration);

// Sprite renderers.
TweenHandle Fade(SpriteRenderer& renderer, float alpha, float duration);
TweenHandle ColorTo(SpriteRenderer& renderer, Color to, float duration);

// By target: a transform, a component or any id set with SetId.
int Kill(const void* target, bool complete = false);
int Complete(const void* target);
int Pause(const void* target);
int Play(const void* target);
bool IsTweening(const void* target);
int KillAll(bool complete = false);
int CompleteAll();
int PauseAll();
int PlayAll();

}  // namespace tweens
}  // namespace engine
