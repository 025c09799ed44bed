#include "foundation/threading/main_thread_computation_queue.h"

#include <exception>
#include <vector>

#include "engine/runtime/log.h"

namespace {
engine::Ref<MainThreadComputationQueue>& SharedSlot() {
  static engine::Ref<MainThreadComputationQueue> shared;
  return shared;
}
}  // namespace

MainThreadComputationQueue::Inbox& MainThreadComputationQueue::TheInbox() {
  static Inbox inbox;
  return inbox;
}

void MainThreadComputationQueue::Enqueue(Action action) {
  auto& inbox = TheInbox();
  std::lock_guard guard(inbox.lock);
  inbox.actions.push_back(std::move(action));
}

engine::Ref<MainThreadComputationQueue> MainThreadComputationQueue::Shared() { return SharedSlot(); }

void MainThreadComputationQueue::Start() { SharedSlot() = engine::Ref<MainThreadComputationQueue>(this); }

void MainThreadComputationQueue::Drain() {
  std::deque<Action> batch;
  {
    auto& inbox = TheInbox();
    std::lock_guard guard(inbox.lock);
    if (inbox.actions.empty()) return;
    batch.swap(inbox.actions);
  }
  for (auto& action : batch) {
    try {
      if (action) action();
    } catch (...) {
      engine::Log::Exception(std::current_exception());
    }
  }
}
