// The whole meta loop of the real game, headless, against the loopback game server with the
// desktop store approving and the shared generator on a fixed seed: from the first scene, a
// level-12 player one point short of 13 consents, plays a weekly round (a tap on a group
// every half second to its end), closes the score result, level-up and feature screens,
// buys the level offer, closes the promotion's sale, reads and claims the event, spins the
// wheel with a ticket and is back on the main menu. Reported: the frames of the loop and the
// process's CPU time over it (the frames run as fast as they step; the loopback server
// answers in real time beside them).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "app/app_seams.h"
#include "app/application.h"
#include "app/application_launcher.h"
#include "economy/commands/tests/setup_answers.h"
#include "economy/experience/experience_calculator.h"
#include "economy/player/main_player.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/input/input_injector.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/random.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "foundation/logging/error_service.h"
#include "foundation/threading/loom3d.h"
#include "foundation/utilities/log.h"
#include "meta/popup_providers/spinning_wheel_available_notification.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/gems/gem_system.h"
#include "shell/error_overlay/error_overlay.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/screens/shell_screens.h"
#include "shell/services/vyx_service.h"
#include "shell/splash/splash_screen.h"
#include "telemetry/error_reporting/error_analytics.h"
#include "telemetry/tracking/tracking.h"
#include "tools/game_server/game_server.h"

namespace {

// Scripts one player through the running game and measures the pass. BM_WholeMetaLoop builds a
// data folder, a server, environment variables and a world, then hands the world to PlayLoop. Each
// pass of PlayLoop steps one frame, asks TopScene which screen is in front and lets the current
// phase choose the action: a button through Press or a board tap through TapGroup. A press that
// finds its button not ready is simply tried again on a later frame. Singletons are shared by the
// whole process, so ResetProcessState runs before the scenes are registered and again after the
// loop.
constexpr std::int32_t Level = 12;
// Ten minutes at 60 frames a second. A screen that never moves on ends the loop with an error here
// instead of hanging it.
constexpr int MaxFrames = 60 * 600;

// Sets an environment variable for the scope of the object. The name is kept as a pointer, so it
// has to outlive the object, as the literals used here do; the value is copied by setenv. The
// destructor removes the variable and does not bring back a value it had before.
struct Variable {
  Variable(const char* name, const std::string& value) : name(name) { setenv(name, value.c_str(), 1); }
  ~Variable() { unsetenv(name); }
  const char* name;
};

// Processor seconds of the whole process, all threads together. Time spent sleeping or waiting
// does not count, so this can be far below the wall time.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Negative hours give a time in the past. The text is 20 characters and its terminator, which fits
// the buffer.
std::string UtcText(std::chrono::hours fromNow) {
  const std::time_t at = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + fromNow);
  std::tm utc{};
  gmtime_r(&at, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

void ResetProcessState() {
  VyxService::SetPlatform(nullptr);
  VyxService::Cleanup();
  ErrorOverlay::ResetForTests();
  SplashScreen::ResetForTests();
  Zintu::Services::Tracking::Tracking::ResetForTests();
  Zintu::Services::ErrorAnalytics::ErrorAnalytics::ResetForTests();
  Loom3D::ResetForTests();
  ErrorService::SetInstance(nullptr);
  SpinningWheelAvailableNotification::ResetForTests();
}

// The server's player: as the meta loop tour has it.
void SetUpServer(game_testing::GameServer& server) {
  // Any xp won in the round crosses the threshold to level 13, and the promotion below is
  // triggered by that level-up.
  const std::int64_t xp = ExperienceCalculator::CalculateXpNeededForLevel(Level + 1) - 1;
  game_testing::ServerPlayer player = server.Player();
  player.level = Level;
  player.xp = xp;
  player.events = {game_testing::ServerPlayer::Event{"event-1", "more_lucky_gems"}};
  player.events.front().rewards = {{"bomb", 7}};
  // The window opened a day ago and closes in three days, so the event is running whenever the
  // benchmark is started.
  player.events.front().startsAt = UtcText(std::chrono::hours(-24));
  player.events.front().endsAt = UtcText(std::chrono::hours(72));
  // One level above the player's start, so the event's level is met only after the round's
  // level-up.
  player.events.front().minLevel = Level + 1;
  player.promotion = "{\"id\":\"promo-1\",\"package_id\":\"gems.promo_1\",\"remaining_time\":3600,\"starts_at\":\"" +
                     UtcText(std::chrono::hours(-24)) + "\",\"ends_at\":\"" + UtcText(std::chrono::hours(72)) +
                     "\",\"filter\":{\"client\":\"android\",\"trigger\":\"after_level_up\"},"
                     "\"package\":{\"rewards\":{\"gold\":10,\"bomb\":2},\"price\":0.99,\"price_point\":\"gems.promo_1\"}}";
  // The player edited above is a copy; the server sees the changes only through this call.
  server.SetPlayer(player);
  // The setup answer repeats the same level and xp, so the game and the server start from one
  // state. The xp is captured by value because the handler outlives this function.
  server.SetHandler("/game/setup", [xp](const game_testing::GameRequest&) {
    economy_testing::SetupAnswer answer;
    answer.level = Level;
    answer.xp = xp;
    return game_testing::GameAnswer{200, answer.Text()};
  });
}

// Null while the application object is missing or not yet initialized, which is normal in the
// first frames, so callers test the result.
template <class Service>
std::shared_ptr<Service> AppService() {
  auto app = engine::FindObjectOfType<Application>(true);
  return app && app->initialized() ? app->context().Injector.GetInstance<Service>() : nullptr;
}

// The modal on top, else the last loaded screen (the home screen under no modal).
std::string TopScene() {
  if (auto modals = AppService<ModalSceneManager>())
    if (auto top = modals->stack().Top()) return top->gameObject().scene().name();
  // Scenes that may be loaded beside a screen and must not be taken for it. With NewHome and
  // MainMenuHud loaded, the answer is NewHome.
  static const std::set<std::string> besides{"MainMenuHud", "MainMenuNavBar", "ModalBackground", "Launcher",
                                             "Application", "Loading",     "Home"};
  // Later scenes overwrite earlier ones, so the last in the manager's order wins. The text stays
  // empty when none qualifies.
  std::string top;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    const engine::Scene scene = engine::SceneManager::GetSceneAt(i);
    if (scene.isLoaded() && !besides.count(scene.name())) top = scene.name();
  }
  return top;
}

// A single non-interactable canvas group on the object or on any ancestor blocks it.
bool TakesInput(const engine::GameObject& object) {
  for (const engine::GameObject* go = &object; go; go = go->parent())
    if (auto group = go->GetComponent<engine::CanvasGroup>(); group && !group->interactable) return false;
  return true;
}

// Presses the scene's interactable button of that name once the modal on top has shown;
// false when there is none yet.
bool Press(const std::string& scene, const std::string& name) {
  // While the top modal is still moving in or out nothing is pressed, whatever scene was asked
  // for. Without a modal this check is passed.
  if (auto modals = AppService<ModalSceneManager>())
    if (auto top = modals->stack().Top();
        top && top->TransitionState() != SceneTransition::Show && top->TransitionState() != SceneTransition::Resume)
      return false;
  for (auto& button : engine::FindObjectsOfType<engine::Button>()) {
    engine::GameObject& go = button->gameObject();
    // The scene is compared as well as the name, because several screens use the same button
    // names, such as CloseButton.
    if (go.name() != name || go.scene().name() != scene || !button->interactable || !button->enabled() || !TakesInput(go))
      continue;
    button->Press();
    return true;
  }
  return false;
}

// A tap on the first group of the board, through the window's input.
void TapGroup(engine::InputInjector& input) {
  // The scene can exist before its board does; the tap is then dropped and the next one tries
  // again.
  auto gems = Injector::Get<GemSystem>();
  auto board = engine::FindObjectOfType<BoardView>();
  if (!gems || !board || gems->GemGroups.Empty()) return;
  // One cell is one unit in the board's own space, so cell (3, 4) is the local point (3, 4, 0).
  // The board's transform takes it to the world and the board's camera to the screen.
  const IntVector2 cell = gems->GemGroups.entries().front().second->Items.front()->gridPosition();
  const engine::Vector3 world =
      board->transform().TransformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f});
  input.Tap(board->boardCamera->WorldToScreenPoint(world).xy());
}

