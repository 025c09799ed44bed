/*
 * Drives the pause menu through its command and checks which buttons open up, what answer comes
 * back and when. SetUp binds a fake player, the features and the settings, loads a round scene
 * beneath and registers the screens; Show then starts the command and steps 30 frames so that the
 * menu is up and waiting. The tests act on the root's controls and run the coroutine to its end
 * before they read the final answer, since PauseResult is only replaced after the menu is hidden.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "round/pause/show_pause_menu_async_command.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/modals/testing/modal_fixture.h"
#include "shell/neighbours/testing/fake_main_player.h"

namespace {

struct PauseMenuTest : ::testing::Test {
  engine::TempDataRoot dataRoot;
  std::unique_ptr<ModalFixture> fx;
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();

  void SetUp() override {
    fx = std::make_unique<ModalFixture>();
    auto& injector = fx->context.Injector;
    injector.Bind<IMainPlayer>(player);
    injector.Bind<GameFeatures>(features);
    injector.Bind<UserSettings>(settings);
    // Comes after the player is bound, because the unlocks tested below depend on that player's
    // level.
    injector.Inject(*features);
    // MainMenu opens at level 2, so in a normal round a player at level 1 has no exit and one at
    // level 5 does.
    features->InitializeFromText(R"({"2": ["MainMenu"], "4": ["LastHurrah"]})");
    LocalizationService::Instance().Initialize();
    engine::SceneManager::RegisterScene("Round", [](engine::Scene) { engine::GameObject::Create("Board"); });
    engine::SceneManager::LoadScene("Round");
    RegisterModalBackgroundScreen();
    RegisterPauseMenuScreen();
    ASSERT_TRUE(fx->RunUntilDone(fx->Start(fx->modals->LoadModalBackground())));
  }

  // Holds the command next to the root, so PauseResult can still be read once the menu's scene is
  // gone.
  struct Shown {
    std::shared_ptr<ShowPauseMenuAsyncCommand> command;
    std::shared_ptr<engine::RoutineHandle> run;
    engine::Ref<PauseMenuRoot> root;
  };
  Shown Show(GameMode mode) {
    Shown shown;
    shown.command = fx->factory.Get<ShowPauseMenuAsyncCommand>();
    shown.run = shown.command->ExecuteAsync(mode);
    fx->world.StepFrames(30);
    shown.root = SceneRoot::GetInstance<PauseMenuRoot>();
    return shown;
  }
};

TEST_F(PauseMenuTest, restart_and_exit_follow_the_mode_the_main_menu_unlock_and_the_lives) {
  struct Row {
    GameMode mode;
    int level, lives;
    bool restart, exit;
  };
  // Level 5 with 3 lives opens both buttons in Normal mode; 0 lives takes away restart alone,
  // while a locked main menu or another mode takes away exit and restart with it.
  const Row rows[] = {
      {GameMode::Normal, 5, 3, true, true},
      {GameMode::Normal, 5, 0, false, true},
      {GameMode::Normal, 1, 3, false, false},  // main menu still locked
      {GameMode::GemsAsCoins, 5, 3, false, false},
      {GameMode::CollectGoldDust, 5, 3, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(r.mode) << " level " << r.level << " lives " << r.lives);
    player->level = r.level;
    player->lives.amount = r.lives;
    Shown shown = Show(r.mode);
    ASSERT_TRUE(shown.root);
    EXPECT_EQ(shown.root->_restartButton->interactable, r.restart);
    EXPECT_EQ(shown.root->_exitButton->interactable, r.exit);
    EXPECT_TRUE(shown.root->_resumeButton->interactable);
    // Closes this row's menu, so the next GetInstance cannot find the old root.
    shown.root->OnBackButton();
    ASSERT_TRUE(fx->RunUntilDone(shown.run));
    EXPECT_EQ(shown.command->PauseResult, PauseMenuRoot::Result::Resume);
    EXPECT_FALSE(SceneRoot::HasInstance<PauseMenuRoot>());
  }
}

TEST_F(PauseMenuTest, the_clicked_button_is_the_answer_read_after_the_menu_is_gone) {
  player->level = 5;
  // One life is the least that enables restart.
  player->lives.amount = 1;
  for (auto [button, expected] : {std::pair{&PauseMenuRoot::_restartButton, PauseMenuRoot::Result::Restart},
                                  std::pair{&PauseMenuRoot::_exitButton, PauseMenuRoot::Result::Exit}}) {
    Shown shown = Show(GameMode::Normal);
    ASSERT_TRUE(shown.root);
    ((*shown.root).*button)->Press();
    EXPECT_EQ(shown.command->PauseResult, PauseMenuRoot::Result::Resume);  // not before the menu is hidden
    ASSERT_TRUE(fx->RunUntilDone(shown.run));
    EXPECT_EQ(shown.command->PauseResult, expected);
  }
}

TEST_F(PauseMenuTest, the_back_key_only_resumes_while_resume_can_be_chosen) {
  Shown shown = Show(GameMode::Normal);
  ASSERT_TRUE(shown.root);
  shown.root->_resumeButton->interactable = false;
  shown.root->OnBackButton();
  // Gives a wrongly accepted key time to close the menu before the run is checked.
  fx->world.StepFrames(30);
  EXPECT_TRUE(shown.run->IsRunning());
  shown.root->_resumeButton->interactable = true;
  shown.root->OnBackButton();
  ASSERT_TRUE(fx->RunUntilDone(shown.run));
  EXPECT_EQ(shown.command->PauseResult, PauseMenuRoot::Result::Resume);
}

TEST_F(PauseMenuTest, the_sound_switch_shows_the_setting_and_saves_a_change_before_the_menu_closes) {
  settings->SetSounds(false);
  // The call above may already have stored the key; with it removed, finding it later proves that
  // the switch itself saved.
  engine::PlayerPrefs::Instance().DeleteKey("qmu_UserSettingsService");
  Shown shown = Show(GameMode::Normal);
  ASSERT_TRUE(shown.root);
  EXPECT_FALSE(shown.root->_soundsToggle->isOn());
  // SetIsOn notifies the listener, unlike the silent call in Configure.
  shown.root->_soundsToggle->SetIsOn(true);
  EXPECT_TRUE(settings->SoundEnabled());
  EXPECT_TRUE(engine::PlayerPrefs::Instance().HasKey("qmu_UserSettingsService"));
  EXPECT_TRUE(shown.run->IsRunning());
  shown.root->OnResumeClicked();
  ASSERT_TRUE(fx->RunUntilDone(shown.run));
}

}  // namespace
