/*
 * Feeds hand-made touch lists to the input module and checks which events reach a recording
 * target. In the first fixture, Frame stands in for the board clock: it steps the world, replaces
 * the global touch list and calls ProcessInput, so a finger has to be passed again in each frame
 * it takes part in. The last two suites build the registered blueprint instead, to check that
 * clock and module are connected and that a press is delivered once.
 */
#include "puzzle_engine/input_modules/event_stream_input_module_with_pinch_support.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/tests/ui_fixture.h"
#include "engine/core/resources.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/input_modules/engine_blueprint.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;

// Records what reaches it as "<event>" (clicks with their count, pinches with their delta).
class Target final : public engine::Copyable<Target>,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IScrollHandler,
                     public IPinchHandler,
                     public IPinchEndHandler {
 public:
  // In order of arrival. Tests compare the whole list, so an unexpected extra event fails them
  // too.
  std::vector<std::string> events;
  Vector2 lastScroll;
  float lastPinch = 0.f;
  void OnPointerDown(engine::PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(engine::PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(engine::PointerEventData& d) override { events.push_back("click" + std::to_string(d.clickCount)); }
  void OnScroll(engine::PointerEventData& d) override {
    events.push_back("scroll");
    lastScroll = d.scrollDelta;
  }
  void OnPinch(PinchEventData& d) override {
    events.push_back("pinch");
    lastPinch = d.pinchDelta;
  }
  void OnPinchEnd(PinchEventData&) override { events.push_back("pinchEnd"); }
};

// Places the module beside the event system and a 400 by 400 target at (0, 0), where most of the
// touches land.
class EventStreamModuleTest : public engine::ui_test::UiFixture {
 protected:
  EventStreamModuleTest() {
    streamModule = system->gameObject().AddComponent<EventStreamInputModuleWithPinchSupport>().Get();
    auto& box = Box("Button", {0.f, 0.f}, {400.f, 400.f});
    target = box.AddComponent<Target>().Get();
    world.Step();
  }
  // The touch list is global and would otherwise carry its last touches into the next test.
  ~EventStreamModuleTest() override { TouchInput::touches.clear(); }

  // One frame: the world steps, then the clock hands the module these touches.
  void Frame(std::vector<TouchItem> touches, double seconds = 1.0 / 60.0) {
    // Stepping first moves time on, by 1/60 s unless told otherwise; the click test builds its
    // gaps between presses from this.
    world.Step(seconds);
    TouchInput::touches = std::move(touches);
    streamModule->ProcessInput();
  }
  static TouchItem Touch(int id, Vector2 at, TouchPhase phase) {
    TouchItem t;
    t.id = id;
    // Tests give touches in the coordinates they give to Box; At turns them into the positions the
    // module receives.
    t.position = At(at);
    t.phase = phase;
    return t;
  }

  EventStreamInputModuleWithPinchSupport* streamModule = nullptr;
  Target* target = nullptr;
};

TEST_F(EventStreamModuleTest, recorded_touches_press_and_click_with_click_counts_by_the_gap) {
  int taps = 0;
  auto subscription = streamModule->AddOnScreenTapped([&] { ++taps; });
  EXPECT_TRUE(streamModule->processedByCaller) << "the board clock drives it";
  struct Case {
    int framesApart;  // of 1/60 s between the presses
    int count;
  };
  // Just the shorter gap still makes a double click, so the two cases enclose the time limit.
  for (const Case c : {Case{15, 2}, Case{21, 1}}) {  // 0.25 s and 0.35 s
    target->events.clear();
    Frame({Touch(0, {}, TouchPhase::Began)});
    Frame({Touch(0, {}, TouchPhase::Ended)});
    // Press and release take frames 0 and 1, hence the start at 2: for 15, 13 empty frames follow
    // and the second press falls 15 frames after the first.
    for (int i = 2; i < c.framesApart; ++i) Frame({});
    Frame({Touch(0, {}, TouchPhase::Began)});
    Frame({Touch(0, {}, TouchPhase::Ended)});
    // The first release removed the pointer record, so a count of 2 also shows that the kept click
    // data was restored for the same finger id.
    EXPECT_EQ(target->events, (std::vector<std::string>{"down", "up", "click1", "down", "up",
                                                        "click" + std::to_string(c.count)}))
        << c.framesApart;
    // Half a second of idle frames, longer than the 0.35 s gap that no longer counts as a double
    // click, so the next case starts from a count of 1.
    for (int i = 0; i < 30; ++i) Frame({});
  }
  // Two cases with two releases each.
  EXPECT_EQ(taps, 4) << "once per frame with an ended touch";
  EXPECT_TRUE(streamModule->pointerRecords().empty()) << "released fingers are forgotten";
}

TEST_F(EventStreamModuleTest, a_wheel_item_scrolls_by_the_multiplier) {
  // A single touch with a non-zero scrollDelta takes the scroll path, so no press events are
  // expected beside the scroll.
  TouchItem wheel = Touch(0, {}, TouchPhase::Moved);
  wheel.scrollDelta = {0.f, 1.f};
  Frame({wheel});
  ASSERT_EQ(target->events, (std::vector<std::string>{"scroll"}));
  EXPECT_EQ(target->lastScroll, (Vector2{0.f, -5.f}));
}

TEST_F(EventStreamModuleTest, driven_alone_by_the_clock_it_hits_what_the_ui_holds_this_frame) {
  module->SetEnabled(false);  // no module the event system processes itself
  world.Step();
  // Made after the last step, with no self-processed module left to lay it out. The touches below
  // can hit it because the module prepares the layout before its own raycast.
  auto* late = Box("Late", {200.f, 400.f}, {100.f, 100.f}).AddComponent<Target>().Get();
  Frame({Touch(0, {200.f, 400.f}, TouchPhase::Began)});
  Frame({Touch(0, {200.f, 400.f}, TouchPhase::Ended)});
  TouchItem wheel = Touch(1, {200.f, 400.f}, TouchPhase::Moved);
  wheel.scrollDelta = {0.f, 1.f};
  Frame({wheel});
  EXPECT_EQ(late->events, (std::vector<std::string>{"down", "up", "click1", "scroll"}));
}

TEST_F(EventStreamModuleTest, a_pinch_starts_past_the_threshold_and_sends_from_the_next_moving_frame) {
  engine::LogCapture log;
  // The fingers start 40 apart, and this distance becomes the reference.
  Frame({Touch(0, {-20.f, 0.f}, TouchPhase::Began), Touch(1, {20.f, 0.f}, TouchPhase::Began)});
  EXPECT_EQ(streamModule->pinchMode(), EventStreamInputModuleWithPinchSupport::PinchMode::Began);
  Frame({Touch(0, {-25.f, 0.f}, TouchPhase::Moved), Touch(1, {25.f, 0.f}, TouchPhase::Moved)});  // 10: not above
  // Now 70 apart. The previous frame stayed under the threshold and left the reference at 40,
  // which is why the change is 30 and not 20.
  Frame({Touch(0, {-35.f, 0.f}, TouchPhase::Moved), Touch(1, {35.f, 0.f}, TouchPhase::Moved)});  // 30: above
  EXPECT_EQ(streamModule->pinchMode(), EventStreamInputModuleWithPinchSupport::PinchMode::Pinching);
  EXPECT_TRUE(target->events.empty()) << "the crossing frame sends nothing";
  // One message for each moving frame in the Began mode; once pinching, DetectPinchMotion logs
  // nothing.
  EXPECT_EQ(log.Messages(engine::LogType::Log),
            (std::vector<std::string>{"Above Threshold: False", "Above Threshold: True"}));
  Frame({Touch(0, {-40.f, 0.f}, TouchPhase::Moved), Touch(1, {40.f, 0.f}, TouchPhase::Moved)});
  ASSERT_EQ(target->events, (std::vector<std::string>{"pinch"}));
  // The crossing frame moved the reference to 70, so 80 apart gives 10 and not 40.
  EXPECT_FLOAT_EQ(target->lastPinch, 10.f);
  // The midpoint of -40 and 40.
  EXPECT_EQ(streamModule->pinchData()->position(), At({0.f, 0.f}));
  // One lifted finger ends the pinch. The resting one adds a single frame of stationary time, far
  // below the one-second threshold, so the mode is not set back to Began.
  Frame({Touch(0, {-40.f, 0.f}, TouchPhase::Ended), Touch(1, {40.f, 0.f}, TouchPhase::Stationary)});
  EXPECT_EQ(target->events, (std::vector<std::string>{"pinch", "pinchEnd"}));
  EXPECT_EQ(streamModule->pinchMode(), EventStreamInputModuleWithPinchSupport::PinchMode::Idle);
}

// Three touches match neither the one-touch nor the two-touch branch, so neither landing nor
// lifting reaches the target.
TEST_F(EventStreamModuleTest, three_fingers_raise_nothing) {
  Frame({Touch(0, {}, TouchPhase::Began), Touch(1, {10.f, 0.f}, TouchPhase::Began),
         Touch(2, {20.f, 0.f}, TouchPhase::Began)});
  Frame({Touch(0, {}, TouchPhase::Ended), Touch(1, {10.f, 0.f}, TouchPhase::Ended),
         Touch(2, {20.f, 0.f}, TouchPhase::Ended)});
  EXPECT_TRUE(target->events.empty());
}

}  // namespace

namespace {

TEST(EngineBlueprint, the_board_clock_finds_and_drives_the_input_module_it_carries) {
  engine::TempDataRoot dataRoot;
  engine::TestWorld world;
  InputModules::RegisterEngineBlueprint();
  auto blueprint = engine::Resources::LoadTemplate(Engine::kBlueprint);
  ASSERT_TRUE(blueprint);
  auto clock = engine::Instantiate(*blueprint);
  auto module = clock->GetComponent<EventStreamInputModuleWithPinchSupport>();
  ASSERT_TRUE(module);
  // Compares identity, not just type: the clock must hold the very module that sits on its own
  // object.
  EXPECT_EQ(clock->GetComponent<Engine>()->inputModule.Get(), static_cast<engine::Component*>(module.Get()));
  EXPECT_EQ(clock->tag(), "Injectable");
}

}  // namespace

namespace {

// The board clock lives on across menus once a round has made it; a click there is one click.
class LiveClockClicksTest : public engine::ui_test::UiFixture {
 protected:
  engine::TempDataRoot dataRoot;
};

// The fixture's own event system runs beside the clock's module here, so a press has two possible
// routes to the button, and the count shows whether both deliver it.
TEST_F(LiveClockClicksTest, with_the_board_clock_live_a_click_or_tap_on_a_button_is_delivered_once) {
  InputModules::RegisterEngineBlueprint();
  auto blueprint = engine::Resources::LoadTemplate(Engine::kBlueprint);
  ASSERT_TRUE(blueprint);
  engine::Instantiate(*blueprint);
  ASSERT_TRUE(Engine::instance);
  auto button = Box("Button", {0.f, 0.f}, {300.f, 300.f}).AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddPersistentListener([&] { ++clicks; });
  world.Step();
  const std::pair<const char*, std::function<void()>> presses[] = {
      {"mouse", [&] { input.Click(At({})); }}, {"finger", [&] { input.Tap(At({})); }}};
  for (const auto& [name, press] : presses) {
    clicks = 0;
    press();
    // Leaves time for the press to go through and for a second delivery to show up in the count.
    world.StepFrames(2);
    EXPECT_EQ(clicks, 1) << name;
  }
  // The clock is reachable through a static instance and is meant to live on, so the test removes
  // it itself before the next one runs.
  engine::Object::DestroyImmediate(&Engine::instance->gameObject());
}

}  // namespace