// Plays the loop; the error, or null once back on the main menu after the wheel.
const char* PlayLoop(engine::TestWorld& world, int& frames) {
  engine::InputInjector input(world.stepper());
  // Seeded before the first scene loads, so draws from the shared generator during loading also
  // start from the same state.
  engine::Random::Shared().InitState(20260101);
  engine::SceneManager::LoadScene(kLauncherScene);
  // What to press on each screen, in the order the loop meets them.
  enum class Phase { Consent, Home, Round, Queue, Done } phase = Phase::Consent;
  std::map<std::string, int> seen;
  std::string lastTop;
  int tapIn = 0;
  // The count is written straight to the caller's variable and equals the number of steps taken,
  // including the one that reaches Done.
  for (frames = 0; frames < MaxFrames && phase != Phase::Done; ++frames) {
    world.Step();
    const std::string top = TopScene();
    switch (phase) {
      case Phase::Consent:
        if (auto consent = SceneRoot::GetInstance<GDPRPopupRoot>();
            consent && consent->TransitionState() == SceneTransition::Show && consent->_canvasGroup &&
            consent->_canvasGroup->interactable) {
          consent->_button->Press();
          phase = Phase::Home;
        }
        break;
      case Phase::Home:
        if (top == "NewHome") {
          auto player = std::dynamic_pointer_cast<MainPlayer>(AppService<IMainPlayer>());
          if (!player) break;
          // This can run on several frames before the Weekly button takes the press. It assigns
          // rather than adds, so there is still one ticket.
          player->WoodInventory().SpinTickets = 1;
          if (auto videos = AppService<IVideoAdsManager>()) videos->SetXpBoostPopupSeen(true);
          if (Press("NewHome", "Weekly")) phase = Phase::Round;
        }
        break;
      case Phase::Round:
        if (top == "AllTournaments") Press("AllTournaments", "PlayButton");
        else if (top == "BoostSelection") Press("BoostSelection", "PlayButton");
        else if (engine::SceneManager::GetSceneByName("Ingame").IsValid()) {
          // The first frame in the round taps at once. After that the counter runs from 30 down to
          // 0, giving one tap every 30 frames. The Ingame test comes before the score result's, so
          // the queue starts only once that scene is gone.
          if (--tapIn <= 0) {
            TapGroup(input);
            tapIn = 30;
          }
        } else if (top == "ScoreResultCommon") {
          phase = Phase::Queue;
        }
        break;
      // Screens are answered by name, not in a fixed sequence, so popups may come in another
      // order. Only two steps wait for earlier ones: AllTournaments is closed after the wheel was
      // seen, and NewHome ends the loop after AllTournaments was seen.
      case Phase::Queue: {
        // Counts visits, not frames: Sales on top for 200 frames is one visit. When its reward
        // popup covers it and closes, Sales is on top anew and counts as the second.
        if (top != lastTop) seen[top] += 1, lastTop = top;
        // Sales and the wheel use this to act first and close later: visit 1 buys or spins, visit
        // 2 closes.
        const int visits = seen[top];
        if (top == "ScoreResultCommon" || top == "LevelUp" || top == "FeatureUnlocked" || top == "SalesRewardPopup" ||
            top == "RewardPopup" || top == "JackpotRewardPopup")
          Press(top, "CloseButton");
        else if (top == "Sales")
          Press(top, visits == 1 ? "BuyButton" : "CloseButton");
        else if (top == "EventInfo")
          Press(top, "OkButton");
        else if (top == "SpinningWheel")
          Press(top, visits == 1 ? "SpinDefault" : "WoodenClose");
        else if (top == "AllTournaments" && seen["SpinningWheel"] > 0)
          Press(top, "CloseButton");
        else if (top == "NewHome" && seen["AllTournaments"] > 0)
          phase = Phase::Done;
        break;
      }
      case Phase::Done: break;
    }
  }
  if (phase != Phase::Done) return "the loop did not come back to the main menu";
  // Reaching the menu is not enough, since a popup that never opened would make the loop shorter
  // and the figures wrong. A name never met reads as 0 in the map.
  if (seen["SpinningWheel"] == 0 || seen["Sales"] < 2 || seen["EventInfo"] == 0) return "the queue missed a popup";
  return nullptr;
}

