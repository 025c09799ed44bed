#pragma once
// The round flow's play state and pause switch (the flow's routine comes with the round's
// loading): paused from the flow's start until play begins.
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "round/countdown/enter_pause_menu_view.h"

class RoundFlow : public QuillowmereFlow {
 public:
  bool Paused() const override { return _paused; }
  bool GameHasFinished() const { return _gameHasFinished; }
  void SetGameHasFinished(bool finished) { _gameHasFinished = finished; }
  bool Playing() const override { return _round && _round->playing; }
  void SetPlaying(bool playing) {
    if (_round) _round->playing = playing;
  }
  bool IsPlaying() const { return Playing() && !_paused; }

  // In this order: the flag, the pause event, the round's playing flag, the pause button,
  // the board's per-frame update (off while paused: the board clock stands still).
  void SetPauseMode(bool pause);

 private:
  bool _paused = true;
  bool _gameHasFinished = false;

  EnterPauseMenuView* _pauseMenuView = nullptr;
  Round* _round = nullptr;
  Events* _events = nullptr;
  GAME_INJECT(QuillowmereFlow, _pauseMenuView, _round, _events)
};

GAME_TYPE_NAME(RoundFlow, "RoundFlow")
