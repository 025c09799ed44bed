/*
 * Actions from any thread collect in one process-wide inbox, and Drain, called from the
 * component's Update, takes them out as a batch and runs them. The lock is held only while the
 * inbox is read or changed; callbacks run after its release, so they may post again. On quit,
 * waited-on actions are given up while plain ones stay queued.
 */
#include "foundation/threading/main_thread_computation_queue.h"

#include <exception>
#include <vector>

#include "engine/core/application.h"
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

void MainThreadComputationQueue::Enqueue(Action action) { Enqueue(std::move(action), nullptr); }

void MainThreadComputationQueue::Enqueue(Action action, Action abandon) {
  auto& inbox = TheInbox();
  {
    std::lock_guard guard(inbox.lock);
    // Only an entry with an abandon step is refused after shutdown; a plain action is queued even
    // then.
    if (!inbox.shutDown || !abandon) {
      inbox.actions.push_back(Entry{std::move(action), std::move(abandon)});
      return;
    }
  }
  abandon();
}

std::size_t MainThreadComputationQueue::PendingCount() {
  auto& inbox = TheInbox();
  std::lock_guard guard(inbox.lock);
  return inbox.actions.size();
}

void MainThreadComputationQueue::AbandonWaiters() {
  std::vector<Action> abandoned;
  {
    auto& inbox = TheInbox();
    std::lock_guard guard(inbox.lock);
    std::deque<Entry> kept;
    for (auto& entry : inbox.actions) {
      if (entry.abandon)
        abandoned.push_back(std::move(entry.abandon));
      else
        kept.push_back(std::move(entry));
    }
    inbox.actions.swap(kept);
  }
  for (auto& abandon : abandoned) abandon();
}

void MainThreadComputationQueue::Awake() {
  auto& inbox = TheInbox();
  std::lock_guard guard(inbox.lock);
  // A queue object created after a quit accepts waited-on actions again.
  inbox.shutDown = false;
}

void MainThreadComputationQueue::OnDestroy() {
  // Nothing drains the inbox after the application has quit: waiters then and from
  // now on are woken rather than left blocked.
  if (!engine::Application::isQuitting()) return;
  {
    auto& inbox = TheInbox();
    std::lock_guard guard(inbox.lock);
    // Set before the sweep, so a waiter posting between the two is abandoned by Enqueue instead of
    // being left in the inbox.
    inbox.shutDown = true;
  }
  AbandonWaiters();
}

engine::Ref<MainThreadComputationQueue> MainThreadComputationQueue::Shared() { return SharedSlot(); }

void MainThreadComputationQueue::Start() { SharedSlot() = engine::Ref<MainThreadComputationQueue>(this); }

void MainThreadComputationQueue::Drain() {
  std::deque<Entry> batch;
  {
    auto& inbox = TheInbox();
    std::lock_guard guard(inbox.lock);
    if (inbox.actions.empty()) return;
    // The swap leaves the inbox empty, so an action that reposts itself runs once per drain
    // instead of looping here.
    batch.swap(inbox.actions);
  }
  for (auto& entry : batch) {
    try {
      if (entry.action) entry.action();
    } catch (...) {
      engine::Log::Exception(std::current_exception());
    }
  }
}
