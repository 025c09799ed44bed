/*
 * Takes a call stack as raw addresses and later turns it into text that the stack patterns can
 * read. Capture only copies addresses, leaving the costly naming of functions to Text, which can
 * run later and on another thread. Text resolves the addresses, drops the frames up to a given
 * function prefix and writes one line per frame in the requested form. Two atomic counters record
 * how often Text ran, and how often on the main thread.
 */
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
#include "telemetry/error_reporting/stack_symbols.h"

namespace Zintu::Services::ErrorAnalytics::StackCapture {
namespace {

struct Frame {
  std::string function;  // demangled, with its parameters
  std::string file;
  int line = 0;
};

std::string Demangled(const char* name) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. A name it cannot
  // demangle, such as a plain C name, is used as it stands.
  std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  std::string method = status == 0 && plain ? plain.get() : name;
  // The log pattern takes no blank in a name, and both take the first ')' as the end of
  // the parameters.
  for (std::size_t at; (at = method.find("(anonymous namespace)")) != std::string::npos;)
    method.replace(at, 21, "{anonymous}");
  // C names come without a parameter list; the patterns want one.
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
    // Only a parenthesis outside "<...>" and "{...}" opens the parameter list, so one inside a
    // template argument or a lambda's name does not end the method early.
    if (c == '(' && depth == 0) {
      const std::size_t close = method.find(')', i);
      return out + method.substr(i, close == std::string::npos ? std::string::npos : close - i + 1);
    }
    if (c == '<' || c == '{') ++depth;
    if ((c == '>' || c == '}') && depth > 0) --depth;
    if (c == ' ') {
      // A blank at depth 0 ends a return type, so what was collected is thrown away; deeper blanks
      // are just dropped. "void N::Foo<int, 2>::Bar(int) const" becomes "N::Foo<int,2>::Bar(int)".
      if (depth == 0) out.clear();
      continue;
    }
    out += c;
  }
  return out;
}

bool InEngineLog(const Frame& frame, std::string_view through) { return frame.function.starts_with(through); }

std::atomic<std::size_t> symbolised{0};
std::atomic<std::size_t> symbolisedOnMain{0};

}  // namespace

// Must not be inlined: the skip count relies on this function having a frame of its own at index
// 0.
__attribute__((noinline)) RawStack Capture(int skip) {
  RawStack stack;
  // The 8 spare slots let up to 7 skipped frames, plus this one, go without shortening a full
  // result.
  void* frames[RawStack::MaxFrames + 8];
  const int taken = backtrace(frames, RawStack::MaxFrames + 8);
  // This function's own frame is never part of the answer.
  const int first = std::min(taken, skip + 1);
  // With 3 frames taken and a skip of 5, `first` is 3 and the count 0, never negative.
  stack.count = std::min(taken - first, RawStack::MaxFrames);
  std::copy_n(frames + first, stack.count, stack.frames.begin());
  return stack;
}

std::string Text(const RawStack& stack, Form form, std::string_view through) {
  ++symbolised;
  if (Loom3D::Threads::OnMainThread()) ++symbolisedOnMain;
  std::vector<std::uintptr_t> addresses;
  // A return address points past its call and may already belong to the next line or function; one
  // byte less lies within the call instruction.
  for (int i = 0; i < stack.count; ++i)  // inside the call, not after it
    addresses.push_back(reinterpret_cast<std::uintptr_t>(stack.frames[static_cast<std::size_t>(i)]) - 1);
  const auto locations = StackSymbols::Resolve(addresses);
  std::vector<Frame> resolved;
  // Relies on Resolve returning one location per address in the same order, as addresses[i] is
  // paired with locations[i] below.
  for (std::size_t i = 0; i < locations.size(); ++i) {
    std::string function = locations[i].function;
    if (function.empty()) {
      Dl_info info{};
      // The fallback finds only the nearest exported symbol, so such a frame may have a name but
      // no file or line.
      if (dladdr(reinterpret_cast<void*>(addresses[i]), &info) && info.dli_sname) function = info.dli_sname;
    }
    if (function.empty()) continue;
    resolved.push_back({Demangled(function.c_str()), locations[i].file, locations[i].line});
  }
  std::vector<const Frame*> frames;
  // Pointers are taken only once `resolved` is complete, since a push_back could move its
  // elements.
  for (const Frame& frame : resolved) frames.push_back(&frame);
  std::size_t first = 0;
  if (!through.empty())
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (InEngineLog(*frames[i], through)) first = i + 1;
  std::string text;
  for (std::size_t i = first; i < frames.size(); ++i) {
    const Frame& frame = *frames[i];
    // Both patterns want a file and a line together, so half a location is left out entirely.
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
  // The first backtrace call may load the unwinder library and allocate memory; making it here
  // spares a later Capture that cost.
  void* frame[1];
  backtrace(frame, 1);
}

}  // namespace Zintu::Services::ErrorAnalytics::StackCapture
