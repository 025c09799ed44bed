/*
 * Runs the main menu on local services instead of a game server. The registered scene makes the
 * service holder, the sprite table and an object with MainMenuDemo. Its Awake binds the services,
 * initialises the player's models and lifts a new player to level 12, in that order. Start then
 * runs a script that loads the menu and afterwards the follow-up, if one was set. The player, view
 * model, features and events are members because Awake, the injector and the script work on the
 * same instances.
 */
#include "app/main_menu_demo_scene.h"

#include <memory>

#include "app/demo_services.h"
#include "app/service_holder.h"
#include "economy/experience/experience_calculator.h"
#include "economy/player/main_player.h"
#include "economy/player/round_transactions.h"
#include "economy/view_model/player_view_model_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/scene_manager.h"
#include "foundation/device/device_id.h"
#include "engine/render/camera.h"
#include "engine/runtime/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/context.h"
#include "economy/backend/backend.h"
#include "shell/menu_modals/store_screens.h"
#include "meta/events/event_info_root.h"
#include "meta/events/regular_events_model.h"
#include "meta/popup_queue/pending_notifications.h"
#include "meta/reward_popups/meta_reward_popups.h"
#include "meta/reward_popups/reward_popup_screens.h"
#include "round/handover/round_settlement.h"
#include "shell/audio/audio_manager.h"
#include "shell/effects/effect_manager.h"
#include "shell/helpers/sprite_database.h"
#include "shell/hud/hud_art.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/main_menu/load_main_menu_async_command.h"
#include "shell/menu_modals/menu_modal_roots.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/prompts/prompt_commands.h"
#include "shell/remote_config/config_service.h"
#include "shell/services/app_version_service.h"
#include "shell/settings/user_settings.h"
#include "sdk/support_desk/web_support_desk.h"
#include "social/support_desk/helpshift_service.h"
#include "shell/menu_modals/post_round_notifications.h"
#include "shell/menu_modals/spinning_wheel_timers.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/local_notifications.h"
#include "shell/neighbours/social_services.h"
#include "engine/render/png_codec.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/screens/shell_screens.h"
#include "shell/services/game_synchronization_tracker.h"
#include "shell/settings/game_features.h"
#include "shell/splash/dont_ever_destroy_services.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "social/image_cache/image_cache_service.h"
#include "social/offline/offline_social_services.h"
#include "telemetry/offline/offline_tracking.h"

namespace {

// A function-local static is built on first use, so it is ready whatever the order of static
// initialisation. It is empty until SetMainMenuDemoFollowUp is called.
MainMenuDemoFollowUp& FollowUp() {
  static MainMenuDemoFollowUp followUp;
  return followUp;
}

// A drawn stand-in for the player's profile picture (128 x 128): a head and shoulders on a
// round, shaded background, as the social network would send one.
std::vector<std::uint8_t> DemoProfilePicture() {
  constexpr int side = 128;
  // Starts fully transparent, so the pixels the loop skips outside the disc stay see-through.
  engine::Texture picture(side, side, engine::Color32{0, 0, 0, 0});
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // 63.5 is the midpoint of pixels 0 to 127. The corner pixel (0, 0) has a squared distance of
      // 8064.5, above 63 squared = 3969, and is skipped.
      float dx = x - 63.5f, dy = y - 63.5f;
      if (dx * dx + dy * dy > 63.f * 63.f) continue;
      // Green rises from 120 in the top row to 120 + 12700 / 128 = 219 in the bottom one, so the
      // value fits a byte.
      auto shade = static_cast<std::uint8_t>(120 + y * 100 / side);
      engine::Color32 colour{40, shade, 200, 255};
      float hx = x - 64.f, hy = y - 50.f;  // the head (row 0 is the top)
      float bx = x - 64.f, by = y - 120.f;  // the shoulders
      // The head is a circle of radius 22, the shoulders an ellipse with half axes 44 and 38. In
      // column 64 the head covers rows 29 to 71 and the shoulders start at row 83; the disc test
      // above has already cut off what would stick out of the round picture.
      if (hx * hx + hy * hy < 22.f * 22.f || (bx * bx) / (44.f * 44.f) + (by * by) / (38.f * 38.f) < 1.f)
        colour = engine::Color32{250, 214, 170, 255};
      picture.SetPixel(x, y, colour);
    }
  return engine::PngCodec::Encode(picture);
}

// The player's identity without the game server: the platform's device id.
class DeviceBackend final : public IBackend {
 public:
  void Initialize() override {}
  std::string GetDeviceId() override { return DeviceId::uniqueIdentifier(); }
  // User id and device id are the same here, which is what ties the picture id built in Awake to
  // this player.
  std::string GetUserId() override { return GetDeviceId(); }
};

