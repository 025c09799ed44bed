/*
 * Checks the diamond effect views frame by frame in a TestWorld, then instantiates the registered
 * templates. The fixtures build small object trees by hand and pass the references in through a
 * settings copy of the view, given to AddComponent. Tests create the world before the objects and
 * advance time only by stepping it, so expected moments are frame counts times the frame length.
 */
#include "round/specials/diamonds/diamond_effect_views.h"

#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/runtime/exceptions.h"
#include "engine/tween/tweens.h"

namespace {

engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const char* name) {
  auto child = engine::GameObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  return child;
}

// Member order matters: root is initialised first because the child nodes are parented to it, and
// the view is added last, once the settings hold the three nodes.
struct PlasmaBall {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("PlasmaBall");
  engine::Ref<engine::GameObject> glow = Child(*root, "Glow");
  engine::Ref<engine::GameObject> ball = Child(*root, "Ball");
  engine::Ref<engine::GameObject> implosion = Child(*root, "Implosion");
  engine::Ref<PlasmaBallEffectView> view;
  PlasmaBall() {
    PlasmaBallEffectView settings;
    settings._glowingDiamond = glow;
    settings._plasmaBallSceneNode = ball;
    settings._implosion = implosion;
    view = root->AddComponent<PlasmaBallEffectView>(settings);
  }
};

// 1/64 s frames add up exactly.
constexpr double kFrame = 1.0 / 64.0;

// Frame counts straddle the two deadlines: 18 / 64 = 0.281 s lies before the explosion at 0.3 s,
// 20 / 64 = 0.3125 s after it, and 34 / 64 = 0.531 s is past the end at 0.5 s.
TEST(PlasmaBallEffectView, grows_to_the_row_count_explodes_at_the_growing_time_and_finishes_after_the_implosion) {
  engine::TestWorld world(kFrame);
  PlasmaBall ball;
  world.Step();  // Start
  EXPECT_TRUE(ball.glow->activeSelf());
  EXPECT_FALSE(ball.implosion->activeSelf());
  world.StepFrames(18);  // 0.28 s
  EXPECT_GT(ball.ball->transform().localScale.x, 4.f);
  EXPECT_TRUE(ball.glow->activeSelf());
  world.StepFrames(2);  // past 0.3 s
  EXPECT_FALSE(ball.glow->activeSelf());
  EXPECT_TRUE(ball.implosion->activeSelf());
  EXPECT_FALSE(ball.view->IsAnimationEffectFinished);
  world.StepFrames(14);  // past 0.5 s
  EXPECT_TRUE(ball.view->IsAnimationEffectFinished);
  EXPECT_NEAR(ball.ball->transform().localScale.x, 0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(ball.implosion->transform().localScale.x, 0.f);
}

// Cancels at 8 / 64 = 0.125 s, in mid-growth. The flag and the pending wait must both react
// without another frame, and the scale must stay put for 30 more frames, which shows that the
// growth itself stopped and not just the flag changed.
TEST(PlasmaBallEffectView, a_cancelled_ball_reports_finished_at_once_and_keeps_its_scale) {
  engine::TestWorld world(kFrame);
  PlasmaBall ball;
  ball.view->GemsDissolvedRowCount = 3;
  auto wait = ball.view->WaitUntilAnimationHasFinished();
  world.StepFrames(8);
  EXPECT_TRUE(wait->MoveNext());
  const float scale = ball.ball->transform().localScale.x;
  EXPECT_GT(scale, 0.f);
  EXPECT_LT(scale, 3.f);
  ball.view->CancelAnimation();
  EXPECT_TRUE(ball.view->IsAnimationEffectFinished);
  EXPECT_FALSE(wait->MoveNext());
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(ball.ball->transform().localScale.x, scale);
}

// Gem and glow sit on separate nodes so that their scales can be read independently.
struct CenterEffect {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Center");
  engine::Ref<engine::GameObject> gemNode = Child(*root, "Gem");
  engine::Ref<engine::GameObject> glowNode = Child(*root, "Glow");
  engine::Ref<LaserDiamondCenterEffectView> view;
  CenterEffect() {
    LaserDiamondCenterEffectView settings;
    settings._centerGemRenderer = gemNode->AddComponent<engine::SpriteRenderer>();
    settings._glowRenderer = glowNode->AddComponent<engine::SpriteRenderer>();
    view = root->AddComponent<LaserDiamondCenterEffectView>(settings);
  }
};

TEST(LaserDiamondCenterEffectView, play_of_a_duration_lasts_its_in_hold_and_out_and_a_second_play_restarts) {
  engine::TestWorld world(kFrame);
  CenterEffect effect;
  world.Step();
  effect.view->Play(0.4f);  // 0.04 + 0.04 + 0.36 + 0.04 = 0.48 s
  world.StepFrames(16);     // 0.25 s
  EXPECT_FALSE(effect.view->IsAnimationEffectFinished);
  EXPECT_FLOAT_EQ(effect.gemNode->transform().localScale.x, 1.5f);
  effect.view->Play(0.4f);  // restart: the first routine and its tweens stop
  // Checked before any frame passes: Play itself must reset both scales, not the first step of its
  // routine.
  EXPECT_FLOAT_EQ(effect.gemNode->transform().localScale.x, 1.f);
  EXPECT_FLOAT_EQ(effect.glowNode->transform().localScale.x, 0.f);
  // The first play would have ended 0.48 - 0.25 = 0.23 s after the restart, so a view still
  // unfinished at 0.453 s proves that the old routine no longer sets the flag.
  world.StepFrames(29);  // 0.453 s after the restart
  EXPECT_FALSE(effect.view->IsAnimationEffectFinished);
  world.StepFrames(3);  // past 0.48 s
  EXPECT_TRUE(effect.view->IsAnimationEffectFinished);
  EXPECT_FLOAT_EQ(effect.gemNode->transform().localScale.x, 0.f);
  EXPECT_FALSE(engine::tweens::IsTweening(&effect.gemNode->transform())) << "the spin stops";
}

TEST(DiamondEffectViews, views_without_their_editor_references_fail_with_their_messages) {
  engine::TestWorld world;
  auto beam = engine::GameObject::Create("Beam")->AddComponent<LaserDiamondLaserBeamView>();
  try {
    beam->LineObjectConnectorRef();
    // Reached only when nothing was thrown. FAIL records the failure and leaves the test, and an
    // exception of another type is not caught here, so it fails the test as well.
    FAIL();
  } catch (const engine::MissingReferenceException& e) {
    EXPECT_STREQ(e.what(), "LaserDiamondLaserBeamView Failure: no line object connector reference defined!");
  }
  auto burst = engine::GameObject::Create("Burst")->AddComponent<LoveBurstDiamondParticleSystemView>();
  try {
    burst->Execute();
    FAIL();
  } catch (const engine::ArgumentNullException& e) {
    // The parameter name is checked apart from the message, since what() must hold the bare text
    // without the name appended.
    EXPECT_EQ(e.ParamName(), "Particle System");
    EXPECT_STREQ(e.what(), "LoveBurstDiamondParticleSystemView Failure: No particle system assigned!");
  }
}

}  // namespace

