#pragma once
// The engine's log stream: every entry goes to the console sink (when on) and to the
// listeners, which may be called on any thread. The error reporter listens here.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

struct LogEntry {
  LogType type = LogType::Log;
  std::string message;           // for exceptions: "<short type>: <message>"
  std::exception_ptr exception;  // set for exception entries
};

class LogStream {
 public:
  using Listener = std::function<void(const LogEntry&)>;
  using ListenerId = std::uint64_t;

  // The process-wide engine log.
  static LogStream& Instance();

  void Info(std::string_view message) { Write(LogType::Log, message); }
  void Warning(std::string_view message) { Write(LogType::Warning, message); }
  void Error(std::string_view message) { Write(LogType::Error, message); }
  void Exception(std::exception_ptr exception);
  void Write(LogType type, std::string_view message);

  ListenerId AddListener(Listener listener);
  void RemoveListener(ListenerId id);

  // An exception nothing else caught (the frame loop reports its callbacks' ones here too).
  ListenerId AddUnhandledExceptionListener(std::function<void(std::exception_ptr)> listener);
  void RemoveUnhandledExceptionListener(ListenerId id);
  void ReportUnhandled(std::exception_ptr exception);

  // The console sink writes to stderr; tests switch it off to keep their output clean.
  void SetConsoleEnabled(bool enabled);
  bool ConsoleEnabled() const;

 private:
  void Dispatch(const LogEntry& entry);

  struct Slot {
    ListenerId id;
    Listener listener;
  };
  struct UnhandledSlot {
    ListenerId id;
    std::function<void(std::exception_ptr)> listener;
  };
  mutable std::mutex mutex_;
  // Copy-on-write so that a listener may add or remove listeners while it runs.
  std::shared_ptr<const std::vector<Slot>> listeners_ = std::make_shared<std::vector<Slot>>();
  std::shared_ptr<const std::vector<UnhandledSlot>> unhandled_ = std::make_shared<std::vector<UnhandledSlot>>();
  ListenerId nextId_ = 1;
  bool console_ = true;
  std::mutex consoleMutex_;
};

// Short forms for the process-wide log.
namespace Log {
inline void Info(std::string_view m) { LogStream::Instance().Info(m); }
inline void Warning(std::string_view m) { LogStream::Instance().Warning(m); }
inline void Error(std::string_view m) { LogStream::Instance().Error(m); }
inline void Exception(std::exception_ptr e) { LogStream::Instance().Exception(std::move(e)); }
}  // namespace Log

}  // namespace engine
