// The missions screen on the manual frame stepper: the real missions manager and paying
// operations against the loopback game server, the screen built by its own builder on the
// modal stack, opened as the navigation bar opens it.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "economy/commands/tests/economy_fixture.h"
#include "economy/player/round_transactions.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/platform/random.h"
#include "shell/neighbours/view_model_controller.h"
#include "engine/platform/device_facts.h"
#include "engine/render/renderer.h"
#include "meta/missions/mission_purchases_manager.h"
#include "meta/missions/missions_info_helper.h"
#include "meta/missions/missions_manager.h"
#include "meta/missions_screen/missions_root.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/popups/popup_screens.h"
#include "shell/splash/dont_ever_destroy_services.h"

using namespace economy_testing;
using State = MissionContainerController::State;

namespace {

// One mission a difficulty, so every draw is known.
const char* PoolText = R"({
  "prices": {
    "Easy": {"replace_coins": 100, "complete_gold": [[50, 10], [100, 5]]},
    "Medium": {"replace_coins": 200, "complete_gold": [[100, 9]]},
    "Hard": {"replace_coins": 300, "complete_gold": [[100, 12]]}
  },
  "levels": ["DiamondsAsGold"],
  "missions": [
    {"id": "blue_easy", "difficulty": "Easy", "type": "MissionExplodeGemsBlue", "kind": "ExplodeGems", "goal": 10},
    {"id": "red_easy", "difficulty": "Easy", "type": "MissionExplodeGemsRed", "kind": "ExplodeGems", "goal": 8},
    {"id": "rounds_medium", "difficulty": "Medium", "type": "MissionPlayRounds", "kind": "Play", "goal": 3},
    {"id": "gems_hard", "difficulty": "Hard", "type": "MissionExplodeGems", "kind": "ExplodeGems", "goal": 20}
  ]
})";

// Stands in for the shops: it notes which currency was asked for and returns no routine, so a test
// can tell that a shop was called for without one running.
struct Shops : StoreScreens {
  std::vector<ResourceType> opened;
  engine::RoutinePtr ShowShop(ResourceType currency) override {
    opened.push_back(currency);
    return nullptr;
  }
};

struct Opened : IFunnelTracking {
  std::vector<std::string> features;
  void Initialize() override {}
  void TrackIntroWelcomeScreen() override {}
  void TrackIntroLogin() override {}
  void TrackFeatureOpened(const std::string& name) override { features.push_back(name); }
  void TrackIntroIngameTutorialTap(int) override {}
};

// Wires the real managers to a local server for each test. The constructor binds first, then calls
// Start, injects, loads the mission pool and registers the screens. Members are built before that
// body runs, so the language is already English when localization is initialised.
class MissionsScreenTest : public EconomyTest {
 protected:
  std::shared_ptr<MissionsManager> manager = std::make_shared<MissionsManager>();
  std::shared_ptr<MissionPurchasesManager> purchases = std::make_shared<MissionPurchasesManager>();
  std::shared_ptr<Shops> shops = std::make_shared<Shops>();
  std::shared_ptr<Opened> opened = std::make_shared<Opened>();
  std::shared_ptr<ModalSceneManager> modals = std::make_shared<ModalSceneManager>();
  engine::Ref<BlockInputEngine> blocker;
  std::shared_ptr<engine::RoutineHandle> opening;
  engine::ScopedDeviceFacts english{[] {
    auto f = engine::CurrentDeviceFacts();
    f.systemLanguage = "English";
    return f;
  }()};

