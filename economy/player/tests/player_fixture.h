#pragma once
// A main player on a fresh data root, with its runner, injector and recording neighbours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/boosts/boost_configurations.h"
#include "economy/player/main_player.h"
#include "economy/player/economy_tracking_calls.h"
#include "economy/player/tests/recording_neighbours.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log_capture.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/injector.h"
#include "shell/neighbours/device_services.h"
#include "shell/neighbours/local_notifications.h"
#include "shell/neighbours/tournament_models.h"
#include "round/handover/ingame_statistics_model.h"

struct RecordingNotifications : LocalNotifications {
  std::vector<std::pair<Type, std::chrono::system_clock::time_point>> scheduled;
  void Schedule(Type type, std::chrono::system_clock::time_point time) override { scheduled.emplace_back(type, time); }
};

// Keeps the increases in call order; the defaulted equality lets a test compare whole records at
// once.
struct RecordingTrackingCalls : EconomyTrackingCalls {
  struct Increase {
    std::string category, source;
    ResourceType currency;
    std::int32_t quantity;
    std::string transactionId;
    bool operator==(const Increase&) const = default;
  };
  std::vector<Increase> increases;
  void TrackResourceIncrease(const std::string& category, const std::string& source, ResourceType currency,
                             std::int32_t quantity, const std::string& transactionId) override {
    increases.push_back({category, source, currency, quantity, transactionId});
  }
  // A fixed id, so that a test can expect it in a tracked record.
  std::string CurrentRoundId() const override { return "round-7"; }
};

struct RecordingLeague : GlobalTournamentModel {
  std::vector<std::int32_t> offered;
  // Records each score offered, improved or not; no best score is kept here.
  void SetHighscoreIfImproved(std::int32_t score) override { offered.push_back(score); }
};

// Both calls go into one list, so their order can be checked. The doubled score tells the team
// battle result from the plain one: a level-bonus score of 100 becomes 200.
struct RecordingTeamBattle : TeamBattleModel {
  std::vector<std::string> calls;
  void LevelUpCharmsAfterEoR(IngameStatisticsModel& s) override { calls.push_back("charms " + std::to_string(s.Score)); }
  void SetHighscoreIfImproved(IngameStatisticsModel& s) override {
    s.ScoreWithTBCharmAndTeamBonus = s.ScoreWithLevelBonus * 2;
    calls.push_back("highscore");
  }
};

struct PlayerFixture : ::testing::Test {
  // Members are built from top to bottom and destroyed in reverse, so the data root is there
  // before the rest and outlives it.
  engine::TempDataRoot root;
  engine::TestWorld world;
  engine::LogCapture log;
  Injection::Injector injector;
  // Takes the injector by reference, so it has to be declared below it.
  CommandFactory factory{injector};
  std::shared_ptr<RecordingMissions> missions = std::make_shared<RecordingMissions>();
  std::shared_ptr<SocialStandIn> social = std::make_shared<SocialStandIn>();
  std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
  std::shared_ptr<BoostConfigurations> prices = std::make_shared<BoostConfigurations>();
  std::shared_ptr<RecordingTrackingCalls> tracking = std::make_shared<RecordingTrackingCalls>();
  std::shared_ptr<RecordingAchievements> achievements = std::make_shared<RecordingAchievements>();
  std::shared_ptr<RecordingLeague> league = std::make_shared<RecordingLeague>();
  std::shared_ptr<RecordingTeamBattle> teamBattle = std::make_shared<RecordingTeamBattle>();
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
    injector.Bind<EconomyTrackingCalls>(tracking);
    injector.Bind<IAchievementManager>(achievements);
    injector.Bind<GlobalTournamentModel>(league);
    injector.Bind<TeamBattleModel>(teamBattle);
    // Only two boosts have a price: MysticBomb costs 500 coins and BlackHole 3 gold. A test that
    // needs another price has to load its own text.
    prices->InitializeFromText(R"({"boosts": [{"BaseType": "MysticBomb", "Price": 500, "ResourceType": "Coins"},
        {"BaseType": "BlackHole", "Price": 3, "ResourceType": "Gold"}]})");
  }
  // The set time is global, so it would leak into later tests if it were not given back.
  ~PlayerFixture() override { engine::Clock::UseSystemClock(); }

  // A round's statistics in a tournament mode.
  static std::shared_ptr<IngameStatisticsModel> Round(std::int32_t coins, std::int32_t experience, TournamentMode mode,
                                                      std::int32_t score) {
    auto s = std::make_shared<IngameStatisticsModel>();
    s->GameConfigurationModel = std::make_shared<GameConfigurationModel>(
        mode, GameMode::Normal, IngameUsedGemColors::All, std::make_shared<std::vector<BoostType>>(),
        IngameDiamondTypes::AllNormal, true, true, false, true, false, false, 0, 0);
    s->ObtainedCoins = coins;
    s->BaseExperience = experience;
    s->Score = score;
    s->ScoreWithLevelBonus = score;
    return s;
  }

  // Injection comes first because Initialize already loads the stored player. A test that needs
  // listeners during the load must take these steps itself.
  std::unique_ptr<MainPlayer> Make() {
    auto player = std::make_unique<MainPlayer>();
    injector.Inject(*player);
    player->Initialize();
    return player;
  }

  template <class T, class... A>
  void Run(MainPlayer& player, A&&... args) {
    // Lives only for this call, so a transaction's own state cannot be inspected afterwards.
    T transaction(std::forward<A>(args)...);
    player.ExecuteTransaction(transaction);
  }

  // Matches part of a message among all captured entries, so an earlier action in the same test
  // can satisfy it too.
  bool Logged(const std::string& text) const {
    for (const auto& e : log.Entries())
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }
  // Gives the whole envelope, with the player's JSON still escaped inside it.
  std::string Stored() const { return engine::PlayerPrefs::Instance().GetString("qmu_MainPlayerData"); }
};
