#pragma once
// The diamond meter on screen: a bar whose width is the meter's fraction, in a default and
// a gold look; the handler shows the one the round's mode wants (none without diamonds).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "puzzle_engine/kernel/view.h"
#include "round/model/game_mode.h"

class BaseDiamondMeterView : public engine::Component {
 public:
  // A full bar.
  virtual void Init() { UpdateProgress(1); }
  // Clamped to 0..1; the bar's right anchor (its top anchor stays).
  virtual void UpdateProgress(float progress);

  float Progress() const;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("progressBarRect", _progressBarRect);
    visit("progressSprite", _progressSprite);
  }

  engine::Ref<engine::RectTransform> _progressBarRect;
  engine::Ref<engine::Image> _progressSprite;
};

class DefaultDiamondMeterView : public engine::Copyable<DefaultDiamondMeterView, BaseDiamondMeterView> {};

class DiamondMeterViewHandler : public engine::Copyable<DiamondMeterViewHandler, View> {
 public:
  void Configure(bool available, GameMode mode);
  // Each meter view's node is active exactly when it is the given one.
  void SetActiveView(BaseDiamondMeterView* view);
  void UpdateProgress(float progress);
  BaseDiamondMeterView* CurrentActiveView() const { return _currentActiveView.Get(); }

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("defaultDiamondMeterView", _defaultDiamondMeterView);
    visit("goldDiamondMeterView", _goldDiamondMeterView);
  }

  engine::Ref<DefaultDiamondMeterView> _defaultDiamondMeterView;
  engine::Ref<DefaultDiamondMeterView> _goldDiamondMeterView;

 private:
  engine::Ref<BaseDiamondMeterView> _currentActiveView;
};

GAME_TYPE_NAME(BaseDiamondMeterView, "BaseDiamondMeterView")
GAME_TYPE_NAME(DefaultDiamondMeterView, "DefaultDiamondMeterView")
GAME_TYPE_NAME(DiamondMeterViewHandler, "DiamondMeterViewHandler")
