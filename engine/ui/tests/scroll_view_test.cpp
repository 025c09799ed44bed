#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/table_view.h"
#include "engine/ui/tests/ui_fixture.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui_events/event_handlers.h"

namespace engine::ui_test {
namespace {

class Clicks final : public Copyable<Clicks>, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { ++count; }
  int count = 0;
};

class ScrollViewTest : public UiFixture {
 protected:
  // A 400 x 300 vertical view at the screen's centre with rows 100 tall.
  UiNode List(int rows) {
    UiNode root(*canvasObject);
    UiNode view = root.Child("View").Center(400, 300);
    UiNode content = view.ScrollView(true, false, false);
    content.VerticalLayout(0).Fit(ContentSizeFitter::FitMode::Unconstrained, ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < rows; ++i) content.Child("Row" + std::to_string(i)).LayoutSize(-1, 100).Image(Color::white());
    scroll = view.Get<ScrollView>().Get();
    world.Step();
    return view;
  }
  ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, viewport_clips_rows_and_a_drag_scrolls_then_springs_back_at_the_edge) {
  List(10);
  // Row 4 lies below the viewport: not hit there.
  auto& below = *GameObject::Find("Row4")->AddComponent<Clicks>();
  input.Tap(At({0, -200}));
  EXPECT_EQ(below.count, 0);

  // Dragging up by 150 moves the content up by 150 (minus the threshold start).
  input.TouchDown(At({0, 0}));
  input.TouchMove(At({0, 50}));
  input.TouchMove(At({0, 150}));
  EXPECT_NEAR(scroll->content->anchoredPosition.y, 150.f, 0.5f);
  input.TouchUp();
  EXPECT_GT(scroll->velocity().y, 0.f);  // it glides on
  world.StepFrames(120);
  EXPECT_EQ(scroll->velocity(), Vector2{});
  const float rest = scroll->content->anchoredPosition.y;
  EXPECT_GT(rest, 150.f);
  EXPECT_LE(rest, 700.f + 0.5f);  // never past the end once settled

  // Pulled past the top, an elastic view stretches less than the drag and springs back.
  scroll->SetVerticalNormalizedPosition(1.f);
  input.TouchDown(At({0, 0}));
  input.TouchMove(At({0, -20}));
  input.TouchMove(At({0, -200}));
  EXPECT_LT(scroll->content->anchoredPosition.y, 0.f);
  EXPECT_GT(scroll->content->anchoredPosition.y, -200.f);
  input.TouchUp();
  world.StepFrames(90);
  EXPECT_NEAR(scroll->content->anchoredPosition.y, 0.f, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-3);
}

TEST_F(ScrollViewTest, normalized_position_and_wheel_move_the_content) {
  List(10);  // 1000 tall in 300: 700 to scroll
  scroll->SetVerticalNormalizedPosition(0.f);
  EXPECT_NEAR(scroll->content->anchoredPosition.y, 700.f, 0.01f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(scroll->content->anchoredPosition.y, 350.f, 0.01f);
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->scrollSensitivity = 30.f;
  input.SetMousePresent(true);
  input.MouseMove(At({0, 0}));
  input.Scroll({0, -1});  // wheel down: content moves up
  EXPECT_NEAR(scroll->content->anchoredPosition.y, 380.f, 0.01f);
}

TEST_F(ScrollViewTest, nested_vertical_list_hands_sideways_drags_to_its_pager) {
  UiNode root(*canvasObject);
  UiNode pagerNode = root.Child("Pager").Center(400, 300);
  UiNode pages = pagerNode.PagedScrollView();
  auto* pager = pagerNode.Get<PagedScrollView>().Get();
  std::vector<int> snapped;
  auto s = pager->onSnapped.AddListener([&](int page) { snapped.push_back(page); });
  ScrollView* inner = nullptr;
  for (int p = 0; p < 3; ++p) {
    UiNode page = pages.Child("Page" + std::to_string(p)).LayoutSize(400, -1);
    UiNode content = page.ScrollView(true, false, false);
    content.Height(900);
    if (p == 0) inner = page.Get<ScrollView>().Get();
    page.Get<ScrollView>()->parentScrollRect = Ref<ScrollRect>(pager);
  }
  world.Step();
  pager->JumpToPage(0);
  ASSERT_EQ(snapped, std::vector<int>{0});

  // Up and down scrolls the list; sideways moves the pager and snaps to the next page.
  input.TouchDown(At({0, 0}));
  input.TouchMove(At({0, 40}));
  input.TouchMove(At({0, 80}));
  input.TouchUp();
  EXPECT_GT(inner->content->anchoredPosition.y, 50.f);
  EXPECT_NEAR(pager->pagePosition(), 0.f, 1e-3);

  input.TouchDown(At({100, 0}));
  input.TouchMove(At({60, 0}));
  input.TouchMove(At({-60, 0}));
  input.TouchUp();
  world.StepFrames(30);
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_NEAR(pager->pagePosition(), 1.f, 1e-3);
  EXPECT_EQ(snapped.back(), 1);

  pager->JumpToPage(2);  // no animation
  EXPECT_NEAR(pager->pagePosition(), 2.f, 1e-3);
}

// 10,000 rows of 50; cells are made only when no free one fits.
class Rows final : public ITableViewDataSource {
 public:
  explicit Rows(GameObject& prototype) : prototype_(prototype) {}
  int GetNumberOfRowsForTableView(TableView&) override { return 10000; }
  float GetHeightForRowInTableView(TableView&, int) override { return 50.f; }
  TableViewCell* GetCellForRowInTableView(TableView& table, int) override {
    if (auto* cell = table.GetReusableCell("row")) return cell;
    ++made;
    auto copy = Instantiate(prototype_);
    return copy->GetComponent<PlainTableViewCell>().Get();
  }
  int made = 0;

 private:
  GameObject& prototype_;
};

TEST_F(ScrollViewTest, table_view_shows_10000_rows_with_a_fixed_number_of_cells) {
  UiNode root(*canvasObject);
  UiNode tableNode = root.Child("Table").Center(400, 300);
  tableNode.TableView();
  UiNode prototype = root.Child("Cell").Image(Color::white());
  prototype.Add<PlainTableViewCell>().reuseIdentifier = "row";
  prototype.Active(false);
  Rows rows(prototype.object());
  auto* table = tableNode.Get<TableView>().Get();
  table->dataSource = &rows;
  world.Step();
  table->ReloadData();
  EXPECT_EQ(table->visibleRowRange(), (TableView::Range{0, 6}));  // 300 / 50, the last one touching
  EXPECT_FLOAT_EQ(table->contentHeight(), 500000.f);

  for (float y = 0; y <= 499700.f; y += 137.f) table->SetScrollY(y);
  table->SetScrollY(table->GetScrollYForRow(9999, false));
  EXPECT_EQ(table->visibleRowRange().last(), 9999);
  EXPECT_LE(rows.made, 8);
  EXPECT_EQ(table->cellCount(), rows.made);
  EXPECT_FLOAT_EQ(table->GetScrollYForRow(40, true), 2000.f);
  EXPECT_FLOAT_EQ(table->GetScrollYForRow(9999, true), table->scrollableHeight());

  // The cell of row 40, shown at the top, sits at the viewport's top.
  table->SetScrollY(table->GetScrollYForRow(40, true));
  world.Step();
  TableViewCell* cell = table->GetCellAtRow(40);
  ASSERT_NE(cell, nullptr);
  EXPECT_NEAR(RectOf(cell->gameObject()).GetWorldCorners()[1].y, 640.f + 150.f, 0.01f);
  EXPECT_FALSE(table->GetCellAtRow(39));

  // The scroll position is a value a tween can move: the rows follow it frame by frame.
  tweens::To([table] { return table->scrollY(); }, [table](const float& y) { table->SetScrollY(y); },
             table->GetScrollYForRow(100, true), 0.5f)
      .SetEase(Ease::InOutCubic);
  world.StepFrames(10);
  const float halfway = table->scrollY();
  EXPECT_GT(halfway, 2000.f);
  EXPECT_LT(halfway, 5000.f);
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(table->scrollY(), 5000.f);
  EXPECT_EQ(table->visibleRowRange().from, 100);
  EXPECT_LE(rows.made, 8);
}

}  // namespace
}  // namespace engine::ui_test
