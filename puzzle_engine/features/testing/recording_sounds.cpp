/*
 * Turns each played sound into a text label appended to a list, so a test can check the order of
 * sounds. Single sounds are compared first, then the tap, connect and splash banks, whose labels
 * carry an index.
 */
#include "puzzle_engine/features/testing/recording_sounds.h"

#include "puzzle_engine/kernel/injector.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<RecordingSounds>(), true);

// Writes out only on a match, so a miss leaves the caller's "other" standing; a sound held twice
// in a bank gets its lower index.
bool Named(const std::vector<Sound>& bank, const Sound& sound, const char* name, std::string& out) {
  for (std::size_t i = 0; i < bank.size(); ++i)
    if (bank[i] == sound) {
      out = std::string(name) + " " + std::to_string(i);
      return true;
    }
  return false;
}
}  // namespace

void RecordingSounds::Play(const Sound& sound) {
  std::string name = "other";
  if (sound == swap)
    name = "swap";
  else if (sound == win)
    name = "win";
  else if (sound == outOfMoves)
    name = "outOfMoves";
  else if (sound == explosion)
    name = "explosion";
  else if (sound == objectiveRemover)
    name = "objectiveRemover";
  else if (sound == swappableObjectiveRemover)
    name = "swappableObjectiveRemover";
  else if (sound == climbingGemLeaving)
    name = "climbingGemLeaving";
  else if (sound == climbingGemMoving)
    name = "climbingGemMoving";
  else if (sound == climbingGemSpawning)
    name = "climbingGemSpawning";
  else if (!Named(tap, sound, "tap", name) && !Named(connect, sound, "connect", name))
    Named(splash, sound, "splash", name);
  played.push_back(name);
}
