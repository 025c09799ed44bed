#pragma once
// Shows the score view of the round's game mode (or none) and passes totals to it; its
// scene object has the four views as children.
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/vector3.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/kernel/view.h"
#include "round/model/game_mode.h"
#include "round/score/score_views.h"

class ScoreViewHandler : public engine::Copyable<ScoreViewHandler, View> {
 public:
  void Configure(bool available, GameMode mode);
  void UpdateScore(int newScore);
  // Where flying coins, gold dust and gold bars go: the active view's target, else the origin.
  engine::Vector3 UiFocusPosition();

  BaseScoreView* CurrentActiveScoreView() const { return currentActiveScoreView_.Get(); }

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("defaultScoreView", _defaultScoreView);
    visit("goldBarScoreView", _goldBarScoreView);
    visit("coinScoreView", _coinScoreView);
    visit("goldDustScoreView", _goldDustScoreView);
  }

  engine::Ref<DefaultScoreView> _defaultScoreView;
  engine::Ref<GoldBarScoreView> _goldBarScoreView;
  engine::Ref<CoinScoreView> _coinScoreView;
  engine::Ref<GoldDustScoreView> _goldDustScoreView;

 private:
  void Show(BaseScoreView* view);
  engine::Ref<BaseScoreView> currentActiveScoreView_;
};

GAME_TYPE_NAME(ScoreViewHandler, "ScoreViewHandler")
