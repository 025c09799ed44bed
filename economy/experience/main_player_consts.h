#pragma once
// Tuning constants of the player model. QmConfiguration is a namespace so that each area
// adds its own group beside this one.
#include <cstdint>

namespace QmConfiguration::MainPlayerConsts {
inline constexpr std::int32_t MaxLevel = 9999;
inline constexpr std::int32_t LivesInitialAmount = 5;
// The refill stops here; bought and granted lives may go above it.
inline constexpr std::int32_t MaxLivesForRegeneration = 5;
// Seconds until the next life when the server reports none due (eight minutes, as the
// refill waits).
inline constexpr std::int64_t LifeRefillSeconds = 483;
}  // namespace QmConfiguration::MainPlayerConsts

namespace MainPlayerConsts = QmConfiguration::MainPlayerConsts;
