#pragma once
// The boosts' tuning constants.
namespace QmConfiguration::InGame {

inline constexpr float TimeBoostBonus = 2.0f;
inline constexpr float SuperCubeBoostTimeBonus = 0.5f;
inline constexpr int SuperNovaBlackHoleScoreBonus = 15000;
inline constexpr float BlackholeAnimationDuration = 0.4f;

}  // namespace QmConfiguration::InGame

namespace QmConfiguration::InGame::LuckyBoost {

inline constexpr float FrameIntroDuration = 4.0f;
inline constexpr float FrameFocusDuration = 0.8f;
inline constexpr float FrameStayOnGemDuration = 0.8f;
inline constexpr int MaxSpawnTime = 50;
inline constexpr int MinSpawnTime = 8;
inline constexpr float TwoLuckyBoostProbability = 0.3f;
inline constexpr float BorderShakeDuration = 0.4f;
inline constexpr float ProbabilitySequence[] = {0.05f, 0.1f, 0.15f, 0.3f, 0.5f, 0.5f, 1.0f};

}  // namespace QmConfiguration::InGame::LuckyBoost
