/*
 * Captures log messages in memory so that a test can assert on them. The constructor saves the
 * severity threshold, swaps the console handler for its own sink, and the destructor restores
 * both. The sink appends message and severity under a mutex that the readers share, and the
 * readers hand out copies, so a returned list doesn't change when more is logged.
 */
#pragma once
// Test helper: records what reaches Utilities::Log's sinks while it lives (the console
// sink stays off meanwhile), at every severity it is given.
//   ServiceLogRecorder log(Utilities::SeverityId::Info);
//   ...; EXPECT_EQ(log.Lines(Utilities::SeverityId::Error).size(), 1u);
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/utilities/log.h"
#include "foundation/utilities/loom_log_receiver.h"

class ServiceLogRecorder {
 public:
  explicit ServiceLogRecorder(Utilities::SeverityId minSeverity = Utilities::SeverityId::Warning)
      : previous_(Utilities::Log::MinSeverity()) {
    Utilities::Log::SetMinSeverity(minSeverity);
    const auto before = Utilities::Log::OnLog().Count();
    Utilities::Log::OnLog().Remove(console_);
    // A nested recorder finds the console handler already gone, so its destructor doesn't add it
    // back while the outer one is still recording.
    removedConsole_ = Utilities::Log::OnLog().Count() < before;  // recorders may nest
    Utilities::Log::OnLog().Add(sink_);
  }
  ~ServiceLogRecorder() {
    // The sink captures this, so it must be detached before the members it writes to are
    // destroyed.
    Utilities::Log::OnLog().Remove(sink_);
    if (removedConsole_) Utilities::Log::OnLog().Add(console_);
    Utilities::Log::SetMinSeverity(previous_);
  }
  // A copied sink would still point at the source object, hence no copies.
  ServiceLogRecorder(const ServiceLogRecorder&) = delete;
  ServiceLogRecorder& operator=(const ServiceLogRecorder&) = delete;

  std::vector<std::string> Lines(Utilities::SeverityId severity) const {
    std::lock_guard guard(mutex_);
    std::vector<std::string> out;
    for (const auto& [m, s] : lines_)
      if (s == severity) out.push_back(m);
    return out;
  }
  std::vector<std::string> All() const {
    std::lock_guard guard(mutex_);
    std::vector<std::string> out;
    for (const auto& line : lines_) out.push_back(line.first);
    return out;
  }
  void Clear() {
    std::lock_guard guard(mutex_);
    lines_.clear();
  }

 private:
  Utilities::SeverityId previous_;
  bool removedConsole_ = false;
  // Mutable so that the const readers can lock it.
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, Utilities::SeverityId>> lines_;
  Utilities::LogHandler sink_{[this](const std::string& m, Utilities::SeverityId s) {
    std::lock_guard guard(mutex_);
    lines_.emplace_back(m, s);
  }};
  Utilities::LogHandler console_ = MakeCallback(&Utilities::LoomLogReceiver::Log);
};
