// Synthetic SDL events through the desktop back-end into the engine's input and
// application events. SDL's offscreen video driver gives a real window without a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/desktop/desktop_front_end.h"
#include "engine/input/input.h"
#include "engine/platform/device_facts.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture_service.h"

namespace engine {
namespace {

// Opens a 180 by 320 software window for each test. A test pushes events onto SDL's queue, steps
// the world so that the front end handles them, then checks Input, Screen or Application. Events
// pushed before the same step are seen together in one frame.
class DesktopEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string whyNot;
    frontEnd = DesktopFrontEnd::Open({.renderer = "software", .width = 180, .height = 320}, whyNot);
    ASSERT_TRUE(frontEnd) << whyNot;
    world.Step();  // whatever the driver sent on opening
    // Subscribed after the opening step, so events from the window's creation do not get into the
    // journal that tests compare exactly.
    pauses = Application::OnPauseChanged([this](bool p) { journal.push_back(p ? "pause" : "resume"); });
    focuses = Application::OnFocusChanged([this](bool f) { journal.push_back(f ? "focus" : "blur"); });
  }

  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error, so a lost event fails here and not as a puzzling input mismatch later.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void Window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(frontEnd->window().window());
    e.window.event = static_cast<Uint8>(what);
    Push(e);
  }
  // Positions are window points from the top left. Passing SDL_TOUCH_MOUSEID as which marks the
  // event as one SDL made from a touch; motion and button events keep these values in different
  // union members, hence the two branches.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  // The input source does not look at the repeat flag; it recognises a repeat by the key being
  // held already. The flag is set here to make the event look like SDL's own.
  void Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
  }
  // Finger positions are fractions of the window from the top left, not points. All fingers share
  // touch device 1, so the finger id alone tells them apart.
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }

  // Members are destroyed in reverse order: the subscriptions go before the journal their
  // callbacks write to, and the front end goes before the world.
  TestWorld world;
  std::unique_ptr<DesktopFrontEnd> frontEnd;
  std::vector<std::string> journal;
  Subscription pauses, focuses;
};

TEST_F(DesktopEvents, a_software_window_captures_in_software) {
  auto* service = world.runtime().FindService<ScreenCaptureService>();
  ASSERT_TRUE(service);
  // The cast gives null for the GPU capture class, so this checks which implementation the front
  // end installed and not just that there is one.
  EXPECT_TRUE(dynamic_cast<SoftwareScreenCapture*>(service->capture.get()));
}

TEST_F(DesktopEvents, the_window_sets_the_screen_facts_in_pixels) {
  EXPECT_EQ(Screen::width(), 180);
  EXPECT_EQ(Screen::height(), 320);
  EXPECT_GT(Screen::dpi(), 0.f);
  EXPECT_GT(Screen::refreshRate(), 0);
  const DeviceFacts facts = CurrentDeviceFacts();
  EXPECT_EQ(facts.screenWidth, 180);
  EXPECT_EQ(facts.orientation, ScreenOrientation::Portrait);
}

// The three settings are made before one step, so the window sees just their final result:
// automatic rotation with the last two flags on, which turns 180 by 320 into 320 by 180.
TEST_F(DesktopEvents, the_window_turns_to_the_orientation_the_game_sets_and_only_on_a_change) {
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  Screen::SetAutorotate(false, false, true, true);
  Screen::SetOrientation(ScreenOrientation::AutoRotation);
  world.Step();
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 180);
  // A window the player resized keeps its size while the setting stays.
  SDL_SetWindowSize(frontEnd->window().window(), 400, 200);
  // Two steps with unchanged settings give a wrong turn or resize the chance to show before the
  // size is read.
  world.Step();
  world.Step();
  int w = 0, h = 0;
  SDL_GetWindowSize(frontEnd->window().window(), &w, &h);
  EXPECT_EQ(w, 400);
  // Now the setting does change, so the player's 400 by 200 is turned to 200 by 400 and does not
  // go back to the opening size.
  Screen::SetAutorotate(true, false, false, false);
  world.Step();
  SDL_GetWindowSize(frontEnd->window().window(), &w, &h);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 400);
}

