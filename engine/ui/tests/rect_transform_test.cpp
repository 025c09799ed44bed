/*
 * Checks where rects end up on screen, from single anchored boxes to scaled canvases, layout
 * groups and fitted lists. Tests of a lone RectTransform read its corners straight after setting
 * its fields. Those with a scaler, group or fitter must call UiWorld's Refresh first, since that
 * is what sizes and places the children. Expected values are screen pixels with y pointing up, on
 * a 720 x 1280 screen unless a test sets another size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/tests/ui_fixture.h"

namespace engine::ui_test {
namespace {

using RectTransformTest = UiFixture;

// Corner 0 is the lower left and corner 2 the upper right. These two settle the whole rect as long
// as it is not rotated.
void ExpectCorners(RectTransform& rt, float x0, float y0, float x1, float y1) {
  const auto c = rt.GetWorldCorners();
  EXPECT_FLOAT_EQ(c[0].x, x0);
  EXPECT_FLOAT_EQ(c[0].y, y0);
  EXPECT_FLOAT_EQ(c[2].x, x1);
  EXPECT_FLOAT_EQ(c[2].y, y1);
}

TEST_F(RectTransformTest, anchors_pivot_and_size_delta_place_the_rect_in_its_parent) {
  world.Step();  // the canvas covers the screen
  GameObject& panel = Box("Panel", {0, 0}, {400, 300}, false);
  RectTransform& rt = RectOf(panel);
  // Centred on (360, 640): 360 - 200 = 160 and 640 - 150 = 490.
  ExpectCorners(rt, 160, 490, 560, 790);
  EXPECT_FLOAT_EQ(rt.worldCenter().x, 360.f);

  // Pinned to the top-right corner with its own top-right pivot, 10 px in.
  rt.anchorMin = rt.anchorMax = {1, 1};
  rt.pivot = {1, 1};
  rt.anchoredPosition = {-10, -10};
  // The pivot is the panel's own top-right corner, so that corner lands at (720 - 10, 1280 - 10)
  // and the size extends left and down from it.
  ExpectCorners(rt, 310, 970, 710, 1270);

  // Stretched with 20 px margins.
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = {};
  rt.sizeDelta = {};
  // Offsets are measured from the anchor corners, so the upper one is negative to move inwards:
  // 720 - 20 = 700 and 1280 - 20 = 1260.
  rt.SetOffsetMin({20, 20});
  rt.SetOffsetMax({-20, -20});
  ExpectCorners(rt, 20, 20, 700, 1260);
  rt.Stretch();
  ExpectCorners(rt, 0, 0, 720, 1280);

  // A child follows its parent's rectangle.
  GameObject& child = Box("Child", panel, {}, {}, false);
  RectOf(child).anchorMin = {0.5f, 0};
  RectOf(child).anchorMax = {1, 0.5f};
  // With no size of its own, the child is exactly the span of its anchors: the right half and
  // lower half of the panel, which now fills the screen.
  ExpectCorners(RectOf(child), 360, 0, 720, 640);

  RectOf(child).SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 30, 100);
  EXPECT_FLOAT_EQ(RectOf(child).GetWorldCorners()[0].x, 30.f);
  EXPECT_FLOAT_EQ(RectOf(child).rect().width, 100.f);
}

TEST_F(RectTransformTest, a_moved_local_position_becomes_the_anchored_position) {
  GameObject& box = Box("Box", {10, 0}, {50, 50});
  RectTransform& rt = RectOf(box);
  // The first Apply writes the local position from the anchored one, which gives the second
  // something to compare with.
  rt.Apply();
  box.transform().localPosition.x += 25;  // e.g. a tween of the transform
  // The shift of 25 is taken into the anchored position, 10 + 25 = 35, instead of being
  // overwritten by the old 10.
  rt.Apply();
  EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 35.f);
  EXPECT_FLOAT_EQ(box.transform().localPosition.x, 35.f);
}

// A match of 0 scales by width and 1 by height. 1080 wide against the reference 720 gives 1.5; 360
// x 1280 matched by height gives 1, where its width would give 0.5.
struct ScalerCase {
  int width, height;
  float match;
  float expectedScale;
};

TEST_F(RectTransformTest, scaler_and_layout_groups_place_rects_exactly_at_two_resolutions) {
  auto& scaler = *canvasObject->AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {720, 1280};

  GameObject& column = Box("Column", {0, 0}, {400, 0}, false);
  RectOf(column).anchorMin = {0.5f, 0};
  RectOf(column).anchorMax = {0.5f, 1};
  auto& group = *column.AddComponent<VerticalLayoutGroup>();
  group.padding = {10, 10, 20, 20};
  group.spacing = 5;
  // The group sets the rows' widths, declared as 0, to 400 - 10 - 10 = 380, and leaves their
  // heights at 100.
  group.childControlWidth = true;
  group.childControlHeight = false;
  group.childForceExpandWidth = true;
  group.childForceExpandHeight = false;
  group.childAlignment = TextAnchor::UpperCenter;
  RectTransform* rows[3];
  for (int i = 0; i < 3; ++i) rows[i] = &RectOf(Box("Row" + std::to_string(i), column, {}, {0, 100}));

  const ScalerCase cases[] = {{720, 1280, 0.f, 1.f}, {1080, 1920, 0.f, 1.5f}, {360, 1280, 1.f, 1.f}};
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Screen::SetSize(c.width, c.height);
    scaler.matchWidthOrHeight = c.match;
    UiWorld::Current().Refresh();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.expectedScale);
    const float s = c.expectedScale;
    // The column is centred and 400 units wide: at 1080 x 1920 its left edge is 540 - 200 * 1.5 =
    // 240.
    const float left = static_cast<float>(c.width) / 2.f - 200.f * s;
    for (int i = 0; i < 3; ++i) {
      const auto corners = rows[i]->GetWorldCorners();
      EXPECT_NEAR(corners[0].x, left + 10.f * s, 1e-3);  // padding left
      EXPECT_NEAR(corners[2].x, left + 390.f * s, 1e-3);  // padding right
      // Each row starts 105 units below the one before, 100 of height and 5 of spacing. Row 2 at
      // scale 1.5 has its top at 1920 - 230 * 1.5 = 1575.
      EXPECT_NEAR(corners[1].y, static_cast<float>(c.height) - (20.f + 105.f * static_cast<float>(i)) * s, 1e-2);
      EXPECT_NEAR(corners[1].y - corners[0].y, 100.f * s, 1e-3);
    }
  }
  // Between width and height the factor blends on a log scale.
  scaler.matchWidthOrHeight = 0.5f;
  // The width ratio is 2 and the height ratio 1; halfway between their logarithms is the square
  // root of 2, where a linear blend would give 1.5.
  EXPECT_NEAR(scaler.ScaleFor(1440, 1280, 96), std::sqrt(2.f), 1e-5);
}

TEST_F(RectTransformTest, horizontal_group_aligns_fixed_children_and_grid_fills_rows) {
  GameObject& row = Box("Row", {0, 0}, {500, 100}, false);
  auto& h = *row.AddComponent<HorizontalLayoutGroup>();
  h.spacing = 10;
  h.childForceExpandWidth = false;
  h.childForceExpandHeight = false;
  h.childAlignment = TextAnchor::MiddleRight;
  GameObject& a = Box("A", row, {}, {100, 40});
  GameObject& b = Box("B", row, {}, {50, 60});
  UiWorld::Current().Refresh();
  // 160 wide, pushed to the right edge (x 110..610 on screen), centred vertically.
  EXPECT_FLOAT_EQ(RectOf(a).GetWorldCorners()[0].x, 610.f - 160.f);
  EXPECT_FLOAT_EQ(RectOf(b).GetWorldCorners()[2].x, 610.f);
  EXPECT_FLOAT_EQ(RectOf(b).worldCenter().y, 640.f);

  GameObject& grid = Box("Grid", {0, 0}, {330, 400}, false);
  auto& g = *grid.AddComponent<GridLayoutGroup>();
  // Three cells and two gaps take 320 of the 330 units; a fourth would need 430.
  g.cellSize = {100, 50};
  g.spacing = {10, 10};
  RectTransform* cells[5];
  for (int i = 0; i < 5; ++i) cells[i] = &RectOf(Box("Cell" + std::to_string(i), grid, {}, {}));
  UiWorld::Current().Refresh();
  // Three to a row from the upper left: cell 4 is the second of row two.
  const auto c4 = cells[4]->GetWorldCorners();
  EXPECT_FLOAT_EQ(c4[1].x, 195.f + 110.f);
  EXPECT_FLOAT_EQ(c4[1].y, 840.f - 60.f);
  // Five cells make two rows: 50 + 10 + 50.
  EXPECT_FLOAT_EQ(g.preferredHeight(), 110.f);
}

TEST_F(RectTransformTest, content_size_fitter_takes_the_layout_groups_preferred_size) {
  GameObject& list = Box("List", {0, 0}, {200, 10}, false);
  auto& v = *list.AddComponent<VerticalLayoutGroup>();
  v.padding = {0, 0, 5, 5};
  v.spacing = 2;
  v.childForceExpandHeight = false;
  list.AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i) Box("Item", list, {}, {200, 30});
  auto& hidden = Box("Hidden", list, {}, {200, 30});
  // Keeps the fifth child out of the sum; counted, it would add its 30 and one more gap of 2 to
  // the expected 136.
  hidden.AddComponent<LayoutElement>()->ignoreLayout = true;
  UiWorld::Current().Refresh();
  EXPECT_FLOAT_EQ(RectOf(list).rect().height, 5 + 4 * 30 + 3 * 2 + 5);
}

}  // namespace
}  // namespace engine::ui_test
