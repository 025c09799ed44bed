/*
 * Drives a canvas group through a screen transition, either set to a point t by the caller or
 * played over time as a coroutine. Both forms treat Show and Resume as coming in, Hide and Supsend
 * as going out. Sampling changes alpha alone and derives blocksRaycasts from it, while playing
 * sets blocksRaycasts once at the start and also slides the group.
 */
#include "shell/scenes/scene_transitions.h"

#include <memory>
#include <string>

#include "engine/runtime/exceptions.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui_tween/ui_tweens.h"

void SceneTransitions::TweenSample(SceneTransition type, engine::CanvasGroup& group, float t) {
  if (type == SceneTransition::Show || type == SceneTransition::Resume)
    group.alpha = t;
  else if (type == SceneTransition::Hide || type == SceneTransition::Supsend)
    group.alpha = 1.f - t;
  else
    return;
  // A faded-out screen is gone for the pointer too.
  group.blocksRaycasts = group.alpha > 0.f;
}

engine::Coroutine SceneTransitions::TweenPlayWait(SceneTransition type, engine::Ref<engine::CanvasGroup> group,
                                                  engine::Vector3 initialPosition, float duration) {
  const bool in = type == SceneTransition::Show || type == SceneTransition::Resume;
  const bool out = type == SceneTransition::Hide || type == SceneTransition::Supsend;
  // Tested before the group, so an unsupported transition throws even when the group is null.
  if (!in && !out)
    throw engine::NotImplementedException("The requestet transition " + std::string(engine::EnumName(type)) +
                                          "is not defined!");
  if (!group) co_return;
  // A screen on its way out takes no more clicks (slid away and faded, it would still cover
  // whatever lies where it ends); one coming in takes them again.
  group->blocksRaycasts = in;
  if (in) {
    // Alpha 0 keeps the group invisible for the frame yielded here, before it is moved to the
    // start of the slide.
    group->alpha = 0.f;
    co_yield nullptr;
    // The group can be destroyed during the yielded frame, so the reference is tested again.
    if (!group) co_return;
    group->alpha = 1.f;
    auto& transform = group->transform();
    transform.localPosition = {initialPosition.x, SlideOffset, initialPosition.z};
  }
  auto& transform = group->transform();
  auto sequence = engine::tweens::Sequence();
  if (in) {
    // From() makes 0 the start and the current alpha the end, which is why alpha was set to 1
    // above.
    sequence.Insert(0.f, engine::tweens::Fade(*group, 0.f, duration).From());
    sequence.Insert(0.f, engine::tweens::LocalMoveY(transform, initialPosition.y, duration).SetEase(engine::Ease::OutBack));
  } else {
    sequence.Insert(0.f, engine::tweens::Fade(*group, 0.f, duration));
    sequence.Insert(0.f, engine::tweens::LocalMoveY(transform, SlideOffset, duration).SetEase(engine::Ease::InBack));
  }
  sequence.SetUpdate(true);
  auto wait = sequence.WaitForCompletion();
  co_yield wait;
  co_yield nullptr;
}
