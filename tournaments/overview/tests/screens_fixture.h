#pragma once
// The tournament screens on the real models against the loopback game server: the modal
// stack, the HUD hub, the input blocker and the UI camera beside the models' rig, with
// stand-ins for the video, promotion and login services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "foundation/network/network_state_change_manager.h"
#include "round/boost_selection/boost_selection_root.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/splash/dont_ever_destroy_services.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "tournaments/models/tests/tournament_fixture.h"
#include "tournaments/overview/all_tournaments_root.h"
#include "tournaments/weekly/weekly_tournament_root.h"
#include "shell/neighbours/testing/stub_ads_services.h"

namespace tournament_screens_testing {

// Adds nothing to the shared stub; it gives the fixture a type of its own for it.
struct Videos : StubVideoAdsService {};

// Offers no reward button until a test sets `available`, and then the one for coins alone.
struct VideoLimits : IVideoAdsManager {
  bool available = false;
  void Initialize() override {}
  bool XpBoostPopupSeen() const override { return false; }
  void SetXpBoostPopupSeen(bool) override {}
  bool IsRewardButtonAvailable(RewardType kind) const override { return available && kind == RewardType::Coins; }
};

// Ignores the triggers, so no promotion gets queued between the popups a test waits for.
struct Promotions : IPromotionManager {
  void Initialize() override {}
  void CheckForEnqueuablePromotionForTrigger(PromoTrigger) override {}
};

// Counts its runs and succeeds at once: the flag is set during the call, and the null routine
// leaves nothing to wait for. `successful` must not be null, as it is written through.
struct Login : IFacebookLoginProcessOperation {
  int runs = 0;
  engine::RoutinePtr Run(TimeoutBehaviourType, std::shared_ptr<bool> successful) override {
    ++runs;
    *successful = true;
    return nullptr;
  }
};

class TournamentScreensTest : public tournament_models_testing::TournamentModelsTest {
 protected:
  // The component belongs to its game object, so it is held as a Ref and bound by reference. The
  // services below are shared with the injector, which lets a test change or inspect the very
  // object the screens use.
  engine::Ref<BlockInputEngine> blocker;
  std::shared_ptr<HudControllerService> hud = std::make_shared<HudControllerService>();
  std::shared_ptr<ModalSceneManager> modals = std::make_shared<ModalSceneManager>();
  std::shared_ptr<Videos> videos = std::make_shared<Videos>();
  std::shared_ptr<VideoLimits> videoLimits = std::make_shared<VideoLimits>();
  std::shared_ptr<Login> login = std::make_shared<Login>();
  std::shared_ptr<TournamentNavigation> navigation = std::make_shared<TournamentNavigation>();

  TournamentScreensTest() {
    engine::Screen::SetSize(720, 1280);
    auto holder = engine::GameObject::Create("DontEverDestroyServices");
    // Keeps the UI camera alive when a scene is loaded that replaces the current one.
    engine::Object::DontDestroyOnLoad(holder.Get());
    auto services = holder->AddComponent<DontEverDestroyServices>();
    services->UiCamera = holder->AddComponent<engine::Camera>();
    engine::Object::DontDestroyOnLoad(app.Get());
    blocker = app->AddComponent<BlockInputEngine>();
    auto blockerImage = engine::GameObject::Create("Blocker");
    // Starts hidden, so the screen counts as unblocked until something asks for the block.
    blockerImage->SetActive(false);
    blocker->blockerImage = blockerImage;
    injector.BindReference<IBlockInputEngine>(*blocker.Get());
    injector.Bind<HudControllerService>(hud);
    injector.Bind<ModalSceneManager>(modals);
    injector.Bind<IImageCacheService>(std::make_shared<IImageCacheService>());
    injector.Bind<IVideoAdsService>(videos);
    injector.Bind<IVideoAdsManager>(videoLimits);
    // Bound to null, so code that runs under this fixture has to manage without user settings.
    injector.Bind<UserSettings>(nullptr);
    injector.Bind<TailoredAdsPopups>(std::make_shared<TailoredAdsPopups>());
    injector.Bind<RewardPopups>(std::make_shared<RewardPopups>());  // the video cell's reward command needs one
    injector.Bind<IPromotionManager>(std::make_shared<Promotions>());
    injector.Bind<NetworkStateChangeManager>(std::make_shared<NetworkStateChangeManager>());
    injector.Bind<IFacebookLoginProcessOperation>(login);
    injector.Bind<TournamentNavigation>(navigation);
    injector.Bind<TournamentModelMapping>(std::make_shared<TournamentModelMapping>());
    injector.Bind<TournamentsScreen>(std::make_shared<GameTournamentsScreen>());
    // The last mode is static and would carry over from the test before in the same process,
    // changing which page opens.
    AllTournamentsRoot::ResetLastActiveTournamentMode();
    SetFormat(false);
  }

