#pragma once
// The on-screen score of each game mode: the shown value is clamped, rounded down to the
// view's step and counted up to a new total.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/vector3.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

class BaseScoreView : public engine::Component {
 public:
  virtual int Stepping() const { return 10; }
  virtual void UpdateScore(int newScore) { SetScoreAnimated(newScore); }
  // The world centre of the view's rectangle; the origin without one.
  virtual engine::Vector3 GetAnimationTargetPosition();
  void Start() override;
  virtual void SetScore(int score);
  virtual void SetScoreAnimated(int score);

  int shownScore() const { return _score; }
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("scoreText", _scoreText); }

  engine::Ref<engine::Label> _scoreText;
  int _maxScore = 999999999;
  float _scoreAnimDuration = 0.5f;

 protected:
  int Clamp(int score) const;
  int _score = 0;
  engine::TweenHandle _countUp;
};

class DefaultScoreView : public engine::Copyable<DefaultScoreView, BaseScoreView> {};

class GoldBarScoreView : public engine::Copyable<GoldBarScoreView, BaseScoreView> {
 public:
  int Stepping() const override { return 1; }
  engine::Vector3 GetAnimationTargetPosition() override;
  // No count-up: the total shows at once and the gold bar jumps.
  void SetScoreAnimated(int score) override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    BaseScoreView::VisitReferences(visit);
    visit("goldBarCenterPos", _goldBarCenterPos, false);
  }

  engine::Ref<engine::RectTransform> _goldBarCenterPos;

 private:
  engine::TweenHandle _goldBarSequence;
};

class CoinScoreView : public engine::Copyable<CoinScoreView, BaseScoreView> {
 public:
  int Stepping() const override { return 1; }
  engine::Vector3 GetAnimationTargetPosition() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    BaseScoreView::VisitReferences(visit);
    visit("animationTargetPosition", _animationTargetPosition, false);
  }

  engine::Ref<engine::RectTransform> _animationTargetPosition;
};

// Whole gold dust counted up, with a bar filled to the fraction towards the next one.
class GoldDustScoreView : public engine::Copyable<GoldDustScoreView, CoinScoreView> {
 public:
  void UpdateScore(int newScore) override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    CoinScoreView::VisitReferences(visit);
    visit("progressBar", _progressBar, false);
  }

  engine::Ref<engine::Image> _progressBar;
};
