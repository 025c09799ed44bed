/*
 * Plays whole rounds on a small board to check how boosts spawn, move, expire and are used up.
 * Each test sets the round's boosts and a timing table, calls Start, and runs the clock to a given
 * second before looking at the spawned entries. The five digits of a table key stand for bomb,
 * time, colour, super cube and hole, 1 meaning that the round has that kind. A key must match the
 * boosts set in the test, since the lookups use the scenario built from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "round/specials/boosts/boost_controller.h"
#include "round/specials/boosts/tests/specials_board.h"
#include "round/specials/diamond_meter/spawn_diamonds_system_feature.h"

namespace {

// A board whose every row is two groups of three and a lone gem: eight groups.
const std::vector<std::string> kBoard = {"1112223", "3334445", "5551113", "2223334"};

// Fixture for these tests: the fields boosts, timings and weights are inputs to Start, so a test
// changes them before calling it.
class BoostHandlerTest : public SpecialsBoard {
 protected:
  // The kinds are bound here, before a test's Start or its first Get of a boost can ask the
  // injector for one.
  void SetUp() override {
    SpecialsBoard::SetUp();
    Injector::Bind<MysticBombBoost, NeutralBoost<MysticBombBoost>>();
    Injector::Bind<TimeBonusBoost, NeutralBoost<TimeBonusBoost>>();
    Injector::Bind<ColorSplashBoost, NeutralBoost<ColorSplashBoost>>();
    Injector::Bind<SuperCubeBoost, NeutralBoost<SuperCubeBoost>>();
    Injector::Bind<BlackHoleBoost, NeutralBoost<BlackHoleBoost>>();
    Injector::Bind<BinaryBlackHoleBoost, NeutralBoost<BinaryBlackHoleBoost>>();
    weights = {1, 0, 0, 0, 0};  // refills are red
  }
  // The base kinds now spawned, in spawning order.
  std::vector<BoostType::BaseType> Spawned() {
    std::vector<BoostType::BaseType> kinds;
    for (const auto& [id, item] : boostSystem().SpawnedBoosts) kinds.push_back(item->Type.Base());
    return kinds;
  }
  // Gives the group of the first entry in the map, or null when nothing is spawned or the gem
  // system no longer knows that id.
  std::shared_ptr<GemGroup> BoostedGroup() {
    if (boostSystem().SpawnedBoosts.Empty()) return nullptr;
    const std::string id = boostSystem().SpawnedBoosts.entries().front().first;
    const auto* group = Injector::Get<GemSystem>()->GemGroups.Find(id);
    return group ? *group : nullptr;
  }
};

using Base = BoostType::BaseType;

// The bomb is listed first but registered second, so the order comes from the dispatcher and not
// from the round's list. The hole's base kind finds the binary variant, as that is the one
// registered.
TEST_F(BoostHandlerTest, RegistersOnlyTheRoundsExactTypes) {
  boosts = {BoostType::MysticBomb(), BoostType::BlackHoleBinary()};
  timings = R"({"10001": {}})";
  Start(kBoard);
  ASSERT_EQ(boostSystem().RegisteredBoosts.size(), 2u);
  EXPECT_EQ(boostSystem().RegisteredBoosts[0]->Type(), BoostType::BlackHoleBinary());  // dispatcher order
  EXPECT_EQ(boostSystem().RegisteredBoosts[1]->Type(), BoostType::MysticBomb());
  EXPECT_EQ(boostSystem().GetBoostByBaseType(Base::BlackHole)->Type(), BoostType::BlackHoleBinary());
  EXPECT_EQ(boostSystem().GetBoostByBaseType(Base::SuperCube), nullptr);
  EXPECT_EQ(boostSystem().GetEnabledBoostCount(), 2);
}

// Both kinds are due at 58 and the bomb comes first in the scan. The time bonus follows at 57, and
// the bomb's second time, 55, replaces it in turn. Each boost disappears after one or two seconds,
// less than the life time of 3.5, so it was replaced and did not expire.
TEST_F(BoostHandlerTest, SpawnsAtTheTablesSecondsInScanOrderEachReplacingTheLast) {
  boosts = {BoostType::MysticBomb(), BoostType::TimeBonus()};
  timings = R"({"11000": {"time": [58], "bomb": [58, 55]}})";
  Start(kBoard);
  UntilTimeLeft(59);
  Frames(2);
  EXPECT_TRUE(Spawned().empty());
  UntilTimeLeft(58);
  EXPECT_EQ(Spawned(), std::vector<Base>{Base::MysticBomb});
  UntilTimeLeft(57);  // the time bonus stayed due and replaces the bomb
  EXPECT_EQ(Spawned(), std::vector<Base>{Base::TimeBonus});
  UntilTimeLeft(55);
  EXPECT_EQ(Spawned(), std::vector<Base>{Base::MysticBomb});
}

// The pause of 5 seconds is longer than the whole life time of 3.5, so a timer running on real
// time would have ended during it.
TEST_F(BoostHandlerTest, AnUntappedBoostExpiresAfterItsLifeTimeOfBoardTimeAndIsNotQueued) {
  boosts = {BoostType::MysticBomb()};
  timings = R"({"10000": {"bomb": [58]}})";
  Start(kBoard);
  UntilTimeLeft(58);
  ASSERT_EQ(Spawned().size(), 1u);
  const float deadline = boostSystem().SpawnedBoosts.entries().front().second->Deadline;
  // A pause stands the board clock still: the boost outlives it.
  flow()->SetPauseMode(true);
  Seconds(5.f);
  flow()->SetPauseMode(false);
  // Runs just the frames that end at or before the deadline. The expiry needs a time strictly past
  // it, so a frame landing exactly on the deadline must still show the boost.
  while (Engine::time + kFrame <= deadline) {
    Frame();
    ASSERT_EQ(Spawned().size(), 1u) << Engine::time;
  }
  Frame();  // the first frame whose time is past the deadline
  EXPECT_TRUE(Spawned().empty());
  // Second 58 has been used up and an expired boost is not queued, so nothing may come back.
  Seconds(3.f);
  EXPECT_TRUE(Spawned().empty());
}

// Sends the group events by hand, so the test covers the reaction to them and not the gem system's
// own regrouping.
TEST_F(BoostHandlerTest, AGroupThatChangesTakesItsBoostAlongAndOneThatBreaksQueuesItsKind) {
  boosts = {BoostType::MysticBomb()};
  timings = R"({"10000": {"bomb": [58]}})";
  Start(kBoard);
  UntilTimeLeft(58);
  auto group = BoostedGroup();
  ASSERT_NE(group, nullptr);
  const float deadline = boostSystem().SpawnedBoosts.entries().front().second->Deadline;
  // Grown by a gem: the same item under the new id, with its deadline.
  auto grown = std::make_shared<GemGroup>(group->Items);
  grown->Items.push_back(grid->GetItem(6, 0));
  // The id is built from the gems, so it has to be rebuilt after the push. It is the key under
  // which the boost must be found afterwards.
  grown->Id = GemGroup::BuildId(grown->Items);
  events->AlteredGemGroup(group, grown);
  ASSERT_TRUE(boostSystem().HasAnySpawnedBoost(grown));
  EXPECT_FALSE(boostSystem().HasAnySpawnedBoost(group));
  EXPECT_EQ(boostSystem().SpawnedBoosts.entries().front().second->GroupId, grown->Id);
  EXPECT_EQ(boostSystem().SpawnedBoosts.entries().front().second->Deadline, deadline);
  // Broken up: gone, and its kind spawns again at the next second without a due kind.
  events->RemovedGemGroup(grown);
  EXPECT_TRUE(Spawned().empty());
  EXPECT_EQ(handler().RespawnKind(), Base::MysticBomb);
  UntilTimeLeft(57);
  EXPECT_EQ(Spawned(), std::vector<Base>{Base::MysticBomb});
  EXPECT_FALSE(handler().RespawnKind().has_value());
  // The respawned boost starts a full life time of its own, unlike the grown group's boost, which
  // kept its old deadline.
  EXPECT_GT(boostSystem().SpawnedBoosts.entries().front().second->Deadline, deadline);
}

// Calls the hole directly first to show that it declines a group carrying a bomb, then sends the
// same input through the event, where the bomb accepts it.
TEST_F(BoostHandlerTest, ATapOnABoostedGroupIsTakenByItsKindAloneAndCounted) {
  boosts = {BoostType::MysticBomb(), BoostType::BlackHole()};
  timings = R"({"10001": {"bomb": [58]}})";
  Start(kBoard);
  UntilTimeLeft(58);
  auto group = BoostedGroup();
  ASSERT_NE(group, nullptr);
  const auto first = group->Items.front();
  std::shared_ptr<GemGroup> tapped;
  EntitySet additional;
  // Only the bomb answers; the black hole declines with an empty set.
  additional.Add(first);
  EXPECT_FALSE(Injector::Get<BlackHoleBoost>()->OnProcessGemGroupInput(first, group, additional));
  EXPECT_TRUE(additional.Empty());
  EXPECT_TRUE(events->ProcessGemGroupInput(first, group, additional));
  EXPECT_TRUE(Spawned().empty());  // taken, not disabled
  EXPECT_EQ(statistics().BombsDissolved, 1);
  // The count covers the whole group, the tapped gem included.
  EXPECT_EQ(statistics().BombsDissolvedGemCount, group->Size());
  EXPECT_EQ(statistics().BlackHolesDissolved, 0);
  // The group no longer carries it: a second tap goes to the round's own handlers.
  EXPECT_FALSE(Injector::Get<MysticBombBoost>()->OnProcessGemGroupInput(first, group, additional));
}

// Both kinds are due at 58. The time bonus is earlier in the scan and spawns, while the colour
// splash stays due and would otherwise have to wait for second 57.
TEST_F(BoostHandlerTest, ATimeBonusTapBringsAnEvaluationWithinTheSameSecond) {
  boosts = {BoostType::TimeBonus(), BoostType::ColorSplash()};
  timings = R"({"01100": {"color": [58], "time": [58]}})";
  Start(kBoard);
  UntilTimeLeft(58);
  ASSERT_EQ(Spawned(), std::vector<Base>{Base::TimeBonus});
  auto group = BoostedGroup();
  ASSERT_NE(group, nullptr);
  Tap(static_cast<int>(group->Items.front()->position.x), static_cast<int>(group->Items.front()->position.y));
  // The bonus raised the time event at once: the colour splash, due since 58, spawned in the tap.
  EXPECT_EQ(Spawned(), std::vector<Base>{Base::ColorSplash});
  EXPECT_EQ(statistics().TimeDissolved, 1);
  // The gap between the two clocks is the bonus alone: one tap is worth 2 seconds.
  EXPECT_EQ(clock().Time().CountdownAndBonusTimeInSeconds() - clock().Time().CountdownTimeInSeconds(), 2);
}

// No two neighbouring gems on this board are alike, and the group map is emptied as well. Second
// 58 therefore passes with nowhere to put the bomb, and by 55 it has neither spawned nor been
// queued.
TEST_F(BoostHandlerTest, NoValidGroupConsumesTheDueTimeWithoutRetry) {
  boosts = {BoostType::MysticBomb()};
  timings = R"({"10000": {"bomb": [58]}})";
  weights = {1, 1, 1, 1, 1};
  Start({"1234512", "2345123", "3451234"});
  Injector::Get<GemSystem>()->GemGroups.Clear();
  UntilTimeLeft(55);
  EXPECT_TRUE(Spawned().empty());
  EXPECT_FALSE(handler().RespawnKind().has_value());
}

// Compares the state of the shared generator before and after a pick. A needless draw would shift
// the random results that follow it.
TEST_F(BoostHandlerTest, TheGroupPickDrawsOnlyWhenMoreThanOneGroupIsFree) {
  timings = R"({"00000": {}})";
  Start(kBoard);
  auto& random = engine::Random::Shared();
  const auto& groups = Injector::Get<GemSystem>()->GetOrCreateGemGroups(nullptr, nullptr);
  ASSERT_GE(groups.Count(), 3u);
  GemSystem::GemGroupMap two;
  two.Set(groups.entries()[0].first, groups.entries()[0].second);
  two.Set(groups.entries()[1].first, groups.entries()[1].second);
  auto boost = Injector::Get<MysticBombBoost>();
  // Occupies the first group, which leaves one free group in the map of two and none in the map of
  // one.
  ASSERT_TRUE(handler().SpawnBoost(boost, groups.entries()[0].second));
  // One free group: that one, without a draw.
  const auto before = random.GetState();
  EXPECT_EQ(handler().PickRandomGroup(two), groups.entries()[1].second);
  EXPECT_EQ(random.GetState(), before);
  // None free: none.
  GemSystem::GemGroupMap one;
  one.Set(groups.entries()[0].first, groups.entries()[0].second);
  EXPECT_EQ(handler().PickRandomGroup(one), nullptr);
  EXPECT_EQ(random.GetState(), before);
  // Several free: one draw over all of them, a boosted one included.
  const auto pick = handler().PickRandomGroup(groups);
  EXPECT_NE(random.GetState(), before);
  EXPECT_NE(pick, nullptr);
  // A group carries one boost at most.
  EXPECT_FALSE(handler().SpawnBoost(boost, groups.entries()[0].second));
  EXPECT_FALSE(handler().SpawnBoost(boost, nullptr));
}

// Each case spoils a single argument and keeps the others valid, so the error can come only from
// that one. The message and the parameter name are both checked.
TEST_F(BoostHandlerTest, SavingASpawnedBoostChecksItsArguments) {
  timings = R"({"00000": {}})";
  Start(kBoard);
  auto group = GroupAt(0, 3);
  ASSERT_NE(group, nullptr);
  auto boost = Injector::Get<MysticBombBoost>();
  auto listener = [](const std::string&, const std::shared_ptr<Boost>&) {};
  // Clears the id on a copy, so the group used by the other cases keeps its own.
  auto empty = std::make_shared<GemGroup>(*group);
  empty->Id.clear();
  struct Case {
    std::shared_ptr<Boost> boost;
    std::shared_ptr<GemGroup> group;
    SpawnItem::LifeTimeExpiredListener listener;
    const char* param;
    const char* message;
  };
  // The nullptr listener becomes an empty std::function, which tests as false in SaveSpawnedBoost.
  const Case cases[] = {
      {nullptr, group, listener, "boost", "Spawn Boost Failure: Invalid boost!"},
      {boost, nullptr, listener, "group", "Spawn Boost Failure: Invalid group!"},
      {boost, empty, listener, "group", "Spawn Boost Failure: Invalid group!"},
      {boost, group, nullptr, "OnLifeTimeExpired", "No listener for the 'LifeTimeExpired' event defined!"},
  };
  for (const Case& c : cases) {
    try {
      boostSystem().SaveSpawnedBoost(c.boost, c.group, c.listener);
      // Reached only if the call did not throw.
      ADD_FAILURE() << c.message;
    } catch (const engine::ArgumentNullException& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.ParamName(), c.param);
    }
  }
  EXPECT_TRUE(boostSystem().SpawnedBoosts.Empty());
}

TEST_F(BoostHandlerTest, ADiamondHitOnABoostedGemFiresItsBoostWithoutAValidGroupEvent) {
  boosts = {BoostType::SuperCube()};
  timings = R"({"00010": {"supercube": [58]}})";
  Start(kBoard);
  UntilTimeLeft(58);
  auto group = BoostedGroup();
  ASSERT_NE(group, nullptr);
  auto controller = Injector::Get<BoostController>();
  // Starts as true so that the check below proves the call writes false, and does not just leave
  // the flag alone.
  bool blocker = true;
  // A gem of no boosted group: nothing.
  std::shared_ptr<Entity> outside;
  // Without a break, the loop ends with the last gem that lies outside the boosted group; which
  // one it is does not matter.
  for (const auto& e : Injector::Get<Pool>()->entities)
    if (e->type == "Gem" && !group->Contains(e)) outside = e;
  EXPECT_FALSE(controller->TriggerBoostOfGem(outside, blocker));
  EXPECT_FALSE(blocker);
  EXPECT_FALSE(controller->TriggerBoostOfGem(nullptr, blocker));
  EXPECT_TRUE(boostSystem().IsGemNotAssignedToBoost(outside));
  EXPECT_TRUE(boostSystem().IsGemAssignedToBoost(group->Items.back()));

  auto& meter = static_cast<SpawnDiamondsSystemFeature&>(*Injector::Get<SpawnDiamondsSystem>());
  const float meterBefore = meter.Meter();
  // Uses the group's last gem to show that a hit on a gem other than the first also fires the
  // boost.
  EXPECT_TRUE(controller->TriggerBoostOfGem(group->Items.back(), blocker));
  EXPECT_TRUE(blocker);
  EXPECT_TRUE(Spawned().empty());
  EXPECT_EQ(statistics().SuperCubesDissolved, 1);
  EXPECT_EQ(meter.Meter(), meterBefore);  // no valid-group event followed
}

}  // namespace
