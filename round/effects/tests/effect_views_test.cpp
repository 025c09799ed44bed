/*
 * Checks two effect views on objects built by hand in a test world. The line connector has to lie
 * between two objects, turned and stretched to fit, and has to refuse to start without its origin.
 * The highlight view has to report the end of an instant show at once and the end of a fade only
 * after frames have run.
 */
#include "round/effects/effect_views.h"

#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/render/texture_generators.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/board/entity.h"

namespace {

// 100 pixels at 100 pixels per unit make a sprite of 1 x 1 units, so an object's scale equals its
// size in units.
std::shared_ptr<const engine::Sprite> Sprite100() {
  return engine::Sprite::Create(engine::TextureGenerators::Filled(100, 100, engine::Color::white()), {0.5f, 0.5f},
                                100.f);
}

TEST(LineObjectConnectorTest, stands_at_ninety_degrees_between_objects_of_one_height_and_spans_their_distance) {
  engine::TestWorld world;
  auto a = engine::GameObject::Create("A");
  auto b = engine::GameObject::Create("B");
  a->transform().SetPosition({1.f, 2.f, 0.f});
  b->transform().SetPosition({5.f, 2.f, 0.f});
  auto line = engine::GameObject::Create("Line");
  line->AddComponent<engine::SpriteRenderer>()->sprite = Sprite100();
  auto connector = line->AddComponent<LineObjectConnector>();
  connector->_origin = a;
  connector->_targetObject = b;
  connector->_width = 0.5f;
  world.StepFrames(2);
  // Halfway between the two objects: (1 + 5) / 2 = 3.
  EXPECT_FLOAT_EQ(line->transform().position().x, 3.f);
  EXPECT_FLOAT_EQ(line->transform().localScale.y, 4.f);  // as long as the distance
  EXPECT_FLOAT_EQ(line->transform().localScale.x, 0.5f);
  // Target minus origin: 5 - 1 = 4.
  EXPECT_FLOAT_EQ(connector->Direction().x, 4.f);
  const engine::Quaternion upright = engine::Quaternion::Euler(0.f, 0.f, 90.f);
  EXPECT_NEAR(line->transform().localRotation.z, upright.z, 1e-5f);
  EXPECT_NEAR(line->transform().localRotation.w, upright.w, 1e-5f);
}

TEST(LineObjectConnectorTest, a_connector_without_its_origin_fails_when_it_starts) {
  engine::TestWorld world;
  auto line = engine::GameObject::Create("Line");
  auto connector = line->AddComponent<LineObjectConnector>();
  // Start is called directly so that the exception reaches this check.
  EXPECT_THROW(connector->Start(), engine::MissingFieldException);
}

TEST(GemHighlightEffectViewTest, an_instant_show_is_opaque_and_reports_at_once_a_fade_reports_when_it_ends) {
  engine::TestWorld world;
  auto node = engine::GameObject::Create("Highlight");
  node->AddComponent<engine::SpriteRenderer>()->sprite = Sprite100();
  auto view = node->AddComponent<GemHighlightEffectView>();
  int finished = 0;
  view->OnEffectFinishedHandler() = [&](engine::GameObject&) { ++finished; };
  Entity gem;
  view->Show(gem, true);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(view->SpriteRenderer->color.a, 1.f);
  view->Hide();
  // Still the one report from Show: the fade has only begun.
  EXPECT_EQ(finished, 1);
  world.StepFrames(30);
  EXPECT_EQ(finished, 2);
  EXPECT_FLOAT_EQ(view->SpriteRenderer->color.a, 0.f);
}

}  // namespace
