#pragma once
// A fill bar with a text. An animated change to a lower fill wraps: the bar fills up,
// drops to empty and fills to the new value (1 s, then from 1.1 s another 1 s).
#include <string>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "foundation/signals/signal.h"

class ProgressBar : public engine::Component {
 public:
  static constexpr float StepSeconds = 1.f;
  static constexpr float WrapRestartSeconds = 1.1f;

  Signal<ProgressBar*> ProgressHasChanged;
  engine::Ref<engine::Label> _progressBarTxt;
  engine::Ref<engine::RectTransform> _progressBarRect;

  // Both at once, without the change event.
  void Configure(float fill, const std::string& text);
  void SetProgress(float fill, const std::string& text, bool animated);
  std::string Text() const { return _progressBarTxt ? _progressBarTxt->text : std::string(); }
  void SetText(const std::string& text) {
    if (_progressBarTxt) _progressBarTxt->text = text;
  }
  float progressFill() const { return _progressFill; }
  const engine::SequenceHandle& animation() const { return _animation; }

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_progressBarTxt", _progressBarTxt);
    visit("_progressBarRect", _progressBarRect);
  }

 private:
  void SetFill(float fill, const std::string& text);

  float _progressFill = 0.f;
  engine::SequenceHandle _animation;
};
