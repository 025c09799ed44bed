#pragma once
// The intro before play: the team-battle intro in a team battle, the ready-go texts in
// every other round. The round flow waits for it and lets the player play afterwards.
#include <memory>

#include "engine/core/coroutine.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/config/level_config_model.h"
#include "round/intro/ready_go_intro_view.h"
#include "round/intro/team_battle_intro.h"

class IntroSequencer : public Controller {
 public:
  static constexpr const char* ReadyGoTemplate = "IntroTexts";

  void OnCreated() override;
  engine::RoutinePtr Run();
  engine::RoutinePtr RunReadyGo();
  engine::RoutinePtr RunTeamBattleIntro();

 private:
  engine::Coroutine RunSteps();
  engine::Coroutine ReadyGoSteps();

  std::shared_ptr<AssetProxy<ReadyGoIntroView>> _readyGoSequence;
  Round* _round = nullptr;
  BoardView* _boardView = nullptr;
  TeamBattleIntro* _teamBattleIntro = nullptr;
  LevelConfigModel* _config = nullptr;
  GAME_INJECT(Controller, _round, _boardView, _teamBattleIntro, _config)
};

GAME_TYPE_NAME(IntroSequencer, "IntroSequencer")
