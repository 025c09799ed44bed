/*
 * ScoreBoard binds the two test classes in the injector and then fetches a ScoreSystem wired to
 * them. A test sets the fire switch, adds score and reads the recorded events back through
 * tracker().
 */
#pragma once
// A board injector with a statistics tracker that records the score events and a fire-mode
// switch the test sets.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/injector.h"
#include "round/score/score_system.h"

class ScoreEventsTracker : public IngameStatisticsTracker {
 public:
  // Kept in order of arrival, with the event's name beside its value, so a test can check both
  // which event came and how often.
  std::vector<std::pair<std::string, int>> received;
  void OnScoreChanged(int newScore) override { received.emplace_back("Score", newScore); }
  void OnGoldChanged(int newGoldBars) override { received.emplace_back("Gold", newGoldBars); }
  void OnExtraCoinsChanged(int newCoins) override { received.emplace_back("ExtraCoins", newCoins); }
};

class SwitchedFireMode : public MagicFiremodeSystem {
 public:
  bool active = false;
  bool IsActive() const override { return active; }
  bool IsAvailable() const override { return true; }
};

GAME_TYPE_NAME(ScoreEventsTracker, "ScoreEventsTracker")
GAME_TYPE_NAME(SwitchedFireMode, "SwitchedFireMode")

struct ScoreBoard {
  ScoreBoard() {
    // Clears earlier bindings; the new ones must be in place before Get builds the score system.
    Injector::ResetForTests();
    Injector::Bind<IngameStatisticsTracker, ScoreEventsTracker>();
    Injector::Bind<MagicFiremodeSystem, SwitchedFireMode>();
    score = Injector::Get<ScoreSystem>();
  }
  ~ScoreBoard() {
    // Lets go of the score system before the injector it came from is reset.
    score.reset();
    Injector::ResetForTests();
  }
  // The cast relies on the binding made in the constructor.
  ScoreEventsTracker& tracker() { return static_cast<ScoreEventsTracker&>(*Injector::Get<IngameStatisticsTracker>()); }
  SwitchedFireMode& fire() { return static_cast<SwitchedFireMode&>(*Injector::Get<MagicFiremodeSystem>()); }

  std::shared_ptr<ScoreSystem> score;
};
