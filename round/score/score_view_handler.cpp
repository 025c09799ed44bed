/*
 * Configure maps the game mode to one view, and Show makes it the only active child and the
 * receiver of later totals. A newly shown view gets no total here until the next UpdateScore.
 */
#include "round/score/score_view_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void ScoreViewHandler::Configure(bool available, GameMode mode) {
  if (!available) {
    Show(nullptr);
    return;
  }
  switch (mode) {
    case GameMode::DiamondsAsGold:
      Show(_goldBarScoreView.Get());
      break;
    case GameMode::GemsAsCoins:
      Show(_coinScoreView.Get());
      break;
    case GameMode::CollectGoldDust:
      Show(_goldDustScoreView.Get());
      break;
    default:
      Show(_defaultScoreView.Get());
      break;
  }
}

void ScoreViewHandler::Show(BaseScoreView* view) {
  engine::Transform& own = transform();
  // Switches off all children, not just the previous view, so one left active in the scene cannot
  // stay visible beside the new one.
  for (std::size_t i = 0; i < own.childCount(); ++i) own.GetChild(i).gameObject().SetActive(false);
  currentActiveScoreView_ = engine::Ref<BaseScoreView>(view);
  if (view) view->gameObject().SetActive(true);
}

void ScoreViewHandler::UpdateScore(int newScore) {
  // With no active view the total is dropped.
  if (currentActiveScoreView_) currentActiveScoreView_->UpdateScore(newScore);
}

engine::Vector3 ScoreViewHandler::UiFocusPosition() {
  if (currentActiveScoreView_) return currentActiveScoreView_->GetAnimationTargetPosition();
  return engine::Vector3();
}
