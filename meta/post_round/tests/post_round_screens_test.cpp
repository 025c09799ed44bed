// The five post-round commands over meta's screens, on the manual stepper: each decides by
// itself, they show in the loader's order, the statistics are cleared only once their
// screen has closed, and a special mission's reward popup follows its game mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/network_reachability.h"
#include "engine/ui/canvas.h"
#include "meta/post_round/meta_post_round_screens.h"
#include "meta/progress_screens/feature_unlocked_root.h"
#include "meta/progress_screens/level_up_root.h"
#include "meta/progress_screens/progress_screens.h"
#include "meta/reward_popups/meta_reward_popups.h"
#include "meta/reward_popups/reward_popup_roots.h"
#include "meta/reward_popups/reward_popup_screens.h"
#include "meta/score_result/score_result_root.h"
#include "meta/score_result/score_result_screen.h"
#include "shell/hud/testing/menu_fixture.h"

namespace {

using menu_testing::MenuFixture;

// Only the mode differs between the tests' rounds; the other settings are fixed, and the boost
// list is empty but not null.
std::shared_ptr<GameConfigurationModel> Round(GameMode mode) {
  return std::make_shared<GameConfigurationModel>(TournamentMode::Weekly, mode, IngameUsedGemColors::All,
                                                  std::make_shared<std::vector<BoostType>>(), IngameDiamondTypes::None,
                                                  true, false, false, true, false, false, 0, 0);
}

// Gold and coins are set apart, so a test can fill both and see which one the mode picks.
std::shared_ptr<IngameStatisticsModel> Stats(GameMode mode, std::int32_t gold = 0, std::int32_t coins = 0) {
  auto stats = std::make_shared<IngameStatisticsModel>();
  stats->GameConfigurationModel = Round(mode);
  stats->Score = 5000;
  stats->ScoreWithLevelBonus = 5500;
  stats->ObtainedCoins = 40;
  stats->SpecialMissionRewardGold = gold;
  stats->SpecialMissionRewardCoins = coins;
  return stats;
}

// Animating does not reset the due flag, so every loader run plays the upgrade again until the
// test clears it. The log must be set before the first animation, which SetUp sees to.
struct Charms : CharmUpgradeWatch {
  bool due = false;
  std::vector<std::string>* log = nullptr;
  bool ShouldAnimate() const override { return due; }
  engine::RoutinePtr TriggerAnimations() override { return menu_testing::Recorded(log, "charm upgrade", 2).Share(); }
};

TEST(SpecialMissionReward, TextsAndRowFollowTheGameMode) {
  struct Case {
    GameMode mode;
    std::int32_t gold, coins;
    const char* key;
    std::int32_t amount;
    RewardType type;
  };
  // The first two cases sit on either side of the plural rule: 1 keeps the plain key and 5 takes
  // the _pl one. The last one fills both currencies, and the 40 coins win over the 3 gold because
  // of the mode.
  for (const Case& c : {Case{GameMode::GoldDrop, 1, 0, "income_gold", 1, RewardType::Gold},
                        Case{GameMode::GoldDrop, 5, 0, "income_gold_pl", 5, RewardType::Gold},
                        Case{GameMode::DiamondsAsGold, 2, 9, "income_gold_pl", 2, RewardType::Gold},
                        Case{GameMode::CollectGoldDust, 1, 0, "income_gold", 1, RewardType::Gold},
                        Case{GameMode::GemsAsCoins, 3, 40, "income_coins_pl", 40, RewardType::Coins}}) {
    SCOPED_TRACE(c.key);
    auto reward = MetaPostRoundScreens::RewardOf(*Stats(c.mode, c.gold, c.coins));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->subheaderKey, c.key);
    EXPECT_EQ(reward->amount, c.amount);
    EXPECT_EQ(reward->type, c.type);
  }
  // Another mode has no reward popup.
  EXPECT_FALSE(MetaPostRoundScreens::RewardOf(*Stats(GameMode::PushPanic, 4, 4)));
}

