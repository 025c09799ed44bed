/*
 * Plays a screen's transitions and keeps the state they lead to. OnPostConstruct indexes the clips
 * by transition and, if there is a Show clip, poses the screen at its start. TransitionPlay runs
 * Play, which records the new state, calls BeforeTransition, waits for CustomTransition and ends
 * with AfterTransition. By default a clip found in _transitionsDict wins, else SceneTransitions
 * animates the canvas group.
 */
#include "shell/scenes/animated_scene_root.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "shell/scenes/scene_transitions.h"
#include "shell/utilities/aspect_adjust_rect.h"
#include "shell/utilities/aspect_adjust_scaler.h"

namespace {
// Supsend and Resume borrow the animations of Hide and Show, so CustomTransition looks clips up
// under the latter two.
SceneTransition Mapped(SceneTransition to) {
  if (to == SceneTransition::Supsend) return SceneTransition::Hide;
  if (to == SceneTransition::Resume) return SceneTransition::Show;
  return to;
}
}  // namespace

// Found or added on first use and then kept; playAutomatically is turned off only on a component
// added here, so an existing one keeps its setting.
engine::Animation& AnimatedSceneRoot::animation() {
  if (!_animation) {
    _animation = GetComponent<engine::Animation>();
    if (!_animation) {
      _animation = gameObject().AddComponent<engine::Animation>();
      _animation->playAutomatically = false;
    }
  }
  return *_animation;
}

void AnimatedSceneRoot::OnPostConstruct() {
  if (_canvas) {
    auto scaler = _canvas->gameObject().AddComponent<AspectAdjustScaler>();
    scaler->scaler = _canvas->GetComponent<engine::CanvasScaler>();
  }
  if (_canvasGroup) {
    if (!_canvasGroup->GetComponent<AspectAdjustRect>()) _canvasGroup->gameObject().AddComponent<AspectAdjustRect>();
    // The rest position handed to the default tween later, so it is read before the Show sample
    // below or a transition can move the group.
    _initalPosition = _canvasGroup->transform().localPosition;
  }
  for (const TransitionClip& entry : _transitions) {
    if (!entry.clip) continue;
    animation().AddClip(entry.clip, entry.clip->name);
    _transitionsDict[entry.transition] = entry.clip;
  }
  if (_transitionsDict.count(SceneTransition::Show)) {
    TransitionSample(SceneTransition::Show, 0.f);
    // Forgets the sample at 0, so that a later TransitionSample at 0 is applied instead of skipped
    // as a repeat.
    _prevSampleTime = -1.f;
  }
}

void AnimatedSceneRoot::SetZIndex(int index) {
  _zIndex = index;
  if (_canvas && _canvas->worldCamera) _canvas->worldCamera->depth = static_cast<float>(index);
  for (auto& canvas : GetComponentsInChildren<engine::Canvas>(true)) canvas->sortingOrder += index;
  for (auto& particles : GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) particles->sortingOrder += index;
}

// A hidden screen cannot be suspended, nor a shown one resumed; Supsend to Resume and Hide to Show
// pass.
bool AnimatedSceneRoot::TransitionForbidden(SceneTransition from, SceneTransition to) {
  return (from == SceneTransition::Hide && to == SceneTransition::Supsend) ||
         (from == SceneTransition::Show && to == SceneTransition::Resume);
}

void AnimatedSceneRoot::SetActive(bool active) {
  if (_canvas) _canvas->gameObject().SetActive(active);
}

engine::RoutinePtr AnimatedSceneRoot::TransitionPlay(SceneTransition to) {
  return Play(engine::Ref<AnimatedSceneRoot>(this), to).Share();
}

// A static routine over a handle: the screen may be unloaded while it waits.
engine::Coroutine AnimatedSceneRoot::Play(engine::Ref<AnimatedSceneRoot> self, SceneTransition to) {
  if (!self) co_return;
  const SceneTransition from = self->_transitionState;
  if (from == to || TransitionForbidden(from, to)) co_return;
  // Set before the first wait, so a second request for the same transition ends at once while this
  // one still plays.
  self->_transitionState = to;
  self->BeforeTransition(from, to);
  if (to == SceneTransition::Show || to == SceneTransition::Resume) {
    self->SetActive(true);
    if (self->_canvasGroup) self->_canvasGroup->interactable = true;
    engine::RoutinePtr custom = self->CustomTransition(from, to);
    co_yield custom;
  } else if (to == SceneTransition::Hide || to == SceneTransition::Supsend) {
    if (self->_canvasGroup) {
      self->_canvasGroup->interactable = false;
      engine::RoutinePtr custom = self->CustomTransition(from, to);
      co_yield custom;
      if (!self) co_return;
      // Switched off only after the animation has ended, otherwise it would not be seen; Hide
      // leaves the canvas active.
      if (to == SceneTransition::Supsend) self->SetActive(false);
    }
  } else {
    engine::RoutinePtr custom = self->CustomTransition(from, to);
    co_yield custom;
  }
  if (!self) co_return;
  self->AfterTransition(from, to);
  co_yield nullptr;
}

engine::RoutinePtr AnimatedSceneRoot::CustomTransition(SceneTransition /*from*/, SceneTransition to) {
  const SceneTransition mapped = Mapped(to);
  auto found = _transitionsDict.find(mapped);
  if (found != _transitionsDict.end()) return PlayClip(engine::Ref<AnimatedSceneRoot>(this), found->second->name).Share();
  return SceneTransitions::TweenPlayWait(mapped, _canvasGroup, _initalPosition, DefaultTransitionSeconds).Share();
}

engine::Coroutine AnimatedSceneRoot::PlayClip(engine::Ref<AnimatedSceneRoot> self, std::string name) {
  if (!self) co_return;
  self->animation().Stop();
  self->animation().Play(name);
  while (self && self->animation().IsPlaying(name)) co_yield nullptr;
  co_yield nullptr;
}

void AnimatedSceneRoot::TransitionSample(SceneTransition transition, float t) {
  if (t > 1.f || t == _prevSampleTime) return;
  auto found = _transitionsDict.find(transition);
  if (found != _transitionsDict.end()) {
    auto& anim = animation();
    if (engine::AnimationState* state = anim.GetState(found->second->name)) {
      // The state is enabled at full weight only for the Sample call, which poses the objects at
      // t, then disabled so that the clip does not play on.
      state->enabled = true;
      state->weight = 1.f;
      state->SetNormalizedTime(t);
      anim.Sample();
      state->enabled = false;
    }
  } else if (_canvasGroup) {
    SceneTransitions::TweenSample(transition, *_canvasGroup, t);
  }
  _prevSampleTime = t;
}
