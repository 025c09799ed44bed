#pragma once
// The current thread's stack as text, one frame a line, innermost first: function (with
// its parameters), source file and line from the program's debug information where it
// has them. Two forms, each matched by its pattern in ParsingUtility:
//   environment: "  at engine::Foo::Bar(int) in /src/engine/foo.cpp:42"
//   log:         "engine::Foo::Bar(int) (at /src/engine/foo.cpp:42)"
// Frames without a function name are left out.
#include <string>
#include <string_view>

namespace Zintu::Services::ErrorAnalytics::StackCapture {

enum class Form { Environment, Log };

// skip: frames left out above the caller of this function. With a `through` file part,
// the frames up to the outermost one in a file whose path holds it are left out too (the
// engine log's own frames, to start at the code that logged).
std::string Current(Form form, int skip = 0, std::string_view through = {});

}  // namespace Zintu::Services::ErrorAnalytics::StackCapture
