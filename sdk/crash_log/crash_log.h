#pragma once
// Stand-in for the mobile app platform SDK's crash-report log: every breadcrumb and
// every logged exception is appended to a small text file in the data folder, so a
// crash leaves the latest lines behind. The file is capped: past MaxBytes it moves to
// "<name>.1" (replacing an older one) and a fresh file starts.
#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace sdk {

class ICrashLog {
 public:
  virtual ~ICrashLog() = default;
  virtual void Log(std::string_view text) = 0;
  virtual void LogException(std::exception_ptr exception) = 0;
};

class FileCrashLog final : public ICrashLog {
 public:
  static constexpr std::size_t MaxBytes = 256 * 1024;
  static constexpr const char* FileName = "crash_report.log";

  // The file FileName in the persistent data folder as it is at each write, so the
  // log follows the data root when it is set after the first entry.
  FileCrashLog() = default;
  explicit FileCrashLog(std::filesystem::path file);

  // Safe from any thread; a file that cannot be written loses the line, never the game.
  void Log(std::string_view text) override;
  void LogException(std::exception_ptr exception) override;

  std::filesystem::path File() const;

 private:
  void Append(std::string line);

  std::filesystem::path file_;  // empty: in the current data folder
  std::mutex mutex_;
};

class CrashLog {
 public:
  // The process-wide log: a FileCrashLog in the persistent data folder unless replaced.
  static std::shared_ptr<ICrashLog> Instance();
  static void SetInstance(std::shared_ptr<ICrashLog> log);
};

}  // namespace sdk
