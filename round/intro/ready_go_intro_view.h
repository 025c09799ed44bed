#pragma once
// The ready-go intro over the board centre: the ready text scales in, stays, vanishes, and
// the go text scales in after it, with the ReadyGo sound. The words belong to the
// template ("IntroTexts"); the view only shows them.
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/curves/animation_curve.h"
#include "engine/ui/label.h"
#include "engine/core/reference_visitor.h"
#include "puzzle_engine/kernel/view.h"

class ReadyGoIntroView : public engine::Copyable<ReadyGoIntroView, View> {
 public:
  bool _startAutomatically = true;
  engine::Ref<engine::GameObject> _readySceneNode;
  engine::Ref<engine::GameObject> _goSceneNode;
  float _startDelay = 0.f;
  float _inDuration = 0.25f;
  float _onScreenDuration = 1.f;
  engine::Vector3 _startScale{1.f, 1.f, 1.f};
  engine::Vector3 _endScale{1.f, 1.f, 1.f};
  engine::AnimationCurve _scaleCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

  bool StartAutomatically() const { return _startAutomatically; }
  void SetStartAutomatically(bool value) { _startAutomatically = value; }

  void Awake() override;
  // Ends when both texts have shown (start delay + 2 x (in + on screen)).
  engine::RoutinePtr StartSequence();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_readySceneNode", _readySceneNode);
    visit("_goSceneNode", _goSceneNode);
  }

 private:
  engine::Coroutine Sequence();
  engine::Ref<engine::Label> _readyText;
  engine::Ref<engine::Label> _goText;
};

GAME_TYPE_NAME(ReadyGoIntroView, "ReadyGoIntroView")
