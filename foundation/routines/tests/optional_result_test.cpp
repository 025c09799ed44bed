// Options, the shared empty arrays, the object pool and the list routine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/routines/optional_result.h"
#include "foundation/routines/poolable_list_enumerator.h"
#include "routine_test_helpers.h"

namespace {
struct Node {
  std::string ToString() const { return "node"; }
};
// There is no name for 0, so Facing{} further down is a value outside the listed ones and still
// has to count as held.
enum class Facing : int { Left = 1, Right = 2 };
}  // namespace
// The names set here appear in the option texts, as in OptionalResult<Game.Board.Node>.Some=node.
GAME_TYPE_NAME(Node, "Game.Board.Node")
GAME_TYPE_NAME(Facing, "Game.Board.Facing")

namespace {

using namespace routines_test;
using namespace RoutinePools;

TEST(OptionalResult, typeless_none_converts_to_the_empty_option_of_any_type) {
  OptionalResult<int> none = OptionalResult<>::None;
  EXPECT_TRUE(none.HasNothing());
  EXPECT_EQ(none, OptionalResult<int>::None());
  EXPECT_EQ(none.GetHashCode(), 0);
  EXPECT_EQ(none.ToString(), "OptionalResult<System.Int32>.None");
  OptionalResult<std::string> noText = OptionalResult<>::None;
  EXPECT_EQ(noText.ToString(), "OptionalResult<System.String>.None");
}

TEST(OptionalResult, texts_name_the_full_type_and_the_value) {
  EXPECT_EQ(OptionalResult<int>(5).ToString(), "OptionalResult<System.Int32>.Some=5");
  EXPECT_EQ(OptionalResult<bool>(false).ToString(), "OptionalResult<System.Boolean>.Some=False");
  EXPECT_EQ(OptionalResult<Node>(Node{}).ToString(), "OptionalResult<Game.Board.Node>.Some=node");
  EXPECT_EQ(OptionalResult<engine::Value>(engine::Value::Plain(5)).ToString(), "OptionalResult<System.Object>.Some=5");
  EXPECT_EQ(OptionalResult<engine::Value>(engine::Value::Plain(std::string("x"))).ToString(),
            "OptionalResult<System.Object>.Some=x");
  // The in-place form can hold a null pointer, which prints as nothing after the equals sign; the
  // type shown is that of the object pointed to.
  EXPECT_EQ(OptionalResult<std::shared_ptr<Node>>(std::in_place, nullptr).ToString(),
            "OptionalResult<Game.Board.Node>.Some=");
  EXPECT_EQ(OptionalResult<int>(7).ToString([](int v) { return "#" + std::to_string(v); }), "#7");
  EXPECT_EQ(OptionalResult<int>::None().ToString([](int) { return std::string("unused"); }),
            "OptionalResult<System.Int32>.None");
}

TEST(OptionalResult, empty_references_convert_to_none_but_construction_holds_them) {
  std::shared_ptr<Node> null;
  // Conversion and Create turn a null pointer into the empty option, while the typed Some and the
  // in-place constructor hold it as a value. The typeless Some instead refuses null with an
  // argument error, so these ways are not interchangeable.
  OptionalResult<std::shared_ptr<Node>> converted = null;
  EXPECT_TRUE(converted.HasNothing());
  EXPECT_TRUE(OptionalResult<>::Create(null).HasNothing());
  EXPECT_TRUE(OptionalResult<>::Create(std::make_shared<Node>()).HasValue());
  EXPECT_TRUE(OptionalResult<std::shared_ptr<Node>>::Some(null).HasValue());
  EXPECT_TRUE((OptionalResult<std::shared_ptr<Node>>(std::in_place, null).HasValue()));
  try {
    OptionalResult<>::Some(null);
    FAIL() << "no exception";
  } catch (const engine::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "value");
  }
}

TEST(OptionalResult, values_of_types_that_cannot_be_empty_are_always_held) {
  OptionalResult<bool> flag = false;
  OptionalResult<Facing> facing = Facing{};
  EXPECT_TRUE(flag.HasValue());
  EXPECT_TRUE(facing.HasValue());
  EXPECT_NE(flag, OptionalResult<bool>::None());
  EXPECT_EQ(flag, OptionalResult<bool>(false));
  EXPECT_NE(flag, OptionalResult<bool>(true));
}

