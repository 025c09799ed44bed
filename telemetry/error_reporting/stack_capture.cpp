#include "telemetry/error_reporting/stack_capture.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

// The C interface of libbacktrace (shipped with GCC), which reads the program's own
// symbol and DWARF line tables.
extern "C" {
struct backtrace_state;
using backtrace_error_callback = void (*)(void* data, const char* message, int errnum);
using backtrace_full_callback = int (*)(void* data, std::uintptr_t pc, const char* filename, int line,
                                        const char* function);
backtrace_state* backtrace_create_state(const char* filename, int threaded, backtrace_error_callback error,
                                        void* data);
int backtrace_full(backtrace_state* state, int skip, backtrace_full_callback callback,
                   backtrace_error_callback error, void* data);
}

namespace Zintu::Services::ErrorAnalytics::StackCapture {
namespace {

constexpr int MaxFrames = 64;

void IgnoreError(void*, const char*, int) {}

// libbacktrace keeps its state for the life of the process and cannot free it.
backtrace_state* State() {
  static backtrace_state* state = backtrace_create_state(nullptr, 1, &IgnoreError, nullptr);
  return state;
}

std::string Demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  std::string method = status == 0 && plain ? plain.get() : name;
  // The patterns want a parameter list; debug names of some frames come without one.
  if (method.find('(') == std::string::npos) method += "()";
  return method;
}

struct Collect {
  Form form;
  std::string_view through;
  std::string text;
  int frames = 0;
};

int OnFrame(void* data, std::uintptr_t, const char* file, int line, const char* function) {
  auto& out = *static_cast<Collect*>(data);
  if (!function) return 0;
  const bool located = file && *file && line > 0;
  if (located && !out.through.empty() && std::string_view(file).find(out.through) != std::string_view::npos) {
    out.text.clear();  // still inside what the caller left out
    out.frames = 0;
    return 0;
  }
  const std::string where = located ? std::string(file) + ":" + std::to_string(line) : std::string();
  if (out.form == Form::Environment) {
    out.text += "  at " + Demangled(function);
    if (located) out.text += " in " + where;
  } else {
    out.text += Demangled(function);
    if (located) out.text += " (at " + where + ")";
  }
  out.text += '\n';
  return ++out.frames >= MaxFrames ? 1 : 0;
}

}  // namespace

__attribute__((noinline)) std::string Current(Form form, int skip, std::string_view through) {
  backtrace_state* state = State();
  if (!state) return {};
  Collect out{form, through};
  // This function's own frame is never part of the answer.
  backtrace_full(state, skip + 1, &OnFrame, &IgnoreError, &out);
  return out.text;
}

}  // namespace Zintu::Services::ErrorAnalytics::StackCapture
