/*
 * Writes log entries as single lines to a capped text file and owns the process-wide log object.
 * Log and LogException both end in Append, which finds the file anew, moves a full one aside and
 * adds the line, all under one lock.
 */
#include "sdk/crash_log/crash_log.h"

#include <atomic>
#include <fstream>
#include <system_error>

#include "engine/platform/data_folders.h"
#include "engine/runtime/exceptions.h"

namespace sdk {

FileCrashLog::FileCrashLog(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path FileCrashLog::File() const {
  if (!file_.empty()) return file_;
  return std::filesystem::path(engine::DataFolders::PersistentDataPath()) / FileName;
}

void FileCrashLog::Log(std::string_view text) {
  std::string line;
  line.reserve(text.size() + 1);
  // One entry per line: a message's own line breaks are kept visible but escaped.
  for (char c : text) {
    if (c == '\n')
      line += "\\n";
    else if (c == '\r')
      line += "\\r";
    else
      line += c;
  }
  Append(std::move(line));
}

// A null pointer is ignored. Going through Log means line breaks in the message are escaped too.
void FileCrashLog::LogException(std::exception_ptr exception) {
  if (!exception) return;
  Log("Exception " + engine::ExceptionTypeName(exception) + ": " + engine::ExceptionMessage(exception));
}

void FileCrashLog::Append(std::string line) {
  // Held from the size check to the write, so two threads cannot both move the file aside.
  std::lock_guard lock(mutex_);
  std::filesystem::path file;
  try {
    file = File();
  } catch (...) {
    return;  // no data folder to write to
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  auto size = std::filesystem::file_size(file, ec);
  // A file that does not exist yet sets ec and skips the move. The + 1 is the line break.
  if (!ec && size + line.size() + 1 > MaxBytes) {
    auto previous = file;
    previous += ".1";
    std::filesystem::rename(file, previous, ec);
  }
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (!out) return;
  out << line << '\n';
}

namespace {
std::atomic<std::shared_ptr<ICrashLog>>& Slot() {
  static std::atomic<std::shared_ptr<ICrashLog>> slot;
  return slot;
}
}  // namespace

std::shared_ptr<ICrashLog> CrashLog::Instance() {
  auto current = Slot().load();
  while (!current) {
    std::shared_ptr<ICrashLog> fresh = std::make_shared<FileCrashLog>();
    // If another thread stored its log first, current receives that one and the loop ends; a
    // spurious failure leaves it null and tries again.
    if (Slot().compare_exchange_weak(current, fresh)) return fresh;
  }
  return current;
}

void CrashLog::SetInstance(std::shared_ptr<ICrashLog> log) { Slot().store(std::move(log)); }

}  // namespace sdk
