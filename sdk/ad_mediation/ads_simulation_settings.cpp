/*
 * Turns the simulation's option text into settings, starting from the defaults and overwriting one
 * field for each entry that parses. FromEnvironment hands the variable's text to Parse, or returns
 * the defaults when it is unset.
 */
#include "sdk/ad_mediation/ads_simulation_settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/runtime/log.h"

namespace Drumvale {

namespace {

bool ParseSeconds(std::string_view text, std::chrono::milliseconds& out) {
  // from_chars for double is missing from some standard libraries' older releases; strtod on a copy.
  const std::string copy(text);
  // strtod on empty text stops at its end, which the check below would take as 0 seconds for
  // "fill=".
  if (copy.empty()) return false;
  char* end = nullptr;
  const double seconds = std::strtod(copy.c_str(), &end);
  // The end pointer rejects trailing text such as "3s"; 0 and 3600 are both accepted. "0.5"
  // becomes 500 ms.
  if (end != copy.c_str() + copy.size() || !std::isfinite(seconds) || seconds < 0 || seconds > 3600) return false;
  out = std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000)));
  return true;
}

}  // namespace

AdsSimulationSettings AdsSimulationSettings::Parse(std::string_view text) {
  AdsSimulationSettings settings;
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    // Without a comma the rest was the last entry, so empty text ends the loop.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    if (entry.empty()) continue;
    const auto equals = entry.find('=');
    const std::string_view key = entry.substr(0, equals);
    // An entry without "=" gets an empty value, which no key accepts.
    const std::string_view value = equals == std::string_view::npos ? std::string_view{} : entry.substr(equals + 1);
    bool ok = false;
    if (key == "fill") ok = ParseSeconds(value, settings.fillDelay);
    if (key == "play") ok = ParseSeconds(value, settings.playTime);
    if (key == "outcome") {
      ok = true;
      if (value == "fill") settings.outcome = SimulatedOutcome::Fill;
      else if (value == "nofill") settings.outcome = SimulatedOutcome::NoFill;
      else if (value == "failshow") settings.outcome = SimulatedOutcome::FailShow;
      else ok = false;
    }
    // The field keeps what it had, so after "play=3,play=x" the play time is 3000 ms.
    if (!ok) engine::Log::Warning("GAME_ADS_SIMULATION: ignored \"" + std::string(entry) + "\"");
  }
  return settings;
}

AdsSimulationSettings AdsSimulationSettings::FromEnvironment() {
  const char* text = std::getenv("GAME_ADS_SIMULATION");
  return text ? Parse(text) : AdsSimulationSettings{};
}

}  // namespace Drumvale
