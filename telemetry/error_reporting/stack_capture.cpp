#include "telemetry/error_reporting/stack_capture.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "foundation/threading/loom3d.h"

// The C interface of libbacktrace (shipped with GCC), which reads the program's own
// symbol and DWARF line tables.
extern "C" {
struct backtrace_state;
using backtrace_error_callback = void (*)(void* data, const char* message, int errnum);
using backtrace_full_callback = int (*)(void* data, std::uintptr_t pc, const char* filename, int line,
                                        const char* function);
using backtrace_syminfo_callback = void (*)(void* data, std::uintptr_t pc, const char* symname, std::uintptr_t symval,
                                            std::uintptr_t symsize);
backtrace_state* backtrace_create_state(const char* filename, int threaded, backtrace_error_callback error,
                                        void* data);
int backtrace_pcinfo(backtrace_state* state, std::uintptr_t pc, backtrace_full_callback callback,
                     backtrace_error_callback error, void* data);
int backtrace_syminfo(backtrace_state* state, std::uintptr_t addr, backtrace_syminfo_callback callback,
                      backtrace_error_callback error, void* data);
}

namespace Zintu::Services::ErrorAnalytics::StackCapture {
namespace {

struct Frame {
  std::string function;  // demangled, with its parameters
  std::string file;
  int line = 0;
};

void IgnoreError(void*, const char*, int) {}

// libbacktrace keeps its state (and what it read) for the life of the process.
backtrace_state* State() {
  static backtrace_state* state = backtrace_create_state(nullptr, 1, &IgnoreError, nullptr);
  return state;
}

std::string Demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  std::string method = status == 0 && plain ? plain.get() : name;
  // The log pattern takes no blank in a name, and both take the first ')' as the end of
  // the parameters.
  for (std::size_t at; (at = method.find("(anonymous namespace)")) != std::string::npos;)
    method.replace(at, 21, "{anonymous}");
  // Debug names of inlined frames come without a parameter list; the patterns want one.
  if (method.find('(') == std::string::npos) method += "()";
  return method;
}

// The log form's method: no return type before the name, no blank inside it, and
// nothing after the parameter list.
std::string LogFormMethod(const std::string& method) {
  std::string out;
  int depth = 0;
  for (std::size_t i = 0; i < method.size(); ++i) {
    const char c = method[i];
    if (c == '(' && depth == 0) {
      const std::size_t close = method.find(')', i);
      return out + method.substr(i, close == std::string::npos ? std::string::npos : close - i + 1);
    }
    if (c == '<' || c == '{') ++depth;
    if ((c == '>' || c == '}') && depth > 0) --depth;
    if (c == ' ') {
      if (depth == 0) out.clear();
      continue;
    }
    out += c;
  }
  return out;
}

int OnPc(void* data, std::uintptr_t, const char* file, int line, const char* function) {
  auto& frames = *static_cast<std::vector<Frame>*>(data);
  frames.push_back({function ? Demangled(function) : std::string(), file ? file : "", file && *file ? line : 0});
  return 0;
}

void OnSymbol(void* data, std::uintptr_t, const char* name, std::uintptr_t, std::uintptr_t) {
  if (name) *static_cast<std::string*>(data) = Demangled(name);
}

// The frames at one return address, the innermost inlined one first. Cached: a program's
// errors come from few places.
const std::vector<Frame>& Resolve(std::uintptr_t address) {
  static std::mutex lock;
  static std::unordered_map<std::uintptr_t, std::vector<Frame>> cache;
  std::lock_guard guard(lock);
  auto found = cache.find(address);
  if (found != cache.end()) return found->second;
  std::vector<Frame> frames;
  const std::uintptr_t pc = address - 1;  // inside the call, not after it
  std::string symbol;
  if (backtrace_state* state = State()) {
    backtrace_pcinfo(state, pc, &OnPc, &IgnoreError, &frames);
    backtrace_syminfo(state, pc, &OnSymbol, &IgnoreError, &symbol);
  }
  if (symbol.empty()) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(pc), &info) && info.dli_sname) symbol = Demangled(info.dli_sname);
  }
  // The outermost frame is the function itself: the symbol table's full name is better
  // than the debug information's short one.
  if (!symbol.empty()) {
    if (frames.empty()) frames.push_back({});
    frames.back().function = symbol;
  }
  std::erase_if(frames, [](const Frame& frame) { return frame.function.empty(); });
  return cache.emplace(address, std::move(frames)).first->second;
}

bool InEngineLog(const Frame& frame, std::string_view through) {
  if (!frame.file.empty() && frame.file.find(through) != std::string::npos) return true;
  return frame.function.starts_with("engine::LogStream::") || frame.function.starts_with("engine::Log::");
}

std::atomic<std::size_t> symbolised{0};
std::atomic<std::size_t> symbolisedOnMain{0};

}  // namespace

__attribute__((noinline)) RawStack Capture(int skip) {
  RawStack stack;
  void* frames[RawStack::MaxFrames + 8];
  const int taken = backtrace(frames, RawStack::MaxFrames + 8);
  // This function's own frame is never part of the answer.
  const int first = std::min(taken, skip + 1);
  stack.count = std::min(taken - first, RawStack::MaxFrames);
  std::copy_n(frames + first, stack.count, stack.frames.begin());
  return stack;
}

std::string Text(const RawStack& stack, Form form, std::string_view through) {
  ++symbolised;
  if (Loom3D::Threads::OnMainThread()) ++symbolisedOnMain;
  std::vector<const Frame*> frames;
  for (int i = 0; i < stack.count; ++i)
    for (const Frame& frame : Resolve(reinterpret_cast<std::uintptr_t>(stack.frames[static_cast<std::size_t>(i)])))
      frames.push_back(&frame);
  std::size_t first = 0;
  if (!through.empty())
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (InEngineLog(*frames[i], through)) first = i + 1;
  std::string text;
  for (std::size_t i = first; i < frames.size(); ++i) {
    const Frame& frame = *frames[i];
    const bool located = !frame.file.empty() && frame.line > 0;
    const std::string where = located ? frame.file + ":" + std::to_string(frame.line) : std::string();
    if (form == Form::Environment) {
      text += "  at " + frame.function;
      if (located) text += " in " + where;
    } else {
      text += LogFormMethod(frame.function);
      if (located) text += " (at " + where + ")";
    }
    text += '\n';
  }
  return text;
}

std::size_t Symbolised() { return symbolised; }
std::size_t SymbolisedOnMainThread() { return symbolisedOnMain; }

void WarmUp() {
  void* frame[1];
  backtrace(frame, 1);
}

}  // namespace Zintu::Services::ErrorAnalytics::StackCapture
