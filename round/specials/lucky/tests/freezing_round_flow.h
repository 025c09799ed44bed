#pragma once
// The countdown's flow with the round's freeze: trickling and spawners stop while a
// board-wide effect runs, as the round scene's flow does. For boards of tests and
// benchmarks that bind the specials without the round scene.
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/kernel/injector.h"
#include "round/countdown/round_flow.h"
#include "round/refill/top_trickling_feature.h"
#include "round/support/board_accessor.h"

class FreezingRoundFlow : public RoundFlow {
 public:
  void OnFreezeGame(bool freeze) override {
    if (GameHasFinished()) return;
    if (auto* trickle = dynamic_cast<TopTricklingFeature*>(Injector::Get<TopTricklingSystem>().get()))
      trickle->Active = !freeze;
    BoardAccessor::SetSpawnerActive(Injector::Get<Grid>().get(), !freeze);
  }
};
GAME_TYPE_NAME(FreezingRoundFlow, "FreezingRoundFlow")
