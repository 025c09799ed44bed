// The pause menu's Restart while the diamond meter is full (its spawn routine placing a
// diamond every frame) and a boost sits on the board: the old round's routine, boosts and
// diamonds go with its board, and the new round starts from an empty meter.
#include <gtest/gtest.h>

#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/events/diamond_features.h"
#include "round/lifecycle/testing/round_fixture.h"
#include "round/specials/boosts/boost_handler_feature.h"
#include "round/specials/diamond_meter/spawn_diamonds_system_feature.h"

namespace {

SpawnDiamondsSystemFeature& Meter() {
  return static_cast<SpawnDiamondsSystemFeature&>(*Injector::Get<SpawnDiamondsSystem>());
}
int Diamonds() {
  int n = 0;
  for (const auto& e : Injector::Get<Pool>()->entities) n += SpawnDiamondsSystem::IsDiamondEntity(e) ? 1 : 0;
  return n;
}

TEST(RestartWithAFullMeterTest, TheNewRoundStartsFromAnEmptyMeterWithNoneOfTheOldDiamondsOrBoosts) {
  RoundFixture round;
  auto configuration = std::make_shared<GameConfigurationModel>(
      GameMode::Normal, std::make_shared<std::vector<BoostType>>(std::vector<BoostType>{BoostType::MysticBomb()}),
      IngameDiamondTypes::MagicDiamond, true, false);
  auto load = round.Load(configuration);
  ASSERT_TRUE(round.fx->world.StepUntil([&] { return load->IsDone() && round.Playing(); }, 1200));
  round.Play(1.f);
  auto firstFlow = round.Flow();
  auto& handler = static_cast<BoostHandlerFeature&>(*Injector::Get<BoostHandler>());
  ASSERT_TRUE(handler.SpawnBoost(Injector::Get<BoostSystem>()->GetBoostByBaseType(BoostType::BaseType::MysticBomb),
                                 handler.GetRandomNonBoostedGemGroup()));
  Injector::Get<Events>()->PauseButtonClicked();
  ASSERT_TRUE(round.fx->world.StepUntil([] { return SceneRoot::HasInstance<PauseMenuRoot>(); }, 300));
  round.Play(0.5f);
  // Full for many spawns: one diamond a frame, also in the pause.
  Meter().IncreaseDiamondMeterQuantityBy(5000.f);
  round.fx->world.StepFrames(3);
  ASSERT_GE(Diamonds(), 2);
  ASSERT_GE(Meter().Meter(), 100.f);
  SceneRoot::GetInstance<PauseMenuRoot>()->OnRestartClicked();
  ASSERT_TRUE(round.fx->world.StepUntil([&] { return round.Flow() != firstFlow && round.Playing(); }, 1200));
  firstFlow.reset();
  round.Play(1.f);
  EXPECT_LT(Meter().Meter(), 100.f);
  EXPECT_EQ(Meter().SpawnedCount(), 0);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_TRUE(Injector::Get<BoostSystem>()->SpawnedBoosts.Empty());
  ASSERT_EQ(round.settlement->starts.size(), 2u);
}

}  // namespace
