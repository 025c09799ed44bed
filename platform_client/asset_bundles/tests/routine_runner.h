#pragma once
// Steps a typed routine to its end (polling the HTTP client between steps when one is
// given) and gives its last typed value; failures leave as the routine's exception.
#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "engine/testing/run_routine.h"
#include "foundation/routines/typed_routine.h"

namespace Zintu::Services::AssetBundleManager {

template <class T>
T RunRoutine(const TypedRoutinePtr<T>& routine, engine::HttpClient* client = nullptr, double limitSeconds = 15) {
  const auto run = engine::testing::RethrowError(engine::testing::RunRoutine(
      *routine,
      [&] {
        if (client) {
          client->Wait(0.005);
          client->Poll();
        }
      },
      {.seconds = limitSeconds}));
  if (run.outOfTime) ADD_FAILURE() << "the routine did not end";
  return routine->TypedCurrent();
}

}  // namespace Zintu::Services::AssetBundleManager