TEST_F(DesktopEvents, the_left_button_is_button_zero_with_the_origin_flipped_to_the_bottom_left) {
  Mouse(SDL_MOUSEMOTION, 30, 20);
  Mouse(SDL_MOUSEBUTTONDOWN, 40, 300);
  world.Step();
  EXPECT_TRUE(Input::mousePresent());
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The button event's own position replaces the earlier motion to 30, 20. Its y of 300 from the
  // top of a 320 high window is 20 from the bottom.
  EXPECT_EQ(Input::mousePosition(), (Vector2{40, 20}));
  EXPECT_TRUE(Input::touches().empty());  // the mouse is the mouse, not a finger
  world.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Mouse(SDL_MOUSEBUTTONUP, 40, 300);
  world.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// Each axis is scaled by 2 here and y is flipped: point 100, 700 is the bottom edge and gives 200,
// 0, while the fraction 0.25 from the top leaves 0.75 of 1400, which is 1050.
TEST(PointsToPixels, a_high_density_window_maps_points_to_its_full_pixel_grid) {
  const PointsToPixels doubled{.pointWidth = 400, .pointHeight = 700, .pixelWidth = 800, .pixelHeight = 1400};
  EXPECT_EQ(doubled.Map(0, 0), (Vector2{0, 1400}));
  EXPECT_EQ(doubled.Map(100, 700), (Vector2{200, 0}));
  EXPECT_EQ(doubled.Normalised(0.5f, 0.25f), (Vector2{400, 1050}));
}

TEST_F(DesktopEvents, the_wheel_scrolls_for_one_frame) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  e.wheel.preciseY = 2.f;
  e.wheel.preciseX = -0.5f;
  Push(e);
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  e.wheel.preciseY = 1.f;
  e.wheel.preciseX = 0.f;
  Push(e);
  world.Step();
  // Both events fall in one frame and add up: the first gives -0.5, 2 and the flipped second
  // counts as 0, -1, so the sum is -0.5, 1.
  EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{-0.5f, 1.f}));
  world.Step();
  EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{}));
}

TEST_F(DesktopEvents, fingers_are_touches_with_small_ids_and_synthetic_mouse_events_are_ignored) {
  Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f);
  Mouse(SDL_MOUSEBUTTONDOWN, 45, 240, SDL_TOUCH_MOUSEID);  // what SDL would make of the finger
  world.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // SDL's large finger id 9001 becomes 0, the lowest free id. The position is 0.25 of 180, which
  // is 45, and 1 - 0.75 of 320, which is 80.
  EXPECT_EQ(Input::GetTouch(0), (Touch{0, {45, 80}, TouchPhase::Began}));
  EXPECT_FALSE(Input::GetMouseButton(0));

  Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
  Finger(SDL_FINGERMOTION, 9001, 0.5f, 1.f);
  world.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0), (Touch{0, {90, 0}, TouchPhase::Moved}));
  EXPECT_EQ(Input::GetTouch(1), (Touch{1, {90, 160}, TouchPhase::Began}));

  Finger(SDL_FINGERUP, 9001, 0.5f, 1.f);
  world.Step();
  // An ended touch stays in the list for the frame that reports it and is gone after the next
  // step.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  world.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // GetTouch takes a place in the list, not a finger id: with finger 0 gone, the touch at place 0
  // has id 1.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

  Finger(SDL_FINGERDOWN, 7, 0.f, 0.f);  // the freed id 0 is used again
  Finger(SDL_FINGERUP, 12345, 0.f, 0.f);  // a finger never seen down is ignored
  world.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1), (Touch{0, {0, 320}, TouchPhase::Began}));
}

TEST_F(DesktopEvents, keys_are_held_from_press_to_release_and_repeats_are_not_new_presses) {
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Key(SDL_KEYDOWN, SDLK_q);
  world.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Q));
  Key(SDL_KEYDOWN, SDLK_ESCAPE, 1);  // held down: SDL repeats it
  Key(SDL_KEYUP, SDLK_q);
  world.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Q));
  Key(SDL_KEYUP, SDLK_ESCAPE);
  // KeyFor gives None for F5, so the event is taken as input but presses nothing.
  Key(SDL_KEYDOWN, SDLK_F5);  // not a key the game reads
  world.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

// Covers both ends of the letter and digit ranges, a key inside the keypad range, keypad 0 with
// its separate case, two SDL keys that share an engine key with another, and an unmapped key.
TEST_F(DesktopEvents, keys_map_to_the_engine_codes_and_the_back_key_is_escape) {
  const std::pair<SDL_Keycode, KeyCode> cases[] = {
      {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},      {SDLK_KP_0, KeyCode::Keypad0}, {SDLK_KP_7, KeyCode::Keypad7},
      {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space}, {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_F1, KeyCode::None},
  };
  for (auto [sdl, engine] : cases) EXPECT_EQ(SdlInputSource::KeyFor(sdl), engine) << SDL_GetKeyName(sdl);
}

