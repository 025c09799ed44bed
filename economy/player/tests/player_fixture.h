#pragma once
// A main player on a fresh data root, with its runner, injector and recording neighbours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/boosts/boost_configurations.h"
#include "economy/player/main_player.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log_capture.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/injector.h"
#include "shell/neighbours/local_notifications.h"

struct RecordingMissions : IMissionsManager, MissionProgressTracker {
  std::vector<std::pair<MissionType, int>> tracked;
  int saves = 0;
  void Initialize() override {}
  bool IsFeatureUnlocked() const override { return true; }
  bool IsSpecialLevelUnlocked() const override { return false; }
  int Points() const override { return 0; }
  MissionProgressTracker& ProgressTracker() override { return *this; }
  void TrackProgress(MissionType type, int amount) override { tracked.emplace_back(type, amount); }
  void SaveIfDirty() override { ++saves; }
};

struct SocialLogin : IFacebookManager {
  bool loggedIn = false;
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return loggedIn; }
  void HandleGiftLink() override {}
};

struct RecordingNotifications : LocalNotifications {
  std::vector<std::pair<Type, std::chrono::system_clock::time_point>> scheduled;
  void Schedule(Type type, std::chrono::system_clock::time_point time) override { scheduled.emplace_back(type, time); }
};

struct PlayerFixture : ::testing::Test {
  engine::TempDataRoot root;
  engine::TestWorld world;
  engine::LogCapture log;
  Injection::Injector injector;
  CommandFactory factory{injector};
  std::shared_ptr<RecordingMissions> missions = std::make_shared<RecordingMissions>();
  std::shared_ptr<SocialLogin> social = std::make_shared<SocialLogin>();
  std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
  std::shared_ptr<BoostConfigurations> prices = std::make_shared<BoostConfigurations>();
  // 2026-01-01T00:00:00Z
  static constexpr std::int64_t t = 1767225600;

  PlayerFixture() {
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(t)));
    auto go = engine::GameObject::Create("Application");
    auto runner = go->AddComponent<Foundation::CoroutineRunner>();
    injector.BindReference<Foundation::CoroutineRunner>(*runner);
    injector.BindReference<CommandFactory>(factory);
    injector.Bind<IFacebookManager>(social);
    injector.Bind<IMissionsManager>(missions);
    injector.Bind<LocalNotifications>(notifications);
    injector.Bind<IBoostConfigurations>(prices);
    prices->InitializeFromText(R"({"boosts": [{"BaseType": "MysticBomb", "Price": 500, "ResourceType": "Coins"},
        {"BaseType": "BlackHole", "Price": 3, "ResourceType": "Gold"}]})");
  }
  ~PlayerFixture() override { engine::Clock::UseSystemClock(); }

  std::unique_ptr<MainPlayer> Make() {
    auto player = std::make_unique<MainPlayer>();
    injector.Inject(*player);
    player->Initialize();
    return player;
  }

  template <class T, class... A>
  void Run(MainPlayer& player, A&&... args) {
    T transaction(std::forward<A>(args)...);
    player.ExecuteTransaction(transaction);
  }

  bool Logged(const std::string& text) const {
    for (const auto& e : log.Entries())
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }
  std::string Stored() const { return engine::PlayerPrefs::Instance().GetString("qmu_MainPlayerData"); }
};
