/*
 * Runs a promise's actions when it resolves; each then resolves the promise its Then returned, so
 * chains run nested inside one Resolve call.
 */
#include "puzzle_engine/util/promise.h"

#include <exception>

#include "engine/runtime/exceptions.h"

void Promise::Resolve() {
  if (state_ == State::Resolved)
    throw engine::InvalidOperationException("Attempt to resolve a promise that is already resolved.");
  // Set before the actions run, so a Then called from inside one runs at once instead of joining a
  // list already taken.
  state_ = State::Resolved;
  auto actions = std::move(actions_);
  actions_.clear();
  // A throwing action must not leave the later ones (and the chains behind them) hanging.
  std::exception_ptr first;
  for (auto& action : actions) {
    try {
      action();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

std::shared_ptr<Promise> Promise::Then(std::function<void()> onResolved) {
  auto next = std::make_shared<Promise>();
  auto step = [action = std::move(onResolved), next] {
    if (action) action();
    next->Resolve();
  };
  if (state_ == State::Resolved)
    step();
  else
    actions_.push_back(std::move(step));
  return next;
}
