#pragma once
// Everything of board play in one call: taps and takers, refill, group watching and the
// dead-board fix, statistics, the robot, the board effects and the coin and gold-dust takers. Bind before the dispatcher
// is first requested (the round's own binding calls it next to the countdown's).
#include "puzzle_engine/kernel/injector.h"
#include "round/cheats/bind_cheat_features.h"
#include "round/effects/board_background_frame_feature.h"
#include "round/effects/gem_destroy_effect_system_feature.h"
#include "round/effects/mode_gem_group_handlers.h"
#include "round/effects/show_available_gem_set_effect_feature.h"
#include "round/gems/bind_gem_features.h"
#include "round/hints/bind_hint_features.h"
#include "round/refill/bind_refill_features.h"
#include "round/statistics/bind_statistics_features.h"

inline void BindEffectFeatures() {
  Injector::Bind<GemDestroyEffectSystem, GemDestroyEffectSystemFeature>();
  Injector::Bind<ShowAvailableGemSetEffect, ShowAvailableGemSetEffectFeature>();
  Injector::Bind<BoardBackgroundFrame, BoardBackgroundFrameFeature>();
  Injector::Bind<GoldDustGemGroupHandler, GoldDustGemGroupHandlerFeature>();
  Injector::Bind<FrenzyCoinGemGroupHandler, FrenzyCoinGemGroupHandlerFeature>();
}

inline void BindBoardPlayFeatures() {
  BindGemFeatures();
  BindRefillFeatures();
  BindHintFeatures();
  BindStatisticsFeatures();
  BindCheatFeatures();
  BindEffectFeatures();
}
