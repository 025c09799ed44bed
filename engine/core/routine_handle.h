#pragma once
// The handle of a routine running on a component's host. A routine that waits on a handle
// (by yielding it) resumes once that routine is done, however it ended.
namespace engine {

class RoutineHandle {
 public:
  enum class Status : int { Running = 0, Finished = 1, Faulted = 2, Stopped = 3 };

  virtual ~RoutineHandle() = default;

  Status status() const { return status_; }
  bool IsRunning() const { return status_ == Status::Running; }
  bool IsDone() const { return status_ != Status::Running; }
  bool IsFaulted() const { return status_ == Status::Faulted; }
  bool IsStopped() const { return status_ == Status::Stopped; }

 protected:
  Status status_ = Status::Running;
};

}  // namespace engine
