/*
 * Keeps a queued call together with its queue time and lets a coroutine wait for its outcome.
 * Building a container stamps it with the calendar time and with the engine's running clock, and
 * the time-out check measures against the second. The wait ends on state set elsewhere: the
 * processed mark or the response's IsTimeout.
 */
#include "economy/backend/backend_call_container.h"

#include "economy/backend/utc_date_time.h"
#include "engine/core/coroutine.h"
#include "engine/core/time.h"
#include "engine/core/yield_instruction.h"

BackendCallContainer::BackendCallContainer()
    : SendTimestamp(UtcDateTimeNow()), RealtimeSinceRequest(engine::Time::realtimeSinceStartup()) {}

BackendCallContainer::BackendCallContainer(std::shared_ptr<BackendCall> call, TimeoutBehaviourType behaviour)
    : Call(std::move(call)),
      TimeoutBehaviour(behaviour),
      SendTimestamp(UtcDateTimeNow()),
      RealtimeSinceRequest(engine::Time::realtimeSinceStartup()) {}

// Strictly more than 3 seconds, so exactly 3.0 is still in time. TimeoutBehaviour plays no part
// here.
bool BackendCallContainer::DidTimeout() const {
  return engine::Time::realtimeSinceStartup() - RealtimeSinceRequest > TimeoutSeconds;
}

namespace {
// A wait on a condition, not a step every frame: a screen over a pending call stays idle.
engine::Coroutine WaitFor(std::shared_ptr<BackendCallContainer> self) {
  // The response's IsTimeout ends the wait, not DidTimeout, so elapsed time alone does not.
  auto answered = std::make_shared<engine::WaitUntil>(
      [self] { return self->IsProcessed() || (self->ReturnRequestOnTimeout() && self->Call->Response().IsTimeout); });
  co_yield answered;
}
}  // namespace

// The container must already be owned by a shared_ptr, or shared_from_this throws.
engine::RoutinePtr BackendCallContainer::WaitTillProcessedOrTimeout() {
  // The routine keeps the container alive; the queue drops it when it is processed.
  return WaitFor(shared_from_this()).Share();
}

// The processed mark is not stored, so an entry read back starts unprocessed.
void BackendCallContainer::Describe(JsonFields<BackendCallContainer>& f) {
  f.Field("TimeoutBehaviour", &BackendCallContainer::TimeoutBehaviour)
      .Field("SendTimestamp", &BackendCallContainer::SendTimestamp)
      .Field("RealtimeSinceRequest", &BackendCallContainer::RealtimeSinceRequest)
      .Field("Call", &BackendCallContainer::Call);
}

std::shared_ptr<BackendCall> Dequeue(BackendCallContainers& queue) {
  if (queue.empty()) return nullptr;
  // Copied out first, because the pop may destroy the container.
  auto call = queue.front()->Call;
  queue.pop_front();
  return call;
}

std::string ToString(const BackendCallContainers& queue) {
  std::string text = "[";
  for (const auto& container : queue) text += container->Call->ToString() + ", ";
  return text + "]";
}
