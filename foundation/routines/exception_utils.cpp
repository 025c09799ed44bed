#include "foundation/routines/exception_utils.h"

#include "engine/runtime/exceptions.h"

void ExceptionUtils::RethrowException(const std::exception_ptr& exception) {
  // Rethrowing a null exception_ptr is undefined behaviour; fail clearly instead.
  if (!exception) throw engine::ArgumentNullException("exception");
  std::rethrow_exception(exception);
}
