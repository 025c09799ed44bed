// Start-up and round figures of the whole game, headless: from loading the first scene to
// the first frame in which a screen accepts input (a new player's consent prompt, after
// the prompt's 2 s configuration re-check in game time), and the process's peak memory
// over a whole round (loading, 60 s of play, outro); and loading a round from the main menu
// of a returning player (the weekly play button's command) to the round's first frame.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "app/app_seams.h"
#include "app/application.h"
#include "app/application_launcher.h"
#include "app/round_demo_scene.h"
#include "economy/experience/experience_calculator.h"
#include "economy/player/main_player.h"
#include "economy/player/round_transactions.h"
#include "engine/core/find_objects.h"
#include "puzzle_engine/kernel/injector.h"
#include "round/boost_selection/boost_selection_root.h"
#include "round/lifecycle/ingame_flow.h"
#include "shell/main_menu/new_home_root.h"
#include "shell/neighbours/view_model_controller.h"
#include "shell/welcome/welcome_root.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "foundation/logging/error_service.h"
#include "foundation/threading/loom3d.h"
#include "telemetry/error_reporting/error_analytics.h"
#include "foundation/utilities/log.h"
#include "shell/error_overlay/error_overlay.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/screens/shell_screens.h"
#include "shell/services/vyx_service.h"
#include "shell/splash/splash_screen.h"
#include "telemetry/tracking/tracking.h"

