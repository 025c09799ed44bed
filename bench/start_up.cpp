// Start-up and round figures of the whole game, headless: from loading the first scene to
// the first frame in which a screen accepts input (a new player's consent prompt, after
// the prompt's 2 s configuration re-check in game time), and the process's peak memory
// over a whole round (loading, 60 s of play, outro).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "app/app_seams.h"
#include "app/application.h"
#include "app/application_launcher.h"
#include "app/round_demo_scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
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

}  // namespace
BENCHMARK_MAIN();