class MainMenuDemo final : public engine::Component {
 public:
  void Awake() override {
    // The desktop window's format is the player's choice of format here.
    ScreenFormatDetectionHelper::SetSavedScreenFormat(
        static_cast<int>(ScreenFormatDetectionHelper::AspectRatio() > 1.f ? ScreenFormatDetectionHelper::ScreenFormat::Landscape
                                                                          : ScreenFormatDetectionHelper::ScreenFormat::Portrait));
    // The injector used below, and the runner, factory and modals the script needs, are all
    // reached through services_, so it is attached before anything else uses it.
    services_.Attach(gameObject(), "MainMenuDemo");
    effects_ = BuildEffectManager();
    auto& injector = services_.injector();
    BindOfflinePlayer(injector, player_, features_);
    injector.Bind<IExperienceCalculator>(std::make_shared<ExperienceCalculator>());
    injector.Bind<ViewModelController>(viewModel_);
    injector.Bind<IRegularEventsModel>(events_);
    injector.Bind<Backend>(nullptr);  // no game server here: the stored events only
    injector.Bind<RewardPopups>(std::make_shared<MetaRewardPopups>());
    injector.Bind<EventInfoScreen>(std::make_shared<MetaEventInfoScreen>());
    injector.Bind<StoreScreens>(std::make_shared<StoreScreens>());
    injector.Bind<IPendingNotifications>(std::make_shared<PendingNotifications>());  // no providers
    injector.Bind<TemporalNotificationData>(std::make_shared<TemporalNotificationData>());
    injector.Bind<WeeklyTournamentModel>(std::make_shared<WeeklyTournamentModel>());
    injector.Bind<GlobalTournamentModel>(std::make_shared<GlobalTournamentModel>());
    injector.Bind<TeamBattleModel>(std::make_shared<TeamBattleModel>());
    injector.Bind<GameSynchronizationTracker>(std::make_shared<GameSynchronizationTracker>());
    injector.Bind<IBackend>(std::make_shared<DeviceBackend>());
    injector.Bind<ITracking>(std::make_shared<OfflineTracking>());
    injector.Bind<IVideoAdsService>(std::make_shared<OfflineVideoAdsService>());
    injector.Bind<ILifeRequestsService>(std::make_shared<ILifeRequestsService>());
    // The real picture cache, holding the player's profile picture as a login would leave it.
    auto pictures = std::make_shared<ImageCacheService>();
    const std::string pictureId = "fb_" + DeviceId::uniqueIdentifier();
    // The picture is drawn and stored only when the cache has none under this id; an existing one
    // is kept.
    if (!pictures->HasSprite(pictureId)) pictures->AddImageData(pictureId, DemoProfilePicture());
    injector.Bind<IImageCacheService>(pictures);
    injector.Bind<PostRoundScreens>(std::make_shared<PostRoundScreens>());
    injector.Bind<SpinningWheelTimers>(std::make_shared<SpinningWheelTimers>());
    injector.Bind<TournamentsScreen>(std::make_shared<TournamentsScreen>());
    // The effect manager is a component that belongs to its game object, so it is bound by
    // reference and not as a shared pointer. It must exist by now, and its object must outlive
    // whatever uses the binding.
    injector.BindReference<EffectManager>(*effects_.Get());
    injector.PostBindings();
    // The settings screen: its choices kept for this run, the consent popups, the web support desk.
    injector.Bind<AppVersionService>(std::make_shared<AppVersionService>());
    injector.Bind<ConfigService>(std::make_shared<ConfigService>());
    injector.Bind<UserSettings>(std::make_shared<UserSettings>());
    injector.Bind<TrackingService>(std::make_shared<TrackingService>());
    auto desk = std::make_shared<HelpshiftService>(
        std::make_shared<sdk::WebSupportSdk>(sdk::WebSupportSdk::SiteFromEnvironment()),
        std::make_shared<sdk::DesktopAppPlatform>());
    // Initialised before it is bound, so nobody can get the desk from the injector in an unready
    // state.
    desk->Initialize();
    injector.Bind<IHelpshiftService>(desk);
    auto popups = std::make_shared<ConsentTailoredAdsPopups>();
    // This object is made by hand, so its own dependencies are injected explicitly before others
    // can get hold of it.
    injector.Inject(*popups);
    injector.Bind<TailoredAdsPopups>(popups);

    player_->Initialize();
    injector.GetInstance<IExperienceCalculator>()->Initialize();
    features_->Initialize();
    viewModel_->Initialize();
    events_->Initialize();
    // Comes last because it reads the player's level and refreshes the view model, and both have
    // to be initialised for that.
    GiveStarterStateToANewPlayer();
  }

  // Awake has finished the bindings and the starter state by now, so the script can load the menu
  // at once. It runs on the services' runner.
  void Start() override { services_.runner->StartRoutine(Script().Share()); }

