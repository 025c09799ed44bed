/*
 * Turns a request such as moving, scaling or fading into a tween of the current manager and
 * returns its handle. The shortcuts on a transform or renderer pair a getter with a setter,
 * construct a tweener on them, then set duration, id and target object through Targeted or
 * OnRenderer. Their lambdas hold plain references, which works because the manager kills a tween
 * whose target is gone before stepping it. The closing functions pass by-target and global
 * requests on to the manager.
 */
#include "engine/tween/tweens.h"

#include "engine/core/game_object.h"
#include "engine/presentation/presentation_random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

namespace engine::tweens {

namespace {
// Looked up on each call rather than kept, so the shortcuts follow whichever runtime is current.
TweenManager& Manager() { return TweenManager::Current(); }

// Sets neither id nor target object, so a by-target Kill misses these tweens until SetId is
// called, and whatever the functions capture must outlive the tween. A negative or NaN duration
// fails the comparison and becomes 0.
template <class T>
TweenHandle Make(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
  auto& t = Manager().Make<Tweener<T>>(std::move(getter), std::move(setter), end);
  t.duration = duration > 0 ? duration : 0.f;
  return TweenHandle(t);
}

// The id is the transform's address, which by-target calls compare, while the target object is its
// game object, whose destruction ends the tween. The two differ on purpose: Kill expects the
// transform, not the game object.
template <class T>
TweenHandle Targeted(Transform& transform, T& tween, float duration) {
  tween.duration = duration > 0 ? duration : 0.f;
  tween.id = &transform;
  tween.SetTargetObject(&transform.gameObject());
  return TweenHandle(tween);
}

// The extra arguments go to the constructor of T; duration, id and target are set afterwards,
// before the caller gets the handle and can chain settings.
template <class T, class... Args>
TweenHandle OnTransform(Transform& transform, float duration, Args&&... args) {
  return Targeted(transform, Manager().Make<T>(std::forward<Args>(args)...), duration);
}

// Capturing the reference parameter binds the lambda to the transform itself, so it stays valid
// after this function returns, for as long as the transform lives. The other accessors below rely
// on the same rule.
auto LocalPositionGet(Transform& t) {
  return [&t] { return t.localPosition; };
}
auto LocalPositionSet(Transform& t) {
  return [&t](const Vector3& v) { t.localPosition = v; };
}
auto WorldPositionGet(Transform& t) {
  return [&t] { return t.position(); };
}
auto WorldPositionSet(Transform& t) {
  return [&t](const Vector3& v) { t.SetPosition(v); };
}
auto ScaleGet(Transform& t) {
  return [&t] { return t.localScale; };
}
auto ScaleSet(Transform& t) {
  return [&t](const Vector3& v) { t.localScale = v; };
}
// A quaternion keeps no whole turns, so an angle written as 370 reads back as some other angle of
// the same rotation.
auto LocalEulerGet(Transform& t) {
  return [&t] { return t.localRotation.eulerAngles(); };
}
auto LocalEulerSet(Transform& t) {
  return [&t](const Vector3& v) { t.localRotation = Quaternion::Euler(v); };
}

// Per axis: a float tween that writes one component and keeps the others as they are.
template <class Get, class Set>
TweenHandle Axis(Transform& transform, float to, float duration, int axis, Get get, Set set) {
  // Both lambdas copy get and set, since they outlive this call. An axis other than 0 or 1 means
  // z.
  auto read = [get, axis] {
    const Vector3 v = get();
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
  };
  // The vector is read afresh for each write, so tweens on different axes can run together: with
  // the transform at (1, 5, 2), an x tween writing 3 stores (3, 5, 2), and a y tween moving next
  // starts from that x.
  auto write = [get, set, axis](const float& value) {
    Vector3 v = get();
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    set(v);
  };
  return OnTransform<Tweener<float>>(transform, duration, read, write, to);
}
}  // namespace

// The getter is read when the tween starts, not here. If it returns 4 then, an end of 10 gives 7
// at an eased progress of 0.5. An empty getter means starting from zero, and From() then has no
// effect.
TweenHandle To(std::function<float()> getter, std::function<void(const float&)> setter, float end, float duration) {
  return Make<float>(std::move(getter), std::move(setter), end, duration);
}
// Steps are rounded with halves to even under the default rounding mode: going from 0 to 5 the
// midpoint 2.5 is written as 2, and from 0 to 7 the midpoint 3.5 as 4.
TweenHandle To(std::function<int()> getter, std::function<void(const int&)> setter, int end, float duration) {
  return Make<int>(std::move(getter), std::move(setter), end, duration);
}
TweenHandle To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, Vector2 end,
               float duration) {
  return Make<Vector2>(std::move(getter), std::move(setter), end, duration);
}
TweenHandle To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 end,
               float duration) {
  return Make<Vector3>(std::move(getter), std::move(setter), end, duration);
}
TweenHandle To(std::function<Color()> getter, std::function<void(const Color&)> setter, Color end, float duration) {
  return Make<Color>(std::move(getter), std::move(setter), end, duration);
}

