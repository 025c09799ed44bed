/*
 * Checks the UI tweens by stepping the fixture's world and reading the components back, usually
 * halfway and again at the end. The expected numbers rest on 60 frames to the second, so 15 frames
 * are half of a 0.5 s tween, and on linear easing, which makes the halfway value the plain average
 * of start and end.
 */
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/tests/ui_fixture.h"
#include "engine/ui_tween/ui_tweens.h"

namespace engine {
namespace {

struct UiTweens : ui_test::UiFixture {};

TEST_F(UiTweens, FadesColoursAndFillsLandOnTheirValues) {
  GameObject& box = Box("Box", {0.f, 0.f}, {100.f, 100.f});
  auto image = box.GetComponent<Image>();
  auto group = box.AddComponent<CanvasGroup>();
  tweens::Fade(*group, 0.f, 0.5f).SetEase(Ease::Linear);
  tweens::Fade(*image, 0.25f, 0.5f).SetEase(Ease::Linear);
  tweens::FillAmount(*image, 0.f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
  world.StepFrames(15);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  // Alpha goes from 1 to 0.25, so halfway it is 1 - 0.75 * 0.5 = 0.625.
  EXPECT_FLOAT_EQ(image->color.a, 0.625f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
  world.StepFrames(15);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.f);
  tweens::ColorTo(*image, Color::red(), 0.2f);
  // 12 frames are the full 0.2 s. The comparison covers alpha too, which the earlier fade had left
  // at 0.25.
  world.StepFrames(12);
  EXPECT_EQ(image->color, Color::red());
}

TEST_F(UiTweens, AnchoredMovesAndSizesMoveTheRectangle) {
  GameObject& box = Box("Box", {0.f, 0.f}, {100.f, 100.f}, false);
  auto rect = box.GetComponent<RectTransform>();
  tweens::AnchorPos(*rect, {200.f, -100.f}, 1.f).SetEase(Ease::Linear);
  tweens::SizeDelta(*rect, {300.f, 50.f}, 1.f).SetEase(Ease::Linear);
  world.StepFrames(30);
  EXPECT_EQ(rect->anchoredPosition, (Vector2{100.f, -50.f}));
  // Width is halfway from 100 to 300, height halfway from 100 to 50.
  EXPECT_EQ(rect->sizeDelta, (Vector2{200.f, 75.f}));
  // Stops both tweens at their halfway values, as they share the rectangle as target. The x of 100
  // checked below shows that the first move no longer runs and that the y tween leaves x alone.
  tweens::Kill(rect.Get());
  tweens::AnchorPosY(*rect, 0.f, 0.5f).SetEase(Ease::Linear);
  world.StepFrames(30);
  EXPECT_EQ(rect->anchoredPosition, (Vector2{100.f, 0.f}));
}

TEST_F(UiTweens, ScrollPositionTweensMoveTheContent) {
  GameObject& view = Box("View", {0.f, 0.f}, {100.f, 100.f});
  GameObject& content = Box("Content", view, {0.f, 0.f}, {100.f, 300.f}, false);
  auto scroll = view.AddComponent<ScrollRect>();
  scroll->content = content.GetComponent<RectTransform>();
  scroll->horizontal = false;
  scroll->SetVerticalNormalizedPosition(1.f);
  world.Step();
  tweens::VerticalNormalizedPos(*scroll, 0.f, 0.5f).SetEase(Ease::Linear);
  world.StepFrames(15);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
  world.StepFrames(15);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
}

TEST_F(UiTweens, AUiTweenDiesWithItsComponent) {
  GameObject& box = Box("Box", {0.f, 0.f}, {100.f, 100.f});
  auto group = box.AddComponent<CanvasGroup>();
  int kills = 0;
  tweens::Fade(*group, 0.f, 1.f).OnKill([&] { ++kills; });
  // Only 3 frames of a 1 s tween have passed, so the kill counted below cannot come from the tween
  // finishing.
  world.StepFrames(3);
  Object::DestroyImmediate(group.Get());
  world.Step();
  EXPECT_EQ(kills, 1);
}

}  // namespace
}  // namespace engine
