/*
 * Runs delivery passes one after another: a waiting Map keeps yielding until the executing flag
 * drops, raises it, runs the inner producer's pass and lowers it again, logging errors instead of
 * passing them on.
 */
#include "telemetry/tracking_core/sequential_producer.h"

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "foundation/utilities/log.h"
#include "telemetry/tracking_core/guarded_routine.h"

namespace Zintu::Services::TrackingCore {

SequentialProducer::SequentialProducer(std::shared_ptr<IProducerStrategy> producer) : _producer(std::move(producer)) {}

engine::RoutinePtr SequentialProducer::Map(IConsumer& consumer) {
  // State comes in as parameters, which are copied into the coroutine frame; captures would die
  // with the temporary lambda.
  return [](SequentialProducer* self, IConsumer& consumer, std::shared_ptr<bool> alive) -> engine::Coroutine {
    while (*alive && self->_executing) co_yield nullptr;
    // The shared flag outlives the producer, so it is checked after a wait before self is used.
    if (!*alive) co_return;
    bool failed = false;
    engine::RoutinePtr pass;
    try {
      if (self->_producer->AvailableCount() <= 0) co_return;
      self->_executing = true;
      pass = self->_producer->Map(consumer);
    } catch (const std::exception& e) {
      Utilities::Log::Error(std::string(e.what()));
      failed = true;
    }
    if (!failed && pass) {
      co_yield std::shared_ptr<engine::Routine>(
          Guarded(pass, [](std::exception_ptr error) { Utilities::Log::Error(engine::ExceptionMessage(error)); }).Share());
    }
    if (*alive) self->_executing = false;
  }(this, consumer, alive_)
                                         .Share();
}

}  // namespace Zintu::Services::TrackingCore