TEST(OptionalResult, value_of_an_empty_option_fails_with_its_message) {
  try {
    OptionalResult<int>::None().Value();
    FAIL() << "no exception";
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), "The option does not have a value");
  }
  EXPECT_EQ(OptionalResult<int>(3).Value(), 3);
}

TEST(OptionalResult, fallbacks_apply_only_to_empty_options) {
  int calls = 0;
  // Returns its call count times 100, so the 100 below shows exactly one call and the 4 before it
  // none.
  auto fallback = [&] { return ++calls * 100; };
  EXPECT_EQ(OptionalResult<int>(4).ValueOr(fallback), 4);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(OptionalResult<int>::None().ValueOr(fallback), 100);
  EXPECT_EQ(OptionalResult<int>::None().ValueOr(9), 9);
  EXPECT_EQ(OptionalResult<int>::None().ValueOrDefault(), 0);
  int out = -1;
  // On failure the variable is overwritten too: out goes from -1 to the default 0, so a caller
  // cannot keep a preset value in it.
  EXPECT_FALSE(OptionalResult<int>::None().TryGetValue(out));
  EXPECT_EQ(out, 0);
  EXPECT_TRUE(OptionalResult<int>(2).TryGetValue(out));
  EXPECT_EQ(out, 2);
  EXPECT_THROW(OptionalResult<int>::None().ValueOr(std::function<int()>()), engine::NullReferenceException);
}

TEST(OptionalResult, match_calls_the_branch_that_applies) {
  std::string seen;
  OptionalResult<int>(1).Match([&] { seen = "none"; }, [&](int v) { seen = "some " + std::to_string(v); });
  EXPECT_EQ(seen, "some 1");
  // A missing action for the empty case is skipped without an error. In contrast, a missing
  // function for the held case throws, both in Match and in ForEach.
  OptionalResult<int>::None().Match(std::function<void()>(), [&](int) { seen = "wrong"; });
  EXPECT_EQ(seen, "some 1");
  EXPECT_EQ(OptionalResult<int>::None().Match([] { return -1; }, [](int v) { return v; }), -1);
  EXPECT_THROW(OptionalResult<int>(1).Match([] { return -1; }, std::function<int(int)>()),
               engine::NullReferenceException);
  EXPECT_THROW(OptionalResult<int>(1).ForEach(std::function<void(int)>()), engine::NullReferenceException);
}

TEST(OptionalResult, select_and_where_keep_or_drop_the_value) {
  auto doubled = OptionalResult<int>(3).Select([](int v) { return v * 2; });
  EXPECT_EQ(doubled, OptionalResult<int>(6));
  // A function that returns a null pointer gives the empty option, not an option holding null.
  auto toNull = OptionalResult<int>(3).Select([](int) { return std::shared_ptr<Node>(); });
  EXPECT_TRUE(toNull.HasNothing());
  int indexSeen = -1;
  // An option is walked like a list of at most one item, so the index passed is 0.
  OptionalResult<int>(3).Select([&](int v, int index) {
    indexSeen = index;
    return v;
  });
  EXPECT_EQ(indexSeen, 0);
  EXPECT_TRUE(OptionalResult<int>(3).Where([](int v) { return v > 5; }).HasNothing());
  EXPECT_EQ(OptionalResult<int>(8).Where([](int v) { return v > 5; }), OptionalResult<int>(8));
  bool called = false;
  // The single equals sign assigns: it records the call and also answers true.
  OptionalResult<int>::None().Where([&](int) { return called = true; });
  EXPECT_FALSE(called);
}

TEST(OptionalResult, empty_options_share_one_empty_array) {
  auto a = OptionalResult<int>::None().ToArray();
  auto b = OptionalResult<int>(OptionalResult<>::None).ToArray();
  // Pointers are compared, so both empty options give the same array object and not merely equal
  // contents.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, EmptyArray<int>::Array());
  EXPECT_EQ(*OptionalResult<int>(5).ToArray(), std::vector<int>{5});
}

