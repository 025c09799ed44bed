/*
 * Checks that removing all spawned boosts reports each one through the disable event in the order
 * the boosts were entered, and leaves the collection empty. A recording Events subclass is bound
 * in the injector, and the ids it collects are compared with the group ids.
 */
#include "round/specials/boosts/boost_system.h"

#include <gtest/gtest.h>

#include "round/support/gem_group.h"
#include "round/support/tests/support_board.h"

namespace {

class DisabledBoostsEvents : public Events {
 public:
  std::vector<std::string> disabled;
  void DisableSpawnedBoost(const std::string& gemGroupId) override { disabled.push_back(gemGroupId); }
};

}  // namespace

GAME_TYPE_NAME(DisabledBoostsEvents, "DisabledBoostsEvents")

namespace {

class BoostSystemTest : public SupportBoard {};

TEST_F(BoostSystemTest, RemovingAllSpawnedBoostsDisablesEachInSpawningOrder) {
  // Bound before this test first fetches the boost system, so the recorder is in place when Events
  // is resolved.
  Injector::Bind<Events, DisabledBoostsEvents>();
  auto boosts = Injector::Get<BoostSystem>();
  GemGroup first(std::vector<std::shared_ptr<Entity>>{Gem(0, 0), Gem(1, 0), Gem(2, 0)});
  GemGroup second(std::vector<std::shared_ptr<Entity>>{Gem(0, 2), Gem(1, 2), Gem(2, 2)});
  // The second group is entered before the first, so a result in the order the groups were created
  // would fail the comparison.
  boosts->SpawnedBoosts.Set(second.Id, std::make_shared<SpawnItem>(nullptr, BoostType::MysticBomb()));
  boosts->SpawnedBoosts.Set(first.Id, std::make_shared<SpawnItem>(nullptr, BoostType::BlackHole()));
  EXPECT_TRUE(boosts->HasAnySpawnedBoost(&first));
  EXPECT_FALSE(boosts->HasAnySpawnedBoost(nullptr));

  boosts->RemoveAllSpawnedBoosts();
  auto& events = static_cast<DisabledBoostsEvents&>(*Injector::Get<Events>());
  EXPECT_EQ(events.disabled, (std::vector<std::string>{second.Id, first.Id}));
  EXPECT_TRUE(boosts->SpawnedBoosts.Empty());
  EXPECT_FALSE(boosts->HasAnySpawnedBoost(&first));
}

}  // namespace
