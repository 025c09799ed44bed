/*
 * Builds the names of recordings, recognises such names again, and stores recordings while
 * trimming their folder. Save writes first and prunes afterwards, so the new file counts among
 * those considered. Pruning touches only names that IsRecordingName accepts, so its pattern must
 * change together with the format string in Name.
 */
#include "puzzle_engine/clock/recording_files.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <system_error>

#include "engine/runtime/format.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/clock/clock_platform.h"

namespace RecordingFiles {

std::string Sanitize(const std::string& part) {
  std::string out;
  for (char c : part) {
    const auto u = static_cast<unsigned char>(c);
    // A scene "a/b:c" becomes "abc" and adds no folder level. The unsigned cast keeps bytes from
    // 0x80 up, as in UTF-8 text, from comparing as negative and being dropped.
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) continue;
    out.push_back(c);
  }
  return out;
}

std::string Name(const std::string& folder, const engine::DateTime& start, const std::string& appVersion,
                 std::int32_t exceptionCount, std::int32_t warningCount, engine::TimeSpan duration,
                 const std::string& startScene, const std::string& parameters) {
  const std::string exceptions = exceptionCount > 0 ? std::to_string(exceptionCount) + " Exceptions " : "";
  const std::string warnings = warningCount > 0 ? std::to_string(warningCount) + " Warnings " : "";
  // Whole minutes pair with the seconds left over: 125 seconds gives "(2.05)".
  const auto minutes = static_cast<std::int64_t>(duration.TotalMinutes());
  return engine::Format("{0}/{1:dd.MM.yyyy HH.mm} ({5}.{6:d2}) {7} {8} {3}{4}V{2}.eventstream", folder, start,
                        Sanitize(appVersion), exceptions, warnings, minutes, duration.Seconds(), Sanitize(startScene),
                        Sanitize(parameters));
}

bool IsRecordingName(const std::string& fileName) {
  // "dd.MM.yyyy HH.mm (m.ss) <scene> <parameters> <counts>V<version>.eventstream"
  static const std::regex pattern(R"(\d{2}\.\d{2}\.\d{4} \d{2}\.\d{2} \(\d+\.\d{2}\) .* .*V.*\.eventstream)");
  // The whole name must match. An empty scene or empty parameters still pass, because Name keeps
  // the spaces around them.
  return std::regex_match(fileName, pattern);
}

namespace {

void PruneOldRecordings(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  struct Recording {
    fs::path path;
    fs::file_time_type written;
  };
  std::vector<Recording> recordings;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || !IsRecordingName(it->path().filename().string())) continue;
    recordings.push_back({it->path(), it->last_write_time(error)});
  }
  if (recordings.size() <= static_cast<std::size_t>(kRecordingsKept)) return;
  // Newest first; names break ties so that the order never depends on the listing.
  std::sort(recordings.begin(), recordings.end(), [](const Recording& a, const Recording& b) {
    return a.written != b.written ? a.written > b.written : a.path > b.path;
  });
  // With 12 recordings, indexes 10 and 11, the two oldest, are removed; a failed delete is logged
  // and the loop goes on.
  for (std::size_t i = kRecordingsKept; i < recordings.size(); ++i) {
    fs::remove(recordings[i].path, error);
    if (error) engine::Log::Warning("Could not delete old recording " + recordings[i].path.string());
  }
}

}  // namespace

void Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  ClockPlatform::WriteAllBytes(path, bytes);
  PruneOldRecordings(std::filesystem::path(path).parent_path());
}

}  // namespace RecordingFiles
