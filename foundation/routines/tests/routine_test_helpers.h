#pragma once
// Small routines and a step recorder shared by the routine library's tests.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/value.h"
#include "engine/core/yield_instruction.h"

namespace routines_test {

// A step value as short text: 3, "text", null, wait, routine.
inline std::string Describe(const engine::Value& v) {
  if (v.IsNothing()) return "null";
  if (v.IsInstruction()) return "wait";
  if (v.IsHandle()) return "handle";
  if (v.IsRoutine()) return "routine";
  if (auto* i = v.As<int>()) return std::to_string(*i);
  if (auto* s = v.As<std::string>()) return "\"" + *s + "\"";
  return "plain";
}

// Steps `routine` until it ends (at most `limit` steps) and describes each step's value.
inline std::vector<std::string> Steps(engine::Routine& routine, int limit = 100) {
  std::vector<std::string> out;
  while (limit-- > 0 && routine.MoveNext()) out.push_back(Describe(routine.Current()));
  return out;
}

// One step's outcome: the described value, or "end".
inline std::string Step(engine::Routine& routine) {
  return routine.MoveNext() ? Describe(routine.Current()) : "end";
}

inline engine::RoutinePtr Ints(std::vector<int> values) {
  return [](std::vector<int> vs) -> engine::Coroutine {
    for (int v : vs) co_yield v;
  }(std::move(values))
             .Share();
}

// Yields `values`, then throws `error`.
inline engine::RoutinePtr IntsThenThrow(std::vector<int> values, std::exception_ptr error) {
  return [](std::vector<int> vs, std::exception_ptr e) -> engine::Coroutine {
    for (int v : vs) co_yield v;
    std::rethrow_exception(e);
  }(std::move(values), std::move(error))
             .Share();
}

// Yields each value in turn (values may be nested routines or waits).
inline engine::RoutinePtr Yields(std::vector<engine::Value> values) {
  return [](std::vector<engine::Value> vs) -> engine::Coroutine {
    for (auto& v : vs) co_yield v;
  }(std::move(values))
             .Share();
}

inline engine::Value V(int i) { return engine::Value::Plain(i); }

struct TestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct OtherError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline std::exception_ptr MakeError(const char* what = "boom") { return std::make_exception_ptr(TestError(what)); }

}  // namespace routines_test