TEST_F(DesktopEvents, typed_text_reaches_the_input_string_for_one_frame) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The two escaped bytes are one accented letter in UTF-8. They must come through unchanged, and
  // the second event's text must be appended, not replace the first.
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "h\xC3\xA9");
  Push(e);
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "!");
  Push(e);
  world.Step();
  EXPECT_EQ(Input::inputString(), "h\xC3\xA9!");
  world.Step();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(DesktopEvents, focus_loss_raises_the_focus_event_once_and_ends_fingers_keys_and_the_held_button) {
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  Key(SDL_KEYDOWN, SDLK_LSHIFT);
  world.Step();
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  // The second loss is deliberate: the journal below must hold one blur for the two events.
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  world.Step();
  EXPECT_FALSE(Application::isFocused());
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  world.Step();
  EXPECT_TRUE(Application::isFocused());
  EXPECT_EQ(journal, (std::vector<std::string>{"blur", "focus"}));
}

TEST_F(DesktopEvents, minimising_or_hiding_pauses_until_the_window_is_back) {
  Window(SDL_WINDOWEVENT_MINIMIZED);
  // Minimised and hidden are separate reasons to pause. Both together raise one pause, and the
  // resume waits until neither holds.
  Window(SDL_WINDOWEVENT_HIDDEN);
  world.Step();
  EXPECT_TRUE(Application::isPaused());
  Window(SDL_WINDOWEVENT_SHOWN);  // still minimised
  world.Step();
  EXPECT_TRUE(Application::isPaused());
  // Cleared first, so that the redraw flag checked below must have been set by the steps after
  // this, not left over from opening.
  frontEnd->window().ClearRedraw();
  Window(SDL_WINDOWEVENT_RESTORED);
  world.Step();
  EXPECT_FALSE(Application::isPaused());
  EXPECT_TRUE(frontEnd->window().needsRedraw());
  EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(DesktopEvents, an_unchanged_frame_is_presented_again_only_after_expose_resize_or_device_reset) {
  Renderer renderer;
  // Runs one whole frame and returns what Present answers: true when the picture went to the
  // window, false when it was skipped.
  auto frame = [&] {
    world.Step();
    renderer.Render();
    return frontEnd->Present(renderer);
  };
  EXPECT_TRUE(frame());
  EXPECT_FALSE(frame());
  EXPECT_FALSE(frontEnd->window().needsRedraw());
  Window(SDL_WINDOWEVENT_EXPOSED);
  EXPECT_TRUE(frame());
  EXPECT_FALSE(frame());

  SDL_SetWindowSize(frontEnd->window().window(), 200, 300);
  Window(SDL_WINDOWEVENT_SIZE_CHANGED);
  EXPECT_TRUE(frame());
  EXPECT_EQ(Screen::width(), 200);
  EXPECT_EQ(Screen::height(), 300);
  // The draw list must have the new size as well, as it is built after the step that handles the
  // resize.
  EXPECT_EQ(renderer.drawList().width(), 200);

  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  Push(reset);
  EXPECT_TRUE(frame());
  EXPECT_EQ(frontEnd->window().deviceResets(), 1);

  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_EXPOSED);
  EXPECT_FALSE(frame());  // nothing is drawn into a minimised window
  // The four are the first frame and those after the expose, the resize and the device reset;
  // skipped frames are not counted.
  EXPECT_EQ(frontEnd->presentedFrames(), 4);
}

// One step must both run the quitting callback and leave the application marked as quit.
TEST_F(DesktopEvents, closing_the_window_quits_in_order) {
  bool saved = false;
  auto save = Application::OnQuitting([&] { saved = true; });
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  world.Step();
  EXPECT_TRUE(Application::hasQuit());
  EXPECT_TRUE(saved);
}

// Stands in for the platform's actions and records calls, so a test can tell what the window
// passes on and what it handles itself.
struct RecordingActions final : PlatformActions {
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void MoveToBackground() override { ++backgrounded; }
  std::vector<std::string> opened;
  int backgrounded = 0;
};

TEST(DesktopActions, the_window_takes_moving_to_the_background_and_passes_addresses_on) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  TestWorld world;
  auto recording = std::make_shared<RecordingActions>();
  // Installed before the window opens, so that the front end finds these actions in place and can
  // forward to them.
  auto previous = Platform::SetActions(recording);
  {
    std::string whyNot;
    auto frontEnd = DesktopFrontEnd::Open({.renderer = "software", .width = 90, .height = 160}, whyNot);
    ASSERT_TRUE(frontEnd) << whyNot;
    EXPECT_TRUE(Platform::OpenURL("https://example.org/"));
    Platform::MoveToBackground();  // minimises the window (which the offscreen driver cannot show)
    EXPECT_EQ(recording->opened, (std::vector<std::string>{"https://example.org/"}));
    EXPECT_EQ(recording->backgrounded, 0);
  }
  // The block above has closed the front end, which must put back the very object it found; the
  // addresses are compared for that reason.
  EXPECT_EQ(&Platform::Actions(), recording.get());
  // The actions are global, so the earlier ones are restored for the tests that follow.
  Platform::SetActions(previous);
}

}  // namespace
}  // namespace engine
