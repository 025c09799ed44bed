// The wheel's pointer, flicks, free-running physics and the spin's target angle, on a
// wheel and pointer without a screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "meta/wheels/spinning_wheel_controller.h"
#include "meta/wheels/wheel_snapper_helper.h"

namespace {

using State = WheelSnapperHelper::State;

WheelSnapperHelper Pointer() { return WheelSnapperHelper(nullptr, 10, 4, 12, 31); }

TEST(WheelPointerTest, TiltsAcrossABorderSnapsBackWithOneTickAndFallsBackSilentlyWhenTurnedBack) {
  // Turning right slowly: no tilt up to 14 degrees, a growing tilt to 26, then the snap.
  WheelSnapperHelper pointer = Pointer();
  float angle = 0.f;
  auto turn = [&](float by) {
    angle += by;
    pointer.ApplyOffset(by, angle);
  };
  turn(14.f);
  EXPECT_EQ(pointer.state(), State::Idle);
  EXPECT_FLOAT_EQ(pointer.GetTilt(), 0.f);
  turn(6.f);  // 20: half way
  EXPECT_EQ(pointer.state(), State::TiltRight);
  EXPECT_FLOAT_EQ(pointer.GetTilt(), 0.5f);
  EXPECT_FLOAT_EQ(pointer.pointerAngle(), -15.5f);
  turn(5.f);  // 25
  EXPECT_NEAR(pointer.GetTilt(), 11.f / 12.f, 1e-5f);
  EXPECT_EQ(pointer.ticks(), 0);
  turn(2.f);  // 27: the border passed
  EXPECT_EQ(pointer.state(), State::Idle);
  EXPECT_EQ(pointer.ticks(), 1);
  EXPECT_FLOAT_EQ(pointer.GetTilt(), 0.f);
  EXPECT_TRUE(pointer.tweening());  // the pointer swings back over 0.1 s
  EXPECT_NEAR(pointer.segmentOffsetAngle(), -9.f, 1e-4f);  // 27 reduced to the next slice
  pointer.UpdateTween(0.05f);
  EXPECT_LT(pointer.pointerAngle(), 0.f);
  pointer.UpdateTween(0.06f);
  EXPECT_FLOAT_EQ(pointer.pointerAngle(), 0.f);

  // Turning back before 26 (left this time): the tilt falls at once, no tick.
  WheelSnapperHelper back = Pointer();
  back.ApplyOffset(-20.f, -20.f);
  EXPECT_EQ(back.state(), State::TiltLeft);
  EXPECT_FLOAT_EQ(back.GetTilt(), -0.5f);
  back.ApplyOffset(8.f, -12.f);
  EXPECT_EQ(back.state(), State::Idle);
  EXPECT_FLOAT_EQ(back.GetTilt(), 0.f);
  EXPECT_FALSE(back.tweening());
  EXPECT_EQ(back.ticks(), 0);
  // With the sound off the snap still happens, without a tick.
  back.SetAudioEnabled(false);
  back.ApplyOffset(-20.f, -32.f);
  EXPECT_EQ(back.ticks(), 0);
  EXPECT_EQ(back.state(), State::Idle);
}

TEST(WheelPointerTest, TargetAnglesByDirection) {
  struct Case {
    int slice;
    float velocity, r, expected;
  };
  for (const Case& c : {Case{3, -60.f, -9.f, 3 * 36 - 1440 + 18 + 9.f}, Case{3, -60.f, 24.f, 3 * 36 - 1440 + 18 - 24.f},
                        Case{0, 60.f, 0.f, 1458.f}, Case{7, 60.f, 24.f, 24 + 7 * 36 + 1458.f}}) {
    EXPECT_FLOAT_EQ(SpinningWheelController::TargetAngle(c.slice, c.velocity, c.r), c.expected);
  }
  // A button spin on slice 3 ends between -1338 and -1305 degrees.
  EXPECT_FLOAT_EQ(SpinningWheelController::TargetAngle(3, -60.f, -9.f), -1305.f);
  EXPECT_FLOAT_EQ(SpinningWheelController::TargetAngle(3, -60.f, 24.f), -1338.f);
}

TEST(WheelPointerTest, SegmentLabelsInHoursMinutesOrDigits) {
  EXPECT_EQ(SpinningWheelSegmentBehaviour::AmountText(RewardType::UnlimitedLife, 1800), "30M");
  EXPECT_EQ(SpinningWheelSegmentBehaviour::AmountText(RewardType::UnlimitedLife, 7200), "2H");
  EXPECT_EQ(SpinningWheelSegmentBehaviour::AmountText(RewardType::UnlimitedSort, 5400), "1H");
  EXPECT_EQ(SpinningWheelSegmentBehaviour::AmountText(RewardType::Coins, 250), "250");
  EXPECT_EQ(SpinningWheelSegmentBehaviour::AmountText(RewardType::WoodSpin, 3600), "3600");
}

class WheelPhysicsTest : public ::testing::Test {
 protected:
  engine::TestWorld world;
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Wheel");
  engine::Ref<engine::GameObject> disc = engine::GameObject::Create("Disc");
  SpinningWheelController* wheel = nullptr;

