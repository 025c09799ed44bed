#pragma once
// A screen root with the four standard transitions (Show, Hide, Supsend, Resume), played
// from the screen's clips or the default fade-and-slide, and a z-index that orders
// screens: it is added to every canvas's and particle renderer's authored sorting order.
#include <map>
#include <memory>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "shell/scenes/scene_root.h"
#include "shell/scenes/scene_transition.h"
#include "shell/scenes/transition_clip_entry.h"

class AnimatedSceneRoot : public SceneRoot {
 public:
  static constexpr float DefaultTransitionSeconds = 0.25f;

  // Set by the screen's builder.
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::RectTransform> _rectTransform;
  std::vector<TransitionClip> _transitions;

  void OnPostConstruct() override;
  virtual void SetZIndex(int index);
  int GetZIndex() const { return _zIndex; }

  // Plays one transition; the routine ends a frame after it (see TransitionForbidden).
  engine::RoutinePtr TransitionPlay(SceneTransition to);
  // Poses the root at normalised time t of a transition without playing it.
  void TransitionSample(SceneTransition transition, float t);
  static bool TransitionForbidden(SceneTransition from, SceneTransition to);

  virtual void BeforeTransition(SceneTransition /*from*/, SceneTransition /*to*/) {}
  virtual void AfterTransition(SceneTransition /*from*/, SceneTransition /*to*/) {}
  // The default animation: the clip of the transition (Supsend as Hide, Resume as Show),
  // else the default tween.
  virtual engine::RoutinePtr CustomTransition(SceneTransition from, SceneTransition to);
  virtual void SetActive(bool active);

  // Calls OnBackButton of the registered modal root of type T, when there is one.
  template <class T>
  static void CloseAny();

  bool Dismissed() const { return _dismissed; }
  SceneTransition TransitionState() const { return _transitionState; }
  bool HasTransitionClip(SceneTransition transition) const { return _transitionsDict.count(transition) > 0; }
  float prevSampleTime() const { return _prevSampleTime; }
  engine::Animation& animation();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_canvas", _canvas);
    visit("_canvasGroup", _canvasGroup);
    visit("_rectTransform", _rectTransform, false);
  }

 protected:
  bool _dismissed = false;

 private:
  static engine::Coroutine Play(engine::Ref<AnimatedSceneRoot> self, SceneTransition to);
  static engine::Coroutine PlayClip(engine::Ref<AnimatedSceneRoot> self, std::string name);

  std::map<SceneTransition, std::shared_ptr<const engine::AnimationClip>> _transitionsDict;
  engine::Ref<engine::Animation> _animation;
  SceneTransition _transitionState = SceneTransition::None;
  float _prevSampleTime = -1.f;
  engine::Vector3 _initalPosition;
  int _zIndex = 0;
};

template <class T>
void AnimatedSceneRoot::CloseAny() {
  if (auto root = SceneRoot::GetInstance<T>()) root->OnBackButton();
}
