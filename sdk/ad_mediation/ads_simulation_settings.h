#pragma once
// How the desktop mediation simulation behaves, from GAME_ADS_SIMULATION:
// comma-separated "fill=<seconds>", "play=<seconds>", "outcome=fill|nofill|failshow"
// (e.g. "fill=0.5,play=3,outcome=fill"). Unknown or malformed entries keep the default
// and are reported in the log.
#include <chrono>
#include <string_view>

namespace Drumvale {

enum class SimulatedOutcome {
  Fill,      // loads fill and shows play
  NoFill,    // every load fails
  FailShow,  // loads fill, every show fails
};

struct AdsSimulationSettings {
  std::chrono::milliseconds fillDelay{2000};
  std::chrono::milliseconds playTime{5000};
  SimulatedOutcome outcome = SimulatedOutcome::Fill;

  static AdsSimulationSettings Parse(std::string_view text);
  static AdsSimulationSettings FromEnvironment();
};

}  // namespace Drumvale
