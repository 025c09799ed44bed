/*
 * Tests the scheduler both by stepping the world, so that its coroutine does the checks, and by
 * calling CheckSchedules directly. Each action appends its name to `ran`, so one list shows what
 * ran, how often and in which order. The constructor sets the UTC clock to a known time, and the
 * destructor must give the system clock back because the setting is global.
 */
#include "shell/services/scheduler.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"

namespace {

using namespace std::chrono_literals;

struct SchedulerTest : ::testing::Test {
  engine::TestWorld world;
  engine::SystemTime now = engine::SystemTime(std::chrono::seconds(1'800'000'000));
  engine::Ref<Services::Scheduler> scheduler;
  std::vector<std::string> ran;

  SchedulerTest() {
    engine::Clock::SetUtcNow(now);
    scheduler = engine::GameObject::Create("Application")->AddComponent<Services::Scheduler>();
  }
  ~SchedulerTest() override { engine::Clock::UseSystemClock(); }
  std::function<void()> Record(const std::string& name) {
    return [this, name] { ran.push_back(name); };
  }
};

TEST_F(SchedulerTest, due_schedules_run_once_each_and_are_removed) {
  scheduler->AddSchedule("a", now + 2s, Record("a"));
  scheduler->AddSchedule("b", now + 2s, Record("b"));
  scheduler->AddSchedule("later", now + 10s, Record("later"));
  world.Step(0.5);  // starts: checks at once
  EXPECT_TRUE(ran.empty());
  // Both targets are the same time, so a and b fall due in the same check and run in the order
  // they were added.
  world.StepUntil([&] { return !ran.empty(); }, 400);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(scheduler->HasSchedule("a"));
  EXPECT_TRUE(scheduler->HasSchedule("later"));
  world.StepFrames(120);
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(SchedulerTest, adding_a_token_again_replaces_its_schedule) {
  scheduler->AddSchedule("t", now, Record("first"));
  // Both entries would be due at once; the shared token leaves just the second.
  scheduler->AddSchedule("t", now, Record("second"));
  scheduler->CheckSchedules();
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

TEST_F(SchedulerTest, an_action_that_removes_another_due_token_skips_it) {
  // The check collects "first" and "second" before any action runs. This action then removes
  // "second", which is skipped, and adds "added", which is already due but not in the collected
  // list.
  scheduler->AddSchedule("first", now, [&] {
    ran.push_back("first");
    scheduler->RemoveSchedule("second");
    scheduler->AddSchedule("added", now, Record("added"));
  });
  scheduler->AddSchedule("second", now, Record("second"));
  scheduler->AddSchedule("removed", now, Record("removed"));
  scheduler->RemoveSchedule("removed");
  scheduler->CheckSchedules();
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  // Added during the check: due at the next one.
  scheduler->CheckSchedules();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
