/*
 * Turns the progress that the timeline writes into a score on the label, once per frame and only
 * when the progress has changed.
 */
#include "meta/score_result/score_cue_animation.h"

#include <algorithm>
#include <cmath>

#include "shell/localization/localization_service.h"

void ScoreCueAnimation::SetScore(std::int32_t score) {
  if (_label) _label->text = L::FormatNumber(score);
}

std::int32_t ScoreCueAnimation::SampleList(const std::vector<std::int32_t>& values, float progress) {
  if (values.empty()) return 0;
  const int last = static_cast<int>(values.size()) - 1;
  if (!std::isfinite(progress)) progress = 0.f;
  const double floor = std::floor(progress);
  const int a = static_cast<int>(std::clamp(floor, 0.0, double(last)));
  const int b = static_cast<int>(std::clamp(double(std::ceil(progress)), 0.0, double(last)));
  // With the default stages, progress 1.5 gives 750000 + 250000 * 0.5 = 875000. Past the last
  // stage both indices are equal, so the fraction adds nothing.
  const double value = double(values[a]) + (double(values[b]) - double(values[a])) * (progress - floor);
  return static_cast<std::int32_t>(std::nearbyint(value));
}

void ScoreCueAnimation::Update() {
  _idle = _scoreProgress == _prevProgress || !_label;
  if (_idle) return;
  _prevProgress = _scoreProgress;
  SetScore(SampleList(_scoreValues, _scoreProgress));
}
