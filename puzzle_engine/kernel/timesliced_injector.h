#pragma once
// An injector that can build a large object graph over several frames: while collecting,
// objects asking to be injected only note their type; InjectCollection then makes and
// injects the collected types breadth first, spending about 5 ms of real time per frame.
#include <deque>
#include <functional>
#include <memory>
#include <typeindex>

#include "puzzle_engine/kernel/standard_injector.h"
#include "puzzle_engine/util/generator.h"
#include "puzzle_engine/util/ordered_map.h"
#include "puzzle_engine/util/promise.h"

class TimeslicedInjector : public StandardInjector {
 public:
  // Real seconds a frame may spend before the work waits for the next frame.
  static constexpr double kSliceSeconds = 0.005;

  TimeslicedInjector();

  static void SetCollectionEnabled(bool enabled) { isCollecting = enabled; }

  void Inject(const std::shared_ptr<Injection::Injectable>& object) override;

  // Runs the injection of the collected types on the board's routine runner; the promise
  // is resolved when it has ended.
  std::shared_ptr<Promise> InjectCollection();

  const OrderedSet<std::type_index>& collected() const { return collection; }
  bool injecting() const { return isInjecting; }

  // The real-time source (the engine's real time since start-up); tests replace it.
  std::function<double()> realtimeSinceStartup;

  static bool isCollecting;

 protected:
  OrderedSet<std::type_index> collection;
  bool isInjecting = false;

 private:
  // One step per boundary: after each newly made field value and after each injected type.
  Generator<bool> InjectionSteps();
};
