/*
 * Supplies fixed bonus and duration values; the boost kinds' table reads the two time bonuses as
 * seconds.
 */
#pragma once
// The boosts' tuning constants.
namespace QmConfiguration::InGame {

inline constexpr float TimeBoostBonus = 2.0f;
inline constexpr float SuperCubeBoostTimeBonus = 0.5f;
inline constexpr int SuperNovaBlackHoleScoreBonus = 15000;
inline constexpr float BlackholeAnimationDuration = 0.4f;

}  // namespace QmConfiguration::InGame

