/*
 * Checks that input scripted through an InputInjector reaches a component's Update in the right
 * frame. The probe component copies the input state on every Update, and the tests script a tap, a
 * click or a wheel turn and then compare those copies by frame index. The last test looks only at
 * which input source is installed while an injector lives and after it is gone.
 */
#include "engine/input/input_injector.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"

namespace engine {
namespace {

// Records what each frame's Update saw of the input.
class InputProbe : public Component {
 public:
  // Holds copies, so a frame can still be examined after later frames have replaced the source's
  // touches and flags.
  struct Seen {
    std::vector<Touch> touches;
    bool down = false;
    bool up = false;
    Vector2 mouse;
    Vector2 wheel;
  };
  std::vector<Seen> frames;
  void Update() override {
    frames.push_back({Input::touches(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                      Input::mousePosition(), Input::mouseScrollDelta()});
  }
};

struct InputInjectorTest : ::testing::Test {
  TestWorld world;
  // Declared after world because it is built from the world's stepper; members die in reverse
  // order, so it also goes first.
  InputInjector input{world.stepper()};
  Ref<InputProbe> probe = GameObject::Create("Probe")->AddComponent<InputProbe>();
};

TEST_F(InputInjectorTest, tap_reaches_update_as_began_then_ended_in_consecutive_frames) {
  input.Tap({540, 960}, 2);
  input.Step();
  // Update ran three times over the tap and the extra step: frames 0 and 1 show the finger, frame
  // 2 shows it gone.
  ASSERT_EQ(probe->frames.size(), 3u);
  EXPECT_EQ(probe->frames[0].touches, (std::vector<Touch>{{2, {540, 960}, TouchPhase::Began}}));
  EXPECT_EQ(probe->frames[1].touches, (std::vector<Touch>{{2, {540, 960}, TouchPhase::Ended}}));
  EXPECT_TRUE(probe->frames[2].touches.empty());
}

TEST_F(InputInjectorTest, click_and_wheel_reach_update_in_their_frames) {
  input.Click({10, 20});
  input.Scroll({0, -1});
  ASSERT_EQ(probe->frames.size(), 3u);
  EXPECT_TRUE(probe->frames[0].down);
  EXPECT_EQ(probe->frames[0].mouse, (Vector2{10, 20}));
  EXPECT_TRUE(probe->frames[1].up);
  EXPECT_EQ(probe->frames[2].wheel, (Vector2{0, -1}));
  EXPECT_FALSE(probe->frames[2].down || probe->frames[2].up);
}

TEST(InputInjector, restores_the_previous_source_when_it_goes) {
  TestWorld world;
  InputSource* before = &Input::Source();
  {
    // The inner block ends the injector's life, so the comparison after it sees the source that
    // was put back.
    InputInjector input(world.stepper());
    EXPECT_EQ(&Input::Source(), &input.source());
  }
  EXPECT_EQ(&Input::Source(), before);
}

}  // namespace
}  // namespace engine
