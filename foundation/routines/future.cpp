/*
 * Keeps the process-wide default error handler and manages the handler each future holds until its
 * clean-up.
 */
#include "foundation/routines/future.h"

#include "engine/runtime/log.h"

namespace {

void LogAndRethrow(std::exception_ptr exception) {
  engine::Log::Exception(exception);
  ExceptionUtils::RethrowException(exception);
}

Future<>::ErrorHandler& SharedDefaultHandler() {
  static Future<>::ErrorHandler handler = &LogAndRethrow;
  return handler;
}

}  // namespace

const Future<>::ErrorHandler& Future<void>::DefaultExceptionHandler() { return SharedDefaultHandler(); }

void Future<void>::SetDefaultExceptionHandler(ErrorHandler handler) { SharedDefaultHandler() = std::move(handler); }

void Future<void>::SetErrorHandler(ErrorHandler handler) {
  // The default is copied here, so replacing it later does not change futures that already exist.
  _faulted = handler ? std::move(handler) : DefaultExceptionHandler();
}

void Future<void>::OnFaulted(const std::exception_ptr& exception) {
  if (!_faulted) throw engine::NullReferenceException();
  _faulted(exception);
}

// Releases whatever the handler captured; OnFaulted throws if called after this.
void Future<void>::Cleanup() { _faulted = nullptr; }
