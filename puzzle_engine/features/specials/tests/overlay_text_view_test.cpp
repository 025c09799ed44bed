// The board's text overlay: shown with its text, hidden and destroyed 2 s of board time later.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/features/specials/overlay_text_view.h"

namespace {

// Shown at 5 with a show time of 2, the overlay is due at 7: at 6.9 it must still stand, at
// exactly 7 it must go.
TEST(OverlayText, shows_the_text_and_removes_itself_two_seconds_later) {
  engine::TestWorld world;
  Engine::time = 5.f;
  auto node = engine::GameObject::Create("OverlayText");
  auto labelNode = engine::GameObject::Create("Label");
  labelNode->transform().SetParent(&node->transform());
  OverlayTextView view;
  view.label = labelNode->AddComponent<engine::Label>();
  auto overlay = node->AddComponent<OverlayTextView>(view);
  // Starts inactive, so the check after Show proves that Show switches the node on.
  node->SetActive(false);
  overlay->Show("Boom! x2");
  EXPECT_TRUE(node->activeSelf());
  EXPECT_EQ(overlay->label->text, "Boom! x2");
  Engine::time = 6.9f;
  world.StepFrames(1);
  ASSERT_TRUE(node);
  EXPECT_TRUE(node->activeSelf());
  Engine::time = 7.f;
  world.StepFrames(2);
  EXPECT_FALSE(node) << "destroyed";
  // The clock is static, so it is put back for the tests that follow.
  Engine::time = 0;
}

}  // namespace
