#pragma once
// Tuning constants of the player model.
#include <cstdint>

namespace MainPlayerConsts {
inline constexpr std::int32_t MaxLevel = 9999;
inline constexpr std::int32_t LivesInitialAmount = 5;
// Seconds until the next life when the server reports none due (eight minutes, as the
// refill waits).
inline constexpr std::int64_t LifeRefillSeconds = 483;
}  // namespace MainPlayerConsts