namespace {

struct Quiet {
  Quiet() {
    engine::LogStream::Instance().SetConsoleEnabled(false);
    Utilities::Log::SetMinSeverity(Utilities::SeverityId::Silent);
  }
};

void ResetProcessState() {
  VyxService::SetPlatform(nullptr);
  VyxService::Cleanup();
  ErrorOverlay::ResetForTests();
  SplashScreen::ResetForTests();
  Zintu::Services::Tracking::Tracking::ResetForTests();
  Zintu::Services::ErrorAnalytics::ErrorAnalytics::ResetForTests();
  // The main thread's inbox was the ended world's: the next start attaches a new one.
  Loom3D::ResetForTests();
  ErrorService::SetInstance(nullptr);
}

bool ConsentAcceptsInput() {
  auto root = SceneRoot::GetInstance<GDPRPopupRoot>();
  return root && root->TransitionState() == SceneTransition::Show && root->_canvasGroup &&
         root->_canvasGroup->interactable;
}

void BM_StartUpToFirstInteractiveFrame(benchmark::State& state) {
  Quiet quiet;
  engine::ScopedReachabilitySource offline{
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::NotReachable)};
  ApplicationLauncher::SetHosts(VyxHosts{.api = "127.0.0.1:9", .fallback = "127.0.0.1:9", .protocol = "http"});
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::TempDataRoot root;
      engine::TestWorld world;
      ResetProcessState();
      state.ResumeTiming();
      // The game's own registrations are part of its start-up.
      RegisterLauncherScene();
      RegisterApplicationScene();
      RegisterShellScreens();
      RegisterStartUpScreens();
      engine::SceneManager::LoadScene(kLauncherScene);
      frames = 0;
      while (!ConsentAcceptsInput() && frames < 1200) {
        world.Step();
        ++frames;
      }
      state.PauseTiming();
      if (frames >= 1200) state.SkipWithError("the consent prompt never accepted input");
      ResetProcessState();
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToFirstInteractiveFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_RoundPeakMemory(benchmark::State& state) {
  Quiet quiet;
  const long before = PeakResidentKilobytes();
  for (auto _ : state) {
    engine::TempDataRoot root;
    engine::TestWorld world;
    RegisterStartUpScreens();  // the round's screen and its board clock
    RegisterRoundDemoScene();
    engine::SceneManager::LoadScene(kRoundDemoScene);
    world.StepFrames(600);
    if (!engine::SceneManager::GetSceneByName("Ingame").IsValid()) state.SkipWithError("no round was loaded");
    world.StepFrames(4200);  // with the loading and intro above: 60 s of play, outro and hand-over
  }
  state.counters["start_up_peak_MB"] = static_cast<double>(before) / 1024.0;  // the benchmark above ran first
  state.counters["peak_MB"] = static_cast<double>(PeakResidentKilobytes()) / 1024.0;
}
BENCHMARK(BM_RoundPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// From the weekly play button's command on the main menu (a level-3 player: no boost
// selection) to the first frame of the loaded round scene; the counters add the frames it
// took and those until the round is playing (after its intro).
void BM_RoundLoadFromMainMenu(benchmark::State& state) {
  Quiet quiet;
  engine::ScopedReachabilitySource offline{
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::NotReachable)};
  ApplicationLauncher::SetHosts(VyxHosts{.api = "127.0.0.1:9", .fallback = "127.0.0.1:9", .protocol = "http"});
  int loadFrames = 0;
  int playingFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const char* error = nullptr;
    {
      engine::TempDataRoot root;
      engine::TestWorld world;
      ResetProcessState();
      RegisterLauncherScene();
      RegisterApplicationScene();
      RegisterShellScreens();
      RegisterStartUpScreens();
      engine::SceneManager::LoadScene(kLauncherScene);
      engine::Ref<Application> app;
      if (!world.StepUntil(ConsentAcceptsInput, 1200)) error = "the consent prompt never accepted input";
      if (!error) {
        SceneRoot::GetInstance<GDPRPopupRoot>()->_button->Press();
        if (!world.StepUntil([] { return static_cast<bool>(SceneRoot::GetInstance<WelcomeRoot>()); }, 600))
          error = "the welcome screen never opened";
      }
      auto started = [&app] {
        app = engine::FindObjectOfType<Application>(true);
        return app && app->initialized();
      };
      if (!error && !world.StepUntil(started, 600)) error = "the application did not start";
      if (!error) {
        auto& injector = app->context().Injector;
        UpdateFromGameStateTransaction::GameState player;
        player.Level = 3;
        player.Experience = ExperienceCalculator::CalculateXpNeededForLevel(3) + 10;
        player.Coins = 500;
        player.Lives = 5;
        UpdateFromGameStateTransaction transaction(player, "round load");
        injector.GetInstance<MainPlayer>()->ExecuteTransaction(transaction);
        injector.GetInstance<ViewModelController>()->UpdateAll(false);
        app->_coroutineRunner->StartRoutine(injector.GetInstance<ILoadMainScreenOperation>()->Run(false));
        if (!world.StepUntil([] { return static_cast<bool>(SceneRoot::GetInstance<NewHomeRoot>()); }, 900))
          error = "the main menu never opened";
      }
      if (!error) {
        world.StepFrames(120);  // the menu settled
        state.ResumeTiming();
        app->commandFactory().Get<PlayTournamentCommand>()->ExecuteAsync(TournamentMode::Weekly, false);
        for (loadFrames = 0; !engine::SceneManager::GetSceneByName("Ingame").isLoaded() && loadFrames < 1200; ++loadFrames)
          world.Step();
        world.Step();  // the round's first frame
        state.PauseTiming();
        std::shared_ptr<IngameFlow> flow;
        for (playingFrames = loadFrames; playingFrames < 2400 && !(flow && flow->IsPlaying()); ++playingFrames) {
          world.Step();
          flow = std::dynamic_pointer_cast<IngameFlow>(Injector::Get<QuillowmereFlow>());
        }
        if (loadFrames >= 1200) error = "no round was loaded";
        else if (!(flow && flow->IsPlaying())) error = "the round never started";
      }
      ResetProcessState();
    }
    if (error) {
      state.SkipWithError(error);
      break;
    }
    state.ResumeTiming();
  }
  state.counters["load_frames"] = loadFrames;
  state.counters["frames_to_playing"] = playingFrames;
}
BENCHMARK(BM_RoundLoadFromMainMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
