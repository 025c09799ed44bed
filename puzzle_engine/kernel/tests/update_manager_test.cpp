/*
 * Checks when additions, removals and clearing take effect in the update manager, and how long it
 * keeps objects alive. Recorders write their names to the fixture's log, and Frame runs one update
 * and returns the names from that frame alone, so the order and the absence of a name can both be
 * compared. A recorder's onUpdate hook changes the manager in the middle of a walk.
 */
#include "puzzle_engine/kernel/update_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "kernel_test_support.h"

namespace {

struct Recorder : IUpdatable {
  Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
  void Update() override {
    log.push_back(name);
    if (onUpdate) onUpdate();
  }
  std::string name;
  // A reference to the fixture's log, so a recorder must not be updated after the fixture is gone.
  std::vector<std::string>& log;
  std::function<void()> onUpdate;
};

class UpdateManagerTest : public BoardKernelTest {
 protected:
  std::shared_ptr<Recorder> Make(const std::string& name) { return std::make_shared<Recorder>(name, log); }
  std::vector<std::string> Frame() {
    log.clear();
    UpdateManager::Update();
    return log;
  }
  std::vector<std::string> log;
};

using Names = std::vector<std::string>;

TEST_F(UpdateManagerTest, additions_start_next_frame_and_the_newest_runs_first) {
  auto a = Make("a"), b = Make("b");
  UpdateManager::AddUpdatable(a);
  UpdateManager::AddUpdatable(b);
  EXPECT_EQ(UpdateManager::updatables().size(), 0u);
  // Update walks the list from its end, so b, added after a, runs first.
  EXPECT_EQ(Frame(), (Names{"b", "a"}));
  auto c = Make("c");
  // Added during the walk, c only joins the queue: this frame gives b, a and the next gives c, b,
  // a.
  a->onUpdate = [&] { UpdateManager::AddUpdatable(c); };
  EXPECT_EQ(Frame(), (Names{"b", "a"}));
  a->onUpdate = nullptr;
  EXPECT_EQ(Frame(), (Names{"c", "b", "a"}));
}

TEST_F(UpdateManagerTest, queued_removal_takes_effect_next_frame_and_immediate_removal_at_once) {
  auto a = Make("a"), b = Make("b"), c = Make("c");
  for (auto& u : {a, b, c}) UpdateManager::AddUpdatable(u);
  Frame();
  // c runs first; it queues b's removal (b still runs) and removes a at once (a is skipped).
  c->onUpdate = [&] {
    UpdateManager::RemoveUpdatable(b.get());
    UpdateManager::RemoveUpdatableImmediately(a.get());
  };
  EXPECT_EQ(Frame(), (Names{"c", "b"}));
  c->onUpdate = nullptr;
  EXPECT_EQ(Frame(), (Names{"c"}));
}

TEST_F(UpdateManagerTest, immediate_removal_of_a_pending_addition_means_it_never_runs) {
  auto a = Make("a");
  UpdateManager::AddUpdatable(a);
  UpdateManager::RemoveUpdatableImmediately(a.get());
  // The addition is dropped from the queue before any update could move it to the live list.
  EXPECT_EQ(Frame(), Names{});
  EXPECT_TRUE(UpdateManager::updatablesToAdd().empty());
}

TEST_F(UpdateManagerTest, clearing_now_empties_the_live_list_and_clearing_later_queues_every_entry) {
  auto a = Make("a"), b = Make("b");
  UpdateManager::AddUpdatable(a);
  UpdateManager::AddUpdatable(b);
  Frame();
  UpdateManager::ClearUpdatables(false);
  // Clearing later only queues removals, so both entries stay listed until the next Update applies
  // them.
  EXPECT_EQ(UpdateManager::updatables().size(), 2u);
  EXPECT_EQ(Frame(), Names{});
  UpdateManager::AddUpdatable(a);
  Frame();
  UpdateManager::ClearUpdatables(true);
  EXPECT_TRUE(UpdateManager::updatables().empty());
}

TEST_F(UpdateManagerTest, the_manager_keeps_its_updatables_alive_until_they_are_removed) {
  std::weak_ptr<Recorder> kept, cleared;
  {
    auto a = Make("a"), b = Make("b");
    kept = a;
    cleared = b;
    UpdateManager::AddUpdatable(a);
    UpdateManager::AddUpdatable(b);
  }
  EXPECT_EQ(Frame(), (Names{"b", "a"}));
  EXPECT_EQ(Frame(), (Names{"b", "a"}));
  // The pointer from lock() is a temporary that dies with this statement, so it does not keep the
  // recorder alive for the check below.
  UpdateManager::RemoveUpdatableImmediately(kept.lock().get());
  EXPECT_TRUE(kept.expired());
  EXPECT_EQ(Frame(), (Names{"b"}));
  UpdateManager::ClearUpdatables(true);
  EXPECT_TRUE(cleared.expired());
}

TEST_F(UpdateManagerTest, a_component_the_world_destroyed_is_skipped_and_dropped) {
  struct Ticking : engine::Component, IUpdatable {
    int* ticks = nullptr;
    void Update() override { ++*ticks; }
  };
  engine::TestWorld world;
  int ticks = 0;
  auto ticking = engine::GameObject::Create("Ticking")->AddComponent<Ticking>();
  ticking->ticks = &ticks;
  // The manager must share ownership with the component, so the pointer is taken from
  // shared_from_this and cast back to Ticking.
  UpdateManager::AddUpdatable(std::static_pointer_cast<Ticking>(ticking->shared_from_this()));
  Frame();
  EXPECT_EQ(ticks, 1);
  // The manager still owns the memory after this, so it can ask the component whether it was
  // destroyed, then skip and drop it.
  engine::Object::DestroyImmediate(&ticking->gameObject());
  Frame();
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(UpdateManager::updatables().empty());
}

}  // namespace
