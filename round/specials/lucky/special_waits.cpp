/*
 * Builds a wait that ends when a condition holds or a deadline passes, whichever is first. The
 * deadline is fixed at creation, so time runs from the UntilOrLimit call and not from the first
 * poll.
 */
#include "round/specials/lucky/special_waits.h"

#include <memory>

#include "engine/core/time.h"
#include "engine/core/yield_instruction.h"

namespace SpecialWaits {

namespace {
class UntilOrLimitWait final : public engine::CustomYieldInstruction {
 public:
  UntilOrLimitWait(std::function<bool()> done, float limit)
      : _done(std::move(done)), _until(engine::Time::timeAsDouble() + static_cast<double>(limit)) {}
  // The condition is called on every poll, so it should be cheap, and what it captures must
  // outlive the wait.
  bool keepWaiting() override { return !_done() && engine::Time::timeAsDouble() < _until; }

 private:
  std::function<bool()> _done;
  double _until;
};
}  // namespace

engine::RoutinePtr UntilOrLimit(std::function<bool()> done, float limit) {
  return std::make_shared<UntilOrLimitWait>(std::move(done), limit);
}

}  // namespace SpecialWaits
