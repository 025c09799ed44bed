#include "puzzle_engine/util/promise.h"

#include "engine/runtime/exceptions.h"

void Promise::Resolve() {
  if (state_ == State::Resolved)
    throw engine::InvalidOperationException("Attempt to resolve a promise that is already resolved.");
  state_ = State::Resolved;
  auto actions = std::move(actions_);
  actions_.clear();
  for (auto& action : actions) action();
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
