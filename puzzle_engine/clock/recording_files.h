#pragma once
// Names and storage of recording files. Only the newest kRecordingsKept recordings that
// the recorder named are kept, and the free parts of a name (scene, parameters, version) lose path separators
// and control characters, so that a name can never leave the data folder.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/date_time.h"

namespace RecordingFiles {

constexpr int kRecordingsKept = 10;
constexpr const char* kExtension = ".eventstream";

// "{0}/{1:dd.MM.yyyy HH.mm} ({5}.{6:d2}) {7} {8} {3}{4}V{2}.eventstream"
std::string Name(const std::string& folder, const engine::DateTime& start, const std::string& appVersion,
                 std::int32_t exceptionCount, std::int32_t warningCount, engine::TimeSpan duration,
                 const std::string& startScene, const std::string& parameters);

std::string Sanitize(const std::string& part);

// Whether a file name (without folder) has the form Name gives; only those are pruned,
// never a recording placed by hand.
bool IsRecordingName(const std::string& fileName);

// Writes the file, then deletes the oldest recordings in its folder beyond the kept ones.
void Save(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace RecordingFiles
