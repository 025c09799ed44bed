#pragma once
// The current thread's stack for error reports, in two steps: Capture takes the return
// addresses only (glibc's backtrace: no file is read, nothing is looked up), Text turns
// them into one frame a line, innermost first, with function, source file and line where
// the program's symbols and debug information have them. Two forms, each matched by its
// pattern in ParsingUtility:
//   environment: "  at engine::Foo::Bar(int) in /src/engine/foo.cpp:42"
//   log:         "engine::Foo::Bar(int) (at /src/engine/foo.cpp:42)"
// Frames without a function name are left out.
//
// Text reads the symbol and line tables (StackSymbols; tens of milliseconds at a new
// place): it runs on the stack-text thread (StackTextWorker), never on the main thread;
// only a dying thread calls it itself. The line of a frame is that of its return address,
// inside code inlined there when the call was.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Zintu::Services::ErrorAnalytics::StackCapture {

enum class Form { Environment, Log };

struct RawStack {
  static constexpr int MaxFrames = 64;
  std::array<void*, MaxFrames> frames{};
  int count = 0;
};

// The return addresses from the caller of Capture outwards, `skip` more frames left out.
RawStack Capture(int skip = 0);

// With a `through` name part, the frames up to the outermost one of a function whose
// name starts with it are left out too ("engine::Log": the engine log's own frames, so
// that a logged error's stack starts at the code that logged).
std::string Text(const RawStack& stack, Form form, std::string_view through = {});

// Stacks turned into text so far, and how many of them on the main thread (tests).
std::size_t Symbolised();
std::size_t SymbolisedOnMainThread();

// Starts what the first capture would otherwise start: glibc loads its unwinder on the
// first backtrace call.
void WarmUp();

}  // namespace Zintu::Services::ErrorAnalytics::StackCapture
