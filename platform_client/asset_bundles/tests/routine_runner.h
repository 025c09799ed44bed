#pragma once
// Steps a typed routine to its end (polling the HTTP client between steps when one is
// given) and gives its last typed value; failures leave as the routine's exception.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/http_client.h"
#include "foundation/routines/typed_routine.h"

namespace Zintu::Services::AssetBundleManager {

template <class T>
T RunRoutine(const TypedRoutinePtr<T>& routine, engine::HttpClient* client = nullptr, double limitSeconds = 15) {
  auto start = std::chrono::steady_clock::now();
  while (routine->MoveNext()) {
    if (client) {
      client->Wait(0.005);
      client->Poll();
    }
    if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(limitSeconds)) {
      ADD_FAILURE() << "the routine did not end";
      break;
    }
  }
  return routine->TypedCurrent();
}

}  // namespace Zintu::Services::AssetBundleManager
