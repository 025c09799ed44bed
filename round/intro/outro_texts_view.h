#pragma once
// The times-up text over the board centre ("OutroTexts"): it shows, scales in, stays and
// goes. The words belong to the template.
#include "engine/core/coroutine.h"
#include "engine/core/vector3.h"
#include "engine/curves/animation_curve.h"
#include "engine/ui/label.h"
#include "engine/core/reference_visitor.h"
#include "puzzle_engine/kernel/view.h"

class OutroTextsView : public engine::Copyable<OutroTextsView, View> {
 public:
  bool _startAutomatically = true;
  engine::Ref<engine::GameObject> _timeIsOverSceneNode;
  float _startDelay = 0.f;
  float _inDuration = 0.25f;
  float _onScreenDuration = 1.f;
  engine::Vector3 _startScale{1.f, 1.f, 1.f};
  engine::Vector3 _endScale{1.f, 1.f, 1.f};
  engine::AnimationCurve _scaleCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

  bool StartAutomatically() const { return _startAutomatically; }
  void SetStartAutomatically(bool value) { _startAutomatically = value; }

  // MissingComponentException "Missing Sprite component" without the text node.
  void Awake() override;
  engine::RoutinePtr StartSequence(float timeScale);

  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("_timeIsOverSceneNode", _timeIsOverSceneNode); }

 private:
  engine::Coroutine Sequence(float timeScale);
  engine::Ref<engine::Label> _text;
};

GAME_TYPE_NAME(OutroTextsView, "OutroTextsView")
