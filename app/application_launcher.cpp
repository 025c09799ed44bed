/*
 * Builds the first scene and takes the program from there to the application scene.
 * RegisterLauncherScene stores a builder that creates the service holder with its camera, the
 * splash and the launcher object. The launcher's Awake sets up the platform and fills the holder
 * with services; Start then begins the sign-in and the load of the application scene. The hosts
 * and the sign-in handle live in function statics, so SetHosts and SignIn work without a launcher
 * instance.
 */
#include "app/application_launcher.h"

#include "app/generated_sprites.h"
#include "app/offline_stand_ins.h"
#include "app/service_holder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "engine/platform/data_folders.h"
#include "foundation/logging/error_service.h"
#include "meta/store/store_iap_controller.h"
#include "sdk/store/desktop_store.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform_client/authentication/vyx_platform_client.h"
#include "platform_client/authentication/vyx_start_up.h"
#include "platform_client/terms/terms.h"
#include "shell/audio/audio_manager.h"
#include "shell/environment/vyx_environment.h"
#include "shell/helpers/sprite_database.h"
#include "shell/localization/localization_service.h"
#include "shell/migration/native_client_migration.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/screen_art/screen_art.h"
#include "shell/services/vyx_service.h"
#include "shell/splash/splash_screen.h"
#include "shell/startup/start_root.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "social/offline/offline_social_services.h"
#include "telemetry/attribution/adjust_service.h"
#include "telemetry/error_service/error_analytics_error_service.h"
#include "telemetry/game_tracking/game_tracking_service.h"

