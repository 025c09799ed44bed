#pragma once
// The lucky gem's tuning.
#include <array>

namespace LuckyBoost {
// The first gem's chance per round, by the process-wide index (the index climbs by one for
// every available round without a first gem, up to the last entry).
inline constexpr std::array<float, 7> ProbabilitySequence{0.05f, 0.1f, 0.15f, 0.3f, 0.5f, 0.5f, 1.0f};
// The sequences while the "more lucky gems" event runs: without and with enabled boosts.
inline constexpr std::array<float, 3> MoreLuckyProbabilitySequence{0.1f, 0.5f, 1.0f};
inline constexpr std::array<float, 1> MoreLuckyWithBoostsProbabilitySequence{1.0f};
inline constexpr float TwoLuckyBoostProbability = 0.3f;
// Candidate seconds lie above MinSpawnTime and at most MaxSpawnTime.
inline constexpr int MinSpawnTime = 8;
inline constexpr int MaxSpawnTime = 50;
// The frame's lead before the gem, and its stay once the gem is placed.
inline constexpr float FrameIntroDuration = 4.0f;
inline constexpr float FrameFocusDuration = 0.8f;
inline constexpr float FrameStayOnGemDuration = 0.8f;
inline constexpr float BorderShakeDuration = 0.4f;
}  // namespace LuckyBoost