  MissionsScreenTest() {
    // A fixed start at UTC midnight, so the daily test can add 86400 seconds and be one day on.
    // The seed below fixes which of the two easy missions is drawn; their goals are 10 and 8.
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1767225600)));
    engine::Random::Shared().InitState(3);
    auto holder = engine::GameObject::Create("DontEverDestroyServices");
    engine::Object::DontDestroyOnLoad(holder.Get());
    holder->AddComponent<DontEverDestroyServices>()->UiCamera = holder->AddComponent<engine::Camera>();
    auto app = engine::GameObject::Create("InputBlocker");
    engine::Object::DontDestroyOnLoad(app.Get());
    blocker = app->AddComponent<BlockInputEngine>();
    auto blockerImage = engine::GameObject::Create("Blocker");
    blockerImage->SetActive(false);
    blocker->blockerImage = blockerImage;

    injector.Bind<IMissionsManager>(manager);
    injector.Bind<IMissionPurchasesManager>(purchases);
    injector.Bind<IFunnelTracking>(opened);
    injector.Bind<StoreScreens>(shops);
    injector.Bind<HudControllerService>(std::make_shared<HudControllerService>());
    injector.Bind<ViewModelController>(nullptr);
    injector.Bind<ModalSceneManager>(modals);
    injector.BindReference<IBlockInputEngine>(*blocker.Get());
    injector.Bind<MissionsScreen>(std::make_shared<MetaMissionsScreen>());
    Start();
    injector.Inject(*manager);
    injector.Inject(*purchases);
    manager->InitializeWith(MissionsManagerConfigModel::FromText(PoolText));
    // Passed as a raw pointer; the fixture's shared_ptr keeps the object alive while a test runs.
    manager->SetPurchasesManager(purchases.get());
    // Fits the prices in PoolText: 12 gold pays for the hard mission exactly, and 150 coins pay
    // 100 for a new easy mission and leave 50.
    SetWallet(12, 150);
    LocalizationService::ResetForTests();
    LocalizationService::Instance().Initialize();
    RegisterModalBackgroundScreen();
    RegisterPopupScreens();
    RegisterMissionsScreen();
    // EXPECT and not ASSERT, since the returning form cannot be used in a constructor.
    EXPECT_TRUE(StepUntilDone(runner->StartRoutine(modals->LoadModalBackground())));
  }
  // Localization and the clock are global, so they are put back for the tests that run next.
  ~MissionsScreenTest() override {
    LocalizationService::ResetForTests();
    engine::Clock::UseSystemClock();
  }

  // Sets both sides: the client's player through a transaction and the server's record, where only
  // gold and coins change. If they differed, the two could disagree on whether a purchase is
  // covered.
  void SetWallet(int gold, int coins) {
    Apply<UpdateFromGameStateTransaction>(
        UpdateFromGameStateTransaction::GameState{.Experience = 5'000'000'000, .Level = 20, .Gold = gold, .Coins = coins},
        "test");
    auto p = server.Player();
    p.gold = gold;
    p.coins = coins;
    server.SetPlayer(p);
  }
  // Looks the mission up afresh on each call; at() throws if the difficulty has none. A reference
  // taken earlier does not follow a replacement, so tests ask again after one.
  MissionModel& Active(MissionDifficulty d) { return *manager->ActiveMissions().at(d); }

  // Starts the open command and steps until a root exists, then three more frames. It does not
  // wait for the command itself, which Close does after dismissing the screen. If no root appears
  // the ref is empty, so callers check it.
  engine::Ref<MissionsRoot> Open() {
    opening = factory.Get<ShowMissionsAsyncCommand>()->ExecuteAsync();
    EXPECT_TRUE(StepUntil([&] { return SceneRoot::HasInstance<MissionsRoot>(); }));
    world.StepFrames(3);
    return SceneRoot::GetInstance<MissionsRoot>();
  }
  // Dismissing lets the routine held in opening finish. The 30 further frames give the scene time
  // to go, because a root left over would satisfy the wait in the next Open at once.
  void Close(MissionsRoot& root) {
    root.Dismiss();
    ASSERT_TRUE(StepUntilDone(opening));
    world.StepFrames(30);
  }
  // Looks at the object's own flag only, so a hidden parent does not matter; a null view counts as
  // off.
  static bool On(const engine::Component* view) { return view && view->gameObject().activeSelf(); }
  static bool On(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  // How many of the row's three state views are on.
  static int ViewsOn(const MissionContainerController& row) {
    return On(row._inProgressStateController.Get()) + On(row._modifyMissionStateController.Get()) +
           On(row._completedStateController.Get());
  }
  // Runs the listeners directly, with no pointer or raycast in between, so a button in a hidden
  // view can be clicked too. A failed ASSERT leaves only this helper, not the test.
  static void Click(const engine::Ref<engine::Button>& button) {
    ASSERT_TRUE(button);
    button->onClick.Invoke();
  }
};

TEST_F(MissionsScreenTest, rows_show_their_missions_state_and_the_modify_panel_opens_and_closes) {
  Active(MissionDifficulty::Easy).SetCount(3);
  manager->CompleteActiveMission(Active(MissionDifficulty::Hard));
  auto root = Open();
  ASSERT_TRUE(root);
  auto& easy = *root->_easyMissionContainerController;
  auto& hard = *root->_hardMissionContainerController;
  EXPECT_EQ(easy.state(), State::InProgress);
  EXPECT_EQ(root->_mediumMissionContainerController->state(), State::InProgress);
  EXPECT_EQ(hard.state(), State::Completed);
  for (auto* row : {&easy, root->_mediumMissionContainerController.Get(), &hard}) EXPECT_EQ(ViewsOn(*row), 1);
  EXPECT_TRUE(On(hard._completedStateController.Get()));
  EXPECT_EQ(easy._inProgressStateController->_missionText->text,
            MissionsInfoHelper::GetLocalizedDescriptionTextForMission(Active(MissionDifficulty::Easy)));
  EXPECT_EQ(easy._inProgressStateController->_rewardAmount->text, "1");
  EXPECT_EQ(root->_mediumMissionContainerController->_inProgressStateController->_rewardAmount->text, "2");
  EXPECT_TRUE(easy._inProgressStateController->_typeImage->sprite);

  // One view must replace the other and not join it, so the number of views that are on stays 1.
  Click(easy._modifyMissionStateButton);
  EXPECT_EQ(easy.state(), State::Modify);
  EXPECT_EQ(ViewsOn(easy), 1);
  // 3 of 10 or 3 of 8 is under 50 %: the first range's 10 gold; 100 coins to replace.
  EXPECT_EQ(easy._modifyMissionStateController->_completeButtonText->text, "10");
  EXPECT_EQ(easy._modifyMissionStateController->_changeButtonText->text, "100");
  Click(easy._closeModifyMissionStateButton);
  EXPECT_EQ(easy.state(), State::InProgress);
  EXPECT_EQ(opened->features.size(), 0u);  // missions opened at level 12, not at 20
  Close(*root);
}

TEST_F(MissionsScreenTest, the_count_animates_from_the_previous_count_once) {
  MissionModel& easy = Active(MissionDifficulty::Easy);
  const int goal = easy.Goal();
  // A previous count of 2 and a current one of 5 give the animation its two ends.
  easy.PreviousCount = 2;
  easy.SetCount(5);
  auto root = Open();
  ASSERT_TRUE(root);
  auto& view = *root->_easyMissionContainerController->_inProgressStateController;
  std::vector<std::string> labels;
  float first = -1.f;
  // Samples before each step and stores a label only when it differs from the last, so a skipped
  // or backward number would spoil the list. Open has already stepped a few frames, so the label
  // must still be at 2 when sampling starts.
  for (int frame = 0; frame < 90; ++frame) {
    if (labels.empty() || labels.back() != view._progressText->text) labels.push_back(view._progressText->text);
    if (first < 0.f) first = view._progressSlider->value();
    world.StepFrames(1);
  }
  const std::string of = "/" + std::to_string(goal);
  EXPECT_EQ(labels, (std::vector<std::string>{"2" + of, "3" + of, "4" + of, "5" + of}));
  EXPECT_NEAR(view._progressSlider->value(), 5.f / static_cast<float>(goal), 1e-5f);
  // The first value must lie below a count of 3: with a goal of 10 that is under 0.3, which rules
  // out a bar that jumps straight to 0.5.
  EXPECT_LT(first, 3.f / static_cast<float>(goal));
  EXPECT_EQ(easy.PreviousCount, 5);  // synchronised
  Close(*root);

  // The previous count now equals the count, so the second opening shows 5 at once with nothing
  // left to animate.
  root = Open();
  ASSERT_TRUE(root);
  auto& again = *root->_easyMissionContainerController->_inProgressStateController;
  EXPECT_EQ(again._progressText->text, "5" + of);
  EXPECT_NEAR(again._progressSlider->value(), 5.f / static_cast<float>(goal), 1e-5f);
  Close(*root);
}

TEST_F(MissionsScreenTest, markers_follow_the_points_up_to_five) {
  auto root = Open();
  ASSERT_TRUE(root);
  auto& progress = *root->_progressController;
  struct Case {
    int points;
    int on;
    const char* label;
  };
  // The 7 checks the cap at five, and the 1 after it checks that markers lit before go out again.
  for (const Case& c : {Case{0, 0, "0/5"}, Case{3, 3, "3/5"}, Case{7, 5, "5/5"}, Case{1, 1, "1/5"}}) {
    SCOPED_TRACE(c.points);
    progress.UpdateCompletedHooks(c.points);
    // Five entries show that Configure has run by the time the screen is open.
    ASSERT_EQ(progress.completedHooks().size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(On(progress.completedHooks()[i]), i < c.on) << i;
    EXPECT_EQ(progress._missionProgressText->text, c.label);
  }
  Close(*root);
}

TEST_F(MissionsScreenTest, paying_for_the_hard_mission_completes_it_and_unlocks_the_special_level) {
  manager->CompleteActiveMission(Active(MissionDifficulty::Medium));  // 2 points
  auto root = Open();
  ASSERT_TRUE(root);
  EXPECT_TRUE(On(root->_missionsProgress));
  EXPECT_FALSE(On(root->_levelUnlocked));
  // The hard mission has no progress, so it costs the 12 gold the wallet holds, and its 3 points
  // raise the total from 2 to the 5 that unlock the level.
  auto& hard = *root->_hardMissionContainerController;
  auto& panel = *hard._modifyMissionStateController;
  Click(hard._modifyMissionStateButton);
  Click(panel._completeButton);
  // Both buttons are locked as soon as the click returns, which keeps the player from starting a
  // second payment while the first is under way. They come back once it has ended.
  EXPECT_FALSE(panel._completeButton->interactable);
  EXPECT_FALSE(panel._changeButton->interactable);
  ASSERT_TRUE(StepUntil([&] { return hard.state() == State::Completed; }));
  EXPECT_TRUE(panel._completeButton->interactable);
  EXPECT_TRUE(panel._changeButton->interactable);
  EXPECT_EQ(manager->Points(), 5);
  EXPECT_EQ(player->Gold().Amount(), 0);
  EXPECT_EQ(root->_progressController->_missionProgressText->text, "5/5");
  EXPECT_FALSE(On(root->_missionsProgress));
  EXPECT_TRUE(On(root->_levelUnlocked));
  EXPECT_TRUE(On(root->_searchLights));
  EXPECT_EQ(root->_specialLevelName->text, L::Format("labelMissionsSpecialTutorial3"));
  EXPECT_EQ(root->_specialLevelDescription->text, L::Format("textMissionsSpecialTutorial3"));
  EXPECT_EQ(manager->PreviousPoints(), 5);
  EXPECT_TRUE(shops->opened.empty());
  // The spend request is looked for only after the queue has emptied, so that it has been sent by
  // then.
  ASSERT_TRUE(StepUntilQueueEmpty());
  EXPECT_NE(BodyOf("/currency/spend").find("\"currency\":\"gold\""), std::string::npos);
  Close(*root);
}

TEST_F(MissionsScreenTest, paying_for_a_new_mission_shows_it_in_the_row) {
  MissionModel& before = Active(MissionDifficulty::Easy);
  before.SetCount(4);
  auto root = Open();
  ASSERT_TRUE(root);
  auto& easy = *root->_easyMissionContainerController;
  Click(easy._modifyMissionStateButton);
  Click(easy._modifyMissionStateController->_changeButton);
  // The click left the row in Modify, so this wait ends only when the purchase brings it back. The
  // reference before is not read from here on, since it named the replaced mission.
  ASSERT_TRUE(StepUntil([&] { return easy.state() == State::InProgress; }));
  MissionModel& after = Active(MissionDifficulty::Easy);
  // Compares addresses: the panel must hold the new model, or its next purchase would act on the
  // old one.
  EXPECT_EQ(easy._modifyMissionStateController->_missionModel, &after);
  EXPECT_EQ(after.Count(), 0);
  EXPECT_EQ(player->Coins().Amount(), 50);
  EXPECT_EQ(easy._inProgressStateController->_missionText->text,
            MissionsInfoHelper::GetLocalizedDescriptionTextForMission(after));
  EXPECT_TRUE(easy._modifyMissionStateController->_changeButton->interactable);
  Close(*root);
}

TEST_F(MissionsScreenTest, short_of_gold_or_coins_the_matching_shop_opens_and_nothing_changes) {
  SetWallet(0, 0);
  struct Case {
    bool complete;
    ResourceType shop;
  };
  auto root = Open();
  ASSERT_TRUE(root);
  auto& easy = *root->_easyMissionContainerController;
  auto& panel = *easy._modifyMissionStateController;
  MissionModel& mission = Active(MissionDifficulty::Easy);
  for (const Case& c : {Case{true, ResourceType::Gold}, Case{false, ResourceType::Coins}}) {
    SCOPED_TRACE(c.complete ? "complete" : "replace");
    shops->opened.clear();
    // In the second round the row is still in Modify, as the state check below shows. The click
    // then reaches the listener of a button in a hidden view, and the row has to stay in Modify.
    Click(easy._modifyMissionStateButton);
    Click(c.complete ? panel._completeButton : panel._changeButton);
    ASSERT_TRUE(StepUntil([&] { return !shops->opened.empty(); }));
    EXPECT_EQ(shops->opened, std::vector<ResourceType>{c.shop});
    EXPECT_TRUE(panel._completeButton->interactable);
    EXPECT_TRUE(panel._changeButton->interactable);
    EXPECT_EQ(easy.state(), State::Modify);
    EXPECT_EQ(&Active(MissionDifficulty::Easy), &mission);
    EXPECT_FALSE(mission.Completed());
  }
  EXPECT_EQ(manager->Points(), 0);
  Close(*root);
}

TEST_F(MissionsScreenTest, the_daily_check_runs_first_and_a_level_without_texts_keeps_the_scenes) {
  // Completed yesterday: the opening replaces it before the row is drawn.
  MissionModel& hard = Active(MissionDifficulty::Hard);
  manager->CompleteActiveMission(hard);
  engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1767225600 + 86400)));
  auto root = Open();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->_hardMissionContainerController->state(), State::InProgress);
  // Asks for the mission again, because hard refers to the one completed a day earlier.
  EXPECT_FALSE(Active(MissionDifficulty::Hard).Completed());
  // Modes without texts give null instead of a key. These are static calls and need no open
  // screen.
  EXPECT_EQ(MissionsRoot::SpecialLevelNameKey(GameMode::Normal), nullptr);
  EXPECT_EQ(MissionsRoot::SpecialLevelNameKey(GameMode::Grinding), nullptr);
  EXPECT_STREQ(MissionsRoot::SpecialLevelDescriptionKey(GameMode::CollectGoldDust), "textMissionsSpecialTutorial8");
  Close(*root);
}

