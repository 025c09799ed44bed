/*
 * Compares a stored end time with the board clock. Update and TryExecute check _executed before
 * they call Execute, which does not check it itself.
 */
#include "round/support/delay_handler.h"

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/clock/engine.h"

namespace {
constexpr const char* kNoCallback = "DelayHandler Failure: no callback defined!";
}

void DelayHandler::SetListener(TimeIsUpCallback callback) {
  if (!callback) throw engine::ArgumentNullException("callback", kNoCallback);
  _callback = std::move(callback);
}

void DelayHandler::StartDelay(float delay) {
  _executed = false;
  _timeToWait = Engine::time + delay;
}

// With a delay of 0 armed at time 5, 5 < 5 is false, so the wait ends only once the clock moves.
bool DelayHandler::Expired() const { return _timeToWait < Engine::time; }

void DelayHandler::Update() {
  if (Expired() && !_executed) Execute();
}

void DelayHandler::TryExecute() {
  if (!_executed) Execute();
}

void DelayHandler::Execute() {
  // Set before the callback runs, so a callback that calls StartDelay leaves the handler armed
  // again.
  _executed = true;
  if (!_callback) throw engine::ArgumentNullException("callback", kNoCallback);
  _callback();
}