void BM_WholeMetaLoop(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  Utilities::Log::SetMinSeverity(Utilities::SeverityId::Silent);
  ApplicationLauncher::SetHosts(VyxHosts{.api = "127.0.0.1:9", .fallback = "127.0.0.1:9", .protocol = "http"});
  // The game sees a local network whatever the machine's real connection is.
  engine::ScopedReachabilitySource online{
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::ReachableViaLocalAreaNetwork)};
  int frames = 0;
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Declared outside the block because it is read after the world is gone; the errors are
    // literals and stay valid.
    const char* error = nullptr;
    {
      // Destruction runs in reverse, so the world goes first, then the variables, the server and
      // last the data folder. Keep this order, or the world could outlive what it uses.
      engine::TempDataRoot root;
      game_testing::GameServer server;
      SetUpServer(server);
      // The variables have to be in place before PlayLoop loads the launcher scene.
      Variable url{"GAME_BACKEND_URL", server.BaseUrl()};
      Variable key{"GAME_BACKEND_KEY", game_testing::GameServer::DefaultKey};
      Variable analytics{"GAME_ANALYTICS_HOST", "127.0.0.1:9"};
      Variable errors{"GAME_ERROR_ANALYTICS_HOST", "127.0.0.1:9"};
      Variable store{"GAME_DESKTOP_STORE", "approve"};
      engine::TestWorld world;
      ResetProcessState();
      RegisterLauncherScene();
      RegisterApplicationScene();
      RegisterShellScreens();
      RegisterStartUpScreens();
      state.ResumeTiming();
      const double cpuAtStart = CpuSeconds();
      error = PlayLoop(world, frames);
      // Assigned, not summed, as is the frame count, so the counters describe the last pass. That
      // fits the single iteration registered below.
      cpu = CpuSeconds() - cpuAtStart;
      state.PauseTiming();
      ResetProcessState();
    }
    // A paused timer has to run again before the loop goes on or is left.
    state.ResumeTiming();
    if (error) {
      state.SkipWithError(error);
      break;
    }
  }
  state.counters["frames"] = frames;
  state.counters["cpu_s"] = cpu;
  // For example, 1.8 s over 36000 frames is 50 µs a frame.
  state.counters["cpu_us_per_frame"] = frames > 0 ? cpu * 1e6 / frames : 0;
}
BENCHMARK(BM_WholeMetaLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
