#pragma once
// The diamond effects' tuning.
namespace QmConfiguration::InGame {

// Seconds of the gold bar's flight to the score.
inline constexpr float GoldDiamondFlyingGoldbarDuration = 0.5f;
// Seconds per cell of the meteor's sweep along the bottom row.
inline constexpr float MagicFireDiamondStepDuration = 0.05f;
// The plasma diamond's reach: the rings around it that its ball takes.
inline constexpr int PlasmaBallImpactRadius = 2;

}  // namespace QmConfiguration::InGame