struct PostRoundTest : ::testing::Test, MenuFixture {
  // A fake source stands in for the real network state, so the screens behave alike on every
  // machine.
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  // The test and the injected screens share this record: a test fills a slot here and watches the
  // screens empty it.
  std::shared_ptr<TemporalNotificationData> temporal = std::make_shared<TemporalNotificationData>();
  std::shared_ptr<Charms> charms = std::make_shared<Charms>();
  engine::Ref<EffectManager> effects;

  PostRoundTest() : MenuFixture(5) {}
  void SetUp() override {
    // The charm watch writes to the same log as the closed screens, which is what lets one list
    // show the order of both.
    charms->log = &log;
    auto& injector = context.Injector;
    injector.Bind<TemporalNotificationData>(temporal);
    injector.Bind<CharmUpgradeWatch>(charms);
    injector.Bind<PostRoundScreens>(std::make_shared<MetaPostRoundScreens>());
    injector.Bind<RewardPopups>(std::make_shared<MetaRewardPopups>());
    auto holder = engine::GameObject::Create("Effects");
    effects = holder->AddComponent<EffectManager>();
    injector.BindReference<EffectManager>(*effects);
    // Comes after the last binding of this set-up, so everything bound above is there when it
    // runs.
    injector.PostBindings();
    RegisterScoreResultScreen();
    RegisterProgressScreens();
    RegisterRewardPopupScreens();
    ASSERT_TRUE(LoadBackground());
  }
  // The five commands one after another, as the menu loader runs them.
  static engine::Coroutine Loader(CommandFactory* factory) {
    // Each command is created and run only when the step before it has ended, so it decides on the
    // state at that moment and not on the state at the start of the load.
    engine::RoutinePtr step = factory->Get<EoRNotification>()->Run();
    co_yield step;
    step = factory->Get<SpecialMissionEoRNotification>()->Run();
    co_yield step;
    step = factory->Get<LevelUpNotification>()->Run();
    co_yield step;
    step = factory->Get<FeatureUnlockedNotification>()->Run();
    co_yield step;
    step = factory->Get<TeamBattleCharmUpgradeNotification>()->Run();
    co_yield step;
  }
  template <class Root>
  bool CloseIfShown(const char* name) {
    // The button is pressed only when the screen is fully shown and takes input, as a player would
    // find it. The Dismissed check matters because this is called again on later steps: a screen
    // that is still closing would otherwise be logged and pressed twice.
    auto root = SceneRoot::GetInstance<Root>();
    if (!root || root->Dismissed() || root->TransitionState() != SceneTransition::Show || !root->_canvasGroup->interactable)
      return false;
    log.push_back(name);
    root->OnCloseButtonPressed();
    return true;
  }
  // Runs the loader, closing every screen as it comes; what showed, in order.
  std::vector<std::string> RunLoader(const std::function<void()>& whileShown = {}) {
    // Cleared first, so the returned list holds this run's entries alone even when one test runs
    // the loader several times.
    log.clear();
    auto run = Start(Loader(&factory).Share());
    EXPECT_TRUE(world.StepUntil([&] {
      // Called ahead of the closing below, so the callback sees the state of each step before the
      // button is pressed, including the step in which the screen is closed.
      if (whileShown && SceneRoot::HasInstance<ScoreResultCommonRoot>()) whileShown();
      CloseIfShown<ScoreResultCommonRoot>("score result");
      CloseIfShown<RewardPopupRoot>("reward");
      CloseIfShown<LevelUpRoot>("level up");
      CloseIfShown<FeatureUnlockedRoot>("feature unlocked");
      return run->IsDone();
    }, 3000));
    // The wait above asks only whether the run has ended, so a run that ended by an exception has
    // to be caught here.
    EXPECT_FALSE(run->IsFaulted());
    return log;
  }
};

TEST_F(PostRoundTest, WithNothingPendingNoCommandShowsAnything) {
  EXPECT_TRUE(RunLoader().empty());
}

