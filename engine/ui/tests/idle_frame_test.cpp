// A frame in which nothing changed keeps the last layout and draw list (the game's window
// allows it); whatever can change the screen (a routine's step, a tween, posted work, a
// plain hook, a resize) brings the work back, and the pictures are the ones a full redraw
// makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/core/yield_instruction.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sample_screen.h"

namespace engine {
namespace {

struct Host : Component {};

class IdleFrame : public ::testing::Test {
 protected:
  IdleFrame() {
    Screen::SetSize(720, 1280);
    RegisterUiSampleScreen();
    EXPECT_TRUE(SceneManager::LoadScene(kUiSampleScreen));
    world.runtime().SetSkipUnchangedWork(true);
    host = GameObject::Create("host")->AddComponent<Host>().Get();
    Frames(3);  // starts, first layout, first raster
  }

  // Frames as the window runs them: the world, the list, the software frame.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      world.Step();
      renderer.Render();
      renderer.frame();
    }
  }
  // The drawing work of that many frames.
  FrameWork WorkOf(int count) {
    const FrameWork before = world.runtime().work();
    Frames(count);
    const FrameWork& after = world.runtime().work();
    return {after.layouts - before.layouts, after.textEmits - before.textEmits,
            after.drawListBuilds - before.drawListBuilds, after.rasters - before.rasters};
  }
  static Label& TitleLabel() { return *GameObject::Find("Title")->GetComponentInChildren<Label>(); }

  TestWorld world;
  Renderer renderer{1};
  Host* host = nullptr;
};

TEST_F(IdleFrame, an_unchanged_screen_does_no_layout_text_list_or_raster) {
  const FrameWork idle = WorkOf(20);
  EXPECT_EQ(idle.layouts, 0);
  EXPECT_EQ(idle.textEmits, 0);
  EXPECT_EQ(idle.drawListBuilds, 0);
  EXPECT_EQ(idle.rasters, 0);
  EXPECT_TRUE(world.runtime().lastFrameIdle());
  EXPECT_FALSE(renderer.drawListChanged());
}

TEST_F(IdleFrame, a_routine_waiting_costs_nothing_until_its_step_changes_the_screen) {
  Label& title = TitleLabel();
  auto body = [&title]() -> Coroutine {
    co_yield std::make_shared<WaitForSeconds>(0.5f);
    title.text = "Changed";
  };
  host->StartCoroutine(body());
  Frames(1);  // its first step ran in the call and counts in the next frame
  const FrameWork waiting = WorkOf(19);  // under a third of a second
  EXPECT_EQ(waiting.layouts + waiting.textEmits + waiting.drawListBuilds + waiting.rasters, 0);
  const FrameWork stepped = WorkOf(20);
  EXPECT_GT(stepped.drawListBuilds, 0);
  EXPECT_GT(stepped.rasters, 0);
  EXPECT_EQ(title.text, "Changed");
  EXPECT_EQ(WorkOf(5).drawListBuilds, 0);  // and it settles again
}

TEST_F(IdleFrame, tweens_posted_work_plain_hooks_and_resizes_bring_the_work_back) {
  RectTransform& title = *GameObject::Find("Title")->GetComponent<RectTransform>();
  tweens::LocalMoveX(title.transform(), title.transform().localPosition.x + 40.f, 0.2f);
  EXPECT_EQ(WorkOf(6).drawListBuilds, 6);
  Frames(20);
  EXPECT_EQ(WorkOf(5).drawListBuilds, 0);

  world.runtime().PostToNextFrame([&title] { title.anchoredPosition.y -= 10.f; });
  EXPECT_EQ(WorkOf(1).layouts, 2);  // the event system's and drawing's
  EXPECT_EQ(WorkOf(3).layouts, 0);

  {
    int calls = 0;
    auto hook = world.runtime().AddFrameHook([&calls] { ++calls; });
    EXPECT_EQ(WorkOf(3).drawListBuilds, 3);  // a plain hook may have changed anything
    EXPECT_EQ(calls, 3);
  }
  EXPECT_EQ(WorkOf(3).drawListBuilds, 0);

  Screen::SetSize(1280, 720);
  const FrameWork resized = WorkOf(1);
  EXPECT_GT(resized.layouts, 0);
  EXPECT_EQ(resized.drawListBuilds, 1);
}

// The same script with and without keeping unchanged work draws the same pixels frame by frame.
TEST(IdleFrameSameFrames, keeping_unchanged_work_draws_what_a_full_redraw_draws) {
  auto run = [](bool skip) {
    std::vector<std::vector<std::uint8_t>> shots;
    TestWorld world;
    Screen::SetSize(720, 1280);
    RegisterUiSampleScreen();
    EXPECT_TRUE(SceneManager::LoadScene(kUiSampleScreen));
    world.runtime().SetSkipUnchangedWork(skip);
    Host* host = GameObject::Create("host")->AddComponent<Host>().Get();
    Label& title = *GameObject::Find("Title")->GetComponentInChildren<Label>();
    auto body = [&title]() -> Coroutine {
      co_yield std::make_shared<WaitForSeconds>(0.2f);
      title.text = "Changed once";
      co_yield std::make_shared<WaitForSeconds>(0.2f);
      title.color = Color(1.f, 0.2f, 0.2f, 1.f);
    };
    host->StartCoroutine(body());
    Transform& list = GameObject::Find("List")->transform();
    tweens::LocalMoveY(list, list.localPosition.y + 30.f, 0.1f);
    Renderer renderer{1};
    for (int frame = 0; frame < 40; ++frame) {
      world.Step();
      renderer.Render();
      if (frame % 4 == 0) shots.push_back(renderer.EncodePng());
    }
    return shots;
  };
  const auto full = run(false);
  const auto kept = run(true);
  ASSERT_EQ(full.size(), kept.size());
  for (std::size_t i = 0; i < full.size(); ++i) EXPECT_TRUE(full[i] == kept[i]) << "shot " << i;
}

}  // namespace
}  // namespace engine
