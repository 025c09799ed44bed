#pragma once
// The round's score: makes the calculators over the round's balance, adds their points to
// the total (damped in the Normal mode at high totals) and reports it per game mode.
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "round/config/balance_data.h"
#include "round/model/game_mode.h"
#include "round/score/score_calculator.h"
#include "round/score/score_view_handler.h"

class ScoreSystem : public Controller {
 public:
  static constexpr int FirstDampingThreshold = 1200000;
  static constexpr int SecondDampingThreshold = 1500000;

  void GenerateBalanceData(const IBalanceDataGenerator& generator) { _data = generator.Process(); }
  void Configure(bool scoreAvailable, GameMode mode);

  // A new calculator with its own copy of the balance; none before the balance exists.
  template <class T>
    requires std::is_base_of_v<IScoreCalculator, T>
  std::shared_ptr<IScoreCalculator> CreateCalculator() {
    if (!_data) throw engine::NullReferenceException("ScoreSystem Failure: no balance data available!");
    auto calculator = std::make_shared<T>();
    calculator->ApplyBalanceData(*_data);
    return calculator;
  }

  // The calculator's points for a removal of that many gems, in fire mode while it runs.
  void UpdateScore(int groupSize, IScoreCalculator& calculator);
  void UpdateScore(int addScore);

  int Score() const { return _score; }
  bool ScoreAvailable() const { return _scoreAvailable; }
  GameMode CurrentGameMode() const { return _currentGameMode; }
  // The Normal mode's damping of an addition at a total (before the addition).
  static int DampedNormalScore(int total, int addScore);

 private:
  bool _scoreAvailable = false;
  GameMode _currentGameMode = GameMode::Normal;
  std::optional<BalanceData> _data;
  int _score = 0;

  ScoreViewHandler* scoreViewHandler = nullptr;
  Events* events = nullptr;
  MagicFiremodeSystem* magicFiremodeSystem = nullptr;
  GAME_INJECT(Controller, scoreViewHandler, events, magicFiremodeSystem)
};

GAME_TYPE_NAME(ScoreSystem, "ScoreSystem")
