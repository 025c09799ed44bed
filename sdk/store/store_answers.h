#pragma once
// The answers a store owes its listener, delivered on a later frame (never inside the
// call that asked), in the order they were made.
#include <deque>
#include <functional>

#include "engine/core/subscription.h"

namespace sdk {

class StoreAnswers {
 public:
  StoreAnswers();
  void Later(std::function<void()> answer) { due_.push_back(std::move(answer)); }
  // Runs the answers queued before this call; those they queue wait for the next.
  void Poll();
  void Clear() { due_.clear(); }
  bool Empty() const { return due_.empty(); }

 private:
  std::deque<std::function<void()>> due_;
  engine::Subscription frameHook_;
  engine::Subscription dueHook_;
};

}  // namespace sdk
