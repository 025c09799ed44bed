// A new player's first round on the real economy: the welcome screen's play button starts
// the tutorial round, the three lessons are touched, the round plays out and is settled,
// and the main screen loader brings the player, now at level 2 or above, to the main menu.
#include "economy/commands/round_settlement_service.h"
#include "economy/commands/tests/economy_fixture.h"
#include "economy/neighbours/tournament_updates.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "economy/view_model/player_view_model_controller.h"
#include "engine/core/find_objects.h"
#include "engine/input/input_injector.h"
#include "engine/render/camera.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/input_modules/engine_blueprint.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/lifecycle/ingame_flow.h"
#include "round/lifecycle/ingame_root.h"
#include "round/lifecycle/load_ingame_async_command.h"
#include "round/lifecycle/load_main_screen_async_command.h"
#include "round/pause/pause_menu_root.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/loading/loading_root.h"
#include "shell/localization/localization_service.h"
#include "shell/main_menu/main_menu_root.h"
#include "shell/main_menu/main_menu_screens.h"
#include "shell/main_menu/new_home_root.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/popups/popup_screens.h"
#include "shell/settings/user_settings.h"
#include "shell/splash/dont_ever_destroy_services.h"
#include "shell/utilities/screen_format_detection_helper.h"

using namespace economy_testing;

namespace {

struct TutorialFunnel : Funnel {
  std::vector<int> lessons;
  void TrackIntroIngameTutorialTap(int step) override { lessons.push_back(step); }
};

struct NoPromotions : IPromotionManager {
  void Initialize() override {}
  void CheckForEnqueuablePromotionForTrigger(PromoTrigger) override {}
};

// The economy's screen step as the application has it: the main screen loader.
struct LoaderMainMenu : MainMenuHooks {
  CommandFactory* factory = nullptr;
  engine::RoutinePtr LoadMainScreen(bool openTournaments) override {
    return factory->Get<LoadMainScreenAsyncCommand>()->Run(openTournaments);
  }
};

struct FirstRoundTest : EconomyTest {
  engine::InputInjector input{world.stepper()};
  std::shared_ptr<TutorialFunnel> lessons = std::make_shared<TutorialFunnel>();
  std::shared_ptr<TemporalNotificationData> temporal = std::make_shared<TemporalNotificationData>();
  std::shared_ptr<ModalSceneManager> modals = std::make_shared<ModalSceneManager>();
  std::shared_ptr<PlayerViewModelController> viewModel = std::make_shared<PlayerViewModelController>();
  std::shared_ptr<menu_testing::Queue> popupQueue = std::make_shared<menu_testing::Queue>();
  std::shared_ptr<LoaderMainMenu> screens = std::make_shared<LoaderMainMenu>();

  FirstRoundTest() {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
    NewHomeRoot::ResetLastSynchronizationDateTime();
    input.SetScreenSize(720, 1280);
    ScreenFormatDetectionHelper::SetSavedScreenFormat(1);
    LocalizationService::Instance().Initialize();

    // The application's screen framework: the holder's UI camera, the input blocker, the
    // modal stack and the HUD hub.
    auto holder = engine::GameObject::Create("DontEverDestroyServices");
    engine::Object::DontDestroyOnLoad(holder.Get());
    auto camera = holder->AddComponent<engine::Camera>();
    camera->depth = ModalSceneManager::NoModalCameraDepth;
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->cullingMask = 1u << engine::GameObject::kUiLayer;
    holder->AddComponent<DontEverDestroyServices>()->UiCamera = camera;
    engine::Object::DontDestroyOnLoad(app.Get());
    auto blocker = app->AddComponent<BlockInputEngine>();
    auto blockerImage = engine::GameObject::Create("Blocker");
    blockerImage->SetActive(false);
    blocker->blockerImage = blockerImage;
    injector.BindReference<IBlockInputEngine>(*blocker);
    injector.Bind<HudControllerService>(std::make_shared<HudControllerService>());
    injector.Bind<ModalSceneManager>(modals);

    // The round's and the menu's services around the economy's own.
    screens->factory = &factory;
    popupQueue->runner = runner;
    injector.Bind<IFunnelTracking>(lessons);
    injector.Bind<MainMenuHooks>(screens);
    injector.Bind<TemporalNotificationData>(temporal);
    injector.Bind<IRoundSettlement>(std::make_shared<RoundSettlement>());
    injector.Bind<IPromotionManager>(std::make_shared<NoPromotions>());
    injector.Bind<TeamBattleEndOfRoundUpdates>(std::make_shared<TeamBattleEndOfRoundUpdates>());
    injector.Bind<ViewModelController>(viewModel);
    injector.Bind<ILifeRequestsService>(std::make_shared<menu_testing::Inbox>());
    injector.Bind<IImageCacheService>(std::make_shared<IImageCacheService>());
    injector.Bind<GameSynchronizationTracker>(std::make_shared<GameSynchronizationTracker>());
    injector.Bind<ITracking>(std::make_shared<menu_testing::Tracking>());
    injector.Bind<IPendingNotifications>(popupQueue);
    injector.Bind<PostRoundScreens>(std::make_shared<PostRoundScreens>());
    injector.Bind<SpinningWheelTimers>(std::make_shared<SpinningWheelTimers>());
    injector.Bind<TournamentsScreen>(std::make_shared<TournamentsScreen>());
    injector.Bind<IVideoAdsService>(std::make_shared<menu_testing::NoVideos>());

    InputModules::RegisterEngineBlueprint();
    RegisterModalBackgroundScreen();
    RegisterPopupScreens();
    RegisterLoadingScreen();
    RegisterPauseMenuScreen();
    RegisterIngameScreen();
    RegisterMainMenuScreens();
  }
  ~FirstRoundTest() override {
    Injector::ResetForTests();
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }

