/*
 * Checks which boosts a level-up leaves pending and that granting hands them over once. The
 * fixture wires the real service and a real feature table to a fake player, a settable event list
 * and a recording grant operation. Tests either raise the player's level, which reaches the
 * service through its signal, or call OnLevelUp directly.
 */
#include "shell/settings/free_boosts_granting_service.h"

#include <gtest/gtest.h>

#include "foundation/injection/injector.h"

#include <set>

#include "engine/core/coroutine.h"
#include "shell/neighbours/grant_free_boosts_async_command.h"
#include "shell/neighbours/testing/fake_main_player.h"

namespace {

struct SetEvents : IRegularEventsModel {
  // Tests replace this set between level-ups to switch live events on and off.
  std::set<RegularEventType> active;
  void Initialize() override {}
  bool IsEventActive(RegularEventType type) const override { return active.count(type) > 0; }
};

struct RecordingGrant : IGrantFreeBoostsOperation {
  std::vector<std::map<RewardType, int>> granted;
  engine::RoutinePtr Run(const std::map<RewardType, int>& rewards) override {
    granted.push_back(rewards);
    // There is nothing to step, so the recorded call is the whole effect.
    return nullptr;
  }
};

struct FreeBoostsTest : ::testing::Test {
  Injection::Injector injector;
  CommandFactory factory{injector};
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  std::shared_ptr<SetEvents> events = std::make_shared<SetEvents>();
  std::shared_ptr<RecordingGrant> grant = std::make_shared<RecordingGrant>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  FreeBoostsGrantingService service;

  FreeBoostsTest() {
    injector.BindReference<CommandFactory>(factory);
    injector.Bind<Foundation::CoroutineRunner>(nullptr);
    injector.Bind<IMainPlayer>(player);
    injector.Bind<IRegularEventsModel>(events);
    injector.Bind<IGrantFreeBoostsOperation>(grant);
    injector.Bind<GameFeatures>(features);
    injector.PostBindings();
    // Level 4 lists LastHurrah before BombBoost, so a bomb is pending there only if the lookup
    // passes over a feature without an unlock screen.
    features->InitializeFromText(
        R"({"4": ["LastHurrah", "BombBoost"], "6": ["TimeBoost"], "8": ["ColorBoost"], "9": ["HoleBoost"],
            "11": ["SuperCubeBoost"], "12": ["Missions"], "13": ["LuckyGem"]})");
    injector.Inject(service);
    // Subscribes to the player's signal, so the player must have been injected by now.
    service.Initialize();
  }
};

TEST_F(FreeBoostsTest, each_boost_unlock_adds_three_of_its_kind) {
  struct Case {
    int level;
    std::set<RegularEventType> events;
    RewardType reward;
  };
  const Case cases[] = {
      {4, {}, RewardType::Bomb},
      {6, {}, RewardType::Time},
      {8, {}, RewardType::Color},
      {8, {RegularEventType::EmpoweredColor}, RewardType::EnhancedColor},
      {9, {}, RewardType::Hole},
      {9, {RegularEventType::EmpoweredHoleBinary}, RewardType::EnhancedHole},
      {9, {RegularEventType::EmpoweredHoleSuperNova}, RewardType::EnhancedHole},
      {11, {}, RewardType::Sort},
      {11, {RegularEventType::EmpoweredCube}, RewardType::EnhancedSort},
  };
  for (const auto& c : cases) {
    // A new service for each case keeps the counts at 3 instead of adding up. It is not
    // initialised, so it hears no signal and OnLevelUp is called by hand.
    FreeBoostsGrantingService fresh;
    injector.Inject(fresh);
    events->active = c.events;
    fresh.OnLevelUp(c.level);
    EXPECT_EQ(fresh.FreeBoosts(), (std::map<RewardType, int>{{c.reward, 3}})) << c.level;
  }
}

TEST_F(FreeBoostsTest, level_ups_without_a_boost_unlock_add_nothing) {
  // Levels 2, 5 and 20 are not in the table; 12 and 13 open features for which the service has no
  // reward, LuckyGem among them.
  for (int level : {2, 5, 12, 13, 20}) player->LevelUpTo(level);
  EXPECT_FALSE(service.FreeBoostsAvailable());
}

TEST_F(FreeBoostsTest, two_unlocks_before_the_menu_leave_two_entries_and_granting_empties_them_first) {
  player->LevelUpTo(4);
  // Set between the two level-ups, as the kind is chosen when the level is reached and not when
  // the boosts are granted.
  events->active = {RegularEventType::EmpoweredHoleBinary};
  player->LevelUpTo(9);
  EXPECT_TRUE(service.FreeBoostsAvailable());
  EXPECT_EQ(service.FreeBoosts(), (std::map<RewardType, int>{{RewardType::Bomb, 3}, {RewardType::EnhancedHole, 3}}));
  // The returned routine is not stepped: the map must be empty and the operation called by the
  // time this returns.
  service.GrantFreeBoosts();
  EXPECT_FALSE(service.FreeBoostsAvailable());
  ASSERT_EQ(grant->granted.size(), 1u);
  EXPECT_EQ(grant->granted[0], (std::map<RewardType, int>{{RewardType::Bomb, 3}, {RewardType::EnhancedHole, 3}}));
}

}  // namespace
