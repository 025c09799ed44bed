/*
 * Pins down the boost value type: its named constructors, names, hashes, equality, the list
 * helpers and the choice of a variant from running events. The event tests change a fake events
 * model between calls and expect the next call to follow it. Several tests pass null on purpose,
 * because the pointer-taking helpers answer false for it.
 */
#include "round/model/boost_type.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/runtime/exceptions.h"
#include "round/model/tests/round_model_fixture.h"

namespace {

using Base = BoostType::BaseType;
using Empowered = BoostType::EmpoweredStateType;

TEST(BoostTypeTest, named_constructors_make_exactly_the_valid_combinations_with_their_names_and_hashes) {
  struct Row {
    BoostType boost;
    Base base;
    std::optional<Empowered> empowered;
    const char* name;
    int hash;
  };
  // The expected hash is the base's number XORed with one for the empowered state. MightySplash
  // contributes nothing, so it shares -20 with the plain splash; equality has to tell those two
  // apart.
  const Row rows[] = {
      {BoostType::MysticBomb(), Base::MysticBomb, std::nullopt, "MysticBomb", 0},
      {BoostType::TimeBonus(), Base::TimeBonus, std::nullopt, "TimeBonus", -10},
      {BoostType::ColorSplash(), Base::ColorSplash, std::nullopt, "ColorSplash", -20},
      {BoostType::MightySplash(), Base::ColorSplash, Empowered::MightySplash, "ColorSplashMightySplash", -20},
      {BoostType::BlackHole(), Base::BlackHole, std::nullopt, "BlackHole", -30},
      {BoostType::BlackHoleBinary(), Base::BlackHole, Empowered::BlackHoleBinary, "BlackHoleBlackHoleBinary",
       -30 ^ 100},
      {BoostType::BlackHoleSuperNova(), Base::BlackHole, Empowered::BlackHoleSuperNova,
       "BlackHoleBlackHoleSuperNova", -30 ^ 200},
      {BoostType::SuperCube(), Base::SuperCube, std::nullopt, "SuperCube", -40},
      {BoostType::SuperCubeFlower(), Base::SuperCube, Empowered::FlowerCube, "SuperCubeFlowerCube", -40 ^ 300},
      {BoostType::Lucky(), Base::Lucky, std::nullopt, "Lucky", -50},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.boost.Base(), row.base);
    EXPECT_EQ(row.boost.EmpoweredType(), row.empowered);
    EXPECT_EQ(row.boost.ToString(), row.name);
    EXPECT_EQ(row.boost.GetHashCode(), row.hash);
    // The cast goes through unsigned first, so a negative hash is not sign-extended: with a 32-bit
    // int and a 64-bit size_t, -10 becomes 4294967286.
    EXPECT_EQ(std::hash<BoostType>{}(row.boost), static_cast<std::size_t>(static_cast<unsigned>(row.hash)));
  }
}

TEST(BoostTypeTest, equality_needs_the_same_base_and_the_same_empowered_state_and_never_holds_for_null) {
  EXPECT_TRUE(BoostType::MightySplash() == BoostType::MightySplash());
  EXPECT_FALSE(BoostType::MightySplash() == BoostType::ColorSplash());
  EXPECT_TRUE(BoostType::MightySplash() != BoostType::ColorSplash());
  EXPECT_FALSE(BoostType::BlackHoleBinary() == BoostType::BlackHoleSuperNova());
  // Equals takes a pointer, so the boost needs a name whose address can be taken.
  const BoostType hole = BoostType::BlackHole();
  EXPECT_TRUE(hole.Equals(&hole));
  EXPECT_FALSE(hole.Equals(nullptr));
  // The repeated plain hole collapses and the binary one stays separate, which needs hash and
  // equality to work together.
  std::unordered_set<BoostType> set{BoostType::BlackHole(), BoostType::BlackHole(), BoostType::BlackHoleBinary()};
  EXPECT_EQ(set.size(), 2u);
}