  static engine::Vector2 ScreenOf(IntVector2 cell) {
    auto board = engine::FindObjectOfType<BoardView>();
    const engine::Vector3 world =
        board->transform().TransformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f});
    return board->boardCamera->WorldToScreenPoint(world).xy();
  }
  bool LessonShown(std::size_t lesson) {
    return world.StepUntil([&] { return lessons->lessons.size() == lesson; }, 60 * 10);
  }
};

TEST_F(FirstRoundTest, a_new_players_tutorial_round_ends_at_level_two_or_above_and_the_main_menu_follows) {
  SetOnline(true);
  Start();
  // Bound once the others are filled: the settings' own services are not part of a round.
  injector.Bind<UserSettings>(std::make_shared<UserSettings>());
  viewModel->Initialize();
  ASSERT_LE(player->Level(), 1);  // a new install stands at level 0
  auto background = runner->StartRoutine(modals->LoadModalBackground());
  ASSERT_TRUE(world.StepUntil([&] { return background->IsDone(); }, 120));

  // The welcome screen's play button.
  factory.Get<LoadIngameWithWelcomeTutorialAsyncCommand>()->ExecuteAsync();
  ASSERT_TRUE(LessonShown(1));
  EXPECT_TRUE(SceneRoot::GetInstance<IngameRoot>()->ConfigurationModel()->IsTutorialEnabled());
  world.StepFrames(10);
  input.Tap(ScreenOf({1, 2}));
  ASSERT_TRUE(LessonShown(2));
  world.StepFrames(10);
  input.Tap(ScreenOf({1, 3}));
  ASSERT_TRUE(LessonShown(3));
  world.StepFrames(10);
  input.Tap(ScreenOf({0, 1}));
  auto flow = std::dynamic_pointer_cast<IngameFlow>(Injector::Get<QuillowmereFlow>());
  ASSERT_TRUE(world.StepUntil([&] { return flow->IsPlaying(); }, 60 * 10));
  // The timed minute, the outro and the hand-over, then the menu's load.
  ASSERT_TRUE(world.StepUntil([&] { return SceneRoot::HasInstance<MainMenuRoot>(); }, 60 * 80));
  flow.reset();
  EXPECT_GE(player->Level(), 2);
  ASSERT_TRUE(temporal->EndOfRoundStatistics);
  EXPECT_TRUE(temporal->EndOfRoundStatistics->GameConfigurationModel->IsTutorialEnabled());
  EXPECT_GT(temporal->EndOfRoundStatistics->TotalGemsRemoved(), 0);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Ingame").IsValid());
  // The funnel hears of the round at the level it was played at.
  EXPECT_NE(std::find(lessons->steps.begin(), lessons->steps.end(), "end 0"), lessons->steps.end());
  // The main menu comes with its HUD once the player is past level 1.
  EXPECT_TRUE(world.StepUntil([] { return engine::SceneManager::GetSceneByName("MainMenuHud").IsValid(); }, 600));
  // The round's end reaches the game server.
  EXPECT_TRUE(StepUntilQueueEmpty());
  auto paths = Paths();
  EXPECT_NE(std::find(paths.begin(), paths.end(), "/game/eor"), paths.end());
}

}  // namespace
