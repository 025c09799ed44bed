#pragma once
// A promise of the board's routine runner: pending until resolved, resolved at most once,
// never rejected. Actions attached with Then run once it is resolved (at once when it
// already is).
#include <functional>
#include <memory>
#include <vector>

class Promise : public std::enable_shared_from_this<Promise> {
 public:
  enum class State : int { Pending = 0, Resolved = 1 };

  State state() const { return state_; }
  bool IsPending() const { return state_ == State::Pending; }
  bool IsResolved() const { return state_ == State::Resolved; }

  // Runs the attached actions in the order they were attached; when some throw, the rest
  // still run and the first exception is thrown afterwards. InvalidOperationException
  // when already resolved.
  void Resolve();
  // Attaches an action; the answer is a promise resolved once the action has run.
  std::shared_ptr<Promise> Then(std::function<void()> onResolved);

 private:
  State state_ = State::Pending;
  std::vector<std::function<void()>> actions_;
};
