#pragma once
// Small layout widgets: a star rating, a label that slides its text out and the new one
// in, a toggle's text label, and slowly turning rays.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/reference_visitor.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

class Rating : public engine::Component {
 public:
  std::shared_ptr<const engine::Sprite> _onImage, _offImage;
  std::vector<engine::Ref<engine::Button>> _ratingBtnList;
  int RatingValue = 0;

  void Start() override;
  // Lights the buttons up to index and sets RatingValue to it.
  void OnRatingPressed(int index);
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("_ratingBtnList", _ratingBtnList); }
};

class TextSlideAnimation : public engine::Component {
 public:
  void Awake() override;
  // Ignored (null) while a slide runs.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::string newText, float xOffset, float animationTime);
  bool AreNavigationAnimationsRunning() const { return _running; }

 private:
  engine::Coroutine Slide(std::string newText, float xOffset, float animationTime);

  engine::Ref<engine::RectTransform> _rect;
  engine::Ref<engine::Label> _label;
  engine::SequenceHandle _currentSequence;
  bool _running = false;
};

// The text label of the toggle on the same object.
class ToggleButton : public engine::Copyable<ToggleButton> {
 public:
  engine::Ref<engine::Label> _buttonTxt;

  std::string Text() const { return _buttonTxt ? _buttonTxt->text : std::string(); }
  void SetText(const std::string& text) {
    if (_buttonTxt) _buttonTxt->text = text;
  }
  engine::Ref<engine::Toggle> toggle() const { return GetComponent<engine::Toggle>(); }

  // MissingReferenceException without a label.
  void Start() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("_buttonTxt", _buttonTxt); }
};

class Godrays : public engine::Component {
 public:
  static constexpr float DegreesPerSecond = -15.f;
  void Update() override;
};
