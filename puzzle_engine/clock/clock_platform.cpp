/*
 * Wraps the engine's clock, random generator, data folder and file calls as free functions that
 * keep no state of their own. Times are converted to the forms the recordings use, and the file
 * functions pass the engine's exceptions on.
 */
#include "puzzle_engine/clock/clock_platform.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/device_facts.h"
#include "engine/platform/file_io.h"
#include "engine/platform/random.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/clock/stream_exceptions.h"

namespace ClockPlatform {

namespace {
// A tick is 100 ns, so 1.5 s after the epoch becomes 15,000,000 ticks on top of UnixEpochTicks.
// Anything finer than a tick is cut off, and kind only labels the result: no time zone is applied
// here.
engine::DateTime ToDateTime(engine::SystemTime moment, engine::DateTimeKind kind) {
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                         moment.time_since_epoch())
                         .count();
  return engine::DateTime(engine::DateTime::UnixEpochTicks + ticks, kind);
}
}  // namespace

double UtcSecondsNow() {
  // Whole seconds and the fraction apart: nanoseconds since 1970 do not fit a double's
  // 53 bits, so converting them in one piece would round the fraction.
  const auto sinceEpoch = engine::Clock::UtcNow().time_since_epoch();
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
  return static_cast<double>(whole.count()) + std::chrono::duration<double>(sinceEpoch - whole).count();
}

engine::DateTime LocalNow() { return ToDateTime(engine::Clock::LocalNow(), engine::DateTimeKind::Local); }

std::vector<std::uint8_t> RandomState() {
  const auto state = engine::Random::Shared().GetState();
  return {state.begin(), state.end()};
}

// The generator reports a bad state as an argument error. Here the bytes come from stored data, so
// the error is turned into the type that other malformed stream content raises.
void SetRandomState(const std::vector<std::uint8_t>& state) {
  try {
    engine::Random::Shared().SetState(state);
  } catch (const engine::ArgumentException& e) {
    throw InvalidDataException("Invalid random generator state: " + e.Message());
  }
}

std::string PersistentDataPath() { return engine::DataFolders::PersistentDataPath(); }

std::string AppVersion() { return engine::CurrentDeviceFacts().appVersionName; }

std::vector<std::uint8_t> ReadAllBytes(const std::string& path) { return engine::ReadAllBytes(path); }
std::string ReadAllText(const std::string& path) { return engine::ReadAllText(path); }
// Uses the same atomic replacement as WriteAllText, so a failed save does not leave a partly
// written file under the final name.
void WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  engine::ReplaceFileAtomically(path, bytes);
}
// Replaced crash-safely: a reader (or a crash) never sees half a level list or state file.
void WriteAllText(const std::string& path, const std::string& text) { engine::ReplaceFileAtomically(path, text); }
void Delete(const std::string& path) { engine::DeleteFile(path); }

}  // namespace ClockPlatform
