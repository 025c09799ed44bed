#pragma once
// The social session with its real services (integration service, manager, picture cache,
// the fake achievements) in a world stepped by hand, over a social SDK the test picks: the
// scripted one or the Graph client against the loopback social server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log_capture.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "shell/neighbours/tracking.h"
#include "social/achievements/achievement_manager.h"
#include "social/image_cache/image_cache_service.h"
#include "social/session/facebook_integration_service.h"
#include "shell/neighbours/tournament_models.h"
#include "social/session/facebook_commands.h"
#include "social/session/facebook_manager.h"

namespace session_testing {

// One run of the game's social services; a second one on the same data is a restart.
struct SocialRun {
  Injection::Injector injector;
  CommandFactory factory{injector};
  engine::Ref<engine::GameObject> app = engine::GameObject::Create("Application");
  Foundation::CoroutineRunner* runner = &*app->AddComponent<Foundation::CoroutineRunner>();
  std::shared_ptr<FacebookIntegrationService> integration = std::make_shared<FacebookIntegrationService>();
  std::shared_ptr<FacebookManager> manager = std::make_shared<FacebookManager>();
  std::shared_ptr<ImageCacheService> cache = std::make_shared<ImageCacheService>();
  std::shared_ptr<AchievementManager> achievements = std::make_shared<AchievementManager>();
  std::shared_ptr<WeeklyTournamentModel> weekly = std::make_shared<WeeklyTournamentModel>();

  explicit SocialRun(std::shared_ptr<sdk::ISocialSdk> sdk) {
    injector.BindReference<Foundation::CoroutineRunner>(*runner);
    injector.BindReference<CommandFactory>(factory);
    injector.Bind<sdk::ISocialSdk>(std::move(sdk));
    injector.Bind<IFacebookIntegrationService>(integration);
    injector.Bind<IFacebookManager>(manager);
    injector.Bind<IImageCacheService>(cache);
    injector.Bind<IAchievementManager>(achievements);
    injector.Bind<WeeklyTournamentModel>(weekly);
    injector.Bind<ITracking>(nullptr);
    injector.PostBindings();
  }
  ~SocialRun() { engine::Object::DestroyImmediate(app.Get()); }
};

class SessionTest : public ::testing::Test {
 protected:
  engine::TempDataRoot root;
  engine::TestWorld world;
  engine::LogCapture log;

  // Steps frames (a millisecond of wall time each) until done or the wall limit passes.
  bool StepUntil(const std::function<bool()>& done, double wallSeconds = 10) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > wallSeconds) return false;
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool Run(const engine::RoutinePtr& routine, SocialRun& run, double wallSeconds = 10) {
    if (!routine) return true;
    auto handle = run.runner->StartRoutine(routine);
    return StepUntil([&] { return handle->IsDone(); }, wallSeconds);
  }
  bool Wait(const std::shared_ptr<engine::RoutineHandle>& handle, double wallSeconds = 10) {
    return !handle || StepUntil([&] { return handle->IsDone(); }, wallSeconds);
  }
  bool Logged(engine::LogType type, const std::string& line) const {
    auto lines = log.Messages(type);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

}  // namespace session_testing