namespace {

// Empty until SetHosts is called; Awake then takes the hosts from the environment instead.
std::optional<VyxHosts>& Hosts() {
  static std::optional<VyxHosts> hosts;
  return hosts;
}

// SignIn returns this by reference, so a caller that keeps the reference sees the handle once
// Start assigns it, while a copy taken earlier stays null.
std::shared_ptr<engine::RoutineHandle>& SignInHandle() {
  static std::shared_ptr<engine::RoutineHandle> handle;
  return handle;
}

// Drawn by the UI camera above the plain screens (order 0) and below the modal layers
// (the background at 3, the first modal at 8): a consent popup before the first screen
// shows over the blurred splash.
constexpr int kSplashSortingOrder = 2;

void BuildSplash(engine::Camera& camera) {
  engine::UiScreen screen("Splash");
  engine::UiScreen::CanvasOptions options;
  options.renderMode = engine::RenderMode::ScreenSpaceCamera;
  options.camera = &camera;
  options.sortingOrder = kSplashSortingOrder;
  engine::UiNode& canvas = screen.Canvas("Splash", options);
  canvas.Group();
  auto gradient = engine::Sprite::Create(engine::TextureGenerators::VerticalGradient(
      8, 256, engine::Color::FromRgb(0x7B4FC9), engine::Color::FromRgb(0x2A1B5E)));
  canvas.Child("Backdrop").Stretch().Image(gradient);
  canvas.Child("Logo").Center(640, 160, 0, 180).Text("Gem Rush", 120, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(48, 120);
  constexpr std::uint32_t gems[] = {0xE53935, 0x43A047, 0x1E88E5, 0xFDD835, 0x8E24AA};
  constexpr engine::GemShape shapes[] = {engine::GemShape::Square, engine::GemShape::Hexagon,
                                         engine::GemShape::Diamond, engine::GemShape::Round,
                                         engine::GemShape::Triangle};
  // Five cells of 124 take 620 of the row's 660 units, which leaves 40 for the gaps and margins.
  engine::UiNode row = canvas.Child("Gems").Center(660, 130, 0, -20)
                           .HorizontalLayout(2, {}, engine::TextAnchor::MiddleCenter);
  // The bound must match the lengths of gems and shapes, which are read in pairs: index 0 is the
  // red square.
  for (int i = 0; i < 5; ++i)
    row.Child("Gem").LayoutSize(124, 124).Image(
        engine::Sprite::Create(engine::TextureGenerators::Gem(128, shapes[i], engine::Color::FromRgb(gems[i]))));
  auto& splash = canvas.Add<SplashScreen>();
  // The splash works on the canvas's own group, so Group() has to come before this lookup.
  splash._canvasGroup = canvas.Get<engine::CanvasGroup>();
}

}  // namespace

void ApplicationLauncher::SetHosts(VyxHosts hosts) { Hosts() = std::move(hosts); }

const std::shared_ptr<engine::RoutineHandle>& ApplicationLauncher::SignIn() { return SignInHandle(); }

void ApplicationLauncher::Awake() {
  // Made outside the holder checks, so launch tracking is set up even when no holder is attached.
  auto tracking = std::make_shared<GameTrackingService>();
  tracking->SetupLaunchPerformanceTracker();
  ErrorAnalyticsErrorService::Install()->Init();
  ScreenFormatDetectionHelper::SetupScreenOrientation();
  NativeClientMigration::Migrate();
  // Has to come before platform->Init, which is given the current environment's id.
  VyxEnvironment::Load();
  auto platform = std::make_shared<VyxPlatformClient>(Hosts() ? *Hosts() : VyxHostsFromEnvironment());
  platform->Init(VyxEnvironment::CurrentId());
  VyxService::SetPlatform(platform);
  VyxService::SetTermsFactory([] { return std::make_unique<Terms>(); });
  // Without a holder, the services in this block and the later one are skipped, but the platform,
  // the terms factory and the texts are still set up.
  if (dontEverDestroy) {
    dontEverDestroy->trackingService = tracking;
    tracking->Initialize();
    dontEverDestroy->interstitialAdsService = std::make_shared<OfflineInterstitialAdsService>();
  }
  LocalizationService::Instance().Initialize();
  if (dontEverDestroy) {
    // The desktop's own store; purchases it reported and nobody confirmed are in its ledger.
    auto iapModel = std::make_shared<StoreIAPModel>();
    auto store = std::make_shared<sdk::DesktopStore>(
        engine::DataFolders::PersistentDataPath() + "/store/desktop_store_ledger.txt", sdk::ShippedDesktopCatalogue(),
        sdk::DesktopStore::CurrencyFromEnvironment(), sdk::DesktopStore::AnswerFromEnvironment());
    dontEverDestroy->iapModel = iapModel;
    // The controller and the holder share one model, so what the controller changes in it is
    // visible through the holder.
    dontEverDestroy->iapController = std::make_shared<StoreIAPController>(iapModel, store);
    dontEverDestroy->LifeRefillManager = std::make_shared<::LifeRefillManager>();
    // An attribution service already on the holder is kept.
    if (!dontEverDestroy->attributionService)
      dontEverDestroy->attributionService = std::make_shared<AdjustService>();
  }
}

void ApplicationLauncher::Start() {
  // Sign-in and scene load run side by side and neither waits for the other. The handle is stored
  // before the load starts, so code in the application scene can wait on SignIn().
  SignInHandle() = CoroutineRunner::StartRoutine(VyxService::Authenticate());
  StartCoroutine(LoadApplication());
}

engine::Coroutine ApplicationLauncher::LoadApplication() {
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
  engine::Application::SetTargetFrameRate(TargetFrameRate);
  ZynDebug::Log("Load Application");
  // Additive keeps the launcher scene loaded, and with it the splash.
  co_yield engine::SceneManager::LoadSceneAsync(kApplicationScene, engine::LoadSceneMode::Additive);
}

void RegisterLauncherScene() {
  engine::SceneManager::RegisterScene(kLauncherScene, [](engine::Scene) {
    auto [holderObject, holder, camera] = CreateServiceHolder();
    camera->backgroundColor = engine::Color::FromRgb(0x2A1B5E);
    DrawOverTheBoard(*camera);
    // The shared sprites are drawn after the first frame is on the screen (the splash does
    // not show them; the first screen that does comes seconds later).
    engine::Ref<SpriteDatabase> sprites = holderObject->AddComponent<SpriteDatabase>();
    // One post would run in the very next frame, so a second is nested in it: with the scene built
    // in frame N, the sprites are filled in N+2. The reference is tested then because the
    // component may be gone by that time.
    engine::Runtime::Require().PostToNextFrame([sprites] {
      engine::Runtime::Require().PostToNextFrame([sprites] {
        if (sprites) FillGeneratedSprites(*sprites);
      });
    });
    BuildSplash(*camera);
    auto launcherObject = engine::GameObject::Create("ApplicationLauncher");
    // Kept inactive while the component is added, so that Awake waits until dontEverDestroy is
    // set. Were the object active, Awake would find no holder and skip the services that belong on
    // it.
    launcherObject->SetActive(false);
    auto launcher = launcherObject->AddComponent<ApplicationLauncher>();
    launcher->dontEverDestroy = holder;
    launcherObject->SetActive(true);
  });
}
