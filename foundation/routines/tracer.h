#pragma once
// The routine library's trace log: info entries in the engine log, stamped with the
// frame number. A bad format or bad arguments never fail a trace; the message is then
// written as given.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"
#include "foundation/routines/routine_value.h"
#include "foundation/routines/value_text.h"
#include "foundation/routines/yield_operation.h"

// An operation that can say where it was made.
class CallInfoProvider {
 public:
  virtual ~CallInfoProvider() = default;
  virtual std::string CallInfo() const = 0;
};

class Tracer {
 public:
  static inline bool Enabled = true;

  // "Frame(<n>) <call info>: <message>".
  template <class... Args>
  static void Trace(const IYieldOperation* operation, std::string_view message, const Args&... args) {
    if (!Enabled) return;
    std::string callInfo;
    if (auto* provider = dynamic_cast<const CallInfoProvider*>(operation)) callInfo = provider->CallInfo();
    Write(callInfo + ": " + FormatMessage(message, {LogForm(args)...}));
  }
  // "Frame(<n>) <message>".
  template <class... Args>
  static void Trace(std::string_view message, const Args&... args) {
    if (!Enabled) return;
    Write(FormatMessage(message, {LogForm(args)...}));
  }

  // The message with its placeholders filled, or unchanged when there are no arguments
  // or formatting fails.
  static std::string FormatMessage(std::string_view message, const std::vector<engine::FormatArg>& args);

 private:
  static void Write(const std::string& text);

  // An exception as "Type(text)"; an empty reference stays empty; anything else as itself.
  template <class A>
  static engine::FormatArg LogForm(const A& arg) {
    if constexpr (std::is_same_v<A, std::exception_ptr>) {
      if (!arg) return {};
      return ExceptionForm(engine::ExceptionTypeName(arg), engine::ExceptionMessage(arg));
    } else if constexpr (std::is_base_of_v<std::exception, A>) {
      return ExceptionForm(std::string(engine::ExceptionTypeName(arg)), engine::ExceptionMessage(arg));
    } else if constexpr (std::is_pointer_v<A> && !std::is_convertible_v<A, std::string_view>) {
      if (!arg) return {};
      return engine::FormatArg(ValueText::Of(arg));
    } else if constexpr (RoutineValue::SharedPtrTraits<A>::value) {
      if (!arg) return {};
      return engine::FormatArg(ValueText::Of(arg));
    } else if constexpr (ValueText::Writable<A> || std::is_same_v<A, engine::DateTime> ||
                         std::is_same_v<A, engine::TimeSpan>) {
      return engine::FormatArg(arg);
    } else {
      return engine::FormatArg(ValueText::Of(arg));
    }
  }
  static engine::FormatArg ExceptionForm(const std::string& type, const std::string& text);
};
