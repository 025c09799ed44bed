#pragma once
// One queued call with its time-out behaviour and the moment it was queued (the
// request's timestamp comes from that moment, on every attempt and after restarts).
#include <deque>
#include <memory>
#include <string>

#include "economy/backend/backend_call.h"
#include "engine/core/routine.h"
#include "engine/runtime/date_time.h"
#include "foundation/commands/timeout_behaviour_type.h"

class BackendCallContainer : public std::enable_shared_from_this<BackendCallContainer> {
 public:
  static constexpr double TimeoutSeconds = 3.0;

  // Empty: the stored members replace the defaults when the queue is read back.
  BackendCallContainer();
  explicit BackendCallContainer(std::shared_ptr<BackendCall> call,
                                TimeoutBehaviourType behaviour = TimeoutBehaviourType::Wait);
  virtual ~BackendCallContainer() = default;

  std::shared_ptr<BackendCall> Call;
  TimeoutBehaviourType TimeoutBehaviour = TimeoutBehaviourType::Wait;
  engine::DateTime SendTimestamp;
  float RealtimeSinceRequest = 0;

  bool IsProcessed() const { return processed_; }
  void MarkAsProcessed() { processed_ = true; }
  bool DidTimeout() const;
  bool ReturnRequestOnTimeout() const { return TimeoutBehaviour != TimeoutBehaviourType::Wait; }
  bool DiscardOnTimeout() const { return TimeoutBehaviour == TimeoutBehaviourType::DiscardFromQueue; }
  // Ends when the call was processed, or (unless Wait) when its response got IsTimeout.
  engine::RoutinePtr WaitTillProcessedOrTimeout();
  std::string ConvertCallToJson() const { return Call->ConvertToJson(); }

  // The entry's text in the stored queue, kept from the save that first wrote it so later
  // saves copy it; empty until then. The queue forgets it when it changes the call (the ids
  // set before a send); callers do not change a call once it is queued.
  const std::string& StoredText() const { return storedText_; }
  void KeepStoredText(std::string text) const { storedText_ = std::move(text); }
  void ForgetStoredText() { storedText_.clear(); }

  static void Describe(JsonFields<BackendCallContainer>& f);

 private:
  bool processed_ = false;
  mutable std::string storedText_;
};

// A deque: answered calls leave from the front in constant time.
using BackendCallContainers = std::deque<std::shared_ptr<BackendCallContainer>>;

// Removes the first entry and returns its call (none for an empty queue).
std::shared_ptr<BackendCall> Dequeue(BackendCallContainers& queue);
// "[" + each call's path followed by ", " + "]".
std::string ToString(const BackendCallContainers& queue);