TEST(OptionalResult, enumerating_yields_the_value_once_or_nothing) {
  auto full = OptionalResult<int>(5).GetEnumerator();
  EXPECT_EQ(Steps(*full), (std::vector<std::string>{"5"}));
  // Steps has run past the end by now, and the value can still be read.
  EXPECT_EQ(full->TypedCurrent(), 5);
  EXPECT_EQ(Steps(*OptionalResult<int>::None().SelectMany()), std::vector<std::string>{});
  EXPECT_THROW(full->Reset(), engine::NotSupportedException);
}

TEST(OptionalResult, equality_with_any_object_needs_the_same_option_type) {
  OptionalResult<int> five = 5;
  EXPECT_TRUE(five.Equals(engine::Value::Plain(OptionalResult<int>(5))));
  EXPECT_FALSE(five.Equals(engine::Value::Plain(5)));
  // An int 5 and a long 5 sit in different option types, so they are unequal, and so is a bare 5:
  // nothing is converted before comparing.
  EXPECT_FALSE(five.Equals(engine::Value::Plain(OptionalResult<long>(5L))));
  EXPECT_EQ(five.GetHashCode(), OptionalResult<int>(5).GetHashCode());
}

TEST(OptionalResult, to_option_holds_the_routine_itself) {
  auto routine = Ints({1});
  EXPECT_EQ(OptionalResultExtensions::ToOption(routine).Value(), routine);
  EXPECT_THROW(OptionalResultExtensions::ToOption(engine::RoutinePtr()), engine::ArgumentNullException);
}

// Counts the calls that the pool makes to Release, which is where a pooled object resets itself.
struct Pooled : IPoolable {
  int resets = 0;
  void Release() override { ++resets; }
};
struct PooledChild : Pooled {};

TEST(ObjectPool, objects_come_back_last_released_first_and_only_for_their_exact_type) {
  auto first = std::make_shared<PooledChild>();
  auto second = std::make_shared<PooledChild>();
  ObjectPool::Get().Release(first);
  PoolablExtensions::ReleaseIfPoolable(second);
  PoolablExtensions::ReleaseIfPoolable(std::make_shared<Node>());
  EXPECT_EQ(first->resets, 1);
  EXPECT_EQ(second->resets, 1);

  // Two children are in the pool, but a request for the base type finds none and leaves the
  // pointer null.
  std::shared_ptr<Pooled> base;
  EXPECT_FALSE(ObjectPool::Get().TryGet(base));
  EXPECT_EQ(base, nullptr);
  // The object named first was released before second, so second comes out ahead of it. Taking
  // both also leaves the shared pool empty for this type, as the last request shows.
  std::shared_ptr<PooledChild> taken;
  ASSERT_TRUE(ObjectPool::Get().TryGet(taken));
  EXPECT_EQ(taken, second);
  ASSERT_TRUE(ObjectPool::Get().TryGet(taken));
  EXPECT_EQ(taken, first);
  EXPECT_FALSE(ObjectPool::Get().TryGet(taken));
}

TEST(ObjectPool, a_second_release_of_the_same_object_is_ignored) {
  auto pooled = std::make_shared<Pooled>();
  ObjectPool::Get().Release(pooled);
  // The object is already in the pool, so it is neither reset again nor stored twice. A double
  // entry would give two callers the same object.
  ObjectPool::Get().Release(pooled);
  EXPECT_EQ(pooled->resets, 1);

  std::shared_ptr<Pooled> taken;
  ASSERT_TRUE(ObjectPool::Get().TryGet(taken));
  EXPECT_EQ(taken, pooled);
  EXPECT_FALSE(ObjectPool::Get().TryGet(taken)) << "the same object was handed out twice";
}

TEST(PoolableListEnumerator, walks_the_list_and_restarts_after_release) {
  PoolableListEnumerator<int> routine;
  routine.Init(std::make_shared<const std::vector<int>>());
  EXPECT_FALSE(routine.MoveNext());

  routine.Init(std::make_shared<const std::vector<int>>(std::vector<int>{4, 5}));
  EXPECT_EQ(Steps(routine), (std::vector<std::string>{"4", "5"}));
  // After the end the position lies past the list, so reading throws. Release puts the position
  // back but keeps the list: the next step gives 4 without a new Init.
  EXPECT_THROW(routine.TypedCurrent(), engine::ArgumentOutOfRangeException);
  routine.Release();
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(routine.TypedCurrent(), 4);
}

}  // namespace
