#pragma once
// Fatal exceptions of the running game: every exception that nothing caught (a frame
// callback's, a routine's, a button handler's) goes to the error service and shows the
// error overlay. Held for the run of the game.
#include <exception>

#include "engine/runtime/log.h"
#include "shell/error_overlay/error_overlay.h"

// The class name, message and (empty: C++ keeps none) stack trace of an exception.
VXParsedException ParseException(std::exception_ptr exception);

class FatalExceptionOverlay {
 public:
  FatalExceptionOverlay();
  ~FatalExceptionOverlay();
  FatalExceptionOverlay(const FatalExceptionOverlay&) = delete;
  FatalExceptionOverlay& operator=(const FatalExceptionOverlay&) = delete;

 private:
  engine::LogStream::ListenerId id_;
};
