/*
 * Builds small hierarchies in a TestWorld and checks how local and world placement relate, what
 * reparenting preserves, that a parent cycle is refused, and how a Ref behaves once its object is
 * destroyed. Each test makes its world before creating objects.
 */
#include <gtest/gtest.h>

#include "engine/core/test_world.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, world_position_composes_parent_scale_rotation_and_offset) {
  TestWorld world;
  auto parent = GameObject::Create("parent");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localScale = {2, 2, 1};
  parent->transform().localRotation = Quaternion::Euler(0, 0, 90);
  auto child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().localPosition = {1, 0, 0};
  // (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then offset by 10 on
  // x.
  ExpectNear(child->transform().position(), {10, 2, 0});
  ExpectNear(child->transform().InverseTransformPoint(child->transform().position()), {0, 0, 0});
  child->transform().SetPosition({0, 0, 0});
  ExpectNear(child->transform().position(), {0, 0, 0});
  EXPECT_NEAR(Quaternion::Euler(0, 0, 90).eulerAngles().z, 90.f, 1e-3f);
}

TEST(Transform, reparenting_keeps_world_placement_unless_asked_not_to) {
  TestWorld world;
  auto a = GameObject::Create("a");
  a->transform().localPosition = {5, 5, 0};
  auto b = GameObject::Create("b");
  b->transform().localPosition = {1, 1, 0};
  b->transform().SetParent(&a->transform());
  // By default the world position stays, so the local one becomes 1 - 5 = -4; with false the local
  // value stays and the world one becomes 5 + 1 = 6.
  ExpectNear(b->transform().position(), {1, 1, 0});
  ExpectNear(b->transform().localPosition, {-4, -4, 0});
  auto c = GameObject::Create("c");
  c->transform().localPosition = {1, 1, 0};
  c->transform().SetParent(&a->transform(), false);
  ExpectNear(c->transform().position(), {6, 6, 0});
  EXPECT_EQ(a->transform().childCount(), 2u);
  EXPECT_EQ(&a->transform().GetChild(1), &c->transform());
  EXPECT_EQ(a->transform().Find("b"), &b->transform());
  EXPECT_THROW(a->transform().GetChild(2), IndexOutOfRangeException);
}

TEST(Transform, a_cycle_is_refused) {
  TestWorld world;
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  b->SetParent(a.Get());
  // Walks up the parent chain, such as Transform::root, end at a null parent, so a cycle would
  // keep them looping.
  EXPECT_THROW(a->SetParent(b.Get()), InvalidOperationException);
  EXPECT_THROW(a->SetParent(a.Get()), InvalidOperationException);
  EXPECT_EQ(a->parent(), nullptr);
}

TEST(Ref, handles_test_as_gone_once_destroyed_and_compare_as_null) {
  TestWorld world;
  auto go = GameObject::Create("x");
  Ref<Component> none;
  EXPECT_FALSE(none);
  // A handle that was never set and one whose object was destroyed both equal null, but using them
  // throws different exceptions.
  EXPECT_THROW(none->enabled(), NullReferenceException);
  Ref<GameObject> other(go.Get());
  EXPECT_EQ(other, go);
  Object::DestroyImmediate(go.Get());
  EXPECT_FALSE(other);
  EXPECT_TRUE(other == nullptr);
  EXPECT_EQ(other, Ref<GameObject>());
  EXPECT_THROW(other->SetActive(true), MissingReferenceException);
}

}  // namespace
}  // namespace engine
