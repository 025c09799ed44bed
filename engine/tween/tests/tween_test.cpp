/*
 * Checks single tweens through their handles: timing, loops, eases, control calls, the special
 * kinds such as shake, jump and path, and the use in coroutines. The pattern is to start a tween,
 * step the test world a known number of frames and compare the target's value with one worked out
 * by hand. Most position tests set a linear ease, because the default one would bend the values
 * midway. Exact comparison is used where a tween must land on its end value and not just near it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/core/time.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/allocation_counter.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// The world comes first because the object is created after it, and tr refers into go, so the
// order of these members matters.
struct TweenFixture : ::testing::Test {
  TestWorld world;  // 60 frames a second
  Ref<GameObject> go = GameObject::Create("Target");
  Transform& tr = go->transform();
};

TEST_F(TweenFixture, LinearMoveLandsOnExactValuesAtExactFrames) {
  int completes = 0;
  auto t = tweens::LocalMove(tr, {6.f, -3.f, 0.f}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 3.f);
  EXPECT_FLOAT_EQ(tr.localPosition.y, -1.5f);
  // Frame 59 of 60: the tween must not complete early, although its end is matched with a small
  // tolerance.
  world.StepFrames(29);
  EXPECT_EQ(completes, 0);
  world.Step();
  // Compared exactly: the last frame is snapped to the end, so rounding in the summed frame times
  // must not show.
  EXPECT_EQ(tr.localPosition, (Vector3{6.f, -3.f, 0.f}));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());  // auto-killed
  world.StepFrames(5);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, ScaledTweensFollowTheTimeScaleAndUnscaledOnesIgnoreIt) {
  Time::SetTimeScale(0.5f);
  tweens::LocalMoveX(tr, 10.f, 1.f).SetEase(Ease::Linear);
  float unscaled = 0.f;
  tweens::Value(0.f, 10.f, 1.f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
  // 60 frames are 1 s of real time but 0.5 s of scaled time, so one tween is halfway and the other
  // has ended.
  world.StepFrames(60);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 5.f);
  EXPECT_FLOAT_EQ(unscaled, 10.f);
  Time::SetTimeScale(1.f);
}

TEST_F(TweenFixture, StartValuesAreReadWhenTheDelayEnds) {
  tweens::LocalMoveX(tr, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
  world.StepFrames(15);
  tr.localPosition.x = 4.f;  // moved during the delay
  // Frame 30 ends the 0.5 s delay. The tween starts here with x at 4, so it goes from 4 to 10 and
  // is at 7 after another half second.
  world.StepFrames(15);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 4.f);
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 7.f);
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 10.f);
}

TEST_F(TweenFixture, LoopTypesRestartReturnOrAddUp) {
  struct Case {
    LoopType type;
    float atOneAndAHalf;
    float atEnd;
  };
  // At 1.5 s each tween is halfway through its second pass: Restart goes 0 to 10 again, Yoyo goes
  // 10 to 0, and Incremental goes 10 to 20. After 2 s these stand at 10, 0 and 20.
  for (const Case c : {Case{LoopType::Restart, 5.f, 10.f}, Case{LoopType::Yoyo, 5.f, 0.f},
                       Case{LoopType::Incremental, 15.f, 20.f}}) {
    // Each case gets its own world and object, so no tween or position carries over from the case
    // before.
    TestWorld w;
    auto obj = GameObject::Create("Looper");
    int steps = 0;
    tweens::LocalMoveX(obj->transform(), 10.f, 1.f).SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] {
      ++steps;
    });
    w.StepFrames(90);
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, c.atOneAndAHalf) << static_cast<int>(c.type);
    w.StepFrames(30);
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, c.atEnd) << static_cast<int>(c.type);
    // The last pass counts as a step as well, so two loops give two calls.
    EXPECT_EQ(steps, 2);
  }
}

TEST_F(TweenFixture, EndlessIncrementalRotationKeepsTurning) {
  auto t = tweens::LocalRotate(tr, {0.f, 0.f, 360.f}, 1.f, RotateMode::FastBeyond360)
               .SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Incremental);
  // 2.25 turns are 810 degrees, which read back as 90, and two whole passes are done.
  world.StepFrames(135);  // 2.25 turns
  EXPECT_NEAR(tr.localRotation.eulerAngles().z, 90.f, 1e-3f);
  EXPECT_EQ(t.CompletedLoops(), 2);
  EXPECT_TRUE(t.IsPlaying());
  t.Complete();  // endless: ignored
  EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenFixture, FastRotationTakesTheShortWay) {
  tr.localRotation = Quaternion::Euler(0.f, 0.f, 350.f);
  tweens::LocalRotate(tr, {0.f, 0.f, 10.f}, 1.f).SetEase(Ease::Linear);
  // Halfway through the 20 degrees from 350 up to 10 lies 0. The long way round would be at 180
  // here.
  world.StepFrames(30);
  EXPECT_NEAR(tr.localRotation.eulerAngles().z, 0.f, 1e-3f);
}

TEST_F(TweenFixture, KillLeavesTheValueAndKillWithCompleteJumpsToTheEnd) {
  int completes = 0, kills = 0;
  auto a = tweens::LocalMoveX(tr, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] {
    ++kills;
  });
  world.StepFrames(30);
  a.Kill();
  // A plain kill stops the tween where it is, with no jump and no completion callback.
  EXPECT_FLOAT_EQ(tr.localPosition.x, 5.f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(a.IsActive());
  a.Kill();  // a dead handle does nothing
  EXPECT_EQ(kills, 1);

  auto b = tweens::LocalMoveY(tr, 4.f, 1.f).OnComplete([&] { ++completes; });
  world.StepFrames(10);
  // Here the kill completes first, so y is at its end and the shared count goes from 0 to 1.
  b.Kill(true);
  EXPECT_FLOAT_EQ(tr.localPosition.y, 4.f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, ATweenDiesWithItsTarget) {
  int kills = 0, updates = 0;
  auto t = tweens::LocalMoveX(tr, 10.f, 1.f).OnKill([&] { ++kills; }).OnUpdate([&] { ++updates; });
  world.StepFrames(5);
  Object::Destroy(go.Get());
  world.StepFrames(3);
  EXPECT_EQ(kills, 1);
  // Five frames before Destroy and one after it; the tween then finds its target gone and is
  // killed once.
  EXPECT_EQ(updates, 6);  // the object lived to the end of the frame after Destroy
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(TweenManager::Of(world.runtime()).activeCount(), 0);
}

TEST_F(TweenFixture, ControlByTargetAndForAll) {
  auto other = GameObject::Create("Other");
  tweens::LocalMoveX(tr, 10.f, 1.f).SetEase(Ease::Linear);
  tweens::Scale(tr, 2.f, 1.f);
  tweens::LocalMoveX(other->transform(), 20.f, 2.f).SetEase(Ease::Linear);
  EXPECT_TRUE(tweens::IsTweening(&tr));
  // The target's own move and scale match; the tween on the other object does not.
  EXPECT_EQ(tweens::Pause(&tr), 2);
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 0.f);
  // The other tween ran on: 0.5 s of 2 s is a quarter of 20.
  EXPECT_FLOAT_EQ(other->transform().localPosition.x, 5.f);
  tweens::Play(&tr);
  world.StepFrames(30);
  // The paused half second does not count, so the move is only now halfway.
  EXPECT_FLOAT_EQ(tr.localPosition.x, 5.f);
  EXPECT_EQ(tweens::Kill(&tr, true), 2);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 10.f);
  EXPECT_FLOAT_EQ(tr.localScale.x, 2.f);
  EXPECT_FALSE(tweens::IsTweening(&tr));
  // Just the tween on the other object is left, being 1 s into its 2 s.
  EXPECT_EQ(tweens::KillAll(), 1);
  EXPECT_EQ(TweenManager::Of(world.runtime()).activeCount(), 0);
}

TEST_F(TweenFixture, GotoShowsAPositionAndPausesUnlessAsked) {
  auto t = tweens::LocalMoveX(tr, 10.f, 2.f).SetEase(Ease::Linear);
  t.Goto(0.5f);
  // 0.5 s of 2 s is a quarter of the way, and it shows at once, without a frame step.
  EXPECT_FLOAT_EQ(tr.localPosition.x, 2.5f);
  // These frames change nothing, because Goto without its second argument leaves the tween paused.
  world.StepFrames(10);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 2.5f);
  t.Goto(1.f, true);
  // From 1 s, 60 frames reach the end at 2 s, where the tween is killed as usual.
  world.StepFrames(60);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 10.f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, FromTweensShowTheGivenValueAtOnceAndReturn) {
  tr.localPosition = {1.f, 0.f, 0.f};
  tweens::LocalMoveX(tr, 5.f, 1.f).SetEase(Ease::Linear).From();
  // The given value must show before any frame runs; the old position, 1, becomes the end.
  EXPECT_FLOAT_EQ(tr.localPosition.x, 5.f);
  world.StepFrames(60);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 1.f);

  // The move above left x at 1, so a relative 2 ends at 3.
  tweens::LocalMoveX(tr, 2.f, 1.f).SetEase(Ease::Linear).SetRelative();
  world.StepFrames(60);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 3.f);
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so an ease is covered only if its value lies between these two.
  for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.f), 0.f, 1e-6f) << e;
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.f), 1.f, 1e-6f) << e;
  }
}

TEST(Ease, BackAndElasticOvershootAndTheDefaultIsOutQuad) {
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, 3.f), EaseValue(Ease::OutBack, 0.7f));  // more overshoot
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.f);
  // An unset ease behaves as OutQuad: 1 - (1 - 0.5)^2 is 0.75.
  EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutSine, 0.5f), 0.5f);
  // The first touch of the bounce, where the curve reaches 1 long before the end.
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutBounce, 1.f / 2.75f), 1.f);
}

TEST_F(TweenFixture, CustomCurveEaseReadsTheCurve) {
  float v = 0.f;
  tweens::Value(0.f, 10.f, 1.f, [&](float x) { v = x; })
      .SetEase(AnimationCurve{{0.f, 0.f, 0.f, 0.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(v, 10.f);
}

TEST_F(TweenFixture, OutBackOvershootsTheEndOnTheWayAndLandsOnIt) {
  float peak = 0.f;
  // The peak is gathered every frame, since the overshoot is over by the time the tween lands.
  tweens::LocalMoveX(tr, 1.f, 1.f).SetEase(Ease::OutBack).OnUpdate([&] { peak = std::max(peak, tr.localPosition.x); });
  world.StepFrames(60);
  EXPECT_GT(peak, 1.05f);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 1.f);
}

TEST_F(TweenFixture, IntegerValueTweenCountsUpAndRoundsHalvesToEven) {
  std::vector<int> seen;
  tweens::Value(0, 1000, 0.5f, [&](int v) { seen.push_back(v); });
  world.StepFrames(30);
  // One call for each of the 30 frames, the last one included.
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_EQ(seen.back(), 1000);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(tween_value::Lerp(0, 5, 0.5f), 2);  // 2.5 -> 2
  EXPECT_EQ(tween_value::Lerp(0, 7, 0.5f), 4);  // 3.5 -> 4
}

TEST_F(TweenFixture, PunchAndShakeReturnToTheStartAndShakeLeavesTheSharedGeneratorAlone) {
  tr.localPosition = {1.f, 1.f, 0.f};
  // The state is compared again at the end: a shake drawing from the shared generator would change
  // the numbers that other code gets.
  const auto shared = Random::Shared().GetState();
  bool moved = false;
  tweens::ShakePosition(tr, 0.5f, {1.f, 1.f, 0.f}).OnUpdate([&] { moved |= tr.localPosition.x != 1.f; });
  float lowest = 2.f;
  tweens::PunchScale(tr, {0.2f, 0.2f, 0.2f}, 0.5f, 5, 0.f).SetEase(Ease::Linear).OnUpdate([&] {
    lowest = std::min(lowest, tr.localScale.x);
  });
  world.StepFrames(3);
  // Three frames are a tenth of 0.5 s, so the punch of 0.2 has faded by a tenth to 0.18.
  EXPECT_FLOAT_EQ(tr.localScale.x, 1.18f);  // the first swing at full height less the fade
  world.StepFrames(27);
  EXPECT_GE(lowest, 1.f - 1e-6f);  // elasticity 0: never below the start
  EXPECT_TRUE(moved);
  // Both effects must give back the exact start value, or repeated use would make the object
  // drift.
  EXPECT_EQ(tr.localPosition, (Vector3{1.f, 1.f, 0.f}));
  EXPECT_EQ(tr.localScale, Vector3::one());
  EXPECT_EQ(Random::Shared().GetState(), shared);
}

TEST_F(TweenFixture, ShakeIsTheSameInEveryFreshWorld) {
  auto run = [] {
    TestWorld w;
    auto obj = GameObject::Create("Shaker");
    tweens::ShakePosition(obj->transform(), 1.f, {1.f, 1.f, 0.f});
    w.StepFrames(20);
    return obj->transform().localPosition;
  };
  // Two separate worlds must give the very same position, so the shake cannot depend on what ran
  // before.
  EXPECT_EQ(run(), run());
}

TEST_F(TweenFixture, JumpHopsAndLandsOnTheEnd) {
  // Two hops in 1 s take 0.5 s each, so the top of the first is at 0.25 s, a quarter of the way
  // along x.
  tweens::LocalJump(tr, {4.f, 0.f, 0.f}, 2.f, 2, 1.f).SetEase(Ease::Linear);
  world.StepFrames(15);  // the top of the first hop
  EXPECT_FLOAT_EQ(tr.localPosition.x, 1.f);
  EXPECT_FLOAT_EQ(tr.localPosition.y, 2.f);
  // At 0.5 s the first hop lands and the second begins, so y is back near 0.
  world.StepFrames(15);
  EXPECT_NEAR(tr.localPosition.y, 0.f, 1e-5f);
  world.StepFrames(30);
  EXPECT_EQ(tr.localPosition, (Vector3{4.f, 0.f, 0.f}));
}

TEST_F(TweenFixture, CatmullRomPathPassesItsWayPointsAndEndsOnTheLast) {
  const std::vector<Vector3> points{{0.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, {2.f, 0.f, 0.f}};
  // With three points, half the path is the middle one, and the curve must go through it.
  EXPECT_EQ(PathTweener::CatmullRom(points, 0.5f), (Vector3{1.f, 1.f, 0.f}));
  float highest = -1.f;
  tweens::LocalPath(tr, {{1.f, 1.f, 0.f}, {2.f, 0.f, 0.f}}, 1.f).SetEase(Ease::Linear).OnUpdate([&] {
    highest = std::max(highest, tr.localPosition.y);
  });
  world.StepFrames(60);
  EXPECT_NEAR(highest, 1.f, 0.02f);
  EXPECT_EQ(tr.localPosition, (Vector3{2.f, 0.f, 0.f}));
}

TEST_F(TweenFixture, SpriteFadeAndColourTargetTheRenderer) {
  auto sprite = go->AddComponent<SpriteRenderer>();
  tweens::Fade(*sprite, 0.f, 0.5f).SetEase(Ease::Linear);
  world.StepFrames(15);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
  // The fade is found by the renderer, not by the transform or the game object. It has to go
  // before the next tween, as both would write the alpha.
  EXPECT_EQ(tweens::Kill(sprite.Get()), 1);
  tweens::ColorTo(*sprite, Color::red(), 0.5f);
  world.StepFrames(30);
  EXPECT_EQ(sprite->color, Color::red());
}

TEST_F(TweenFixture, WaitForCompletionResumesARoutineWhenTheTweenEnds) {
  struct Host : Component {};
  auto host = go->AddComponent<Host>();
  int frameDone = -1;
  auto t = tweens::LocalMoveX(tr, 1.f, 0.5f);
  // The handle and the reference are passed as arguments and not captured: the coroutine keeps its
  // arguments, while the lambda object is gone after this statement.
  host->StartCoroutine([](TweenHandle handle, int& done) -> Coroutine {
    co_yield handle.WaitForCompletion();
    done = Time::frameCount();
  }(t, frameDone));
  world.StepFrames(40);
  // 0.5 s is 30 frames, so the routine goes on in the very frame the tween ends; the steps after
  // that would expose a late one.
  EXPECT_EQ(frameDone, 30);
}

TEST_F(TweenFixture, ASteadyFrameOfRunningTweensAllocatesNothing) {
  std::vector<Ref<GameObject>> objects;
  for (int i = 0; i < 50; ++i) {
    objects.push_back(GameObject::Create("T"));
    tweens::LocalMove(objects.back()->transform(), {1.f, 2.f, 3.f}, 5.f);
    tweens::Scale(objects.back()->transform(), 2.f, 5.f).SetLoops(-1, LoopType::Yoyo);
  }
  auto seq = tweens::Sequence();
  seq.Append(tweens::LocalMoveX(tr, 1.f, 3.f)).AppendInterval(1.f).AppendCallback([] {});
  // The first frames may allocate while tweens start, so they are left out of the count. The 22
  // frames in all are well under the shortest 3 s, so no tween ends in the measured stretch.
  world.StepFrames(2);
  const long long before = AllocationCount();
  world.StepFrames(20);
  EXPECT_EQ(AllocationCount(), before);
}

}  // namespace
}  // namespace engine