TEST_F(MissionsScreenTest, without_a_special_level_the_play_button_starts_no_round) {
  std::string pool = PoolText;
  // The 28 is the length of the old levels entry, quotes and brackets included. If that entry in
  // PoolText were reworded, find would give npos and replace would throw.
  pool.replace(pool.find(R"("levels": ["DiamondsAsGold"])"), 28, R"("levels": ["GoldDrop"])");  // not implemented
  manager->InitializeWith(MissionsManagerConfigModel::FromText(pool));
  // Hard and medium give 3 + 2 points, enough to unlock although the pool has no usable level.
  for (auto d : {MissionDifficulty::Hard, MissionDifficulty::Medium}) manager->CompleteActiveMission(Active(d));
  auto root = Open();
  ASSERT_TRUE(root);
  EXPECT_TRUE(On(root->_levelUnlocked));
  const std::string name = root->_specialLevelName->text;  // the scene's own
  EXPECT_NO_THROW(root->OnPlayPressed());
  world.StepFrames(10);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Ingame").IsValid());
  EXPECT_EQ(root->_specialLevelName->text, name);
  EXPECT_TRUE(Logged("No special level available in mission configuration or parse error occured!"));
  Close(*root);
}

// With GAME_SHOTS_DIR set: the rows in each state (easy in progress, medium in its modify
// panel, hard completed), then the unlocked special level, in portrait and landscape.
TEST_F(MissionsScreenTest, screenshots_of_the_rows_and_the_unlocked_special_level) {
  const char* dir = std::getenv("GAME_SHOTS_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "GAME_SHOTS_DIR not set";
  engine::Renderer renderer{1};
  auto shot = [&](const std::string& name) {
    // The 90 frames let running animations end; the count from 2 to 5 in the animation test needs
    // no more.
    world.StepFrames(90);
    renderer.Render();
    renderer.WritePng(std::filesystem::path(dir) / (name + ".png"));
  };
  Active(MissionDifficulty::Easy).SetCount(4);
  manager->CompleteActiveMission(Active(MissionDifficulty::Hard));
  for (const bool landscape : {false, true}) {
    if (landscape) engine::Screen::SetSize(1088, 612);
    else engine::Screen::SetSize(489, 870);
    const std::string suffix = landscape ? "-landscape" : "-portrait";
    auto root = Open();
    ASSERT_TRUE(root);
    Click(root->_mediumMissionContainerController->_modifyMissionStateButton);
    shot("missions-rows" + suffix);
    Close(*root);
  }
  // Done after the first loop, since these 2 points join the hard mission's 3 and the markers give
  // way to the unlocked level.
  manager->CompleteActiveMission(Active(MissionDifficulty::Medium));
  for (const bool landscape : {false, true}) {
    if (landscape) engine::Screen::SetSize(1088, 612);
    else engine::Screen::SetSize(489, 870);
    auto root = Open();
    ASSERT_TRUE(root);
    shot(std::string("missions-special-level") + (landscape ? "-landscape" : "-portrait"));
    Close(*root);
  }
}

}  // namespace
