/*
 * Checks HudControllerService with its slots empty, with a destroyed root and with live roots. The
 * two stub roots record what reaches them, one counting UpdateView calls and the other keeping the
 * last page. Each test gets a fresh fixture, so no slot carries over to the next.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "shell/modals/testing/modal_fixture.h"

namespace hud_test {
class TestHudRoot : public HudSceneRoot {
  GAME_SCENE_ROOT(TestHudRoot)
 public:
  engine::Ref<engine::RectTransform> coins;
  int updates = 0;
  engine::Ref<engine::RectTransform> GetResourcePosition(ResourceType type) override {
    return type == ResourceType::Coins ? coins : engine::Ref<engine::RectTransform>();
  }
  void UpdateView() override { ++updates; }
};
class TestNavBarRoot : public NavBarSceneRoot {
  GAME_SCENE_ROOT(TestNavBarRoot)
 public:
  // Starts at a value no test passes, so a call that was not forwarded shows up as -1 instead of
  // 2.
  int page = -1;
  void SetPage(int p, bool) override { page = p; }
};
}  // namespace hud_test
GAME_TYPE_NAME(hud_test::TestHudRoot, "Game.Tests.TestHudRoot")
GAME_TYPE_NAME(hud_test::TestNavBarRoot, "Game.Tests.TestNavBarRoot")

namespace {
using namespace hud_test;

struct HudControllerServiceTest : ::testing::Test, ModalFixture {};

// The calls without an expectation pass by returning normally. The first half leaves both slots
// empty; the second fills hudRoot and then destroys its object.
TEST_F(HudControllerServiceTest, EmptyOrDestroyedSlotsDoNothing) {
  hud->TransitionHud(SceneTransition::Show);
  hud->TransitionNavBar(SceneTransition::Hide);
  hud->SetPage(2, true);
  hud->UpdateView();
  EXPECT_FALSE(hud->GetResourcePosition(ResourceType::Coins));
  EXPECT_FALSE(hud->GetResourcePosition(ResourceType::Xp));

  auto go = engine::GameObject::Create("Hud");
  auto root = go->AddComponent<TestHudRoot>();
  hud->hudRoot = root;
  // Takes effect at once, so the calls below meet a dead reference without a frame being stepped.
  engine::Object::DestroyImmediate(go.Get());
  hud->UpdateView();
  hud->TransitionHud(SceneTransition::Show);
  EXPECT_FALSE(hud->GetResourcePosition(ResourceType::Coins));
}

TEST_F(HudControllerServiceTest, ForwardsToTheRegisteredRootsAndTheLevelStar) {
  auto hudGo = engine::GameObject::Create("Hud");
  auto hudRoot = hudGo->AddComponent<TestHudRoot>();
  hudRoot->coins = engine::Ref<engine::RectTransform>(&engine::RectOf(*engine::GameObject::Create("Coins")));
  hudRoot->_canvasGroup = hudGo->AddComponent<engine::CanvasGroup>();
  auto navGo = engine::GameObject::Create("NavBar");
  auto navRoot = navGo->AddComponent<TestNavBarRoot>();
  hud->hudRoot = hudRoot;
  hud->navBarRoot = navRoot;
  auto star = engine::Ref<engine::RectTransform>(&engine::RectOf(*engine::GameObject::Create("Star")));

  EXPECT_EQ(hud->GetResourcePosition(ResourceType::Coins), hudRoot->coins);
  EXPECT_FALSE(hud->GetResourcePosition(ResourceType::Xp));
  // The stub returns nothing for Xp, so the star found below can only come from this slot.
  hud->experienceStar = star;
  EXPECT_EQ(hud->GetResourcePosition(ResourceType::Xp), star);
  hud->SetPage(2, false);
  EXPECT_EQ(navRoot->page, 2);
  hud->UpdateView();
  EXPECT_EQ(hudRoot->updates, 1);
  hud->TransitionHud(SceneTransition::Hide);  // started, not waited for
  // No frame was stepped, so the state must change within the TransitionHud call itself.
  EXPECT_EQ(hudRoot->TransitionState(), SceneTransition::Hide);
}

}  // namespace
