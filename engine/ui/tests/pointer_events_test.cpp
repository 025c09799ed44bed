/*
 * Checks which object receives a pointer event, and in what order, for touches, mouse and scroll.
 * Recorder components write the events they get into one log shared by the objects of a test, so
 * comparing the log checks the order across objects as well as the events themselves. Input goes
 * in through the fixture, which steps frames; the tests that need two fingers in the same frame
 * queue touches on the input source and step once. Later tests cover objects destroyed during
 * dispatch, and how groups and masks affect alpha and hits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/clipper.h"
#include "engine/ui/tests/ui_fixture.h"
#include "engine/ui_events/event_handlers.h"

namespace engine::ui_test {
namespace {

// Records every pointer event it receives as "<object>.<event>".
class Recorder final : public Copyable<Recorder>,
                       public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                       public IPointerUpHandler, public IPointerClickHandler, public IBeginDragHandler,
                       public IDragHandler, public IEndDragHandler, public IDropHandler, public IScrollHandler {
 public:
  // The log is borrowed, not owned: it must outlive the component and be set before the first
  // event, since Add writes through it unchecked.
  explicit Recorder(std::vector<std::string>* log = nullptr) : log_(log) {}
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  // Carries the click count in the entry, so a double click shows as click2.
  void OnPointerClick(PointerEventData& d) override { Add("click" + std::to_string(d.clickCount)); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("end"); }
  void OnDrop(PointerEventData&) override { Add("drop"); }
  void OnScroll(PointerEventData&) override { Add("scroll"); }

 private:
  void Add(const std::string& what) { log_->push_back(name() + "." + what); }
  std::vector<std::string>* log_;
};

class PointerEventsTest : public UiFixture {
 protected:
  // Hands over the fixture's log, so entries from different objects interleave in the order they
  // happened.
  Recorder& Record(GameObject& go) { return *go.AddComponent<Recorder>(&log); }
};

using Log = std::vector<std::string>;

TEST_F(PointerEventsTest, tap_goes_to_the_nearest_handler_up_the_hierarchy) {
  GameObject& panel = Box("Panel", {0, 0}, {400, 400});
  Box("Icon", panel, {0, 0}, {100, 100});  // no handler of its own
  Record(panel);
  // The point lies on Icon, which covers -50..50, so the event has to climb to Panel to find a
  // handler.
  input.Tap(At({10, 10}));
  EXPECT_EQ(log, (Log{"Panel.enter", "Panel.down", "Panel.up", "Panel.click1", "Panel.exit"}));
  EXPECT_EQ(system->currentInputModule(), module);
}

TEST_F(PointerEventsTest, blocker_group_and_mask_decide_what_is_hit) {
  GameObject& button = Box("Button", {0, 0}, {200, 200});
  Record(button);

  // A blocker on top takes the tap.
  GameObject& blocker = Box("Blocker", {0, 0}, {720, 1280});
  input.Tap(At({}));
  // Blocker has no handler and Button is its sibling, not its parent, so climbing from the hit
  // does not lead to Button.
  EXPECT_TRUE(log.empty());
  // Through a group that does not block raycasts the button gets it.
  blocker.AddComponent<CanvasGroup>()->blocksRaycasts = false;
  input.Tap(At({}));
  // The five events of one tap: enter, down, up, click and exit.
  EXPECT_EQ(log.size(), 5u);
  blocker.SetActive(false);
  log.clear();

  // Inside a mask a child is hit only within the mask's rectangle.
  GameObject& viewport = Box("Viewport", {0, 300}, {100, 100});
  viewport.AddComponent<RectMask2D>();
  // Placed relative to the viewport, the row spans x -50..250 on the canvas, while the mask spans
  // -50..50. Hence 140 is on the row but clipped, and 20 is inside both.
  GameObject& row = Box("Row", viewport, {100, 0}, {300, 50});
  Record(row);
  input.Tap(At({140, 300}));  // on the row, outside the mask
  EXPECT_TRUE(log.empty());
  input.Tap(At({20, 300}));  // on the row, inside
  // Entry 3 is the click, after enter, down and up.
  EXPECT_EQ(log.at(3), "Row.click1");
}

TEST_F(PointerEventsTest, drag_begins_only_past_the_threshold_and_then_no_click_follows) {
  GameObject& card = Box("Card", {0, 0}, {300, 300});
  Record(card);
  system->pixelDragThreshold = 20;
  input.TouchDown(At({}));
  input.TouchMove(At({10, 10}));  // about 14 px: still a press
  EXPECT_EQ(log, (Log{"Card.enter", "Card.down"}));
  // The distance counts from where the finger went down: (20, 10) is past 20 px, though this move
  // alone covers 10. Crossing the threshold gives begin and the first drag together.
  input.TouchMove(At({20, 10}));  // about 22 px
  input.TouchMove(At({40, 10}));
  input.TouchUp();
  // The finger lifts at (40, 10), still over the card, so the card is also the target of its own
  // drop. Drop comes before end.
  EXPECT_EQ(log, (Log{"Card.enter", "Card.down", "Card.begin", "Card.drag", "Card.drag", "Card.up", "Card.drop",
                      "Card.end", "Card.exit"}));
}

TEST_F(PointerEventsTest, second_tap_within_0_3_seconds_counts_a_double_click) {
  GameObject& gem = Box("Gem", {0, 0}, {100, 100});
  Record(gem);
  input.Tap(At({}));
  input.Tap(At({}));  // two frames later
  // A step of half a second outlasts the 0.3 second window, so the count starts again at 1.
  world.Step(0.5);
  input.Tap(At({}));
  Log clicks;
  // Keeps the entries that begin with "Gem.click", dropping the enter, down, up and exit around
  // them.
  for (const auto& e : log)
    if (e.rfind("Gem.click", 0) == 0) clicks.push_back(e);
  EXPECT_EQ(clicks, (Log{"Gem.click1", "Gem.click2", "Gem.click1"}));
}

TEST_F(PointerEventsTest, mouse_hovers_enter_and_exit_and_scroll_goes_up_to_a_handler) {
  GameObject& left = Box("Left", {-200, 0}, {100, 100});
  GameObject& right = Box("Right", {200, 0}, {100, 100});
  Record(left);
  Record(right);
  input.SetMousePresent(true);
  input.MouseMove(At({-200, 0}));
  input.MouseMove(At({200, 0}));
  input.Scroll({0, 1});
  // The old object is left before the new one is entered. Unlike a lifted finger, the mouse stays
  // where it is, so there is no exit from Right.
  EXPECT_EQ(log, (Log{"Left.enter", "Left.exit", "Right.enter", "Right.scroll"}));
  EXPECT_TRUE(system->IsPointerOverGameObject(PointerInputModule::kMouseLeftId));
}

TEST_F(PointerEventsTest, multi_touch_switch_keeps_only_the_first_finger) {
  GameObject& a = Box("A", {-200, 0}, {100, 100});
  GameObject& b = Box("B", {200, 0}, {100, 100});
  Record(a);
  Record(b);
  module->multiTouchEnabled = false;
  // Both touches are queued before the one step. TouchDown would step by itself and put them in
  // different frames.
  input.source().BeginTouch(0, At({-200, 0}));
  input.source().BeginTouch(1, At({200, 0}));
  input.Step();
  EXPECT_EQ(log, (Log{"A.enter", "A.down"}));
  input.source().EndTouch(0);
  input.source().EndTouch(1);
  input.Step();
  // The second finger leaves no trace even on release: its press was not taken, so B gets neither
  // up nor click.
  EXPECT_EQ(log, (Log{"A.enter", "A.down", "A.up", "A.click1", "A.exit"}));

  module->multiTouchEnabled = true;
  log.clear();
  input.source().BeginTouch(0, At({-200, 0}));
  input.source().BeginTouch(1, At({200, 0}));
  input.Step();
  EXPECT_EQ(log, (Log{"A.enter", "A.down", "B.enter", "B.down"}));
}

TEST_F(PointerEventsTest, a_module_processed_by_its_caller_waits_for_the_caller) {
  GameObject& gem = Box("Gem", {0, 0}, {100, 100});
  Record(gem);
  module->processedByCaller = true;
  input.TouchDown(At({}));
  EXPECT_TRUE(log.empty());
  // The caller does the frame's work in order: bring the elements up to date, then let the module
  // find what lies under the touch.
  UiWorld::Current().Refresh();
  module->Process();
  EXPECT_EQ(log, (Log{"Gem.enter", "Gem.down"}));
}

}  // namespace
}  // namespace engine::ui_test

namespace engine::ui_test {
namespace {

// Destroys its victim in the middle of event dispatch, so that whatever the module handles next in
// that frame must cope with the object being gone.
class DestroyOnDown final : public Copyable<DestroyOnDown>, public IPointerDownHandler {
 public:
  Ref<GameObject> victim;
  void OnPointerDown(PointerEventData&) override { Object::DestroyImmediate(victim.Get()); }
};

TEST_F(PointerEventsTest, a_graphic_destroyed_by_a_handler_is_not_hit_later_in_the_frame) {
  GameObject& a = Box("A", {-200, 0}, {100, 100});
  GameObject& b = Box("B", {200, 0}, {100, 100});
  Record(b);
  a.AddComponent<DestroyOnDown>()->victim = Ref<GameObject>(&b);
  input.source().BeginTouch(0, At({-200, 0}));
  input.source().BeginTouch(1, At({200, 0}));
  input.Step();
  // The first finger's press on A destroys B before the second finger is handled. A has no
  // recorder, so an entry here could come only from B.
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine::ui_test

namespace engine::ui_test {
namespace {

TEST_F(PointerEventsTest, groups_multiply_alpha_unless_one_ignores_its_parents_and_a_hidden_mask_still_clips) {
  GameObject& outer = Box("Outer", {0, 0}, {600, 600}, false);
  outer.AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject& inner = Box("Inner", outer, {0, 0}, {400, 400}, false);
  auto& innerGroup = *inner.AddComponent<CanvasGroup>();
  innerGroup.alpha = 0.5f;
  GameObject& leaf = Box("Leaf", inner, {0, 0}, {100, 100});
  // Refreshes first, because an alpha set on a group reaches the elements when they are rebuilt.
  // Answers -1 for an object without an element, which no product of alphas gives.
  auto alphaOf = [&](const GameObject& go) {
    UiWorld::Current().Refresh();
    for (const UiElement& e : UiWorld::Current().elements())
      if (e.graphic && &e.graphic->gameObject() == &go) return e.alpha;
    return -1.f;
  };
  // 0.5 of the outer group times 0.5 of the inner one; once the inner group ignores its parents,
  // its own 0.5 is left.
  EXPECT_FLOAT_EQ(alphaOf(leaf), 0.25f);
  innerGroup.ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(alphaOf(leaf), 0.5f);
  outer.GetComponent<CanvasGroup>()->interactable = false;
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));  // the inner group ignores the outer one

  // A mask that hides its own graphic still clips and still takes hits inside.
  GameObject& mask = Box("Mask", {0, 400}, {100, 100});
  mask.AddComponent<Mask>()->showMaskGraphic = false;
  GameObject& row = Box("Row", mask, {100, 0}, {300, 50});
  Record(row);
  UiWorld::Current().Refresh();
  for (const UiElement& e : UiWorld::Current().elements()) {
    if (e.graphic && &e.graphic->gameObject() == &mask) {
      // The hidden mask keeps its element and is merely marked as not visible.
      EXPECT_FALSE(e.visible);
    }
  }
  // The row spans x -50..250 and the mask -50..50, so this tap is clipped and the one at 20 is
  // not.
  input.Tap(At({140, 400}));
  EXPECT_TRUE(log.empty());
  input.Tap(At({20, 400}));
  EXPECT_EQ(log.at(3), "Row.click1");
}

}  // namespace
}  // namespace engine::ui_test
