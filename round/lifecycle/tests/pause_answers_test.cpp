// The pause menu's Restart and Exit in a round that runs on the application's services,
// with the main menu's screens there to leave to; and the main screen loader, which sends a
// level-1 player into the tutorial round and everyone else to the main menu.
#include <gtest/gtest.h>

#include "engine/platform/network_reachability.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/input_modules/engine_blueprint.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "round/countdown/time_based_objective_feature.h"
#include "round/lifecycle/load_main_screen_async_command.h"
#include "round/lifecycle/testing/round_fixture.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/hud/main_menu_hud_root.h"
#include "shell/hud/main_menu_nav_bar_root.h"
#include "shell/main_menu/main_menu_root.h"
#include "shell/main_menu/main_menu_screens.h"
#include "shell/main_menu/new_home_root.h"

namespace {

struct PauseAnswersTest : ::testing::Test, menu_testing::MenuFixture {
  engine::TempDataRoot dataRoot;
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  std::shared_ptr<RecordingSettlement> settlement = std::make_shared<RecordingSettlement>();

  PauseAnswersTest() : MenuFixture(5) {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
    // This date is static, so without the reset it would carry over from an earlier test in the
    // same process.
    NewHomeRoot::ResetLastSynchronizationDateTime();
    player->menuLives.amount = 3;
    context.Injector.Bind<IRoundSettlement>(settlement);
    context.Injector.Bind<UserSettings>(std::make_shared<UserSettings>());
    InputModules::RegisterEngineBlueprint();
    RegisterLoadingScreen();
    RegisterPauseMenuScreen();
    RegisterIngameScreen();
    RegisterMainMenuScreens();
  }
  ~PauseAnswersTest() override {
    Injector::ResetForTests();
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }

