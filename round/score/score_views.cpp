/*
 * A new total is clamped and counted up from the value on show, and SetScore rounds and writes the
 * label at each step. The gold bar view skips the count and jumps instead, while the gold dust
 * view first splits the total into a whole part and a bar fraction.
 */
#include "round/score/score_views.h"

#include <algorithm>

#include "engine/runtime/exceptions.h"
#include "engine/tween/tweens.h"
#include "round/score/score_calculator.h"
#include "shell/helpers/text_utils.h"

engine::Vector3 BaseScoreView::GetAnimationTargetPosition() {
  if (auto rect = GetComponent<engine::RectTransform>()) return rect->worldCenter();
  return engine::Vector3();
}

void BaseScoreView::Start() {
  if (!_scoreText) throw engine::MissingFieldException("Field 'ScoreView.ScoreText' not found.");
  SetScore(0);
}

// std::clamp needs its upper bound not below the lower, hence the max with 0.
int BaseScoreView::Clamp(int score) const { return std::clamp(score, 0, std::max(0, _maxScore)); }

void BaseScoreView::SetScore(int score) {
  const int step = std::max(1, Stepping());
  // Integer division drops the remainder: with a step of 10, 1234 shows as 1230.
  _score = Clamp(score) / step * step;
  if (_scoreText) TextUtils::FormatScore(*_scoreText, _score);
}

void BaseScoreView::SetScoreAnimated(int score) {
  const int target = Clamp(score);
  // One count-up at a time, so two never write the label in turn.
  _countUp.Kill();
  // The tween checks this reference before touching the view, which may be gone by then.
  engine::Ref<BaseScoreView> self(this);
  _countUp = engine::tweens::Value(_score, target, _scoreAnimDuration, [self](int value) {
    if (self) self->SetScore(value);
  });
}

engine::Vector3 GoldBarScoreView::GetAnimationTargetPosition() {
  if (_goldBarCenterPos) return _goldBarCenterPos->worldCenter();
  return BaseScoreView::GetAnimationTargetPosition();
}

void GoldBarScoreView::SetScoreAnimated(int score) {
  SetScore(score);
  if (!_goldBarCenterPos) return;
  // Finishes a running jump first; otherwise localPosition below would be read in mid-air and
  // become the new landing place.
  if (_goldBarSequence.IsActive()) _goldBarSequence.Complete();
  engine::Transform& bar = _goldBarCenterPos->transform();
  const float power = _goldBarCenterPos->rect().height * 0.25f;
  _goldBarSequence = engine::tweens::LocalJump(bar, bar.localPosition, power, 2, 1.0f);
}

engine::Vector3 CoinScoreView::GetAnimationTargetPosition() {
  if (_animationTargetPosition) return _animationTargetPosition->worldCenter();
  return BaseScoreView::GetAnimationTargetPosition();
}

void GoldDustScoreView::UpdateScore(int newScore) {
  float fraction = 0.f;
  int whole = 0;
  GoldDustGemGroupCalculator::ConvertScoreToGoldDustScore(newScore, fraction, whole);
  // A total of 250 counts up to 2, while the bar goes to 0.5 at once.
  SetScoreAnimated(whole);
  if (_progressBar) _progressBar->fillAmount = fraction;
}
