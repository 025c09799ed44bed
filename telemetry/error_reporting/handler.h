#pragma once
// Capture: the engine log's error and exception entries (from any thread) and the
// exception that ends the process (std::set_terminate) become ParsedExceptions, which the
// game's updater may change, the filters may cancel, the client reports and the game's
// callback sees.
//
// Each capture takes the logging thread's return addresses at once; their text is read on
// the stack-text thread (StackTextWorker), which then goes on with HandleLog or the
// unhandled exception, and the rest is posted to the main thread as for any capture made
// off it. So even on the main thread the hooks run at a later frame, never waiting there
// for the stack; only the dying thread reads its own.
//
// C++ has no unhandled-exception event: exceptions that escape routines and frame
// callbacks are caught where they run and reach the log as exception entries (Fatal);
// one that escapes everything ends in std::terminate, where the report is stored and the
// fatal marker touched on the dying thread itself, with no callback, before the process
// aborts.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/log.h"
#include "telemetry/error_reporting/parsed_exception.h"

namespace Zintu::Services::ErrorAnalytics::Internal {

class Handler {
 public:
  static void Init(bool ignoreFollowupFatals);
  // Stops capturing (tests); the terminate handler stays but reports nothing.
  static void Stop();

  static void HandleLog(const std::string& text, const std::string& stackText, engine::LogType type);
  // terminating: the process ends after this (no callback, stored on this thread).
  static void HandleUnhandledException(std::exception_ptr exception, bool terminating = false);
  static void Handle(ParsedException& parsed);

  static bool hadFatal();
  static void ClearHadFatal();
  // Whether this thread is inside a capture (one raised meanwhile is not captured).
  static bool Handling();
  // Moves on at every Stop; work captured before it is dropped.
  static std::uint64_t Generation();

  // The game's hooks (ErrorAnalytics::Set... forwards here).
  static void SetExceptionCallback(std::function<void(ParsedException&)> callback);
  static void SetParsedExceptionUpdater(std::shared_ptr<IParsedExceptionUpdater> updater);
  static std::uint64_t AddFilter(std::function<bool(const ParsedException&)> predicate);
  static void RemoveFilter(std::uint64_t id);

  static void ResetForTests();

 private:
  static void HandleOnThisThread(ParsedException& parsed, bool dying);
};

}  // namespace Zintu::Services::ErrorAnalytics::Internal
