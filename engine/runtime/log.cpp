/*
 * Turns messages and exceptions into LogEntry values and hands them to Dispatch, which writes the
 * console line and then calls the listeners. Listener lists are immutable snapshots: adding or
 * removing builds a new vector under mutex_ and swaps the pointer, while readers copy the pointer
 * and iterate without the lock. Unhandled exceptions go to their own listeners first and then
 * enter the normal log.
 */
#include "engine/runtime/log.h"

#include <cstdio>

#include "engine/runtime/exceptions.h"

namespace engine {

std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  // Reached only by a value outside the enumerators, such as one cast from an int.
  return "Log";
}

LogStream& LogStream::Instance() {
  static LogStream instance;
  return instance;
}

void LogStream::Exception(std::exception_ptr exception) {
  LogEntry entry;
  entry.type = LogType::Exception;
  auto full = ExceptionTypeName(exception);
  // Only the part after the last dot goes into the message, so a type name "A.B.C" becomes "C: "
  // plus the exception's message.
  auto dot = full.rfind('.');
  entry.message = (dot == std::string::npos ? full : full.substr(dot + 1)) + ": " + ExceptionMessage(exception);
  entry.exception = std::move(exception);
  Dispatch(entry);
}

void LogStream::Write(LogType type, std::string_view message) {
  LogEntry entry;
  entry.type = type;
  entry.message = std::string(message);
  Dispatch(entry);
}

void LogStream::Dispatch(const LogEntry& entry) {
  // Copy the state under the lock and call out after releasing it. A listener may then log or
  // change the listeners without deadlock, but one removed meanwhile can still receive this entry.
  std::shared_ptr<const std::vector<Slot>> listeners;
  bool console;
  {
    std::lock_guard lock(mutex_);
    listeners = listeners_;
    console = console_;
  }
  if (console) {
    // A separate mutex keeps console output in turn without holding up callers that only need the
    // listener list.
    std::lock_guard lock(consoleMutex_);
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(LogTypeName(entry.type).size()),
                 LogTypeName(entry.type).data(), entry.message.c_str());
  }
  for (const auto& slot : *listeners) {
    try {
      slot.listener(entry);
    } catch (...) {
      // A failing listener must not silence the others or recurse into the log.
    }
  }
}

LogStream::ListenerId LogStream::AddListener(Listener listener) {
  std::lock_guard lock(mutex_);
  auto next = std::make_shared<std::vector<Slot>>(*listeners_);
  // Both kinds of listener draw ids from this counter, so an id is unique across the two lists.
  auto id = nextId_++;
  next->push_back({id, std::move(listener)});
  listeners_ = std::move(next);
  return id;
}

void LogStream::RemoveListener(ListenerId id) {
  std::lock_guard lock(mutex_);
  auto next = std::make_shared<std::vector<Slot>>(*listeners_);
  // An id that is not in the list removes nothing.
  std::erase_if(*next, [id](const Slot& s) { return s.id == id; });
  listeners_ = std::move(next);
}

LogStream::ListenerId LogStream::AddUnhandledExceptionListener(std::function<void(std::exception_ptr)> listener) {
  std::lock_guard lock(mutex_);
  auto next = std::make_shared<std::vector<UnhandledSlot>>(*unhandled_);
  auto id = nextId_++;
  next->push_back({id, std::move(listener)});
  unhandled_ = std::move(next);
  return id;
}

void LogStream::RemoveUnhandledExceptionListener(ListenerId id) {
  std::lock_guard lock(mutex_);
  auto next = std::make_shared<std::vector<UnhandledSlot>>(*unhandled_);
  std::erase_if(*next, [id](const UnhandledSlot& s) { return s.id == id; });
  unhandled_ = std::move(next);
}

void LogStream::ReportUnhandled(std::exception_ptr exception) {
  std::shared_ptr<const std::vector<UnhandledSlot>> listeners;
  {
    std::lock_guard lock(mutex_);
    listeners = unhandled_;
  }
  for (const auto& slot : *listeners) {
    try {
      // The pointer is copied for each listener, because it is still needed for the log entry
      // after the loop.
      slot.listener(exception);
    } catch (...) {
    }
  }
  Exception(std::move(exception));
}

void LogStream::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  console_ = enabled;
}

bool LogStream::ConsoleEnabled() const {
  std::lock_guard lock(mutex_);
  return console_;
}

}  // namespace engine