// The constant getter makes From() reverse the run: Value(0, 10, ...) then reports 10 at once and
// goes down to 0. The wrapping lambda is never an empty function itself, so the check on onValue
// inside it is what prevents a throw when none was given.
TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue) {
  return Make<float>([from] { return from; }, [onValue = std::move(onValue)](const float& v) {
    if (onValue) onValue(v);
  }, to, duration);
}

TweenHandle Value(int from, int to, float duration, std::function<void(int)> onValue) {
  return Make<int>([from] { return from; }, [onValue = std::move(onValue)](const int& v) {
    if (onValue) onValue(v);
  }, to, duration);
}

// An empty interval carries the delay and the callback is the sequence's onComplete, so killing
// the handle without completing drops the call. It has no id; only KillAll or the handle reaches
// it unless SetId is used.
TweenHandle DelayedCall(float delay, Tween::Callback callback, bool unscaled) {
  auto& seq = Manager().Make<engine::Sequence>();
  seq.AppendInterval(delay);
  seq.onComplete = std::move(callback);
  seq.unscaled = unscaled;
  return TweenHandle(seq);
}

// The class needs its namespace here because this function's own name hides it inside tweens.
SequenceHandle Sequence() { return SequenceHandle(Manager().Make<engine::Sequence>()); }

// Writes the world position each step, so the end point stays fixed in the world even if a parent
// moves; LocalMove travels with the parent instead.
TweenHandle Move(Transform& transform, Vector3 to, float duration) {
  return OnTransform<Tweener<Vector3>>(transform, duration, WorldPositionGet(transform), WorldPositionSet(transform), to);
}
TweenHandle MoveX(Transform& transform, float to, float duration) {
  return Axis(transform, to, duration, 0, WorldPositionGet(transform), WorldPositionSet(transform));
}
TweenHandle MoveY(Transform& transform, float to, float duration) {
  return Axis(transform, to, duration, 1, WorldPositionGet(transform), WorldPositionSet(transform));
}
TweenHandle MoveZ(Transform& transform, float to, float duration) {
  return Axis(transform, to, duration, 2, WorldPositionGet(transform), WorldPositionSet(transform));
}
TweenHandle LocalMove(Transform& transform, Vector3 to, float duration) {
  return OnTransform<Tweener<Vector3>>(transform, duration, LocalPositionGet(transform), LocalPositionSet(transform), to);
}
TweenHandle LocalMoveX(Transform& transform, float to, float duration) {
  return Axis(transform, to, duration, 0, LocalPositionGet(transform), LocalPositionSet(transform));
}
TweenHandle LocalMoveY(Transform& transform, float to, float duration) {
  return Axis(transform, to, duration, 1, LocalPositionGet(transform), LocalPositionSet(transform));
}
TweenHandle LocalMoveZ(Transform& transform, float to, float duration) {
  return Axis(transform, to, duration, 2, LocalPositionGet(transform), LocalPositionSet(transform));
}

// The tweener deals only in Euler triples in degrees; the setter builds the quaternion, and mode
// is passed on for the tweener to interpret.
TweenHandle Rotate(Transform& transform, Vector3 to, float duration, RotateMode mode) {
  auto get = [&transform] { return transform.rotation().eulerAngles(); };
  auto set = [&transform](const Vector3& v) { transform.SetRotation(Quaternion::Euler(v)); };
  return OnTransform<RotationTweener>(transform, duration, get, set, to, mode);
}
TweenHandle LocalRotate(Transform& transform, Vector3 to, float duration, RotateMode mode) {
  return OnTransform<RotationTweener>(transform, duration, LocalEulerGet(transform), LocalEulerSet(transform), to, mode);
}

TweenHandle Scale(Transform& transform, Vector3 to, float duration) {
  return OnTransform<Tweener<Vector3>>(transform, duration, ScaleGet(transform), ScaleSet(transform), to);
}
// The factor replaces the current scale rather than multiplying it: 1.2 on a scale of (2, 1, 1)
// ends at (1.2, 1.2, 1.2). Passing a Vector3 picks the other overload, so this does not call
// itself.
TweenHandle Scale(Transform& transform, float to, float duration) {
  return Scale(transform, Vector3{to, to, to}, duration);
}
TweenHandle ScaleX(Transform& transform, float to, float duration) {
  return Axis(transform, to, duration, 0, ScaleGet(transform), ScaleSet(transform));
}
TweenHandle ScaleY(Transform& transform, float to, float duration) {
  return Axis(transform, to, duration, 1, ScaleGet(transform), ScaleSet(transform));
}

