/*
 * Checks the particle system by stepping a test world in frames of 1/60 s and comparing particle
 * counts and values with results worked out by hand. Most tests start from a quiet system that
 * emits nothing by itself, then switch on just the feature under test. Lifetimes are often set far
 * longer than the test, so that the living count equals the number emitted. The last tests cover
 * two promises to the rest of the game: effects leave the shared random generator alone, and
 * steady frames allocate nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/random.h"
#include "engine/testing/allocation_counter.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

struct ParticleFixture : ::testing::Test {
  // Members are built in this order and destroyed in reverse, so the world exists before the
  // object is created and outlives the references to it.
  TestWorld world;
  Ref<GameObject> go = GameObject::Create("Sparks");
  Ref<ParticleSystem> ps = Make(*go);

  // Static and given its owner, so tests can put an equally quiet second system on another object.
  // The result runs once for one second, with no rate and no automatic start.
  static Ref<ParticleSystem> Make(GameObject& owner) {
    auto system = owner.AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->rateOverTime = 0.f;
    system->startLifetime = 1.f;
    system->looping = false;
    system->duration = 1.f;
    return system;
  }
};

TEST_F(ParticleFixture, ABurstEmitsItsCountAndEveryParticleDiesAfterItsLifetime) {
  ps->bursts = {{0.f, 25}};
  ps->startLifetime = {0.5f, 1.f};
  ps->Play();
  world.Step();
  EXPECT_EQ(ps->particleCount(), 25);
  world.StepFrames(29);
  EXPECT_GT(ps->particleCount(), 0);
  for (const Particle& p : ps->particles()) EXPECT_GT(p.remainingLifetime, 0.f);
  // By now the longest lifetime, 1 s, has passed and so has the duration, and both are needed for
  // the system to count as stopped.
  world.StepFrames(31);  // one second after the burst
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleFixture, AParticleLivesExactlyItsLifetime) {
  ps->Emit(1);  // between frames: it ages from the next frame on
  ps->Play();
  // 59 frames are about 0.983 s of a 1 s life; the 60th completes it. Sixty float steps need not
  // add up to exactly 1, so this also pins how rounding at the end is treated.
  world.StepFrames(59);
  EXPECT_EQ(ps->particleCount(), 1);
  world.Step();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleFixture, RateEmitsOverTheDurationAndLoopingRepeatsBursts) {
  ps->rateOverTime = 10.f;
  ps->startLifetime = 10.f;
  ps->Play();
  // 1.5 s, half a second beyond the duration: 10 a second for 1 s gives 10, and the extra time
  // must add none.
  world.StepFrames(90);
  EXPECT_EQ(ps->particleCount(), 10);  // one second of emission, then it stops emitting
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // particles still live

  auto other = GameObject::Create("Looper");
  auto looped = Make(*other);
  looped->looping = true;
  looped->duration = 0.5f;
  looped->startLifetime = 10.f;
  // Three particles at 0.25 s and again at 0.35 s of each 0.5 s pass. In one second that is 0.25,
  // 0.35, 0.75 and 0.85, so 4 times 3 makes 12.
  looped->bursts = {{0.25f, 3, 2, 0.1f}};
  looped->Play();
  world.StepFrames(60);  // two passes of two cycles of three
  EXPECT_EQ(looped->particleCount(), 12);
}

TEST_F(ParticleFixture, PausedParticlesMoveOnlyByHand) {
  ps->startSpeed = 2.f;
  ps->shape = EmitterShape::Box;
  // A box of no size puts the particle exactly at the origin, and the box shape sends it straight
  // up, so y is simply speed times time.
  ps->shapeScale = Vector3::zero();
  ps->startLifetime = 5.f;
  ps->Emit(1);
  ps->Play();
  ps->Pause();
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(ps->particles()[0].position.y, 0.f);
  EXPECT_TRUE(ps->isPaused());
  // Half a second at speed 2 moves it by 1 and takes 0.5 off its life of 5, while the state stays
  // paused.
  ps->Simulate(0.5f);
  EXPECT_NEAR(ps->particles()[0].position.y, 1.f, 1e-5f);
  EXPECT_NEAR(ps->particles()[0].remainingLifetime, 4.5f, 1e-5f);
  EXPECT_TRUE(ps->isPaused());
  // Play after Pause resumes: the particle is kept, and 30 frames add another 1 to y.
  ps->Play();
  world.StepFrames(30);
  EXPECT_NEAR(ps->particles()[0].position.y, 2.f, 1e-4f);
}

TEST_F(ParticleFixture, StopReachesChildrenAndCanClear) {
  auto child = GameObject::Create("Child");
  child->SetParent(go.Get());
  auto inner = Make(*child);
  ps->rateOverTime = inner->rateOverTime = 30.f;
  ps->startLifetime = inner->startLifetime = 5.f;
  ps->looping = inner->looping = true;
  ps->Play();
  EXPECT_TRUE(inner->isPlaying());
  world.StepFrames(30);
  // 30 a second for half a second; the 5 s lifetime keeps them all alive through the next half
  // second too.
  EXPECT_EQ(inner->particleCount(), 15);
  ps->Stop();
  EXPECT_FALSE(inner->isEmitting());
  world.StepFrames(30);
  EXPECT_EQ(inner->particleCount(), 15);  // the living play out
  ps->Stop(true, StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount() + inner->particleCount(), 0);
  EXPECT_TRUE(inner->isStopped());
  // Without children only the parent starts.
  ps->Play(false);
  EXPECT_FALSE(inner->isPlaying());
}

TEST_F(ParticleFixture, EmitterShapesPlaceParticlesInsideThem) {
  ps->maxParticles = 300;
  ps->startSpeed = 0.f;
  ps->shapePosition = {1.f, 1.f, 0.f};
  ps->shape = EmitterShape::Box;
  ps->shapeScale = {2.f, 4.f, 0.f};
  // Emit works on a system that was never played, so no frame has to run and the particles are
  // still at their birth positions.
  ps->Emit(100);
  for (const Particle& p : ps->particles()) {
    // The scale is the full size of the box: 2 by 4 reaches 1 and 2 either side of the centre at
    // (1, 1).
    EXPECT_LE(std::fabs(p.position.x - 1.f), 1.f);
    EXPECT_LE(std::fabs(p.position.y - 1.f), 2.f);
  }
  // The loops check every living particle, so those of the previous shape must go first.
  ps->Clear();
  ps->shape = EmitterShape::Circle;
  ps->radius = 0.5f;
  ps->Emit(100);
  for (const Particle& p : ps->particles())
    EXPECT_LE(std::hypot(p.position.x - 1.f, p.position.y - 1.f), 0.5f + 1e-5f);
  ps->Clear();
  ps->shape = EmitterShape::Point;
  ps->startSpeed = 3.f;
  ps->Emit(10);
  for (const Particle& p : ps->particles()) {
    EXPECT_EQ(p.position, (Vector3{1.f, 1.f, 0.f}));
    // The direction is random, so only the length of the velocity can be checked.
    EXPECT_NEAR(std::hypot(p.velocity.x, p.velocity.y), 3.f, 1e-4f);
  }
}

TEST_F(ParticleFixture, GravityColourAndSizeOverLife) {
  ps->startSpeed = 0.f;
  ps->gravityModifier = 1.f;
  ps->startColor = Color::red();
  ps->startSize = 2.f;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime = ColorGradient::FromTo(Color::white(), Color{1.f, 1.f, 1.f, 0.f});
  ps->sizeOverLifetimeEnabled = true;
  ps->sizeOverLifetime = AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
  ps->Emit(1);
  ps->Play();
  // Half of the 1 s life: gravity gives about -9.81 times 0.5, or -4.9, the alpha has faded to 0.5
  // and size 2 has shrunk to 1.
  world.StepFrames(30);
  const Particle& p = ps->particles()[0];
  EXPECT_LT(p.velocity.y, -4.8f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(p.color.r, 1.f);
  EXPECT_NEAR(p.size, 1.f, 1e-4f);
}

TEST_F(ParticleFixture, WorldSpaceParticlesStayWhereTheyWereBorn) {
  ps->simulationSpace = SimulationSpace::World;
  ps->startSpeed = 0.f;
  go->transform().localPosition = {5.f, 0.f, 0.f};
  ps->Emit(1);
  go->transform().localPosition = {0.f, 0.f, 0.f};
  // The object has moved back to 0, but the particle keeps the 5 it was born at.
  EXPECT_EQ(ps->WorldPosition(ps->particles()[0]), (Vector3{5.f, 0.f, 0.f}));
  ps->simulationSpace = SimulationSpace::Local;
  ps->Emit(1);
  go->transform().localPosition = {2.f, 0.f, 0.f};
  // Index 1 is the particle born in local space, so it follows the object to x 2.
  EXPECT_EQ(ps->WorldPosition(ps->particles()[1]), (Vector3{2.f, 0.f, 0.f}));
}

TEST_F(ParticleFixture, ASeededSystemRepeatsItselfAndNoneTouchesTheSharedGenerator) {
  const auto shared = Random::Shared().GetState();
  ps->useAutoRandomSeed = false;
  ps->randomSeed = 7;
  // The bounds must differ: a constant lifetime draws nothing, and the two runs would match
  // whatever the seed.
  ps->startLifetime = {1.f, 3.f};
  ps->bursts = {{0.f, 20}};
  ps->Play();
  world.Step();
  std::vector<float> first;
  for (const Particle& p : ps->particles()) first.push_back(p.startLifetime);
  // Clearing as well makes the next Play a fresh start, which must repeat the same draws from seed
  // 7.
  ps->Stop(true, StopBehavior::StopEmittingAndClear);
  ps->Play();
  world.Step();
  std::vector<float> second;
  for (const Particle& p : ps->particles()) second.push_back(p.startLifetime);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Random::Shared().GetState(), shared);
}

// Stands in for the board: draws from the shared generator every frame, as the board's
// decisions do, and records what it drew.
struct SharedDrawer : Component {
  // Must be set before the first frame, as Update uses it unchecked.
  std::vector<int>* draws = nullptr;
  void Update() override { draws->push_back(Random::Shared().Range(0, 1000)); }
};

// Runs 120 frames in a fresh world from a fixed seed and returns the values drawn, one a frame.
// The effects use random ranges, bursts and a shake, so that they really do need random numbers.
std::vector<int> Replay(bool withEffects) {
  TestWorld world;
  Random::Shared().InitState(1234);
  std::vector<int> draws;
  auto board = GameObject::Create("Board");
  board->AddComponent<SharedDrawer>()->draws = &draws;
  if (withEffects) {
    auto fx = board->AddComponent<ParticleSystem>();
    fx->rateOverTime = 200.f;
    fx->startLifetime = {0.2f, 0.6f};
    fx->startSpeed = {1.f, 4.f};
    fx->bursts = {{0.1f, 50, 3, 0.2f}};
    tweens::ShakePosition(board->transform(), 1.f, {0.3f, 0.3f, 0.f});
  }
  world.StepFrames(120);
  return draws;
}

TEST(ParticleDeterminism, ABoardReplayIsTheSameWhetherEffectsRunOrNot) {
  // A single draw by an effect from the shared generator would shift the values after it and break
  // the match.
  EXPECT_EQ(Replay(false), Replay(true));
}

TEST_F(ParticleFixture, ASteadyFrameOfLiveParticlesAllocatesNothing) {
  ps->looping = true;
  ps->rateOverTime = 600.f;
  ps->startLifetime = 0.5f;
  ps->maxParticles = 1000;
  ps->Play();
  // 40 frames are about 0.67 s, longer than the 0.5 s lifetime, so births and deaths balance at
  // about 300 particles.
  world.StepFrames(40);
  // Stops the test if few particles live, since a quiet system would prove nothing about
  // allocation.
  ASSERT_GT(ps->particleCount(), 250);
  const long long before = AllocationCount();
  world.StepFrames(20);
  EXPECT_EQ(AllocationCount(), before);
}

}  // namespace
}  // namespace engine
