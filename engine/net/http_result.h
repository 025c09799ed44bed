#pragma once
// How an HTTP request ended. Failures are data on the request, never exceptions.
#include <string_view>

namespace engine {

enum class HttpResult : int {
  InProgress = 0,
  // An answer with a status below 400.
  Success = 1,
  // No usable answer: refused, unreachable, DNS, TLS or certificate failure, time-out,
  // or the connection broke before the answer was complete.
  ConnectionError = 2,
  // A complete answer whose status is 400 or above; status, headers and body are kept.
  ProtocolError = 3,
  // The answer could not be taken in: its body or headers exceed the request's limits.
  DataProcessingError = 4,
  Aborted = 5,
};

std::string_view HttpResultName(HttpResult result);

}  // namespace engine
