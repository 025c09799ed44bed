/*
 * Checks a tab strip on its sample screen, where each page has one button and the open page's
 * button is disabled. The fixture loads the screen and finds the strip, and its helpers turn the
 * pages and buttons into lists of flags that the tests compare after each switch. Tabs are
 * switched both by calling ActivateTab and by injected taps. Load must run before the helpers,
 * since they read through the strip it finds.
 */
#include "engine/ui/tab_strip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/core/find_objects.h"
#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tabs_sample_screen.h"
#include "engine/ui/ui_builder.h"

namespace engine {
namespace {

// The world is declared before the injector because the injector is built from the world's
// stepper, and members are built in order of declaration.
struct TabStripTest : ::testing::Test {
  TestWorld world;
  InputInjector input{world.stepper()};
  Ref<TabStrip> strip;

  // The sample screen: a strip over the pages "Gems", "Boosts" and "Settings".
  void Load(int width, int height) {
    // ASSERT macros need a function that returns void, so Load hands its result over through the
    // strip member.
    Screen::SetSize(width, height);
    RegisterUiTabsScreen();
    ASSERT_TRUE(SceneManager::LoadScene(kUiTabsScreen));
    world.StepFrames(2);
    strip = FindObjectOfType<TabStrip>();
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->tabs.size(), 3u);
    ASSERT_EQ(strip->tabButtons.size(), 3u);
  }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const auto& page : strip->tabs) shown.push_back(page->activeSelf());
    return shown;
  }
  // The open page's button is the disabled one, so in the states tested here this list is the
  // inverse of Shown: page 1 open gives {true, false, true}.
  std::vector<bool> Pressable() const {
    std::vector<bool> pressable;
    for (const auto& button : strip->tabButtons) pressable.push_back(button->enabled());
    return pressable;
  }
  void TapTab(int index) {
    // The midpoint of two opposite corners is the button's centre: corners (0, 0) and (240, 100)
    // give a tap at (120, 50). Going through the input instead of ActivateTab also tests that the
    // button is hit and answers.
    const auto corners = strip->tabButtons[static_cast<std::size_t>(index)]->GetComponent<RectTransform>()->GetWorldCorners();
    input.Tap({(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f});
    world.StepFrames(1);
  }
};

TEST_F(TabStripTest, starting_makes_a_button_per_page_named_after_it_and_shows_the_first_page) {
  Load(720, 1280);
  const char* names[] = {"Gems", "Boosts", "Settings"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(strip->tabs[i]->name(), names[i]);
    EXPECT_EQ(strip->tabButtons[i]->gameObject().parent(), &strip->gameObject());
    EXPECT_TRUE(strip->tabButtons[i]->gameObject().activeSelf());
    EXPECT_EQ(strip->tabButtons[i]->GetComponentInChildren<Label>()->text, names[i]);
  }
  EXPECT_FALSE(strip->tabButtonTemplate) << "the template is destroyed";
  // Only the three made buttons are left; a template still under the strip would make it four.
  EXPECT_EQ(strip->gameObject().transform().childCount(), 3u);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Pressable(), (std::vector<bool>{false, true, true}));
}

TEST_F(TabStripTest, activating_a_tab_shows_only_its_page_and_disables_only_its_button) {
  Load(720, 1280);
  // No frame is stepped before the checks, so the switch must take effect within the call.
  strip->ActivateTab(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Pressable(), (std::vector<bool>{true, false, true}));

  TapTab(2);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Pressable(), (std::vector<bool>{true, true, false}));
  TapTab(2);  // the current tab's button does not answer
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  TapTab(0);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

// Draws the screen with its second page open as ui_tabs_<w>x<h>.png in the test's working
// folder (build-test/engine/ui/) for people to look at; the buttons stay inside the screen.
TEST_F(TabStripTest, the_sample_draws_in_portrait_and_landscape_with_its_tabs_on_screen) {
  for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Load(width, height);
    TapTab(1);
    for (const auto& button : strip->tabButtons) {
      const auto corners = button->GetComponent<RectTransform>()->GetWorldCorners();
      EXPECT_GE(corners[0].x, 0.f);
      EXPECT_LE(corners[2].x, static_cast<float>(width));
      // Three equal buttons on a 720 wide screen get at most 240 each, so 100 is a floor that
      // catches collapsed buttons without fixing the exact layout.
      EXPECT_GT(corners[2].x - corners[0].x, 100.f) << "the buttons share the strip's width";
    }
    Renderer renderer;
    renderer.Render();
    const std::string path = "ui_tabs_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    renderer.WritePng(path);
    EXPECT_TRUE(std::filesystem::exists(path));
    // Both passes share the fixture's one world, so the scene is switched and a frame stepped
    // before the next Load looks up its strip by type.
    SceneManager::LoadScene("Empty");
    world.StepFrames(1);
  }
}

}  // namespace
}  // namespace engine
