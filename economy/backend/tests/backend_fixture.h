#pragma once
// A game server client wired to the loopback game server: fresh preferences, a world
// with a manual stepper, a switchable network and a real player (level 7, 5e9 xp).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "economy/backend/backend.h"
#include "economy/player/main_player.h"
#include "economy/player/round_transactions.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/injector.h"
#include "tools/game_server/game_server.h"

struct SocialStandIn : IFacebookManager {
  std::string userId;
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return !userId.empty(); }
  void HandleGiftLink() override {}
  std::string UserId() const override { return userId; }
};


class BackendTest : public ::testing::Test {
 protected:
  engine::TempDataRoot root;
  engine::TestWorld world;
  std::shared_ptr<engine::FakeReachabilitySource> network = std::make_shared<engine::FakeReachabilitySource>();
  engine::ScopedReachabilitySource scopedNetwork{network};
  game_testing::GameServer server;
  Injection::Injector injector;
  CommandFactory factory{injector};
  std::shared_ptr<SocialStandIn> social = std::make_shared<SocialStandIn>();
  std::shared_ptr<MainPlayer> player = std::make_shared<MainPlayer>();
  std::shared_ptr<AppVersionService> version = std::make_shared<AppVersionService>();
  engine::Ref<engine::GameObject> app;
  Foundation::CoroutineRunner* runner = nullptr;
  std::unique_ptr<Backend> backend;

  BackendTest() {
    app = engine::GameObject::Create("Application");
    runner = &*app->AddComponent<Foundation::CoroutineRunner>();
    injector.BindReference<Foundation::CoroutineRunner>(*runner);
    injector.BindReference<CommandFactory>(factory);
    injector.Bind<IFacebookManager>(social);
    injector.Bind<AppVersionService>(version);
    injector.Bind<IMainPlayer>(player);
    injector.PostBindings();
    injector.Inject(*player);
    player->Initialize();
    SetPlayer({.Experience = 5'000'000'000, .Level = 7});
    server.ExpectClientInfo(BackendClientInfo::Format(version->CurrentVersion().major, version->CurrentVersion().minor,
                                                      version->CurrentVersion().build));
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
