// The reward popups and the event-info screen over the main menu, driven by taps on real
// frames in both formats. With GAME_META_SHOTS naming a folder, each popup with one and
// with several rewards, and the event info, are written there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/network_reachability.h"
#include "engine/render/renderer.h"
#include "meta/events/event_info_root.h"
#include "meta/reward_popups/meta_reward_popups.h"
#include "meta/reward_popups/reward_item_controller.h"
#include "meta/reward_popups/reward_popup_roots.h"
#include "meta/reward_popups/reward_popup_screens.h"
#include "shell/home/home_root.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/main_menu/load_main_menu_async_command.h"
#include "shell/main_menu/main_menu_screens.h"
#include "shell/main_menu/new_home_root.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

using menu_testing::MenuFixture;

// Notes whether the popup was still up when the HUD was refreshed.
struct HudWatch : menu_testing::MenuViewModel {
  using MenuViewModel::MenuViewModel;
  // Number of animated refreshes that ran while one of the four reward roots still existed. It
  // only grows, so OpenAndClose compares it with an earlier reading.
  int refreshesWhileUp = 0;
  // Looks for the roots before it calls the base refresh, so nothing that the refresh does can
  // change the answer. The call is always passed on, so the menu behaves as it would without the
  // watch.
  void UpdateAll(bool animated) override {
    const bool up = SceneRoot::HasInstance<RewardPopupRoot>() || SceneRoot::HasInstance<AdOfferRewardPopupRoot>() ||
                    SceneRoot::HasInstance<SalesRewardPopupRoot>() || SceneRoot::HasInstance<JackpotRewardPopupRoot>();
    if (animated && up) ++refreshesWhileUp;
    MenuViewModel::UpdateAll(animated);
  }
};

// The parameter is true for landscape and false for portrait. Each test gets a new fixture and
// loads the whole main menu in SetUp before its body runs.
struct RewardPopupsTest : ::testing::TestWithParam<bool>, MenuFixture {
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  engine::Renderer renderer{1};
  std::shared_ptr<HudWatch> hud;

  void SetUp() override {
    const bool landscape = GetParam();
    input.SetScreenSize(landscape ? 1280 : 720, landscape ? 720 : 1280);
    // The saved format has to agree with the screen size set above: 2 goes with 1280x720 and 1
    // with 720x1280.
    ScreenFormatDetectionHelper::SetSavedScreenFormat(landscape ? 2 : 1);
    // The function is static, so what it resets belongs to no single fixture and could carry over
    // from the test before.
    NewHomeRoot::ResetLastSynchronizationDateTime();
    // The test keeps its own pointer to the object bound below, because it reads the counter that
    // the menu's calls raise.
    hud = std::make_shared<HudWatch>(*player);
    auto& injector = context.Injector;
    injector.Bind<ViewModelController>(hud);
    injector.Bind<RewardPopups>(std::make_shared<MetaRewardPopups>());
    injector.Bind<EventInfoScreen>(std::make_shared<MetaEventInfoScreen>());
    injector.PostBindings();
    // The screens are registered before the load command runs, and before a popup or the event
    // info is asked for.
    RegisterMainMenuScreens();
    RegisterRewardPopupScreens();
    RegisterEventInfoScreen();
    // A live event, so that home shows its event button.
    events->active = {RegularEventModel(
        RegularEventType::EmpoweredCube, "cube-week", engine::DateTime::UnixEpoch(),
        engine::DateTime::FromUnixSeconds(engine::Clock::UnixSeconds() + 3 * 86400 + 5 * 3600).WithKind(engine::DateTimeKind::Utc),
        1, {})};
    // The background comes first, then the menu command with a limit of 2000 for its run. A failed
    // assertion ends SetUp here, before later steps use a menu that is not there.
    ASSERT_TRUE(LoadBackground());
    ASSERT_TRUE(RunUntilDone(Start(factory.Get<LoadMainMenuAsyncCommand>()->Run(true, false)), 2000));
    ASSERT_TRUE(WaitFor<HomeRoot>(true));
    // HomeRoot exists by now; the extra frames let the menu move on before the first tap.
    world.StepFrames(40);
  }
  // Does nothing when the variable is unset or empty, so normal runs write no files. The format
  // suffix keeps the portrait and landscape runs from overwriting each other's pictures.
  void Shot(const std::string& name) {
    const char* folder = std::getenv("GAME_META_SHOTS");
    if (!folder || !*folder) return;
    renderer.Render();
    renderer.WritePng(std::filesystem::path(folder) / (name + (GetParam() ? "-landscape.png" : "-portrait.png")));
  }