// Punches and shakes act on local values, so the motion of a parent is left alone.
TweenHandle PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return OnTransform<PunchTweener>(transform, duration, LocalPositionGet(transform), LocalPositionSet(transform), punch,
                                   vibrato, elasticity);
}
TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return OnTransform<PunchTweener>(transform, duration, ScaleGet(transform), ScaleSet(transform), punch, vibrato,
                                   elasticity);
}
// Goes through Euler angles, so the punch is in degrees per axis.
TweenHandle PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return OnTransform<PunchTweener>(transform, duration, LocalEulerGet(transform), LocalEulerSet(transform), punch,
                                   vibrato, elasticity);
}

// The generator is fetched when the shortcut is called, not when the tween starts. Duration comes
// before the vector here, the reverse of the punch shortcuts.
TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                          bool fadeOut) {
  return OnTransform<ShakeTweener>(transform, duration, LocalPositionGet(transform), LocalPositionSet(transform),
                                   strength, vibrato, randomness, fadeOut, PresentationRandom::Current());
}
TweenHandle ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                          bool fadeOut) {
  return OnTransform<ShakeTweener>(transform, duration, LocalEulerGet(transform), LocalEulerSet(transform), strength,
                                   vibrato, randomness, fadeOut, PresentationRandom::Current());
}
TweenHandle ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                       bool fadeOut) {
  return OnTransform<ShakeTweener>(transform, duration, ScaleGet(transform), ScaleSet(transform), strength, vibrato,
                                   randomness, fadeOut, PresentationRandom::Current());
}

// The world and local versions differ only in the accessors they pass; the same holds for the two
// path shortcuts.
TweenHandle Jump(Transform& transform, Vector3 to, float power, int jumps, float duration) {
  return OnTransform<JumpTweener>(transform, duration, WorldPositionGet(transform), WorldPositionSet(transform), to,
                                  power, jumps);
}
TweenHandle LocalJump(Transform& transform, Vector3 to, float power, int jumps, float duration) {
  return OnTransform<JumpTweener>(transform, duration, LocalPositionGet(transform), LocalPositionSet(transform), to,
                                  power, jumps);
}

// The way points are taken by value and moved into the tweener, so the caller's vector may change
// or go away afterwards.
TweenHandle Path(Transform& transform, std::vector<Vector3> waypoints, float duration) {
  return OnTransform<PathTweener>(transform, duration, WorldPositionGet(transform), WorldPositionSet(transform),
                                  std::move(waypoints));
}
TweenHandle LocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration) {
  return OnTransform<PathTweener>(transform, duration, LocalPositionGet(transform), LocalPositionSet(transform),
                                  std::move(waypoints));
}

namespace {
// Unlike Targeted, both id and target are the component itself. Killing by transform therefore
// leaves a fade on the same object running; pass the renderer's address.
template <class T>
TweenHandle OnRenderer(SpriteRenderer& renderer, T& tween, float duration) {
  tween.duration = duration > 0 ? duration : 0.f;
  tween.id = &renderer;
  tween.SetTargetObject(&renderer);
  return TweenHandle(tween);
}
}  // namespace

// Writes alpha alone, so red, green and blue set elsewhere survive. ColorTo writes all four
// channels: when both run on one renderer, the tween created later moves later and its alpha is
// the one that stays.
TweenHandle Fade(SpriteRenderer& renderer, float alpha, float duration) {
  auto get = [&renderer] { return renderer.color.a; };
  auto set = [&renderer](const float& a) { renderer.color.a = a; };
  return OnRenderer(renderer, Manager().Make<Tweener<float>>(get, set, alpha), duration);
}
TweenHandle ColorTo(SpriteRenderer& renderer, Color to, float duration) {
  auto get = [&renderer] { return renderer.color; };
  auto set = [&renderer](const Color& c) { renderer.color = c; };
  return OnRenderer(renderer, Manager().Make<Tweener<Color>>(get, set, to), duration);
}

// A null target affects nothing and answers 0; it does not stand for every tween.
int Kill(const void* target, bool complete) { return Manager().Kill(target, complete); }
int Complete(const void* target) { return Manager().Complete(target); }
int Pause(const void* target) { return Manager().Pause(target); }
int Play(const void* target) { return Manager().Play(target); }
bool IsTweening(const void* target) { return Manager().IsTweening(target); }
// Reaches tweens without an id too, such as those from To, Value and DelayedCall. With complete
// set, finite tweens jump to their end first, while endless ones are just killed.
int KillAll(bool complete) { return Manager().KillAll(complete); }
int CompleteAll() { return Manager().CompleteAll(); }
int PauseAll() { return Manager().PauseAll(); }
int PlayAll() { return Manager().PlayAll(); }

}  // namespace engine::tweens
