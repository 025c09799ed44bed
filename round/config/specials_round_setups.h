#pragma once
// Developer round set-ups for the special pieces: seeded 60-second rounds that, played
// together, bring every boost (each variant of each kind) and every diamond kind onto the
// board. Developer builds only; the game never reads them.
#if GAME_DEVELOPER_TOOLS
#include <cstdint>
#include <string>
#include <vector>

#include "round/config/game_configuration_provider.h"

struct SeededRoundSetup {
  std::string name;
  std::uint32_t seed = 0;  // the shared generator's state at the round's load
  GameConfigurationProvider setup;
};

namespace SpecialsRoundSetups {

// Each round: three boost kinds (one variant each), the lucky gem with the timed event that
// grants both lucky gems to a round of three boost kinds, and a set of diamond kinds.
std::vector<SeededRoundSetup> All();

}  // namespace SpecialsRoundSetups
#endif