TEST(BoostTypeTest, containment_by_variant_and_by_base) {
  auto list = BoostType::BuildEmptyBoosts();
  // The list holds only the empowered splash: the lookup by base ignores that state and finds it,
  // while the lookup by variant must not match the plain splash.
  list->push_back(BoostType::MightySplash());
  const BoostType plain = BoostType::ColorSplash();
  const BoostType mighty = BoostType::MightySplash();
  EXPECT_TRUE(BoostType::ContainsBaseBoost(list.get(), Base::ColorSplash));
  EXPECT_FALSE(BoostType::ContainsBaseBoost(list.get(), Base::BlackHole));
  EXPECT_FALSE(BoostType::ContainsBoost(list.get(), &plain));
  EXPECT_TRUE(BoostType::ContainsBoost(list.get(), &mighty));
  // A null list or a null boost means "not contained" and is not an error.
  EXPECT_FALSE(BoostType::ContainsBoost(nullptr, &mighty));
  EXPECT_FALSE(BoostType::ContainsBoost(list.get(), nullptr));
  EXPECT_FALSE(BoostType::ContainsBaseBoost(nullptr, Base::ColorSplash));
}

TEST(BoostTypeTest, base_boosts_are_the_five_plain_kinds_in_order_and_each_call_makes_a_new_list) {
  auto a = BoostType::BuildBaseBoosts();
  auto b = BoostType::BuildBaseBoosts();
  // Separate lists matter because a round model trims its list in place; with a shared one,
  // trimming one round would shorten another's boosts.
  EXPECT_NE(a.get(), b.get());
  // Asserted, not just expected, because the loop below indexes five elements.
  ASSERT_EQ(a->size(), 5u);
  const Base order[] = {Base::MysticBomb, Base::TimeBonus, Base::ColorSplash, Base::BlackHole, Base::SuperCube};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ((*a)[i].Base(), order[i]);
    EXPECT_FALSE((*a)[i].EmpoweredType().has_value());
  }
  EXPECT_TRUE(BoostType::BuildEmptyBoosts()->empty());
}

TEST(BoostTypeTest, build_boost_type_follows_the_running_events_binary_winning_over_super_nova) {
  FakeRegularEvents events;
  // With no event running, each base gives its plain variant.
  EXPECT_EQ(BoostType::BuildBoostType(Base::ColorSplash, events), BoostType::ColorSplash());
  EXPECT_EQ(BoostType::BuildBoostType(Base::BlackHole, events), BoostType::BlackHole());
  EXPECT_EQ(BoostType::BuildBoostType(Base::SuperCube, events), BoostType::SuperCube());
  // The super nova runs without the binary event at first, so its own effect shows before the two
  // compete.
  events.active = {RegularEventType::EmpoweredColor, RegularEventType::EmpoweredHoleSuperNova,
                   RegularEventType::EmpoweredCube};
  // These two bases stay plain whatever runs.
  EXPECT_EQ(BoostType::BuildBoostType(Base::MysticBomb, events), BoostType::MysticBomb());
  EXPECT_EQ(BoostType::BuildBoostType(Base::TimeBonus, events), BoostType::TimeBonus());
  EXPECT_EQ(BoostType::BuildBoostType(Base::ColorSplash, events), BoostType::MightySplash());
  EXPECT_EQ(BoostType::BuildBoostType(Base::BlackHole, events), BoostType::BlackHoleSuperNova());
  EXPECT_EQ(BoostType::BuildBoostType(Base::SuperCube, events), BoostType::SuperCubeFlower());
  // Both hole events are now active, and binary must win.
  events.active.insert(RegularEventType::EmpoweredHoleBinary);
  EXPECT_EQ(BoostType::BuildBoostType(Base::BlackHole, events), BoostType::BlackHoleBinary());
}

TEST(BoostTypeTest, build_boost_type_refuses_lucky_and_unknown_bases) {
  FakeRegularEvents events;
  // Lucky is a real base that this builder refuses; 9 is a number without a base.
  for (Base base : {Base::Lucky, static_cast<Base>(9)}) {
    // Caught by hand because the message is checked too; the failure after the call reports a
    // missing exception.
    try {
      BoostType::BuildBoostType(base, events);
      ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentException& e) {
      EXPECT_EQ(e.Message(), "baseBoostType");
    }
  }
}

}  // namespace
