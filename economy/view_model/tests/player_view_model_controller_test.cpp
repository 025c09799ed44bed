/*
 * Runs the controller against a real MainPlayer and checks when its counters move. Rewards and a
 * finished round change the player through transactions, while the counters keep their shown
 * values until an update is asked for. The fixture records each coin and gold step as the pair
 * that the counter sends.
 */
#include "economy/view_model/player_view_model_controller.h"

#include <gtest/gtest.h>

#include "economy/player/main_player.h"
#include "economy/player/reward_transactions.h"
#include "economy/player/round_transactions.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/injection/injector.h"

namespace {

using Steps = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct ViewModelTest : ::testing::Test {
  engine::TempDataRoot root;
  engine::TestWorld world;
  Injection::Injector injector;
  std::shared_ptr<MainPlayer> player = std::make_shared<MainPlayer>();
  PlayerViewModelController controller;
  Steps coins, gold;

  ViewModelTest() {
    // Set before Initialize, so the counters start at 100 and 5 and these values are not reported
    // as steps.
    player->CoinsData().Set(100);
    player->GoldData().Set(5);
    injector.Bind<IMainPlayer>(player);
    // Injection has to come before Initialize, which throws without a main player; the counters
    // listened to below exist only after it.
    injector.Inject(controller);
    controller.Initialize();
    controller.Coins()->ChangedSignal.AddListener([this](int a, int b) { coins.emplace_back(a, b); });
    controller.Gold()->ChangedSignal.AddListener([this](int a, int b) { gold.emplace_back(a, b); });
  }
  void Grant(RewardType type, std::int32_t amount) {
    UpdateResourcesTransaction t(type, amount);
    player->ExecuteTransaction(t);
  }
};

TEST_F(ViewModelTest, a_counter_lags_until_updated_and_then_reports_the_step) {
  Grant(RewardType::Coins, 50);
  EXPECT_EQ(controller.Coins()->Value(), 100);
  controller.Update(ResourceType::Coins);
  // The step starts from the shown 100, not from the moment of the grant.
  EXPECT_EQ(coins, (Steps{{100, 150}}));
  EXPECT_EQ(controller.Coins()->Value(), 150);
}

TEST_F(ViewModelTest, changes_between_updates_collapse_and_a_return_to_the_shown_value_sends_nothing) {
  Grant(RewardType::Coins, 50);
  Grant(RewardType::Coins, -20);
  controller.Update(ResourceType::Coins);
  // 100 + 50 - 20 arrives as a single step to 130.
  EXPECT_EQ(coins, (Steps{{100, 130}}));
  Grant(RewardType::Coins, 20);
  Grant(RewardType::Coins, -20);
  controller.Update(ResourceType::Coins);
  // The player went 130, 150, 130, so the update found no difference from the shown value.
  EXPECT_EQ(coins.size(), 1u);
}

TEST_F(ViewModelTest, an_unanimated_update_all_sends_the_new_value_twice_and_skips_unchanged_counters) {
  Grant(RewardType::Gold, 3);
  controller.UpdateAll(false);
  // 5 + 3 gives 8, sent as both old and new, so a listener has no distance to animate.
  EXPECT_EQ(gold, (Steps{{8, 8}}));
  EXPECT_TRUE(coins.empty());
  EXPECT_EQ(controller.Gold()->Value(), 8);
}

TEST_F(ViewModelTest, lookups_by_resource_type) {
  EXPECT_EQ(controller.GetViewModelDelta(ResourceType::Gold), controller.Gold());
  EXPECT_EQ(controller.GetViewModelDelta(ResourceType::Live), controller.Coins());
  // Live and Xp have no counter of their own in this lookup and fall back to coins.
  EXPECT_EQ(controller.GetViewModelDelta(ResourceType::Xp), controller.Coins());
  Grant(RewardType::Coins, 1);
  controller.Update(ResourceType::Live);
  controller.Update(ResourceType::None);
  // The player now has 101 coins, but neither type moves the coins counter.
  EXPECT_TRUE(coins.empty());
}

TEST_F(ViewModelTest, a_level_up_is_flagged_while_the_level_counter_still_shows_the_old_level) {
  std::vector<std::pair<std::int64_t, std::int64_t>> xp;
  controller.Experience()->ChangedSignal.AddListener([&](std::int64_t a, std::int64_t b) { xp.emplace_back(a, b); });
  IngameStatisticsModel statistics;
  statistics.BaseExperience = 500;
  EndOfRoundTransaction round(statistics);
  player->ExecuteTransaction(round);
  EXPECT_TRUE(controller.LevelUpAvailable);
  // The flag comes straight from the level-up signal, while the counter waits for an update.
  EXPECT_EQ(controller.Level()->Value(), 0);
  controller.Update(ResourceType::Xp);
  EXPECT_EQ(xp, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 500}}));
  // Updating Xp left the level counter alone; it takes UpdateAll to bring it from 0 to 3.
  controller.UpdateAll(true);
  EXPECT_EQ(controller.Level()->Value(), 3);
}

}  // namespace