  // With GAME_SHOTS_DIR set: the screen as it is now, as <name>-<orientation>.png there.
  void Shot(const std::string& name) {
    const char* dir = std::getenv("GAME_SHOTS_DIR");
    // An unset and an empty variable both mean no screenshots, so an ordinary run skips the
    // rendering.
    if (!dir || !*dir) return;
    // Draws without stepping the world, so the picture shows the very frame the test stopped at.
    renderer.Render();
    renderer.WritePng(std::filesystem::path(dir) /
                      (name + (ScreenFormatDetectionHelper::IsLandscape() ? "-landscape" : "-portrait") + ".png"));
  }
  engine::Renderer renderer{1};

  // Sets the saved format and the screen size together, as the two must agree: 1088 by 612 is
  // wider than high, 720 by 1280 the reverse.
  static void SetFormat(bool landscape) {
    using Format = ScreenFormatDetectionHelper::ScreenFormat;
    ScreenFormatDetectionHelper::SetSavedScreenFormat(static_cast<int>(landscape ? Format::Landscape : Format::Portrait));
    if (landscape) engine::Screen::SetSize(1088, 612);
    else engine::Screen::SetSize(720, 1280);
  }

  // The models, the screens and the modal background.
  void StartScreens() {
    StartModels();
    navigation->Initialize();
    LocalizationService::Instance().Initialize();
    RegisterModalBackgroundScreen();
    RegisterAllTournamentsScreen();
    RegisterBoostSelectionScreen();
    // The background's screen has to be registered before it can be loaded here. ASSERT_TRUE works
    // only in a function returning void, so this helper can't hand back a result.
    ASSERT_TRUE(StepUntilDone(runner->StartRoutine(modals->LoadModalBackground())));
  }

  // Only starts the command. The page appears some frames later, so callers go on with WaitFor;
  // the returned handle is done once the page has been closed.
  std::shared_ptr<engine::RoutineHandle> Open(std::optional<TournamentMode> mode) {
    return factory.Get<ShowTournamentAsyncCommand>()->ExecuteAsync(mode);
  }
  // Steps at most `frames` frames, 300 being five seconds, and then half a second more even if the
  // root was there at once. Callers must check the result, as the wait can run out. A test that
  // measures time from the popup's first frame has to step by hand instead.
  template <class T>
  engine::Ref<T> WaitFor(int frames = 300) {
    for (int i = 0; i < frames && !SceneRoot::HasInstance<T>(); ++i) world.Step(1.0 / 60.0);
    world.StepFrames(30, 1.0 / 60.0);  // transitions and the table's first build
    return SceneRoot::GetInstance<T>();
  }
  // Asks before each step and once more after the last, so a condition met by the final frame
  // still counts, and one that holds already costs no frame.
  bool WaitGone(const std::function<bool()>& gone, int frames = 300) {
    for (int i = 0; i < frames && !gone(); ++i) world.Step(1.0 / 60.0);
    return gone();
  }
  // The weekly page's rows as shown: "rank name score", top to bottom.
  static std::vector<std::string> Rows(WeeklyTournamentRoot& page) {
    std::vector<std::string> rows;
    auto& table = *page._playersTableView;
    for (int row = 0; row < table.rowCount(); ++row) {
      auto* cell = dynamic_cast<WeeklyPlayerCellController*>(table.GetCellAtRow(row));
      // Skips a row without a player cell, such as the footer, so the list can be shorter than
      // rowCount.
      if (!cell) continue;
      rows.push_back(cell->_rankingTxt->text + " " + cell->_userNameTxt->text + " " + cell->_userScoreTxt->text);
    }
    return rows;
  }
};

}  // namespace tournament_screens_testing