  // Runs one popup from command to close. Root must be the scene that Command opens, and rewards
  // must hold at least one entry, since the layout is found at size - 1. A failed ASSERT leaves
  // this function only, so the calling test still goes on to its next popup.
  template <class Root, class Command>
  void OpenAndClose(const std::string& name, const RewardList& rewards, const std::string& subheader) {
    // Adds the popup's name to failure messages, which would otherwise point at the same lines for
    // all eight calls.
    SCOPED_TRACE(name);
    // The task is kept and not waited for here, because it is expected to end only after the close
    // button is tapped further down.
    auto shown = factory.Get<Command>()->ExecuteAsync("You earned", subheader, rewards, true, true);
    ASSERT_TRUE(WaitFor<Root>(true));
    world.StepFrames(40);
    auto root = SceneRoot::GetInstance<Root>();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->TypeFullName(), engine::FullTypeName<Root>());
    // The layout for that count is on, its slots in view, items in the caller's order.
    const engine::Ref<ItemState> layout = root->rewardStates.at(rewards.size() - 1);
    EXPECT_TRUE(layout->gameObject().activeSelf());
    // Exactly one layout may be on: four rewards need index 3 active and all the others off.
    for (std::size_t i = 0; i < root->rewardStates.size(); ++i)
      EXPECT_EQ(root->rewardStates[i]->gameObject().activeSelf(), i == rewards.size() - 1);
    for (std::size_t i = 0; i < rewards.size(); ++i) {
      const engine::Ref<engine::GameObject> slot = layout->items.at(i);
      EXPECT_TRUE(slot->activeSelf());
      // One child per slot shows that an item was put in and that none is left over beside it.
      ASSERT_EQ(slot->transform().childCount(), 1u);
      engine::GameObject& child = slot->transform().GetChild(0).gameObject();
      auto item = child.GetComponent<RewardItemController>();
      ASSERT_TRUE(item);
      // The expected text comes from the controller's own formatter, so this proves that the right
      // reward sits in the slot, not that the wording is right.
      EXPECT_EQ(item->_itemAmountText->text, RewardItemController::GetRewardDescriptionText(rewards[i].first, rewards[i].second));
      EXPECT_TRUE(item->_itemImage->sprite);
    }
    EXPECT_EQ(root->_subheader->gameObject().activeSelf(), !subheader.empty());
    Shot(name);
    // Read just before the tap, so refreshes during the opening do not count.
    const int before = hud->refreshesWhileUp;
    TapOn(root->_closeButton->gameObject());
    ASSERT_TRUE(RunUntilDone(shown));
    // Exactly one more: a refresh after the root is gone would add nothing, and a double refresh
    // would add two.
    EXPECT_EQ(hud->refreshesWhileUp, before + 1);
    EXPECT_FALSE(SceneRoot::HasInstance<Root>());
    // Lets the menu run on before the next popup opens over it in the same test.
    world.StepFrames(30);
  }
};

TEST_P(RewardPopupsTest, each_popup_shows_its_rewards_in_order_and_refreshes_the_hud_as_it_closes) {
  const RewardList one{{RewardType::Coins, 12500}};
  const RewardList several{{RewardType::UnlimitedLife, 5400}, {RewardType::Lives, 5}, {RewardType::EnhancedColor, 2},
                           {RewardType::WoodSpin, 1}};
  OpenAndClose<RewardPopupRoot, ShowRewardPopupAsyncCommand>("reward-popup-one", one, "You got 12500 coins");
  // The empty subheader covers the case where its text object must be switched off.
  OpenAndClose<RewardPopupRoot, ShowRewardPopupAsyncCommand>("reward-popup-several", several, "");
  OpenAndClose<AdOfferRewardPopupRoot, ShowAdOfferRewardPopupAsyncCommand>("ad-offer-reward-popup-one",
                                                                           {{RewardType::DoubleXp, 7200}}, "2 hours of double XP");
  OpenAndClose<AdOfferRewardPopupRoot, ShowAdOfferRewardPopupAsyncCommand>("ad-offer-reward-popup-several", several, "Thanks!");
  OpenAndClose<SalesRewardPopupRoot, ShowSalesRewardPopupAsyncCommand>("sales-reward-popup-one", {{RewardType::Gold, 50}}, "You got 50 gold");
  // Six rewards, the longest list in this test, so the layout at index 5 is checked.
  OpenAndClose<SalesRewardPopupRoot, ShowSalesRewardPopupAsyncCommand>(
      "sales-reward-popup-several",
      {{RewardType::Gold, 20}, {RewardType::Coins, 3000}, {RewardType::Bomb, 3}, {RewardType::EnhancedHole, 2},
       {RewardType::UnlimitedBomb, 3600}, {RewardType::Sort, 1}},
      "Your package");
  // Command and root have different names here: the spinning wheel command opens the jackpot root.
  OpenAndClose<JackpotRewardPopupRoot, ShowSpinningWheelRewardPopupAsyncCommand>(
      "jackpot-reward-popup-one", {{RewardType::UnlimitedLife, 1800}}, "30 minutes of unlimited lives");
  OpenAndClose<JackpotRewardPopupRoot, ShowSpinningWheelRewardPopupAsyncCommand>(
      "jackpot-reward-popup-several", {{RewardType::Coins, 500}, {RewardType::UnlimitedColor, 7200}}, "Jackpot!");
}

TEST_P(RewardPopupsTest, homes_event_button_opens_the_first_active_events_info_until_closed) {
  auto home = SceneRoot::GetInstance<HomeRoot>();
  // Asks for activeInHierarchy, which also needs the parents to be active; activeSelf would pass
  // for a button inside a hidden panel.
  ASSERT_TRUE(home->_buttonEvent->gameObject().activeInHierarchy());
  TapOn(home->_buttonEvent->gameObject());
  ASSERT_TRUE(WaitFor<EventInfoRoot>(true));
  world.StepFrames(40);
  auto info = SceneRoot::GetInstance<EventInfoRoot>();
  // The expected texts belong to the EmpoweredCube event that SetUp made the single active one.
  EXPECT_EQ(info->_title->text, "Empowered cube");
  EXPECT_EQ(info->_description->text, "Your super cube sorts even more gems.");
  EXPECT_TRUE(info->_image->sprite);
  Shot("event-info");
  TapOn(info->_button->gameObject());
  ASSERT_TRUE(WaitFor<EventInfoRoot>(false));
}

// False becomes Portrait and true Landscape, in the test names as in the fixture.
INSTANTIATE_TEST_SUITE_P(Formats, RewardPopupsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