#include "engine/core/resources.h"
#include "round/specials/diamonds/diamond_effect_blueprints.h"
#include "round/specials/lucky/lucky_blueprints.h"

namespace {

// Every template of the diamonds and the lucky gem instantiates, starts without a failure
// and keeps its views' references pointing into the copy.
TEST(SpecialTemplates, every_template_instantiates_and_its_views_reach_their_parts) {
  engine::TestWorld world;
  // Both sets are registered before their entries are collected, and the two lists are merged so
  // that one loop covers them.
  DiamondEffectBlueprints::Register();
  LuckyBlueprints::Register();
  auto entries = DiamondEffectBlueprints::CollectionEntries();
  for (const auto& entry : LuckyBlueprints::CollectionEntries()) entries.push_back(entry);
  for (const auto& entry : entries) {
    ASSERT_TRUE(entry.Blueprint) << entry.Key;
    auto copy = engine::Instantiate(*entry.Blueprint);
    // ASSERT rather than EXPECT, because the lines below dereference the copy; the key names the
    // template that failed.
    ASSERT_TRUE(copy) << entry.Key;
    world.Step();
    if (auto beam = copy->GetComponent<LaserDiamondLaserBeamView>()) {
      // A reference still pointing into the blueprint would be non-null yet lie outside the copy,
      // so the parent chain is tested and not just presence.
      EXPECT_TRUE(beam->LineObjectConnectorRef().Origin()->transform().IsChildOf(copy->transform()));
    }
    if (auto ball = copy->GetComponent<PlasmaBallEffectView>()) {
      ASSERT_TRUE(ball->_plasmaBallSceneNode);
      EXPECT_TRUE(ball->_plasmaBallSceneNode->transform().IsChildOf(copy->transform()));
    }
  }
  // Counted once after the loop, so an exception logged while stepping any template fails the
  // test, though without naming its key.
  EXPECT_EQ(world.log().Count(engine::LogType::Exception), 0u);
}

}  // namespace