  WheelPhysicsTest() {
    wheel = &*object->AddComponent<SpinningWheelController>();
    disc->transform().SetParent(&object->transform());
    wheel->MakeSnapper();
    wheel->SetInteractable(true);
  }
  // Drags at a steady speed for frames of dt, then lets go.
  void Flick(float degreesPerSecond, int frames, float dt = 1.f / 60.f) {
    const float radius = 100.f;
    float angle = 0.f;
    auto at = [&](float a) { return engine::Vector2{radius * std::cos(a / 57.29578f), radius * std::sin(a / 57.29578f)}; };
    wheel->StartWheelDrag(at(angle));
    for (int i = 0; i < frames; ++i) {
      angle += degreesPerSecond * dt;
      wheel->UpdateWheelDrag(at(angle));
      wheel->UpdateWheelPhysics(dt);
    }
  }
};

TEST_F(WheelPhysicsTest, TheAverageFollowsTheDragAndTheWheelTurnsWithIt) {
  Flick(59.f, 30);
  EXPECT_TRUE(wheel->attachedToPointer());
  EXPECT_NEAR(wheel->averageVelocity(), 59.f, 0.2f);  // below the 60 that starts a spin
  EXPECT_NEAR(wheel->WheelAngle(), 59.f * 0.5f, 0.2f);
  wheel->StopWheelDrag();
  EXPECT_FALSE(wheel->attachedToPointer());
  EXPECT_FALSE(wheel->IsSpinning());  // without tickets nothing spins anyway; the wheel drifts
  const float speed = wheel->radialVelocity();
  wheel->UpdateWheelPhysics(1.f / 60.f);
  EXPECT_LT(std::fabs(wheel->radialVelocity()), std::fabs(speed));
  // Free running slows to a stop (the pointer may hold it near a border).
  for (int i = 0; i < 600; ++i) wheel->UpdateWheelPhysics(1.f / 60.f);
  EXPECT_EQ(wheel->radialVelocity(), 0.f);
}

TEST_F(WheelPhysicsTest, AFreeWheelDecaysAndATiltedPointerPushesItBack) {
  Flick(600.f, 3);
  wheel->StopWheelDrag();
  ASSERT_NE(wheel->snapper(), nullptr);
  wheel->snapper()->SetTilt(0.5f, false);
  const float before = wheel->radialVelocity();
  wheel->ApplyDeceleration();
  EXPECT_NEAR(wheel->radialVelocity(), before / 1.15f - 3.f, 1e-3f);
  // A tiny speed with no tilt becomes 0.
  wheel->snapper()->SetTilt(0.f, false);
  for (int i = 0; i < 200; ++i) wheel->ApplyDeceleration();
  EXPECT_EQ(wheel->radialVelocity(), 0.f);
}

}  // namespace
