/*
 * Checks sequences from the outside: handles build a timeline, the test world steps it frame by
 * frame, and the tests read the target's transform and a log of fired callbacks. Times are given
 * in frames, 60 to a second, so 30 frames are 0.5 s. Linear eases are set wherever a value is read
 * midway, which makes the expected numbers plain fractions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// Members are built in this order: the world must exist before the object is created in it, and tr
// refers into go.
struct SequenceFixture : ::testing::Test {
  TestWorld world;
  Ref<GameObject> go = GameObject::Create("Target");
  Transform& tr = go->transform();
  std::vector<std::string> log;
  // The returned callback holds a pointer to the fixture, so it must not outlive the test.
  auto Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }
};

TEST_F(SequenceFixture, AppendedStepsRunInTurnAndEachStartsWhereTheLastEnded) {
  auto seq = tweens::Sequence();
  seq.Append(tweens::LocalMoveX(tr, 4.f, 1.f).SetEase(Ease::Linear))
      .Append(tweens::LocalMoveX(tr, 0.f, 0.5f).SetEase(Ease::Linear))
      .OnComplete(Note("done"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
  // 0.5 s is half of the first move, so x is 2 of 4.
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 2.f);
  // Now at 1.25 s, 0.25 s into the second move. That move must have read 4 as its start; read at
  // build time it would have been 0, and x would not move at all.
  world.StepFrames(45);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 2.f);  // halfway back
  world.StepFrames(15);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 0.f);
  EXPECT_EQ(log, (std::vector<std::string>{"done"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceFixture, JoinInsertIntervalAndCallbacksLandAtTheirTimes) {
  auto seq = tweens::Sequence();
  // The timeline becomes: x and scale 0 to 0.5, y 0.25 to 0.5, the interval 0.5 to 1, callbacks at
  // 0, 0.5 and 1. Join lands at 0 because the first move was the last thing added.
  seq.Append(tweens::LocalMoveX(tr, 1.f, 0.5f).SetEase(Ease::Linear))
      .Join(tweens::Scale(tr, 3.f, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback(Note("after interval"))
      .Insert(0.25f, tweens::LocalMoveY(tr, 2.f, 0.25f).SetEase(Ease::Linear))
      .InsertCallback(0.5f, Note("half"))
      .PrependCallback(Note("first"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  world.StepFrames(14);  // 0.25 s
  EXPECT_FLOAT_EQ(tr.localPosition.x, 0.5f);
  EXPECT_FLOAT_EQ(tr.localScale.x, 2.f);
  // The y move is reached in this very frame, so it still shows its start.
  EXPECT_FLOAT_EQ(tr.localPosition.y, 0.f);
  world.StepFrames(15);  // 0.5 s
  EXPECT_FLOAT_EQ(tr.localPosition.y, 2.f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "half"}));
  // Frame 59, one short of the callback at 1 s.
  world.StepFrames(29);
  EXPECT_EQ(log.size(), 2u);
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "half", "after interval"}));
}

TEST_F(SequenceFixture, AnIntervalKeepsItsLengthWhenStepsAreInsertedEarlier) {
  auto seq = tweens::Sequence();
  // The interval ends at 1.5 and has no child to mark that end. The inserted move ends at 0.25 and
  // must not pull the length back.
  seq.Append(tweens::LocalMoveX(tr, 1.f, 0.5f)).AppendInterval(1.f).Insert(0.f, tweens::LocalMoveY(tr, 1.f, 0.25f));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
  seq.PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(seq.Duration(), 2.f);
}

TEST_F(SequenceFixture, PrependShiftsTheTimeline) {
  auto seq = tweens::Sequence();
  // Prepending pushes x to 0.5, then the interval pushes both on: y runs from 0.5 to 1 and x from
  // 1 to 1.5.
  seq.Append(tweens::LocalMoveX(tr, 1.f, 0.5f).SetEase(Ease::Linear))
      .Prepend(tweens::LocalMoveY(tr, 1.f, 0.5f).SetEase(Ease::Linear))
      .PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
  world.StepFrames(60);
  EXPECT_FLOAT_EQ(tr.localPosition.y, 1.f);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 0.f);
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 1.f);
}

TEST_F(SequenceFixture, YoyoLoopsPlayBackAndRestartLoopsRewind) {
  auto yoyo = tweens::Sequence();
  yoyo.Append(tweens::LocalMoveX(tr, 2.f, 0.5f).SetEase(Ease::Linear))
      .Append(tweens::LocalMoveY(tr, 2.f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  world.StepFrames(75);  // 1.25 s: on the way back, in the second step
  EXPECT_FLOAT_EQ(tr.localPosition.x, 2.f);
  EXPECT_FLOAT_EQ(tr.localPosition.y, 1.f);
  world.StepFrames(45);
  EXPECT_EQ(tr.localPosition, Vector3::zero());

  auto other = GameObject::Create("Other");
  int calls = 0;
  auto restart = tweens::Sequence();
  restart.Append(tweens::LocalMoveX(other->transform(), 2.f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .SetLoops(3);
  // At exactly 0.5 s the position belongs to the second pass, so the first is finished, its
  // callback fires and x goes back to 0.
  world.StepFrames(30);  // one pass done: the next one starts from the start
  EXPECT_FLOAT_EQ(other->transform().localPosition.x, 0.f);
  EXPECT_EQ(calls, 1);
  // 10 frames are a third of the pass, hence a third of 2.
  world.StepFrames(10);
  EXPECT_NEAR(other->transform().localPosition.x, 2.f / 3.f, 1e-5f);
  // 90 frames make 1.5 s, the end of the third pass; the last pass stays at its end and does not
  // rewind.
  world.StepFrames(50);
  EXPECT_FLOAT_EQ(other->transform().localPosition.x, 2.f);
  EXPECT_EQ(calls, 3);
}

TEST_F(SequenceFixture, KillingASequenceKillsItsChildrenAndSkipsDestroyedTargets) {
  auto other = GameObject::Create("Other");
  int childKills = 0;
  auto seq = tweens::Sequence();
  auto child = tweens::LocalMoveX(other->transform(), 1.f, 0.5f).OnKill([&] { ++childKills; });
  seq.Append(child).Append(tweens::LocalMoveX(tr, 1.f, 0.5f).SetEase(Ease::Linear));
  child.Kill();  // a child is controlled through its sequence only
  EXPECT_TRUE(child.IsActive());
  world.StepFrames(10);
  Object::Destroy(other.Get());
  // 45 frames in all are 0.75 s, halfway through the second move.
  world.StepFrames(35);
  EXPECT_FLOAT_EQ(tr.localPosition.x, 0.5f);  // the sequence went on without it
  seq.Kill();
  // Killing the sequence reaches the child too, and its callback runs once although its target is
  // long gone.
  EXPECT_EQ(childKills, 1);
  EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceFixture, DelayedCallFiresOnceAfterItsDelay) {
  int calls = 0;
  tweens::DelayedCall(0.5f, [&] { ++calls; });
  world.StepFrames(29);
  EXPECT_EQ(calls, 0);
  world.Step();
  EXPECT_EQ(calls, 1);
  world.StepFrames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceFixture, CompletingASequenceShowsItsEndAndFiresItsCallbacks) {
  auto seq = tweens::Sequence();
  seq.Append(tweens::LocalMoveX(tr, 1.f, 1.f)).AppendCallback(Note("cue")).OnComplete(Note("done"));
  world.StepFrames(3);
  // The jump crosses the callback at 1 s, which fires before the sequence reports its own
  // completion.
  seq.Complete();
  EXPECT_FLOAT_EQ(tr.localPosition.x, 1.f);
  EXPECT_EQ(log, (std::vector<std::string>{"cue", "done"}));
}

}  // namespace
}  // namespace engine
