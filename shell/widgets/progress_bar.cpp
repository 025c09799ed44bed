#include "shell/widgets/progress_bar.h"

#include <algorithm>
#include <memory>

#include "engine/tween/tweens.h"

void ProgressBar::SetFill(float fill, const std::string& text) {
  _progressFill = fill;
  if (!text.empty()) SetText(text);
  if (_progressBarRect) _progressBarRect->anchorMax = {std::clamp(fill, 0.f, 1.f), _progressBarRect->anchorMax.y};
}

void ProgressBar::Configure(float fill, const std::string& text) { SetFill(fill, text); }

void ProgressBar::SetProgress(float fill, const std::string& text, bool animated) {
  if (_animation.IsPlaying()) _animation.Pause();
  if (!animated) {
    SetFill(fill, text);
    ProgressHasChanged.Dispatch(this);
    return;
  }
  auto self = engine::Ref<ProgressBar>(this);
  // Each step runs from a known fill to its end, so the wrap's second step starts empty.
  // A finished step keeps showing its end while the sequence runs: once the bar has
  // dropped to empty, the filling step goes quiet.
  auto dropped = std::make_shared<bool>(false);
  auto tweenFill = [self, text](float from, float to, std::shared_ptr<bool> quiet) {
    auto progress = std::make_shared<float>(0.f);
    return engine::tweens::To([progress] { return *progress; },
                              [self, text, progress, from, to, quiet](const float& v) {
                                *progress = v;
                                if (quiet && *quiet) return;
                                if (self) self->SetFill(from + (to - from) * v, text);
                              },
                              1.f, StepSeconds);
  };
  auto sequence = engine::tweens::Sequence();
  float start = 0.f;
  float from = _progressFill;
  if (fill < _progressFill) {
    sequence.Append(tweenFill(_progressFill, 1.f, dropped).OnComplete([self, text, dropped] {
      *dropped = true;
      if (self) self->SetFill(0.f, text);
    }));
    start = WrapRestartSeconds;
    from = 0.f;
  }
  sequence.Insert(start, tweenFill(from, fill, nullptr));
  sequence.OnComplete([self] {
    if (self) self->ProgressHasChanged.Dispatch(self.Get());
  });
  _animation = sequence;
}
