#pragma once
// What the clock takes from the engine and the platform, in the forms it stores: the
// wall clock as board values, the shared random generator's state, the data folder and
// whole-file access.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/date_time.h"

namespace ClockPlatform {

// Seconds since 1970-01-01 00:00 UTC now, from the engine's clock.
double UtcSecondsNow();
// The local date and time now, from the engine's clock.
engine::DateTime LocalNow();

std::vector<std::uint8_t> RandomState();
// Fails with InvalidDataException when the bytes are not a generator state.
void SetRandomState(const std::vector<std::uint8_t>& state);

std::string PersistentDataPath();
std::string AppVersion();

// Failures are the engine's IOException family.
std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
std::string ReadAllText(const std::string& path);
void WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
void WriteAllText(const std::string& path, const std::string& text);
void Delete(const std::string& path);

}  // namespace ClockPlatform
