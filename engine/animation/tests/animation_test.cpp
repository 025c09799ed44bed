/*
 * Checks clip sampling, the Animation component, transition clips and the skeleton player against
 * a small Root/Body/Arm hierarchy. Most tests pose the arm with the Swing clip, whose x position
 * is ten times the clip time, so the expected values read directly as times. Playback is driven by
 * stepping the test world, where 60 frames make one second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/transition_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/allocation_counter.h"

namespace engine {
namespace {

// Moves "Body/Arm" along x from 0 to 10 over one second, with an event at 0.5 s.
std::shared_ptr<AnimationClip> Swing(std::string name = "swing", WrapMode wrap = WrapMode::Once) {
  auto clip = std::make_shared<AnimationClip>(std::move(name));
  clip->wrapMode = wrap;
  clip->SetCurve("Body/Arm", AnimatedProperty::PositionX, AnimationCurve::Linear(0.f, 0.f, 1.f, 10.f));
  // With a null callback the event can be observed only through the component's onEvent.
  clip->AddEvent({0.5f, "Half", nullptr});
  return clip;
}

// The world is declared first, so it is constructed before the objects and destroyed after them.
struct AnimationFixture : ::testing::Test {
  TestWorld world;
  Ref<GameObject> root = GameObject::Create("Root");
  Ref<GameObject> body = GameObject::Create("Body");
  Ref<GameObject> arm = GameObject::Create("Arm");
  AnimationFixture() {
    body->SetParent(root.Get());
    arm->SetParent(body.Get());
  }
  float ArmX() const { return arm->transform().localPosition.x; }
};

TEST_F(AnimationFixture, SamplingPosesChildPathsBlendedByWeight) {
  auto clip = Swing();
  // The flag curve steps from 1 to 0 at 0.75 s, so sampling at 1 s switches Body off and sampling
  // at 0.25 s switches it on.
  clip->SetCurve("Body", AnimatedProperty::Active, AnimationCurve::Steps({{0.f, 1.f}, {0.75f, 0.f}}));
  // This path has no object under root; the samples below must skip it and still pose the other
  // bindings.
  clip->SetCurve("Missing/Path", AnimatedProperty::ScaleX, AnimationCurve::Linear(0.f, 1.f, 1.f, 2.f));
  clip->SampleAnimation(*root, 0.5f);
  EXPECT_FLOAT_EQ(ArmX(), 5.f);
  clip->SampleAnimation(*root, 1.f, 0.5f);  // halfway from 5 toward 10
  EXPECT_FLOAT_EQ(ArmX(), 7.5f);
  EXPECT_FALSE(body->activeSelf());
  clip->SampleAnimation(*root, 0.25f, 0.25f);  // below half weight: the flag stays
  EXPECT_FALSE(body->activeSelf());
  // Body is inactive at this point, so its path has to resolve for inactive objects too, or the
  // flag could never come back.
  clip->SampleAnimation(*root, 0.25f);
  EXPECT_TRUE(body->activeSelf());
  clip->SampleAnimation(*root, 7.f);  // clamped to the end
  EXPECT_FLOAT_EQ(ArmX(), 10.f);
  // Normalised 0.2 of the 1 s clip is 0.2 s, which puts the arm at 2.
  clip->SampleNormalized(*root, 0.2f);
  EXPECT_FLOAT_EQ(ArmX(), 2.f);
}

TEST_F(AnimationFixture, SpriteAlphaAndCustomBindings) {
  auto renderer = root->AddComponent<SpriteRenderer>();
  auto clip = std::make_shared<AnimationClip>("fade");
  auto a = Sprite::Create(Texture(2, 2));
  auto b = Sprite::Create(Texture(4, 4));
  clip->sprites = {a, b};
  clip->SetCurve("", AnimatedProperty::Alpha, AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f));
  clip->SetCurve("", AnimatedProperty::Sprite, AnimationCurve::Steps({{0.f, 0.f}, {0.5f, 1.f}}));
  // Both lambdas capture this local by reference, so the clip may be sampled only while it is in
  // scope.
  float custom = 0.f;
  clip->SetCustomCurve("", AnimationCurve::Linear(0.f, 0.f, 1.f, 4.f), [&](GameObject&) { return custom; },
                       [&](GameObject&, float v) { custom = v; });
  // At 0.75 s alpha is 1 - 0.75 = 0.25, the sprite curve has stepped to index 1 (b), and the
  // custom curve gives 4 x 0.75 = 3. Full weight makes the starting values irrelevant.
  clip->SampleAnimation(*root, 0.75f);
  EXPECT_FLOAT_EQ(renderer->color.a, 0.25f);
  EXPECT_EQ(renderer->sprite.get(), b.get());
  EXPECT_FLOAT_EQ(custom, 3.f);
  EXPECT_FLOAT_EQ(clip->length(), 1.f);
}

TEST_F(AnimationFixture, PlayRunsAtTheStateSpeedAndStopsAtTheEndOfAOnceClip) {
  auto anim = root->AddComponent<Animation>();
  anim->AddClip(Swing());
  ASSERT_TRUE(anim->Play("swing"));
  (*anim)["swing"]->speed = 2.f;
  // 15 frames are 0.25 s of world time; at speed 2 the state advances 0.5 s, half of the clip.
  world.StepFrames(15);
  EXPECT_FLOAT_EQ(ArmX(), 5.f);
  EXPECT_FLOAT_EQ((*anim)["swing"]->normalizedTime(), 0.5f);
  EXPECT_TRUE(anim->IsPlaying("swing"));
  world.StepFrames(15);
  EXPECT_FLOAT_EQ(ArmX(), 10.f);  // the end pose stays
  EXPECT_FALSE(anim->IsPlaying("swing"));
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FALSE(anim->Play("unknown"));
}

TEST_F(AnimationFixture, EventsFireOnceEachTimePlayCrossesThem) {
  auto anim = root->AddComponent<Animation>();
  std::vector<std::string> events;
  anim->onEvent = [&](const AnimationEvent& e) { events.push_back(e.functionName); };
  anim->AddClip(Swing());
  anim->AddClip(Swing("loop", WrapMode::Loop));
  anim->Play("swing");
  // 1.5 s runs past the end of the Once clip, which must not fire its event again.
  world.StepFrames(90);
  EXPECT_EQ(events.size(), 1u);
  events.clear();
  anim->Play("loop");
  world.StepFrames(150);  // 2.5 passes
  // The event at 0.5 s is crossed at 0.5, 1.5 and 2.5 s of play, the last one right at the final
  // frame.
  EXPECT_EQ(events.size(), 3u);
  EXPECT_TRUE(anim->IsPlaying("loop"));
  EXPECT_NEAR(ArmX(), 5.f, 1e-3f);
}

TEST_F(AnimationFixture, QueuedClipsStartWhenTheOthersHaveEnded) {
  auto anim = root->AddComponent<Animation>();
  auto second = std::make_shared<AnimationClip>("lift");
  second->SetCurve("Body/Arm", AnimatedProperty::PositionY, AnimationCurve::Linear(0.f, 0.f, 0.5f, 1.f));
  anim->AddClip(Swing());
  anim->AddClip(second);
  anim->Play("swing");
  anim->PlayQueued("lift");
  // These 60 frames use up the 1 s swing, after which the queued clip takes over; the next 30
  // cover its 0.5 s.
  world.StepFrames(60);
  EXPECT_TRUE(anim->IsPlaying("lift"));
  EXPECT_FALSE(anim->IsPlaying("swing"));
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(arm->transform().localPosition.y, 1.f);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationFixture, ClipsAreListedInOrderAndStopEndsThem) {
  auto anim = root->AddComponent<Animation>();
  anim->AddClip(Swing("b"));
  anim->AddClip(Swing("a"));
  ASSERT_EQ(anim->GetClipCount(), 2);
  EXPECT_EQ(anim->states()[0]->name(), "b");
  EXPECT_EQ(anim->states()[1]->name(), "a");
  EXPECT_TRUE(anim->HasClip("a"));
  EXPECT_FALSE(anim->HasClip("c"));
  anim->Play("a");
  // PlayNow starts b at once and leaves a running, unlike the default queueing, which waits for
  // the others to end.
  anim->PlayQueued("b", QueueMode::PlayNow);
  EXPECT_TRUE(anim->IsPlaying("a") && anim->IsPlaying("b"));
  anim->Stop("a");
  EXPECT_FALSE(anim->IsPlaying("a"));
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationFixture, ADefaultClipPlaysAutomaticallyAndSampleShowsAPose) {
  auto holder = GameObject::Create("Holder");
  // The holder is inactive while the component is set up, so the default clip is in place before
  // activation starts it.
  holder->SetActive(false);
  auto anim = holder->AddComponent<Animation>();
  auto clip = std::make_shared<AnimationClip>("idle");
  clip->SetCurve("", AnimatedProperty::ScaleX, AnimationCurve::Linear(0.f, 1.f, 1.f, 3.f));
  anim->clip = clip;
  anim->AddClip(clip);
  holder->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("idle"));
  anim->Stop();
  AnimationState* state = (*anim)["idle"];
  // Sample poses enabled states, so the stopped state is enabled just for this call. Normalised
  // 0.5 on a curve from 1 to 3 gives a scale of 2.
  state->enabled = true;
  state->SetNormalizedTime(0.5f);
  anim->Sample();
  state->enabled = false;
  EXPECT_FLOAT_EQ(holder->transform().localScale.x, 2.f);
}

TEST_F(AnimationFixture, TransitionClipsFromCodeAndFromKeyframes) {
  float seen = -1.f;
  TransitionClip coded("HudMinimal", 0.25f, [&](float t) { seen = t; });
  // Progress beyond the end is clamped, so the function sees 1 and not 2.
  coded.Sample(2.f);
  EXPECT_FLOAT_EQ(seen, 1.f);
  EXPECT_EQ(coded.name(), "HudMinimal");
  auto fromKeys = TransitionClip::FromClip(Swing("Show"), *root);
  EXPECT_FLOAT_EQ(fromKeys.duration(), 1.f);
  fromKeys.Sample(0.3f);
  EXPECT_FLOAT_EQ(ArmX(), 3.f);
  // The transition refers to root through a Ref, which reads as null once the object is destroyed.
  Object::DestroyImmediate(root.Get());
  fromKeys.Sample(0.5f);  // a gone root: nothing happens
}

TEST_F(AnimationFixture, SkeletonPlaysItsNamedAnimationLoopingAsSet) {
  auto data = std::make_shared<SkeletonData>();
  data->animations = {Swing("idle"), Swing("wave")};
  auto skeleton = root->AddComponent<SkeletonAnimation>();
  skeleton->skeletonData = data;
  skeleton->animationName = "idle";
  // Start runs within these frames and plays animationName with the component's default loop
  // setting. The position is compared with a tolerance because the wrapped time comes from summed
  // frame steps.
  world.StepFrames(90);  // looping: half through the second pass
  EXPECT_NEAR(ArmX(), 5.f, 1e-3f);
  EXPECT_TRUE(skeleton->SetAnimation(0, "wave", false));
  // This call and the next one fail and must leave the wave track running, which the checks below
  // depend on.
  EXPECT_FALSE(skeleton->SetAnimation(0, "nope", true));
  EXPECT_FALSE(skeleton->SetAnimation(1, "wave", true));
  // 2 s is well past the 1 s clip, so the track is complete and holds the exact end pose.
  world.StepFrames(120);
  EXPECT_FLOAT_EQ(ArmX(), 10.f);
  EXPECT_TRUE(skeleton->GetCurrent(0)->complete);
}

TEST_F(AnimationFixture, APlayingClipAllocatesNothingInASteadyFrame) {
  auto anim = root->AddComponent<Animation>();
  anim->AddClip(Swing("loop", WrapMode::Loop));
  anim->Play("loop");
  // Two frames first let one-time set-up allocations happen before the count is taken.
  world.StepFrames(2);
  const long long before = AllocationCount();
  // Play reaches only about 0.37 s here, so neither the event at 0.5 s nor a loop wrap falls
  // within the measured frames.
  world.StepFrames(20);
  EXPECT_EQ(AllocationCount(), before);
}

}  // namespace
}  // namespace engine
