#include "app/round_demo_scene.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "app/demo_services.h"
#include "app/service_holder.h"
#include "economy/player/main_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/yield_instruction.h"
#include "engine/render/camera.h"
#include "engine/runtime/log.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/context.h"
#include "puzzle_engine/kernel/injector.h"
#include "round/handover/round_settlement.h"
#include "round/lifecycle/ingame_flow.h"
#include "round/lifecycle/ingame_root.h"
#include "round/lifecycle/load_ingame_async_command.h"
#include "round/gems/gem_system.h"
#include "round/gems/tapper_gem_group_handler_feature.h"
#include "round/pause/pause_menu_root.h"
#include "round/specials/boosts/boost_system.h"
#include "shell/audio/audio_manager.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/loading/loading_root.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/settings/game_features.h"
#include "shell/settings/user_settings.h"
#include "shell/splash/dont_ever_destroy_services.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "social/offline/offline_social_services.h"

#if GAME_DEVELOPER_TOOLS
#include "devtools/cheats/debug_overlay_screen.h"
#endif

namespace {

// Logs what a round hands over; the demo stays on the finished board.
class LoggingSettlement final : public IRoundSettlement {
 public:
  engine::RoutinePtr StartOfRound(TournamentMode, std::vector<BoostType>) override { return nullptr; }
  engine::RoutinePtr FinishNormalGame(std::shared_ptr<IngameStatisticsModel> statistics) override {
    engine::Log::Info("RoundDemo: round handed over, score " + std::to_string(statistics ? statistics->Score : 0));
    return nullptr;
  }
  engine::RoutinePtr FinishSpecialGame(std::shared_ptr<IngameStatisticsModel> statistics) override {
    return FinishNormalGame(std::move(statistics));
  }
};

class RoundDemo final : public engine::Component {
 public:
  void Awake() override {
    services_.Attach(gameObject(), "RoundDemo");
    auto& injector = services_.injector();
    BindOfflinePlayer(injector, player_, features_);
    injector.Bind<IRoundSettlement>(std::make_shared<LoggingSettlement>());
    injector.PostBindings();
    // The settings' own services (ads, tracking, configuration) are not part of a round:
    // bound after the others are filled, the settings stay as they are.
    injector.Bind<UserSettings>(std::make_shared<UserSettings>());
    player_->Initialize();
    features_->Initialize();
  }
  void Start() override { services_.runner->StartRoutine(Script().Share()); }

 private:
  engine::Coroutine Script() {
    // The board's layout follows the saved screen format; the demo saves the window's.
    const bool landscape = engine::Screen::width() > engine::Screen::height();
    ScreenFormatDetectionHelper::SetSavedScreenFormat(landscape ? 2 : 1);
    co_yield services_.modals->LoadModalBackground();
    // A returning player's round: three boosts and the magic diamond's meter.
    auto configuration = std::make_shared<GameConfigurationModel>(
        GameMode::Normal,
        std::make_shared<std::vector<BoostType>>(
            std::vector<BoostType>{BoostType::MysticBomb(), BoostType::TimeBonus(), BoostType::ColorSplash()}),
        IngameDiamondTypes::MagicDiamond, true, false);
    co_yield services_.factory.Get<LoadIngameAsyncCommand>()->Run(configuration);
    engine::Log::Info("RoundDemo: round loaded");
#if GAME_DEVELOPER_TOOLS
    // The developer overlay over the running round, injected from its board.
    if (const char* overlay = std::getenv("GAME_ROUND_DEMO_DEBUG_OVERLAY"); overlay && *overlay)
      engine::SceneManager::LoadScene(kDebugOverlayScene, engine::LoadSceneMode::Additive);
#endif
    if (const char* every = std::getenv("GAME_ROUND_DEMO_TAPS"); every && *every)
      services_.runner->StartRoutine(TapGroups(std::strtof(every, nullptr)).Share());
    const char* pauseAt = std::getenv("GAME_ROUND_DEMO_PAUSE");
    if (!pauseAt || !*pauseAt) co_return;
    const float at = std::strtof(pauseAt, nullptr);
    auto flow = std::dynamic_pointer_cast<IngameFlow>(Injector::Get<QuillowmereFlow>());
    const float started = engine::Time::time();
    // Named before the yield: GCC 12 mishandles a capturing lambda inside a co_yield.
    auto playedLongEnough = std::make_shared<engine::WaitUntil>(
        [flow, at, started] { return flow && flow->IsPlaying() && engine::Time::time() - started >= at; });
    co_yield playedLongEnough;
    Injector::Get<Events>()->PauseButtonClicked();
    engine::Log::Info("RoundDemo: pause menu opened");
  }

  // Taps the first valid group that carries no boost every `every` seconds of play, so
  // that the meter fills and the spawned boosts stay to be seen.
  static engine::Coroutine TapGroups(float every) {
    auto flow = std::dynamic_pointer_cast<IngameFlow>(Injector::Get<QuillowmereFlow>());
    auto boosts = Injector::Get<BoostSystem>();
    auto gems = Injector::Get<GemSystem>();
    auto tapper = std::dynamic_pointer_cast<TapperGemGroupHandlerFeature>(Injector::Get<TapperGemGroupHandler>());
    if (!flow || !boosts || !gems || !tapper || !(every > 0.f)) co_return;
    // Named before the yield, as above.
    auto playing = std::make_shared<engine::WaitUntil>([flow] { return flow->IsPlaying(); });
    co_yield playing;
    while (!flow->GameHasFinished()) {
      co_yield std::make_shared<engine::WaitForSeconds>(every);
      for (const auto& [id, group] : gems->GemGroups)
        if (group && !boosts->HasAnySpawnedBoost(group)) {
          tapper->Tap(group->Items.front());
          break;
        }
    }
  }

  DemoServices services_;
  std::shared_ptr<MainPlayer> player_ = std::make_shared<MainPlayer>();
  std::shared_ptr<GameFeatures> features_ = std::make_shared<GameFeatures>();
};

}  // namespace

void RegisterRoundDemoScene() {
  RegisterModalBackgroundScreen();
  RegisterLoadingScreen();
  RegisterPauseMenuScreen();
  RegisterIngameScreen();
  engine::SceneManager::RegisterScene(kRoundDemoScene, [](engine::Scene) {
    DrawOverTheBoard(*CreateServiceHolder().camera);
    auto app = engine::GameObject::Create("Application");
    engine::Object::DontDestroyOnLoad(app.Get());
    app->AddComponent<RoundDemo>();
  });
}
