/*
 * Checks two contracts on small hand-made data: the level a boost requires, and a displayed value
 * that trails its model until it is told to update.
 */
#include <gtest/gtest.h>

#include "engine/runtime/exceptions.h"
#include "foundation/injection/injector.h"
#include "shell/economy_contracts/boost_configuration.h"
#include "shell/neighbours/testing/fake_main_player.h"
#include "shell/neighbours/view_model_controller.h"

namespace {

TEST(BoostConfigurationTest, required_level_is_the_unlock_level_of_the_boost_feature) {
  auto player = std::make_shared<FakeMainPlayer>();
  GameFeatures features;
  Injection::Injector injector;
  injector.Bind<IMainPlayer>(player);
  // The features receive their player by injection, done here before the table is read.
  injector.Inject(features);
  // Keys are levels and each list holds the features opening there, so level 8 answers for both
  // ColorSplash and Lucky.
  features.InitializeFromText(R"({"4": ["BombBoost"], "6": ["TimeBoost"], "8": ["ColorBoost", "LuckyGem"],
                                  "9": ["HoleBoost"]})");
  const std::pair<BoostBaseType, int> cases[] = {{BoostBaseType::MysticBomb, 4}, {BoostBaseType::TimeBonus, 6},
                                                 {BoostBaseType::ColorSplash, 8}, {BoostBaseType::BlackHole, 9},
                                                 {BoostBaseType::Lucky, 8}};
  for (auto [type, level] : cases) {
    BoostConfiguration config;
    config.BaseType = type;
    EXPECT_EQ(config.GetRequiredLevel(features), level) << static_cast<int>(type);
  }
  BoostConfiguration cube;
  cube.BaseType = BoostBaseType::SuperCube;  // listed nowhere
  EXPECT_THROW(cube.GetRequiredLevel(features), engine::InvalidOperationException);
  // No kind maps from 9, so FeatureOf throws before the table is asked; hence the different
  // exception type.
  cube.BaseType = static_cast<BoostBaseType>(9);
  EXPECT_THROW(cube.GetRequiredLevel(features), engine::ArgumentOutOfRangeException);
}

TEST(ViewModelDeltaTest, the_shown_value_lags_until_updated_and_reports_the_step) {
  Signal<std::int64_t, std::int64_t> model;
  ViewModelDelta<std::int64_t> coins(10, model);
  std::vector<std::pair<std::int64_t, std::int64_t>> sent;
  coins.ChangedSignal.AddListener([&](std::int64_t shown, std::int64_t next) { sent.emplace_back(shown, next); });
  model.Dispatch(10, 25);
  EXPECT_EQ(coins.Value(), 10);
  coins.Update(true);
  EXPECT_EQ(coins.Value(), 25);
  coins.Update(true);  // unchanged: nothing sent
  model.Dispatch(25, 30);
  coins.Update(false);
  // Update(true) sends the old and new value, 10 and 25; Update(false) sends 30 twice, so the
  // listener sees no step.
  EXPECT_EQ(sent, (std::vector<std::pair<std::int64_t, std::int64_t>>{{10, 25}, {30, 30}}));
}

}  // namespace
