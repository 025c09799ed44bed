#pragma once
// The main thread's inbox of actions from any thread. Once per frame the queue's
// component copies and empties the inbox under its lock and runs the batch outside
// it, in arrival order; actions posted meanwhile wait for the next frame.
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class MainThreadComputationQueue : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Any thread. An action posted before the queue object exists runs at its first drain.
  static void Enqueue(Action action);
  // The same for an action someone waits on: when the application quits before the
  // action ran, `abandon` runs instead (so the waiter wakes); once the queue has shut
  // down for the quit, `abandon` runs at once.
  static void Enqueue(Action action, Action abandon);

  // Actions waiting in the inbox.
  static std::size_t PendingCount();

  // Takes every waited-on action out of the inbox and runs its abandon step.
  static void AbandonWaiters();

  // The component, once it has started (not read by the game).
  static engine::Ref<MainThreadComputationQueue> Shared();

  // Runs the inbox's current batch. An action that throws is reported to the engine
  // log and the rest of the batch still runs.
  static void Drain();

  void Awake() override;
  void Start() override;
  void Update() override {
    drained_ = PendingCount() > 0;
    Drain();
  }
  bool updateWasIdle() const override { return !drained_; }
  void OnDestroy() override;

 private:
  struct Entry {
    Action action;
    Action abandon;
  };
  struct Inbox {
    std::mutex lock;
    std::deque<Entry> actions;
    bool shutDown = false;  // the application quit and its queue is gone: nothing drains
  };
  static Inbox& TheInbox();
  bool drained_ = true;
};
