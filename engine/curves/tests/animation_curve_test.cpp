/*
 * Evaluates small curves at, between and beyond their keys, and checks how AddKey orders and
 * replaces them.
 */
#include <gtest/gtest.h>

#include "engine/curves/animation_curve.h"

namespace engine {
namespace {

TEST(AnimationCurve, PassesThroughItsKeysAndHoldsBeyondThem) {
  AnimationCurve curve{{0.f, 1.f, 0.f, 0.f}, {1.f, 3.f, 0.f, 0.f}, {2.f, -1.f, 0.f, 0.f}};
  EXPECT_FLOAT_EQ(curve.Evaluate(-5.f), 1.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.f), 1.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 3.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.f), -1.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(9.f), -1.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.f);  // flat tangents: the midpoint of an S
}

TEST(AnimationCurve, LinearTangentsGiveStraightLines) {
  // The slope is 10 / 2 = 5, so the line reads 2.5 at time 0.5 and 7.5 at 1.5.
  AnimationCurve line = AnimationCurve::Linear(0.f, 0.f, 2.f, 10.f);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 7.5f);
}

TEST(AnimationCurve, StepsHoldTheLeftValueUntilTheNextKey) {
  AnimationCurve steps = AnimationCurve::Steps({{0.f, 0.f}, {0.5f, 1.f}, {1.f, 2.f}});
  EXPECT_FLOAT_EQ(steps.Evaluate(0.49f), 0.f);
  // A key's own time already belongs to the new step.
  EXPECT_FLOAT_EQ(steps.Evaluate(0.5f), 1.f);
  EXPECT_FLOAT_EQ(steps.Evaluate(0.99f), 1.f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndReplacesAKeyAtTheSameTime) {
  AnimationCurve curve;
  curve.AddKey(1.f, 1.f);
  // The earlier key goes in front and moves the first one to index 1, where the next call replaces
  // it instead of adding a third.
  EXPECT_EQ(curve.AddKey(0.f, 5.f), 0);
  EXPECT_EQ(curve.AddKey(1.f, 2.f), 1);
  ASSERT_EQ(curve.length(), 2);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 2.f);
  EXPECT_FLOAT_EQ(curve.duration(), 1.f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3.f), 0.f);
}

}  // namespace
}  // namespace engine
