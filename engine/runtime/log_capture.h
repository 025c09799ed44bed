/*
 * Collects log entries through a listener that lives exactly as long as the object. The
 * constructor saves the console setting and subscribes; the destructor unsubscribes and restores
 * the setting. The accessors return copies taken under the object's own mutex, because entries may
 * arrive from other threads.
 */
#pragma once
// Test helper: records every entry of the process-wide log while it lives, and keeps
// the console quiet meanwhile.
#include <mutex>
#include <string>
#include <vector>

#include "engine/runtime/log.h"

namespace engine {

class LogCapture {
 public:
  // The setting is read in the initializer, before the body can change it. With quiet false the
  // console stays as it was.
  explicit LogCapture(bool quiet = true) : wasConsole_(LogStream::Instance().ConsoleEnabled()) {
    if (quiet) LogStream::Instance().SetConsoleEnabled(false);
    id_ = LogStream::Instance().AddListener([this](const LogEntry& e) {
      std::lock_guard lock(mutex_);
      entries_.push_back(e);
    });
  }
  ~LogCapture() {
    LogStream::Instance().RemoveListener(id_);
    LogStream::Instance().SetConsoleEnabled(wasConsole_);
  }
  // The listener holds this object's address, so the object must not be copied.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  std::vector<std::string> Messages(LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_)
      if (e.type == type) out.push_back(e.message);
    return out;
  }
  size_t Count(LogType type) const { return Messages(type).size(); }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  bool wasConsole_;
  LogStream::ListenerId id_ = 0;
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
