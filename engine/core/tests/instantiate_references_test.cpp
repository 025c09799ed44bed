// Instantiate points the references a template's components declare at the copies when
// they lie inside the copied tree, and leaves references to outside objects alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/test_world.h"

namespace engine {
namespace {

// Covers the kinds of reference a copy has to deal with: a game object, a component, a raw
// Transform pointer and a list. It derives from Copyable because Instantiate throws for a
// component that offers no copy.
class Holder final : public Copyable<Holder> {
 public:
  Ref<GameObject> object;
  Ref<Holder> component;
  Transform* transform = nullptr;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> list;
  // What Awake saw, so the redirect is known to happen before waking.
  Ref<GameObject> objectAtAwake;

  void Awake() override { objectAtAwake = object; }
  // The fields to be redirected are named here. objectAtAwake is left out, so a redirect can reach
  // it only through the assignment in Awake.
  void VisitReferences(ReferenceVisitor& visit) override {
    visit("object", object);
    visit("component", component);
    visit("transform", transform);
    visit("outside", outside, false);
    visit("list", list);
  }
};

TEST(InstantiateReferences, inner_references_point_at_the_copies_and_outer_ones_stay) {
  TestWorld world;
  auto outsider = GameObject::Create("Outsider");
  auto root = GameObject::Create("Row");
  auto label = GameObject::Create("Label");
  label->SetParent(root.Get(), false);
  auto icon = GameObject::Create("Icon");
  icon->SetParent(label.Get(), false);
  auto holder = root->AddComponent<Holder>();
  auto inner = icon->AddComponent<Holder>();
  // The tree is Row > Label > Icon, so these references reach one and two levels down. The list
  // mixes both cases: entries 0 and 2 must change in the copy and entry 1 must not.
  holder->object = label;
  holder->component = inner;
  holder->transform = &icon->transform();
  holder->outside = outsider;
  holder->list = {label, outsider, icon};
  inner->object = root;  // a child pointing up at the tree's root
  root->SetLayer(GameObject::kUiLayer);

  auto copy = Instantiate(*root);
  auto copiedHolder = copy->GetComponent<Holder>();
  ASSERT_TRUE(copiedHolder);
  // The copies are reached by child index, because a search by name could return the originals,
  // which are still alive.
  GameObject& copiedLabel = copy->transform().GetChild(0).gameObject();
  GameObject& copiedIcon = copiedLabel.transform().GetChild(0).gameObject();

  EXPECT_EQ(copiedHolder->object, &copiedLabel);
  // The template's own Awake ran inside AddComponent, before object was assigned, so its
  // objectAtAwake is empty. A set value here can only come from the copy's own Awake.
  EXPECT_EQ(copiedHolder->objectAtAwake, &copiedLabel);
  EXPECT_EQ(copiedHolder->component, copiedIcon.GetComponent<Holder>());
  EXPECT_EQ(copiedHolder->transform, &copiedIcon.transform());
  EXPECT_EQ(copiedHolder->outside, outsider);
  ASSERT_EQ(copiedHolder->list.size(), 3u);
  EXPECT_EQ(copiedHolder->list[0], &copiedLabel);
  EXPECT_EQ(copiedHolder->list[1], outsider);
  EXPECT_EQ(copiedHolder->list[2], &copiedIcon);
  EXPECT_EQ(copiedIcon.GetComponent<Holder>()->object, copy);
  EXPECT_EQ(copy->layer(), GameObject::kUiLayer);

  // The template itself is untouched.
  EXPECT_EQ(holder->object, label);
  EXPECT_EQ(holder->component, inner);
}

TEST(InstantiateReferences, unset_and_destroyed_references_stay_as_they_are) {
  TestWorld world;
  auto root = GameObject::Create("Row");
  auto gone = GameObject::Create("Gone");
  auto holder = root->AddComponent<Holder>();
  holder->object = gone;
  // The template now holds a reference that was set but is dead. The copy's must test false just
  // like the component reference that was never set.
  Object::DestroyImmediate(gone.Get());
  auto copy = Instantiate(*root);
  auto copied = copy->GetComponent<Holder>();
  EXPECT_FALSE(copied->object);
  EXPECT_FALSE(copied->component);
  EXPECT_EQ(copied->transform, nullptr);
}

TEST(GameObjectLayer, only_layers_0_to_31_are_accepted) {
  TestWorld world;
  auto go = GameObject::Create("Thing");
  EXPECT_EQ(go->layer(), GameObject::kDefaultLayer);
  go->SetLayer(31);
  EXPECT_EQ(go->layer(), 31);
  // 32 and -1 lie just outside either end of the range. A refused call must leave the stored layer
  // at 31, which the last line checks.
  EXPECT_THROW(go->SetLayer(32), ArgumentOutOfRangeException);
  EXPECT_THROW(go->SetLayer(-1), ArgumentOutOfRangeException);
  EXPECT_EQ(go->layer(), 31);
}

}  // namespace
}  // namespace engine
