/*
 * Animates the black holes' effects with tween sequences and reports their end through a flag or
 * by finishing a coroutine. A gem copy is given its sprite first, then turned along its path,
 * stretched, held and moved into the target while it shrinks. The supernova view shows its icon,
 * then fades it out as the explosion grows. Views may be played repeatedly, so each run sets its
 * own starting state.
 */
#include "round/specials/black_holes/black_hole_views.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/board/entity.h"

// A renderer that is already assigned is kept; the search only fills a gap.
void BlackHoleBoostTriggerEffectGemView::Awake() {
  if (!_spriteRenderer) _spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
}

void BlackHoleBoostTriggerEffectGemView::SetSprite(const Entity& entity) {
  if (!_spriteRenderer) return;
  try {
    if (const auto& sprite = _gemMapping.GetMappedTypeOfColor(entity.color)) _spriteRenderer->sprite = sprite;
  } catch (const std::exception&) {
    // a non-gem colour keeps the blueprint's sprite
  }
}

engine::Coroutine BlackHoleBoostTriggerEffectGemView::StartAnimation(engine::Vector3 /*from*/, engine::Vector3 to,
                                                                    float duration) {
  HasFinished = false;
  engine::Transform& t = transform();
  // The flight starts from where the copy is now. v points from there to the target and m is the
  // distance.
  const engine::Vector3 at = t.position();
  const engine::Vector3 v{to.x - at.x, to.y - at.y, to.z - at.z};
  const float m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  _sequence = engine::tweens::Sequence();
  float hold = duration;
  if (m < HoleCenterToGemDistance) {
    // Too close to the hole: first back away to the distance.
    const float back = HoleCenterToGemDistance - m;
    // On the target itself there is no direction to divide by, so the copy backs away straight
    // down.
    const engine::Vector3 away = m > 0.f ? engine::Vector3{at.x - v.x / m * back, at.y - v.y / m * back, at.z - v.z / m * back}
                                         : engine::Vector3{at.x, at.y - back, at.z};
    _sequence.Append(engine::tweens::Move(t, away, duration));
    // The retreat already takes time, so the hold after it is halved: 0.1 s for a duration of 0.2
    // s.
    hold = duration * 0.5f;
  }
  // Turns the local y axis onto the flight line: v = (3, 3) gives -45 degrees. Purely horizontal
  // or vertical flights keep angle 0, which also avoids dividing by zero.
  const float angle =
      v.x != 0.f && v.y != 0.f ? -std::atan(v.x / v.y) * 180.f / std::numbers::pi_v<float> : 0.f;
  t.localRotation = engine::Quaternion::Euler(0.f, 0.f, angle);
  // A horizontal flight is not turned, so it is stretched along x instead of y.
  const engine::Vector3 stretch = v.y != 0.f ? Scale : ScaleFlipped;
  // Inserted at time 0 so that the stretch runs together with a retreat, not after it.
  _sequence.Insert(0.f, engine::tweens::Scale(t, stretch, duration));
  _sequence.AppendInterval(hold);
  _sequence.Append(engine::tweens::Move(t, to, duration));
  // Joined to the move, so the copy shrinks while it travels to the target.
  _sequence.Join(engine::tweens::Scale(t, FinalSizeScale, duration));
  _sequence.AppendCallback([this] { HasFinished = true; });
  while (!HasFinished && _sequence.IsActive()) co_yield nullptr;
  // Also covers a sequence that was killed before its callback: whoever polls the flag is not left
  // waiting.
  HasFinished = true;
}

// The sequence's callback holds a bare this and its tweens drive this transform, so they must not
// outlive the enabled view.
void BlackHoleBoostTriggerEffectGemView::OnDisable() {
  if (_sequence.IsActive()) _sequence.Kill();
}

// Returns at once; HasFinished turns true after 0.2 + 0.4 + 0.5 = 1.1 s.
void BlackHoleBoostTriggerEffectHoleView::Execute() {
  HasFinished = false;
  _sequence = engine::tweens::Sequence();
  _sequence.Append(engine::tweens::Scale(transform(), 8.f, 0.2f))
      .AppendInterval(0.4f)
      .Append(engine::tweens::Scale(transform(), 1.f, 0.5f))
      .AppendCallback([this] { HasFinished = true; });
}

// With the default values the steps take 0.05 s in, 0.5 s hold, 0.05 s crossfade and 0.5 s growth,
// about 1.1 s plus a few frames. _timeScaler multiplies each of them, so 2 doubles the whole.
// Without the icon or explosion node it ends at once.
engine::Coroutine SuperNovaBlackHoleBoostTriggerEffectView::Play() {
  const float icon = _iconDuration * _timeScaler;
  const float inOut = _inOutDuration * _timeScaler;
  const float explosion = _explosionDuration * _timeScaler;
  if (!_icon || !_explosion) co_return;
  _icon->transform().localScale = {0.f, 0.f, 0.f};
  _explosion->transform().localScale = {0.f, 0.f, 0.f};
  _icon->SetActive(true);
  _explosion->SetActive(false);
  if (_iconAnimation) _iconAnimation->PlayAnimation(0, true);
  {
    // The fade further down leaves alpha at 0, so a replayed view would otherwise have an
    // invisible icon.
    if (_iconRenderer) _iconRenderer->color.a = 1.f;
    auto sequence = engine::tweens::Sequence();
    sequence.Append(engine::tweens::Scale(_icon->transform(), 1.f, inOut)).AppendInterval(icon);
    while (sequence.IsActive()) co_yield nullptr;
  }
  _explosion->SetActive(true);
  co_yield nullptr;
  if (_explosionAnimation) _explosionAnimation->PlayAnimation(0, true);
  {
    auto sequence = engine::tweens::Sequence();
    if (_iconRenderer) sequence.Append(engine::tweens::Fade(*_iconRenderer, 0.f, inOut));
    sequence.Join(engine::tweens::Scale(_explosion->transform(), 1.f, inOut));
    while (sequence.IsActive()) co_yield nullptr;
  }
  {
    // Continues from the full size of 1 reached in the crossfade.
    auto grow = engine::tweens::Scale(_explosion->transform(), 1.5f, explosion);
    while (grow.IsActive()) co_yield nullptr;
  }
  _explosion->SetActive(false);
}
