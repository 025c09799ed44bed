#pragma once
// The sender of service platform requests. Send gives a routine, stepped once per frame
// on the main thread, whose result (its last value) is the response; failures end the
// routine with their exception.
#include <memory>

#include "foundation/routines/typed_routine.h"
#include "platform_client/requests/vyx_request.h"
#include "platform_client/requests/vyx_response.h"

using VyxResponseRoutine = TypedRoutinePtr<std::shared_ptr<VyxResponse>>;

class IVyxNetworking {
 public:
  virtual ~IVyxNetworking() = default;
  virtual VyxResponseRoutine Send(std::shared_ptr<VyxRequest> request) = 0;
};
