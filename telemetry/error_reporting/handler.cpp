/*
 * Turns a log entry or an exception into a ParsedException and takes it through the hooks to a
 * report, a breadcrumb or nothing. The work can cross three threads: the raising thread takes the
 * addresses, the stack-text thread parses, and the main thread runs HandleOnThisThread. They share
 * one HandlerState, with atomics for the flags and a mutex for the hooks and the installation. A
 * thread-local flag keeps a capture from capturing itself, and a generation number cancels work
 * that Stop has overtaken. Log entries and terminate are captured only after Init.
 */
#include "telemetry/error_reporting/handler.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"
#include "engine/runtime/type_name.h"
#include "foundation/threading/loom3d.h"
#include "foundation/threading/scheduler.h"
#include "telemetry/error_reporting/error_analytics.h"
#include "telemetry/error_reporting/parsing_utility.h"
#include "telemetry/error_reporting/stack_capture.h"
#include "telemetry/error_reporting/stack_text_worker.h"
#include "telemetry/tracking_core/guid_text.h"

namespace Zintu::Services::ErrorAnalytics::Internal {

namespace {
using Filter = std::function<bool(const ParsedException&)>;

// The lock covers the hooks, the filter list and the installing of the listener and terminate
// handler. The atomics are read without it, so a thread that logs does not wait for it here.
struct HandlerState {
  std::mutex lock;
  std::function<void(ParsedException&)> exceptionCallback = [](ParsedException&) {};
  std::shared_ptr<IParsedExceptionUpdater> parsedExceptionUpdater;
  std::vector<std::pair<std::uint64_t, Filter>> filterPredicates;
  std::uint64_t nextFilterId = 1;
  std::atomic<bool> hadFatal{false};
  std::atomic<bool> ignoreFollowupFatals{false};
  std::atomic<bool> capturing{false};
  // Moves on at every stop: a capture still being read or posted from before is dropped.
  std::atomic<std::uint64_t> generation{0};
  engine::LogStream::ListenerId logListener = 0;
  bool terminateInstalled = false;
  std::terminate_handler previousTerminate = nullptr;
};

HandlerState& State() {
  static HandlerState state;
  return state;
}

// Per thread, since a failure on another thread during a capture is a separate one and still has
// to be captured.
thread_local bool tHandling = false;

ParsedException UnhandledException(std::exception_ptr exception, std::string stackText) {
  ParsedException parsed;
  parsed.errorClass = engine::ShortTypeNameOf(engine::ExceptionTypeName(exception));
  parsed.errorMessage = engine::ExceptionMessage(exception);
  parsed.exception = exception;
  parsed.stackTrace = std::move(stackText);
  parsed.elements =
      ParsingUtility::ParseStackTraceElements(parsed.stackTrace, ParsingUtility::ParseType::EnvironmentStackTrace);
  parsed.severity = LogSeverity::Fatal;
  return parsed;
}

// Scopes nest: HandleLog opens one and Handle opens another inside it. Restoring the previous
// value, not false, keeps the flag set until the outermost scope ends.
struct HandlingScope {
  bool previous = tHandling;
  HandlingScope() { tHandling = true; }
  ~HandlingScope() { tHandling = previous; }
};

[[noreturn]] void OnTerminate() {
  auto& state = State();
  // An exception that escapes a capture on this thread skips reporting, which could fail the same
  // way again, and goes straight on to the previous handler.
  if (state.capturing && !tHandling) {
    if (std::exception_ptr current = std::current_exception()) Handler::HandleUnhandledException(current, true);
  }
  std::terminate_handler previous = state.previousTerminate;
  // The comparison prevents endless recursion, and the abort below covers a missing previous
  // handler or one that returns.
  if (previous && previous != &OnTerminate) previous();
  std::abort();
}
}  // namespace

void Handler::Init(bool ignoreFollowupFatals) {
  auto& state = State();
  {
    std::lock_guard guard(state.lock);
    // A second Init keeps the listener it has; adding another would capture each entry twice.
    if (!state.logListener)
      state.logListener = engine::LogStream::Instance().AddListener([](const engine::LogEntry& entry) {
        if (entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception) return;
        // tHandling must be tested here, on the logging thread. HandleLog runs later on the
        // stack-text thread, where it sees that thread's own flag.
        if (tHandling || !State().capturing) return;
        // The engine log keeps no stack: the logging thread's addresses are taken here and
        // read on the stack-text thread, from the code that logged on.
        const std::uint64_t generation = State().generation;
        StackTextWorker::Post(StackCapture::Capture(), StackCapture::Form::Log, "engine::Log",
                              [message = entry.message, type = entry.type, generation](std::string stack) {
                                if (generation == State().generation) HandleLog(message, stack, type);
                              });
      });
    // Installed once per process, even across Stop and Init. A second set_terminate would return
    // OnTerminate itself and lose the real previous handler.
    if (!state.terminateInstalled) {
      state.previousTerminate = std::set_terminate(&OnTerminate);
      state.terminateInstalled = true;
    }
  }
  state.ignoreFollowupFatals = ignoreFollowupFatals;
  state.hadFatal = false;
  // Set after the two flags above, so that on a first Init no entry is captured under their old
  // values.
  state.capturing = true;
  StackTextWorker::Start();
}

void Handler::Stop() {
  auto& state = State();
  // Capturing ends first, then the generation moves on, so entries already waiting for their stack
  // text fail the comparison and are dropped.
  state.capturing = false;
  ++state.generation;
  std::lock_guard guard(state.lock);
  if (state.logListener) engine::LogStream::Instance().RemoveListener(state.logListener);
  state.logListener = 0;
}

bool Handler::hadFatal() { return State().hadFatal; }
void Handler::ClearHadFatal() { State().hadFatal = false; }
bool Handler::Handling() { return tHandling; }
std::uint64_t Handler::Generation() { return State().generation; }

void Handler::HandleLog(const std::string& text, const std::string& stackText, engine::LogType type) {
  auto& state = State();
  if (tHandling || !state.capturing) return;
  // hadFatal is set by Error entries too. With ignoreFollowupFatals on, the first captured entry
  // of either type therefore silences later ones until ClearHadFatal or the next Init.
  if (state.hadFatal && state.ignoreFollowupFatals) return;
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  HandlingScope scope;
  state.hadFatal = true;
  ParsedException parsed = ParsingUtility::ParseExceptionLog(
      text, type == engine::LogType::Exception ? LogSeverity::Fatal : LogSeverity::Error);
  parsed.stackTrace = stackText;
  parsed.elements = ParsingUtility::ParseStackTraceElements(stackText, ParsingUtility::ParseType::LogStackTrace);
  Handle(parsed);
}

// Must stay noinline: Capture(1) skips one frame, and if this function were inlined that frame
// would be the caller's. hadFatal is neither read nor set on this path.
__attribute__((noinline)) void Handler::HandleUnhandledException(std::exception_ptr exception, bool terminating) {
  if (!exception) return;
  // Without this function's frame. The dying thread reads its own stack: nothing else runs
  // after it.
  const StackCapture::RawStack stack = StackCapture::Capture(1);
  if (terminating) {
    HandlingScope scope;
    ParsedException parsed = UnhandledException(exception, StackCapture::Text(stack, StackCapture::Form::Environment));
    HandleOnThisThread(parsed, true);
    return;
  }
  const std::uint64_t generation = State().generation;
  StackTextWorker::Post(stack, StackCapture::Form::Environment, {}, [exception, generation](std::string text) {
    if (generation != State().generation) return;
    HandlingScope scope;
    ParsedException parsed = UnhandledException(exception, std::move(text));
    Handle(parsed);
  });
}

// Off the main thread the failure is copied into the posted routine, because the caller's object
// may be gone by the time it runs.
void Handler::Handle(ParsedException& parsed) {
  if (!Loom3D::Threads::OnMainThread()) {
    // The game's hooks, the store and the plug-in belong to the main thread.
    ThreadSafe::Scheduler::StartOnMainThread([copy = parsed, generation = State().generation.load()]() mutable {
      if (generation != State().generation) return;
      HandlingScope scope;
      HandleOnThisThread(copy, false);
    });
    return;
  }
  HandlingScope scope;
  HandleOnThisThread(parsed, false);
}

void Handler::HandleOnThisThread(ParsedException& parsed, bool dying) {
  auto& state = State();
  std::shared_ptr<IParsedExceptionUpdater> updater;
  std::function<void(ParsedException&)> callback;
  std::vector<Filter> filters;
  {
    // The hooks are copied under the lock and run without it, since the mutex is not recursive and
    // a hook that registers or removes another would deadlock.
    std::lock_guard guard(state.lock);
    updater = state.parsedExceptionUpdater;
    callback = state.exceptionCallback;
    for (const auto& [id, filter] : state.filterPredicates) filters.push_back(filter);
  }
  // Runs before the severity is looked at, so the updater can redirect a failure: None drops it
  // without a callback, Info turns it into a breadcrumb.
  try {
    if (updater) updater->UpdateParsedException(parsed);
  } catch (...) {
    // A failing updater leaves the failure as it was captured.
  }
  if (parsed.severity == LogSeverity::None) return;
  if (parsed.severity == LogSeverity::Info) {
    // The breadcrumb names the top frame's method, or up to 100 bytes of the raw stack text when
    // nothing was parsed from it.
    const std::string where = !parsed.elements.empty() ? parsed.elements.front().method : parsed.stackTrace.substr(0, 100);
    ErrorAnalytics::AddBreadcrumb(
        engine::Format("EXCEPTION at {0} >>> {1}: {2}", where, parsed.errorClass, parsed.errorMessage));
  } else {
    parsed.uuid = TrackingCore::NewGuidHex();
    // Set before the filters run, so they see the same id that the report carries.
    parsed.meta.Set("exUUID", parsed.uuid);
    bool cancelled = false;
    for (const auto& filter : filters) {
      try {
        // The first filter to return true cancels the report and the rest are not asked. One that
        // throws counts as not cancelling, and the next is tried.
        if (filter(parsed)) {
          cancelled = true;
          break;
        }
      } catch (...) {
      }
    }
    if (!cancelled) {
      if (dying)
        ErrorAnalytics::StoreErrorNow(parsed.errorClass, parsed.errorMessage, parsed.stackTrace, parsed.elements,
                                      parsed.severity, &parsed.meta);
      else
        ErrorAnalytics::StoreAndForwardError(parsed.errorClass, parsed.errorMessage, parsed.stackTrace,
                                             parsed.elements, parsed.severity, &parsed.meta);
    }
  }
  // The callback also sees failures that a filter cancelled and those that became breadcrumbs.
  if (dying || !callback) return;
  try {
    callback(parsed);
  } catch (...) {
    // The game's callback must not end the capture of the next failure.
  }
}

void Handler::SetExceptionCallback(std::function<void(ParsedException&)> callback) {
  std::lock_guard guard(State().lock);
  // An empty callback is replaced by one that does nothing, which also removes the earlier one.
  State().exceptionCallback = callback ? std::move(callback) : [](ParsedException&) {};
}

void Handler::SetParsedExceptionUpdater(std::shared_ptr<IParsedExceptionUpdater> updater) {
  std::lock_guard guard(State().lock);
  State().parsedExceptionUpdater = std::move(updater);
}

std::uint64_t Handler::AddFilter(std::function<bool(const ParsedException&)> predicate) {
  std::lock_guard guard(State().lock);
  // Ids start at 1 and are not reused, even after ResetForTests, so a stale id cannot remove a
  // newer filter.
  auto id = State().nextFilterId++;
  State().filterPredicates.emplace_back(id, std::move(predicate));
  return id;
}

void Handler::RemoveFilter(std::uint64_t id) {
  std::lock_guard guard(State().lock);
  // An unknown id changes nothing. A capture that has already copied the list may still call the
  // removed filter.
  std::erase_if(State().filterPredicates, [id](const auto& entry) { return entry.first == id; });
}

void Handler::ResetForTests() {
  // Called before the lock is taken, because Stop takes the same lock itself.
  Stop();
  auto& state = State();
  std::lock_guard guard(state.lock);
  state.exceptionCallback = [](ParsedException&) {};
  state.parsedExceptionUpdater.reset();
  state.filterPredicates.clear();
  state.hadFatal = false;
  state.ignoreFollowupFatals = false;
}

}  // namespace Zintu::Services::ErrorAnalytics::Internal
