#pragma once
// Rethrows an exception as the same object, so that whoever catches it sees exactly what
// was first thrown.
#include <exception>

class ExceptionUtils {
 public:
  // Never returns. A null exception fails with ArgumentNullException("exception").
  [[noreturn]] static void RethrowException(const std::exception_ptr& exception);

  // The same, for callers that need an expression of the type they would have returned.
  template <class T>
  [[noreturn]] static T RethrowException(const std::exception_ptr& exception) {
    RethrowException(exception);
  }
};
