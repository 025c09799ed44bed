#pragma once
// The score result scene "ScoreResultCommon", built with its timeline: the score cue runs
// from the raw score to the score with the level bonus, the team-battle stage (skipped
// outside a team battle) to the battle's score, then the reward stage counts the coins and
// experience and flies them to the HUD.
#include <memory>

#include "engine/animation/animation_clip.h"

void RegisterScoreResultScreen();

// The timeline's clips, for the scene and the tests: the main clip, the reward stage and
// the times of the main clip's hooks.
struct ScoreResultTimeline {
  static constexpr float TeamBattlePartAt = 1.6f;
  static constexpr float ResultRewardAt = 3.0f;
  static constexpr float XPAndCoinsAt = 0.35f;  // in the reward clip
  static std::shared_ptr<engine::AnimationClip> Main();
  static std::shared_ptr<engine::AnimationClip> Reward();
};
