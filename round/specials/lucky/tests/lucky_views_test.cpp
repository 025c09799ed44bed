/*
 * Runs the two lucky effect views on bare game objects in a test world and checks what they leave
 * on their particle system, sprite and transform. Each configured view gets its settings from an
 * object filled in before AddComponent. The highlight test steps the world by counted frames, so
 * delay, fade and bounce are checked at known times.
 */
#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "puzzle_engine/board/entity.h"
#include "round/specials/lucky/lucky_gem_highlight_effect_view.h"
#include "round/specials/lucky/lucky_glimmer_prolog_view.h"

namespace {

TEST(LuckyGlimmerPrologView, run_frames_the_visible_board_and_pause_follows_the_game) {
  engine::TestWorld world;
  auto node = engine::GameObject::Create("Frame");
  LuckyGlimmerPrologView settings;
  settings._particleSystem = node->AddComponent<engine::ParticleSystem>();
  auto view = node->AddComponent<LuckyGlimmerPrologView>(settings);
  view->Run({7, 9});
  // For 7 by 9 the frame covers 8 rows, one fewer than the board: the centre is (7 - 1) / 2 = 3
  // and (8 - 1) / 2 = 3.5, and each side gains 0.1.
  EXPECT_EQ(view->GlimmerFrameParticleSystemPosition(), engine::Vector3(3.f, 3.5f, 0.f));
  EXPECT_EQ(view->GlimmerFrameParticleSystemSize(), engine::Vector3(7.1f, 8.1f, 0.f));
  EXPECT_TRUE(settings._particleSystem->isPlaying());
  view->Pause(true);
  EXPECT_TRUE(settings._particleSystem->isPaused());
  view->Pause(false);
  EXPECT_TRUE(settings._particleSystem->isPlaying());

  auto bare = engine::GameObject::Create("Bare")->AddComponent<LuckyGlimmerPrologView>();
  bare->SetGlimmerFrameParticleSystemSize({1.f, 1.f, 1.f});  // ignored without a system
  bare->Run({10, 10});
  bare->Pause(true);
  EXPECT_EQ(bare->GlimmerFrameParticleSystemSize(), engine::Vector3());
}

TEST(LuckyGemHighlightEffectView, shows_in_the_gems_tint_after_a_second_and_then_bounces) {
  engine::TestWorld world(1.0 / 64.0);
  auto node = engine::GameObject::Create("Highlight");
  node->AddComponent<engine::SpriteRenderer>();
  LuckyGemHighlightEffectView settings;
  settings._gemColorToTintColorMapping[EntityColor::Green] = engine::Color(0.2f, 0.9f, 0.3f, 1.f);
  auto view = node->AddComponent<LuckyGemHighlightEffectView>(settings);
  int finished = 0;
  view->OnEffectFinishedHandler() = [&](engine::GameObject&) { ++finished; };
  Entity gem;
  gem.color = EntityColor::Green;
  view->Show(gem, false);
  EXPECT_FLOAT_EQ(view->SpriteRenderer->color.g, 0.9f);
  EXPECT_FLOAT_EQ(view->SpriteRenderer->color.a, 0.f);
  // At 1/64 s a frame, 63 frames end just short of the second; the 20 after them reach about 1.3
  // s.
  world.StepFrames(63);
  EXPECT_EQ(finished, 0);
  world.StepFrames(20);  // past 1 s and the fade
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(view->SpriteRenderer->color.a, 1.f);
  world.StepFrames(32);
  EXPECT_GT(node->transform().localScale.x, 1.02f) << "bouncing";

  Entity red;
  red.color = EntityColor::Red;  // no tint: white
  // With true the effect completes inside the call: the handler count and full alpha are checked
  // without stepping a frame.
  view->Show(red, true);
  EXPECT_EQ(finished, 2);
  EXPECT_FLOAT_EQ(view->SpriteRenderer->color.r, 1.f);
  EXPECT_FLOAT_EQ(view->SpriteRenderer->color.a, 1.f);
}

}  // namespace
