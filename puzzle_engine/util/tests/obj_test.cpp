/*
 * Exercises the Obj helpers that copy, create and destroy scene nodes, each test in its own
 * TestWorld. New nodes hang under a given parent, and destruction is checked after the world has
 * stepped, when references to the destroyed nodes test as empty.
 */
#include "puzzle_engine/util/obj.h"

#include <gtest/gtest.h>

#include "engine/core/test_world.h"

namespace obj_test {
class Marker : public engine::Copyable<Marker> {
 public:
  int value = 0;
};
}  // namespace obj_test
GAME_TYPE_NAME(obj_test::Marker, "Board.Tests.Marker")

namespace {

using obj_test::Marker;

TEST(Obj, copies_keep_their_local_placement_under_the_parent) {
  engine::TestWorld world;
  auto parent = engine::GameObject::Create("Parent");
  // The parent sits off the origin so that the two placements differ: keeping the world position
  // would give the copy a local x of -9, not 1.
  parent->transform().localPosition = engine::Vector3(10.f, 0.f, 0.f);
  auto blueprint = engine::GameObject::Create("Blueprint");
  blueprint->transform().localPosition = engine::Vector3(1.f, 2.f, 0.f);
  auto marker = blueprint->AddComponent<Marker>();
  marker->value = 7;

  auto copy = Obj::CreateSceneNode(*blueprint, &parent->transform());
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_EQ(copy->transform().localPosition, engine::Vector3(1.f, 2.f, 0.f));

  // The position passed in replaces the blueprint's (1, 2, 0) and is local to the parent.
  auto placed = Obj::Create(*marker, &parent->transform(), engine::Vector3(3.f, 3.f, 0.f), engine::Quaternion());
  ASSERT_TRUE(placed);
  EXPECT_NE(placed.Get(), marker.Get());
  EXPECT_EQ(placed->value, 7);
  EXPECT_EQ(placed->transform().localPosition, engine::Vector3(3.f, 3.f, 0.f));
}

TEST(Obj, create_of_a_type_makes_a_node_named_after_it) {
  engine::TestWorld world;
  auto parent = engine::GameObject::Create("Parent");
  auto made = Obj::Create<Marker>(&parent->transform());
  // The node takes the last part of the registered name "Board.Tests.Marker".
  EXPECT_EQ(made->name(), "Marker");
  EXPECT_EQ(made->transform().parent(), &parent->transform());
  EXPECT_EQ(made->gameObject().components().size(), 1u);
}

TEST(Obj, destroying_children_and_components_objects) {
  engine::TestWorld world;
  auto parent = engine::GameObject::Create("Parent");
  for (int i = 0; i < 3; ++i) engine::GameObject::Create("Child")->transform().SetParent(&parent->transform());
  Obj::DestroyChildren(*parent);
  world.Step();
  EXPECT_EQ(parent->transform().childCount(), 0u);

  auto holder = engine::GameObject::Create("Holder");
  // Held as a plain Component: destroying through it takes the whole node, so holder becomes empty
  // as well.
  engine::Ref<engine::Component> marker = holder->AddComponent<Marker>();
  Obj::Destroy(marker);
  world.Step();
  EXPECT_FALSE(holder);
  Obj::Destroy(marker);  // already gone: nothing happens
  Obj::DestroyChildren(marker);
}

}  // namespace
