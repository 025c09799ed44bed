#pragma once
// The message of the engine exception a call throws, or "no error".
#include <string>

#include "engine/runtime/exceptions.h"

template <class F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const engine::Exception& e) {
    return e.Message();
  }
  return "no error";
}