 private:
  // A first run shows a menu with little in it; the demo starts a new player where most
  // of the menu is open (level 12), as the game server would after some rounds.
  void GiveStarterStateToANewPlayer() {
    // A player above level 1 keeps their progress. One who comes back still at level 1 counts as
    // new and gets the starter state.
    if (player_->Level() > 1) return;
    UpdateFromGameStateTransaction::GameState state;
    state.Level = 12;
    // Level and experience are set separately and have to agree: this takes the amount calculated
    // for level 12 and adds 700. A change of level needs the same number in both lines and in the
    // log text below.
    state.Experience = ExperienceCalculator::CalculateXpNeededForLevel(12) + 700;
    state.Coins = 2450;
    state.Gold = 35;
    state.Lives = 5;
    UpdateFromGameStateTransaction starter(state, "main menu demo");
    player_->ExecuteTransaction(starter);
    // The view model was initialised before the transaction, so it is refreshed to show level 12
    // and the new balances.
    viewModel_->UpdateAll(false);
    engine::Log::Info("MainMenuDemo: a new player starts at level 12");
  }

  engine::Ref<EffectManager> BuildEffectManager() {
    auto holder = engine::GameObject::Create("Effects");
    // Kept across scene loads, because the injector goes on handing out the manager on this
    // object.
    engine::Object::DontDestroyOnLoad(holder.Get());
    auto canvas = holder->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->sortingOrder = 300;
    // Without a DontEverDestroyServices instance the canvas is left with its default camera.
    if (auto services = DontEverDestroyServices::FindInstance()) canvas->worldCamera = services->UiCamera;
    return holder->AddComponent<EffectManager>();
  }

  // Each step is yielded, so the next one starts only after it has ended: first the modal
  // background, then the menu, then the follow-up. The follow-up thus finds a finished menu to
  // open its screen over.
  engine::Coroutine Script() {
    auto background = services_.modals->LoadModalBackground();
    co_yield background;
    auto menu = services_.factory.Get<LoadMainMenuAsyncCommand>()->Run(true, false);
    co_yield menu;
    engine::Log::Info("MainMenuDemo: the main menu is up at level " + std::to_string(player_->Level()));
    if (!FollowUp()) co_return;
    // The follow-up gets the injector with the demo's bindings already in it, which is how
    // BindNeutral can see what is bound and fill only the gaps. A null answer means there is
    // nothing to wait for.
    engine::RoutinePtr next = FollowUp()(services_.injector(), services_.factory);
    if (next) co_yield next;
  }

  // Declared first and so destroyed last, after the models and the effect reference below.
  DemoServices services_;
  engine::Ref<EffectManager> effects_;
  std::shared_ptr<MainPlayer> player_ = std::make_shared<MainPlayer>();
  std::shared_ptr<PlayerViewModelController> viewModel_ = std::make_shared<PlayerViewModelController>();
  std::shared_ptr<GameFeatures> features_ = std::make_shared<GameFeatures>();
  std::shared_ptr<RegularEventsModel> events_ = std::make_shared<RegularEventsModel>();
};

}  // namespace

// There is one slot, so a later call replaces the earlier follow-up. It has to be set before the
// script reaches its check; DeveloperFirstScene does so before main loads the scene.
void SetMainMenuDemoFollowUp(MainMenuDemoFollowUp followUp) {
  FollowUp() = std::move(followUp);
}

void RegisterMainMenuDemoScene() {
  // main registers the shell screens too, so this call is a repeat within the same run and
  // RegisterShellScreens has to stand that.
  RegisterShellScreens();
  RegisterRewardPopupScreens();
  RegisterEventInfoScreen();
  engine::SceneManager::RegisterScene(kMainMenuDemoScene, [](engine::Scene) {
    auto holder = CreateServiceHolder();
    holder.camera->backgroundColor = engine::Color::FromRgb(0x21154A);
    auto sprites = holder.object->AddComponent<SpriteDatabase>();
    sprites->ResourceLive = HudArt::IconSprite(HudArt::Icon::Heart);
    sprites->ResourceCoin = HudArt::IconSprite(HudArt::Icon::Coin);
    sprites->ResourceGold = HudArt::IconSprite(HudArt::Icon::Gold);
    sprites->ResourceXp = HudArt::IconSprite(HudArt::Icon::Star);
    auto app = engine::GameObject::Create("Application");
    // The component on this object holds the services and its script is still running while the
    // menu loads, so the object must survive a change of scene.
    engine::Object::DontDestroyOnLoad(app.Get());
    // Added last, so that the holder, its camera and the sprite table are in place before Awake
    // runs.
    app->AddComponent<MainMenuDemo>();
  });
}
