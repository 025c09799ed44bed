/*
 * Moves a bar's right anchor to show the meter's fraction and keeps at most one of two looks
 * visible. Configure picks the look and SetActiveView records it; progress goes only to the
 * recorded one, so updates sent before Configure are dropped.
 */
#include "round/specials/diamond_meter/diamond_meter_views.h"

#include <algorithm>

#include "engine/core/game_object.h"

void BaseDiamondMeterView::UpdateProgress(float progress) {
  if (!_progressBarRect) return;
  _progressBarRect->anchorMax.x = std::clamp(progress, 0.f, 1.f);
}

float BaseDiamondMeterView::Progress() const { return _progressBarRect ? _progressBarRect->anchorMax.x : 0.f; }

void DiamondMeterViewHandler::Configure(bool available, GameMode mode) {
  if (!available) {
    SetActiveView(nullptr);
    return;
  }
  SetActiveView(mode == GameMode::DiamondsAsGold ? static_cast<BaseDiamondMeterView*>(_goldDiamondMeterView.Get())
                                                 : static_cast<BaseDiamondMeterView*>(_defaultDiamondMeterView.Get()));
}

// Null matches no meter, so both looks are hidden and later progress is ignored. A newly shown
// look keeps its last width until the next update.
void DiamondMeterViewHandler::SetActiveView(BaseDiamondMeterView* view) {
  for (BaseDiamondMeterView* meter : {static_cast<BaseDiamondMeterView*>(_defaultDiamondMeterView.Get()),
                                      static_cast<BaseDiamondMeterView*>(_goldDiamondMeterView.Get())})
    if (meter) meter->gameObject().SetActive(meter == view);
  _currentActiveView = engine::Ref<BaseDiamondMeterView>(view);
}

void DiamondMeterViewHandler::UpdateProgress(float progress) {
  if (_currentActiveView) _currentActiveView->UpdateProgress(progress);
}