TEST_F(PostRoundTest, ANormalRoundWithALevelUpShowsItsScreensInTheLoadersOrderAndClearsTheStatisticsAfterTheirClose) {
  temporal->EndOfRoundStatistics = Stats(GameMode::Normal);
  // The level-up, the feature of level 7 and the charm upgrade are all due at once. Only the
  // special mission's slot is empty, and it must leave no gap in the order.
  viewModel->LevelUpAvailable = true;
  player->level = 7;  // unlocks the wooden wheel
  charms->due = true;
  bool keptWhileShown = true;
  // The flag is combined with its former value, so a single step with an emptied slot turns it
  // false for good.
  const auto shown = RunLoader([&] { keptWhileShown = keptWhileShown && temporal->EndOfRoundStatistics; });
  EXPECT_EQ(shown, (std::vector<std::string>{"score result", "level up", "feature unlocked", "charm upgrade"}));
  EXPECT_TRUE(keptWhileShown);
  EXPECT_EQ(temporal->EndOfRoundStatistics, nullptr);
}

TEST_F(PostRoundTest, ASpecialMissionShowsItsRewardThenClears) {
  temporal->SpecialMissionEndOfRoundStatistics = Stats(GameMode::GoldDrop, 5);
  std::string subheader;
  log.clear();
  // The loader is started by hand here, because RunLoader would close the popup before its texts
  // could be read.
  auto run = Start(Loader(&factory).Share());
  ASSERT_TRUE(world.StepUntil([&] {
    auto root = SceneRoot::GetInstance<RewardPopupRoot>();
    return root && root->TransitionState() == SceneTransition::Show && root->_canvasGroup->interactable;
  }, 600));
  auto popup = SceneRoot::GetInstance<RewardPopupRoot>();
  EXPECT_EQ(popup->_header->text, "You earned");
  // The amount of 5 picks the plural key, and the number is filled into its text.
  EXPECT_EQ(popup->_subheader->text, "You got 5 gold");
  EXPECT_NE(temporal->SpecialMissionEndOfRoundStatistics, nullptr);  // kept until the popup closes
  popup->OnCloseButtonPressed();
  // The run also passes through the three later commands, which have nothing to show, before the
  // slot is checked.
  ASSERT_TRUE(RunUntilDone(run, 600));
  EXPECT_EQ(temporal->SpecialMissionEndOfRoundStatistics, nullptr);

  // A mode without a reward shows nothing and ends normally.
  temporal->SpecialMissionEndOfRoundStatistics = Stats(GameMode::BiggestGroup, 3, 3);
  EXPECT_TRUE(RunLoader().empty());
  EXPECT_EQ(temporal->SpecialMissionEndOfRoundStatistics, nullptr);
}

// At level 2 the pending flag makes no difference and both screens come each time. At level 3 the
// same two need the flag, and level 5 with the flag shows the level-up alone.
TEST_F(PostRoundTest, LevelTwoShowsItsPopupsAtEveryLoadLaterLevelsOnlyWithAPendingLevelUp) {
  struct Case {
    int level;
    bool pending;
    std::vector<std::string> shown;
  };
  // Level 2 unlocks WeeklyTournament; 3 Firemode; 5 nothing announced in the test table.
  for (const Case& c : {Case{2, false, {"level up", "feature unlocked"}}, Case{2, true, {"level up", "feature unlocked"}},
                        Case{3, false, {}}, Case{3, true, {"level up", "feature unlocked"}}, Case{5, true, {"level up"}}}) {
    SCOPED_TRACE(std::to_string(c.level) + (c.pending ? " pending" : ""));
    // The cases share one fixture, so level and flag are both set anew before each run and nothing
    // carries over from the case before.
    player->level = c.level;
    viewModel->LevelUpAvailable = c.pending;
    EXPECT_EQ(RunLoader(), c.shown);
  }
}

}  // namespace
