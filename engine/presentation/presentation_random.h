#pragma once
// The generator of presentation effects (particle emission, shake jitter): one per world,
// apart from the board's shared generator, so that whatever is drawn, board replays stay
// exact. Seeded with a fixed value, so headless runs draw the same effects every time.
#include <cstdint>

#include "engine/platform/random.h"

namespace engine {

class Runtime;

class PresentationRandom {
 public:
  static constexpr std::int32_t kDefaultSeed = 0x5EED;

  explicit PresentationRandom(Runtime&) : random_(kDefaultSeed) {}
  // The current world's generator; InvalidOperationException when no world runs.
  static Random& Current();
  static Random& Of(Runtime& runtime);

  Random& random() { return random_; }

 private:
  Random random_;
};

}  // namespace engine
