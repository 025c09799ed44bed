#include "foundation/commands/base_async_command.h"

#include "engine/runtime/exceptions.h"

namespace {
// Runs a command's routine while holding the command.
class CommandRoutine final : public engine::Routine {
 public:
  CommandRoutine(std::shared_ptr<BaseCommand> command, engine::RoutinePtr inner)
      : command_(std::move(command)), inner_(std::move(inner)) {}
  bool MoveNext() override {
    if (!inner_) return false;
    if (inner_->MoveNext()) return true;
    // Ended: let the command go now rather than whenever the host drops this routine.
    inner_.reset();
    command_.reset();
    return false;
  }
  const engine::Value& Current() const override { return inner_ ? inner_->Current() : nothing_; }

 private:
  std::shared_ptr<BaseCommand> command_;
  engine::RoutinePtr inner_;
  engine::Value nothing_;
};
}  // namespace

std::shared_ptr<engine::RoutineHandle> BaseAsyncCommand::StartCoroutine(engine::RoutinePtr routine) {
  if (!coroutineRunner) throw engine::NullReferenceException();
  std::shared_ptr<BaseCommand> self = weak_from_this().lock();
  return coroutineRunner->StartRoutine(std::make_shared<CommandRoutine>(std::move(self), std::move(routine)));
}
