#pragma once
// The economy's tests against the loopback game server: `GameServerTest` is the shared
// set-up (also of the commands' tests), `BackendTest` adds a player and a client.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "economy/backend/backend.h"
#include "economy/player/main_player.h"
#include "economy/player/round_transactions.h"
#include "economy/player/tests/recording_neighbours.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/injector.h"
#include "shell/services/app_version_service.h"
#include "tools/game_server/game_server.h"

// The loopback game server beside a fresh data root, a world with a manual stepper, a
// switchable network and an injector with the runner, the command factory, the app version
// and a social stand-in bound; what a test adds is bound before its PostBindings.
class GameServerTest : public ::testing::Test {
 protected:
  engine::TempDataRoot root;
  engine::TestWorld world;
  std::shared_ptr<engine::FakeReachabilitySource> network = std::make_shared<engine::FakeReachabilitySource>();
  engine::ScopedReachabilitySource scopedNetwork{network};
  game_testing::GameServer server;
  Injection::Injector injector;
  CommandFactory factory{injector};
  engine::Ref<engine::GameObject> app;
  Foundation::CoroutineRunner* runner = nullptr;
  std::shared_ptr<SocialStandIn> social = std::make_shared<SocialStandIn>();
  std::shared_ptr<AppVersionService> version = std::make_shared<AppVersionService>();

  GameServerTest() {
    app = engine::GameObject::Create("Application");
    runner = &*app->AddComponent<Foundation::CoroutineRunner>();
    injector.BindReference<Foundation::CoroutineRunner>(*runner);
    injector.BindReference<CommandFactory>(factory);
    injector.Bind<IFacebookManager>(social);
    injector.Bind<AppVersionService>(version);
    server.ExpectClientInfo(BackendClientInfo::Format(version->CurrentVersion().major, version->CurrentVersion().minor,
                                                      version->CurrentVersion().build));
  }

  void SetOnline(bool online) {
    network->Set(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                        : engine::NetworkReachability::NotReachable);
  }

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
};

// A game server client on the loopback server and a real player (level 7, 5e9 xp).
class BackendTest : public GameServerTest {
 protected:
  std::shared_ptr<MainPlayer> player = std::make_shared<MainPlayer>();
  std::unique_ptr<Backend> backend;

  BackendTest() {
    injector.Bind<IMainPlayer>(player);
    injector.PostBindings();
    injector.Inject(*player);
    player->Initialize();
    SetPlayer({.Experience = 5'000'000'000, .Level = 7});
  }

  void SetPlayer(UpdateFromGameStateTransaction::GameState state) {
    UpdateFromGameStateTransaction transaction(state, "test");
    player->ExecuteTransaction(transaction);
  }

  // A client as a new run of the game makes it.
  void Start(const std::string& key = game_testing::GameServer::DefaultKey) {
    backend = std::make_unique<Backend>();
    injector.Inject(*backend);
    backend->SetSettings(BackendSettings{server.BaseUrl(), key});
    backend->Initialize();
  }

  // Queues the call and runs its wait on the runner; the flag turns true when it ends.
  std::shared_ptr<bool> Queue(std::shared_ptr<BackendCall> call,
                              TimeoutBehaviourType behaviour = TimeoutBehaviourType::Wait) {
    auto ended = std::make_shared<bool>(false);
    auto wait = backend->Request(std::move(call), behaviour);
    runner->StartRoutine(
        [](engine::RoutinePtr wait, std::shared_ptr<bool> ended) -> engine::Coroutine {
          co_yield wait;
          *ended = true;
        }(wait, ended)
                                                                        .Share());
    return ended;
  }
};
