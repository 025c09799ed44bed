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

  // The component, once it has started (not read by the game).
  static engine::Ref<MainThreadComputationQueue> Shared();

  // Runs the inbox's current batch. An action that throws is reported to the engine
  // log and the rest of the batch still runs.
  static void Drain();

  void Start() override;
  void Update() override { Drain(); }

 private:
  struct Inbox {
    std::mutex lock;
    std::deque<Action> actions;
  };
  static Inbox& TheInbox();
};
