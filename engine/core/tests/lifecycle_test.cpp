/*
 * Pins down the order in which a component's callbacks run over its life and how activation,
 * destruction, lookup and copying affect it. Many tests attach a Recorder that writes to a shared
 * journal, step the TestWorld and compare the journal as a whole, so an extra, missing or
 * reordered callback fails. Setup often ends with clearing the journal, because on an active
 * object Awake and OnEnable have already been recorded when AddComponent returns. The last test
 * works without the fixture and counts Update calls to show that overrides are found however they
 * are declared or added.
 */
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/find_objects.h"
#include "engine/core/test_world.h"
#include "engine/core/tests/recorder.h"

namespace engine {
namespace {

using testing::Host;
using testing::Journal;
using testing::Recorder;

class Lifecycle : public ::testing::Test {
 protected:
  TestWorld world;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  // Awake and OnEnable are journalled inside AddComponent, before recordFrames is assigned. That
  // order does no harm because the flag filters only the per-frame callbacks. With frames set to
  // false, Start, OnDisable and OnDestroy still appear.
  Ref<Recorder> Make(const std::string& label, bool frames = true) {
    auto go = GameObject::Create(label);
    auto r = go->AddComponent<Recorder>(journal, label);
    r->recordFrames = frames;
    return r;
  }
};

TEST_F(Lifecycle, callbacks_run_in_engine_order_across_two_objects) {
  world.runtime().time().fixedDeltaTime = 0.5f;  // one fixed step in the first 0.5 s frame
  Make("A");
  Make("B");
  world.Step(0.5);
  // Awake and OnEnable come in pairs per object because they run inside AddComponent. From Start
  // on, each phase covers both objects before the next phase begins, and Start comes before the
  // first fixed step.
  Journal expected{"A.Awake",       "A.OnEnable",    "B.Awake",    "B.OnEnable",   "A.Start",
                   "B.Start",       "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                   "A.LateUpdate",  "B.LateUpdate"};
  EXPECT_EQ(*journal, expected);
  journal->clear();
  world.Step(0.25);  // no fixed step is due yet
  EXPECT_EQ(*journal, (Journal{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, component_added_during_update_starts_next_frame) {
  struct Spawner : Component {
    std::shared_ptr<Journal> journal;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      // Set before adding, so the two frames of the test produce one recorder and not two.
      spawned = true;
      auto r = gameObject().AddComponent<Recorder>(journal, "late");
      r->recordFrames = true;
    }
  };
  // Such a long fixed step keeps FixedUpdate entries out of both frames.
  world.runtime().time().fixedDeltaTime = 10.f;
  auto go = GameObject::Create("spawner");
  go->AddComponent<Spawner>()->journal = journal;
  world.Step();
  // The new component wakes at once, but it gets no LateUpdate in the frame that added it,
  // although that phase was still to come.
  EXPECT_EQ(*journal, (Journal{"late.Awake", "late.OnEnable"}));
  journal->clear();
  world.Step();
  EXPECT_EQ(*journal, (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(Lifecycle, destroy_is_deferred_to_the_end_of_the_frame) {
  struct SelfDestruct : Component {
    std::shared_ptr<Journal> journal;
    void Update() override {
      Object::Destroy(&gameObject());
      // Destroy only schedules the removal, so IsDestroyed is still false here and LateUpdate runs
      // once more before OnDestroy.
      journal->push_back(IsDestroyed() ? "gone" : "still here");
    }
    void LateUpdate() override { journal->push_back("late update"); }
    void OnDestroy() override { journal->push_back("destroyed"); }
  };
  auto go = GameObject::Create("doomed");
  go->AddComponent<SelfDestruct>()->journal = journal;
  Ref<GameObject> handle = go;
  world.Step();
  EXPECT_EQ(*journal, (Journal{"still here", "late update", "destroyed"}));
  // A dead reference tests false and gives null from Get, but going through the arrow throws. Code
  // that keeps a reference across frames has to test it first.
  EXPECT_FALSE(handle);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_THROW(handle->name(), MissingReferenceException);
  EXPECT_FALSE(GameObject::Find("doomed"));
}

TEST_F(Lifecycle, destroy_immediate_runs_disable_and_destroy_at_once_children_included) {
  auto parent = Make("P", false);
  auto child = Make("C", false);
  child->transform().SetParent(&parent->transform());
  journal->clear();
  Ref<GameObject> childObject = child->gameObjectRef();
  Object::DestroyImmediate(&parent->gameObject());
  // Teardown goes over the tree twice, parent first each time. Everything is disabled before
  // anything is destroyed, so C.OnDisable comes before P.OnDestroy.
  EXPECT_EQ(*journal, (Journal{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_FALSE(childObject);
  world.Step();  // nothing dangling is updated
}

TEST_F(Lifecycle, components_that_never_started_leave_the_start_queue_and_the_rest_start_once_in_order) {
  std::vector<Ref<Recorder>> r;
  for (const char* label : {"A", "B", "C", "D", "E"}) r.push_back(Make(label, false));
  Object::DestroyImmediate(&r[1]->gameObject());  // the queue closes up behind B ...
  Object::DestroyImmediate(&r[3]->gameObject());
  r[2]->SetEnabled(false);  // ... C leaves and comes back: still one Start
  r[2]->SetEnabled(true);
  Object::DestroyImmediate(&r[4]->gameObject());  // E is found where the queue moved it
  journal->clear();
  world.Step();
  // Five recorders were waiting for Start; B, D and E died before any frame ran, which leaves A
  // and C. The same journal after a second step shows that neither starts again.
  EXPECT_EQ(*journal, (Journal{"A.Start", "C.Start"}));
  world.Step();
  EXPECT_EQ(*journal, (Journal{"A.Start", "C.Start"}));
}

TEST_F(Lifecycle, destroying_a_component_leaves_its_object) {
  auto r = Make("A", false);
  Ref<GameObject> go = r->gameObjectRef();
  journal->clear();
  // Only the component is scheduled for removal here. It lives until the end of the frame, so its
  // pending Start still runs before OnDisable and OnDestroy.
  Object::Destroy(r.Get());
  EXPECT_TRUE(r);
  world.Step();
  EXPECT_EQ(*journal, (Journal{"A.Start", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_FALSE(r);
  ASSERT_TRUE(go);
  EXPECT_TRUE(go->components().empty());
}

TEST_F(Lifecycle, throwing_update_is_logged_and_the_frame_goes_on) {
  auto a = Make("A");
  Make("B");
  a->throwInUpdate = true;
  world.Step();
  // The exception ends only A's Update. B.Update in the same phase and A's own LateUpdate must
  // still follow.
  EXPECT_EQ(world.log().Count(LogType::Exception), 1u);
  EXPECT_NE(std::find(journal->begin(), journal->end(), "B.Update"), journal->end());
  EXPECT_NE(std::find(journal->begin(), journal->end(), "A.LateUpdate"), journal->end());
  int unhandled = 0;
  // Added after the first failure, so it counts only the second: the log holds 2 exceptions while
  // unhandled is 1. It captures a local by reference and LogStream is a shared instance, so it has
  // to be removed before the test returns.
  auto id = LogStream::Instance().AddUnhandledExceptionListener([&](std::exception_ptr) { ++unhandled; });
  world.Step();
  LogStream::Instance().RemoveUnhandledExceptionListener(id);
  EXPECT_EQ(world.log().Count(LogType::Exception), 2u);
  EXPECT_EQ(unhandled, 1);
}

TEST_F(Lifecycle, inactive_object_wakes_on_first_activation_and_disabling_calls_on_disable) {
  auto go = GameObject::Create("sleeper");
  // Deactivated before the recorder is added, which holds back even Awake. A whole frame passes
  // without any callback until the object is activated.
  go->SetActive(false);
  auto r = go->AddComponent<Recorder>(journal, "S");
  r->recordFrames = false;
  EXPECT_TRUE(journal->empty());
  world.Step();
  EXPECT_TRUE(journal->empty());
  go->SetActive(true);
  world.Step();
  EXPECT_EQ(*journal, (Journal{"S.Awake", "S.OnEnable", "S.Start"}));
  journal->clear();
  r->SetEnabled(false);
  r->SetEnabled(true);
  go->SetActive(false);
  // No frame runs between the clear and this check, so all three callbacks happen inside the calls
  // that cause them. Awake is not repeated.
  EXPECT_EQ(*journal, (Journal{"S.OnDisable", "S.OnEnable", "S.OnDisable"}));
}

TEST_F(Lifecycle, parent_deactivation_reaches_children) {
  auto parent = GameObject::Create("parent");
  auto child = GameObject::Create("child");
  child->SetParent(parent.Get());
  parent->SetActive(false);
  // activeSelf is the child's own flag, while activeInHierarchy also depends on its ancestors.
  // Reactivating the parent is therefore enough to bring the child back.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(Lifecycle, find_by_name_and_tag_sees_active_objects_only) {
  auto a = GameObject::Create("Board");
  a->SetTag("Injectable");
  auto b = GameObject::Create("Hud");
  b->SetTag("Injectable");
  auto c = GameObject::Create("Hidden");
  c->SetTag("Injectable");
  c->SetActive(false);
  EXPECT_EQ(GameObject::Find("Board"), a);
  EXPECT_FALSE(GameObject::Find("Hidden"));
  // Both a and b match, and the one created first is returned. The full list keeps that order and
  // drops the inactive c, so b is at index 1.
  EXPECT_EQ(GameObject::FindWithTag("Injectable"), a);
  auto all = GameObject::FindGameObjectsWithTag("Injectable");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1], b);
  auto twin = GameObject::Create("Board");
  EXPECT_EQ(GameObject::FindAll("Board"), (std::vector<Ref<GameObject>>{a, twin}));
}

TEST_F(Lifecycle, components_found_on_descendants_inactive_ones_when_asked) {
  auto root = GameObject::Create("root");
  auto child = GameObject::Create("child");
  child->SetParent(root.Get());
  auto grandchild = GameObject::Create("grandchild");
  grandchild->SetParent(child.Get());
  auto host = grandchild->AddComponent<Host>();
  // Switching off the middle object makes the grandchild inactive in the hierarchy too, so the
  // default searches miss host although its own object was never switched off.
  child->SetActive(false);
  EXPECT_FALSE(root->GetComponentInChildren<Host>());
  EXPECT_EQ(root->GetComponentInChildren<Host>(true), host);
  EXPECT_EQ(root->GetComponentsInChildren<Host>(true).size(), 1u);
  EXPECT_FALSE(root->GetComponent<Host>());
  // The upward search begins at the object itself, which is why it finds host on the object that
  // carries it.
  EXPECT_EQ(host->gameObject().GetComponentInParent<Host>(), host);
  EXPECT_FALSE(FindObjectOfType<Host>());
  EXPECT_EQ(FindObjectOfType<Host>(true), host);
}

TEST_F(Lifecycle, instantiate_copies_objects_and_components_under_a_parent) {
  auto original = GameObject::Create("Gem");
  original->SetTag("Piece");
  original->transform().localPosition = {1, 2, 0};
  auto child = GameObject::Create("Shine");
  child->SetParent(original.Get(), false);
  child->AddComponent<Recorder>(journal, "copy")->recordFrames = false;
  auto container = GameObject::Create("Container");
  container->transform().localPosition = {10, 0, 0};
  journal->clear();

  Ref<GameObject> copy = Instantiate(*original, &container->transform());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
  EXPECT_EQ(copy->name(), "Gem");
  EXPECT_EQ(copy->tag(), "Piece");
  EXPECT_EQ(copy->parent(), container.Get());
  EXPECT_EQ(copy->transform().localPosition, (Vector3{1, 2, 0}));
  // The local position is kept under the new parent, so the world position is the sum: 10 + 1 = 11
  // and 0 + 2 = 2.
  EXPECT_EQ(copy->transform().position(), (Vector3{11, 2, 0}));
  ASSERT_EQ(copy->transform().childCount(), 1u);
  auto copiedRecorder = copy->GetComponentInChildren<Recorder>();
  ASSERT_TRUE(copiedRecorder);
  EXPECT_NE(copiedRecorder, original->GetComponentInChildren<Recorder>());
  // The copied recorder keeps the original's journal and label, so its entries land in the same
  // list. It wakes during Instantiate, without a frame.
  EXPECT_EQ(*journal, (Journal{"copy.Awake", "copy.OnEnable"}));
}

TEST_F(Lifecycle, instantiate_refuses_components_without_a_copy) {
  // Derives from Component directly instead of Copyable, so Instantiate has no way to duplicate
  // it.
  struct Plain : Component {};
  auto original = GameObject::Create("Plain");
  original->AddComponent<Plain>();
  EXPECT_THROW(Instantiate(*original), NotSupportedException);
  // One root means the failed call left no half-made copy in the scene.
  EXPECT_EQ(world.runtime().activeScene().GetRootGameObjects().size(), 1u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class PrivateUpdate : public Component {
 public:
  int updates = 0;

 private:
  // Being private does not stop a virtual call made through Component, so the engine must still
  // detect and run it.
  void Update() override { ++updates; }
};
class BaseWithUpdate : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
// Declares no override of its own; the inherited one has to count as used.
class DerivedFromBase : public BaseWithUpdate {};

TEST(FrameCallbacks, overrides_are_called_however_they_are_declared_or_added) {
  TestWorld world;
  auto go = GameObject::Create("x");
  auto hidden = go->AddComponent<PrivateUpdate>();
  auto derived = go->AddComponent<DerivedFromBase>();
  auto erased = std::make_shared<BaseWithUpdate>();
  // The argument's static type is plain Component, so the override has to be found from the object
  // itself at run time.
  go->AddComponent(std::static_pointer_cast<Component>(erased));
  world.StepFrames(2);
  EXPECT_EQ(hidden->updates, 2);
  EXPECT_EQ(derived->updates, 2);
  EXPECT_EQ(erased->updates, 2);
  // The comparison is for equality, so reporting a callback that is not overridden would fail as
  // well.
  EXPECT_EQ(UsedCallbacksOf<DerivedFromBase>(), unsigned{Component::kUsesUpdate});
  EXPECT_EQ(UsedCallbacksOf<PrivateUpdate>(), unsigned{Component::kUsesUpdate});
}

}  // namespace
}  // namespace engine