  std::shared_ptr<IngameFlow> Flow() const {
    return std::dynamic_pointer_cast<IngameFlow>(Injector::Get<QuillowmereFlow>());
  }
  // Loads a Normal round, plays it for a few seconds and opens the pause menu.
  engine::Ref<PauseMenuRoot> PausedRound(const std::shared_ptr<GameConfigurationModel>& configuration) {
    // The checks here are EXPECTs because an ASSERT cannot be used in a function that returns a
    // value. After a failure the code runs on, so callers assert on the returned menu themselves.
    EXPECT_TRUE(LoadBackground());
    auto load = factory.Get<LoadIngameAsyncCommand>()->ExecuteAsync(configuration);
    // The order matters: Flow() is dereferenced only once the load is done. The wait also covers
    // the intro, as the flow is not playing until that ends.
    EXPECT_TRUE(world.StepUntil([&] { return load->IsDone() && Flow()->IsPlaying(); }, 600));
    // Three seconds of play bring the countdown visibly below its full minute, which the restart
    // test depends on.
    world.StepFrames(180);
    Injector::Get<Events>()->PauseButtonClicked();
    EXPECT_TRUE(WaitFor<PauseMenuRoot>(true));
    world.StepFrames(30);
    return SceneRoot::GetInstance<PauseMenuRoot>();
  }
  // Looks the countdown up anew at each call, so after a restart it reads the new round's time. It
  // needs a loaded round, since the cast result is dereferenced directly.
  static int SecondsLeft() {
    auto countdown = std::dynamic_pointer_cast<TimeBasedObjectiveFeature>(Injector::Get<TimeBasedObjectiveSystem>());
    return countdown->Time().CountdownAndBonusTimeInSeconds();
  }
};

std::shared_ptr<GameConfigurationModel> Normal() {
  return std::make_shared<GameConfigurationModel>(GameMode::Normal, std::make_shared<std::vector<BoostType>>(),
                                                  IngameDiamondTypes(), true, false);
}

TEST_F(PauseAnswersTest, restart_loads_a_fresh_round_of_the_same_description_and_reports_a_new_start) {
  auto configuration = Normal();
  auto menu = PausedRound(configuration);
  ASSERT_TRUE(menu);
  ASSERT_TRUE(menu->_restartButton->interactable);
  // Holding this pointer keeps the old flow's memory in use, so the new flow cannot get the same
  // address and the comparison below is meaningful.
  auto firstFlow = Flow();
  auto firstRoot = SceneRoot::GetInstance<IngameRoot>();
  const int left = SecondsLeft();
  // Without time used up here, the full 60 seconds expected after the restart would prove nothing.
  ASSERT_LT(left, 60);
  menu->OnRestartClicked();
  // The old root can still be found for some frames after the click, so the wait asks for a
  // different object. It also waits for that root's configuration, which is read below.
  ASSERT_TRUE(world.StepUntil([&] {
    auto root = SceneRoot::GetInstance<IngameRoot>();
    return root && root.Get() != firstRoot.Get() && root->ConfigurationModel();
  }, 600));
  ASSERT_TRUE(world.StepUntil([&] { return Flow()->IsPlaying(); }, 600));
  EXPECT_NE(Flow(), firstFlow);
  // Compares pointers: the restarted round must carry the very same description object, not an
  // equal one.
  EXPECT_EQ(SceneRoot::GetInstance<IngameRoot>()->ConfigurationModel(), configuration);
  EXPECT_FALSE(SceneRoot::HasInstance<PauseMenuRoot>());
  // Read as soon as the wait for play ends, before a whole second of the new round can pass.
  EXPECT_EQ(SecondsLeft(), 60);  // a whole new minute
  // One start from the first load and one from the restart.
  ASSERT_EQ(settlement->starts.size(), 2u);
  EXPECT_TRUE(settlement->finishes.empty());  // the left round hands nothing over
}

TEST_F(PauseAnswersTest, exit_leaves_for_the_main_menu_without_handing_the_round_over) {
  auto menu = PausedRound(Normal());
  ASSERT_TRUE(menu);
  ASSERT_TRUE(menu->_exitButton->interactable);
  menu->OnExitClicked();
  ASSERT_TRUE(WaitFor<MainMenuRoot>(true, 600));
  // The root and the scene are checked separately, because a missing root alone would not show
  // that the scene was unloaded.
  EXPECT_FALSE(SceneRoot::HasInstance<IngameRoot>());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Ingame").IsValid());
  // The menu's load goes on past the round scene it unloaded: the HUD, the navigation bar
  // and the home screen come up, and the home screen takes input.
  EXPECT_TRUE(world.StepUntil([] { return SceneRoot::HasInstance<MainMenuHudRoot>(); }, 600)) << "no HUD after Exit";
  EXPECT_TRUE(world.StepUntil([] { return SceneRoot::HasInstance<MainMenuNavBarRoot>(); }, 600))
      << "no navigation bar after Exit";
  ASSERT_TRUE(world.StepUntil([] { return SceneRoot::HasInstance<NewHomeRoot>(); }, 600)) << "no home screen after Exit";
  world.StepFrames(120);
  // Takes whichever screen is on top, so one left above the home screen that blocks input would
  // fail the check as well.
  auto top = modals->stack().Top();
  ASSERT_TRUE(top) << "nothing on the modal stack after Exit";
  EXPECT_TRUE(top->_canvasGroup->interactable) << top->gameObject().name() << " on top takes no input";
  EXPECT_TRUE(settlement->finishes.empty());
  // Still the one start from loading: leaving for the menu starts no further round.
  EXPECT_EQ(settlement->starts.size(), 1u);
}

using MainScreenLoaderTest = PauseAnswersTest;

TEST_F(MainScreenLoaderTest, a_level_1_player_goes_into_the_tutorial_round_and_others_to_the_main_menu_with_its_hud_once_unlocked) {
  struct Case {
    int level;
    const char* features;
    bool tutorial;
    bool hud;
  };
  // The cases run in order in one world, each starting from what the last one left: the second
  // must replace the tutorial round with the menu, and the third loads the menu over the menu. The
  // HUD follows the player's level against the key of MainMenu: 5 is below 20, so no HUD, but 5 is
  // past 2, so it comes up.
  const Case cases[] = {
      {1, R"({"2": ["MainMenu"]})", true, false},
      {5, R"({"20": ["MainMenu"]})", false, false},  // not unlocked yet: the menu without its sub-scenes
      {5, R"({"2": ["MainMenu"]})", false, true},
  };
  ASSERT_TRUE(LoadBackground());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.features);
    SCOPED_TRACE(c.level);
    player->level = c.level;
    // Must replace the earlier table, not add to it: the first case unlocks MainMenu at 2, and if
    // that entry survived, the second case would show the HUD.
    features->InitializeFromText(c.features);
    auto load = Start(factory.Get<LoadMainScreenAsyncCommand>()->Run(false));
    ASSERT_TRUE(world.StepUntil([&] { return load->IsDone(); }, 600));
    EXPECT_FALSE(load->IsFaulted());
    // Gives the scenes another second after the load, so that a HUD arriving late where none
    // belongs is caught too.
    world.StepFrames(60);
    EXPECT_EQ(SceneRoot::HasInstance<IngameRoot>(), c.tutorial);
    EXPECT_EQ(SceneRoot::HasInstance<MainMenuRoot>(), !c.tutorial);
    if (c.tutorial) {
      EXPECT_TRUE(SceneRoot::GetInstance<IngameRoot>()->ConfigurationModel()->IsTutorialEnabled());
    }
    EXPECT_EQ(engine::SceneManager::GetSceneByName("MainMenuHud").IsValid(), c.hud);
  }
}

}  // namespace
