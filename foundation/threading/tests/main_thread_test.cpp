/*
 * Exercises the path from Scheduler through the inbox to the main thread, with the test's own
 * thread as the main one and world.Step() as the frame that drains. The fixture covers normal
 * running; the plain tests at the end control for themselves when Init runs and when the world is
 * destroyed. Recorded paths, the inbox and the exception event are process-wide, so the tests
 * reset or undo what they change.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/one_shot_event.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/threading/loom3d.h"
#include "foundation/threading/scheduler.h"

namespace {

using ThreadSafe::Scheduler;

// Members are built before SetUp runs, so the data root and the world exist when Init records the
// paths and attaches the queue. They are destroyed in reverse order, the world before the root.
struct MainThreadTest : ::testing::Test {
  engine::TempDataRoot root;
  engine::TestWorld world;
  void SetUp() override {
    Loom3D::ResetForTests();
    Loom3D::Init();
  }
  void TearDown() override { Loom3D::ResetForTests(); }
};

TEST_F(MainThreadTest, init_records_the_thread_and_paths_once_and_attaches_the_queue) {
  EXPECT_TRUE(Loom3D::Threads::OnMainThread());
  EXPECT_EQ(Loom3D::Paths::PersistentDataPath(), engine::DataFolders::PersistentDataPath());
  EXPECT_EQ(Loom3D::Paths::ApplicationDataPath(), engine::DataFolders::ApplicationDataDirectory() + "/files");
  auto queue = engine::GameObject::Find("MainThreadComputationQueue");
  ASSERT_TRUE(queue);
  EXPECT_TRUE(queue->GetComponent<MainThreadComputationQueue>());

  // A second Init from another thread must change nothing; had it recorded its caller, the next
  // check would fail.
  std::thread([] { Loom3D::Init(); }).join();
  EXPECT_TRUE(Loom3D::Threads::OnMainThread());
  // Shared is filled by the component's Start, so a frame has to pass before it can be compared.
  world.Step();
  EXPECT_EQ(MainThreadComputationQueue::Shared().Get(), queue->GetComponent<MainThreadComputationQueue>().Get());
}

TEST_F(MainThreadTest, an_action_posted_on_the_main_thread_runs_at_the_next_frame) {
  std::vector<std::string> journal;
  Scheduler::StartOnMainThread([&] {
    journal.push_back("first");
    // Posted while the first batch is running, after the inbox was swapped out, so it lands in the
    // next frame's batch.
    Scheduler::StartOnMainThread([&] { journal.push_back("posted by first"); });
  });
  EXPECT_TRUE(journal.empty());
  world.Step();
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
  world.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "posted by first"}));
}

TEST_F(MainThreadTest, posts_from_several_threads_run_on_the_main_thread_in_arrival_order) {
  constexpr int threads = 4, perThread = 50;
  std::mutex order;  // makes the ticket order the inbox order
  int nextTicket = 0;
  std::vector<int> ran;
  std::atomic<int> offMain{0};
  std::vector<std::thread> producers;
  for (int t = 0; t < threads; ++t)
    producers.emplace_back([&] {
      for (int i = 0; i < perThread; ++i) {
        // Drawing the ticket and posting under one lock makes ticket numbers match arrival order;
        // otherwise a thread could draw 5 and post after the holder of 6.
        std::lock_guard guard(order);
        int ticket = nextTicket++;
        Scheduler::StartOnMainThread([&, ticket] {
          if (!Loom3D::Threads::OnMainThread()) ++offMain;
          // Needs no lock: the actions run one after another in the drain, after the producers
          // have been joined.
          ran.push_back(ticket);
        });
      }
    });
  for (auto& p : producers) p.join();
  EXPECT_TRUE(ran.empty());
  // One frame is enough, because all 200 actions are already in the inbox and a drain takes the
  // whole batch.
  world.Step();
  ASSERT_EQ(ran.size(), static_cast<size_t>(threads * perThread));
  for (int i = 0; i < threads * perThread; ++i) EXPECT_EQ(ran[i], i);
  EXPECT_EQ(offMain.load(), 0);
}

TEST_F(MainThreadTest, a_throwing_action_is_reported_and_the_batch_goes_on) {
  std::vector<int> ran;
  Scheduler::StartOnMainThread([&] { ran.push_back(1); });
  Scheduler::StartOnMainThread([] { throw std::runtime_error("ad callback failed"); });
  Scheduler::StartOnMainThread([&] { ran.push_back(3); });
  world.Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(world.log().Count(engine::LogType::Exception), 1u);
}

TEST_F(MainThreadTest, execute_on_main_thread_runs_inline_there) {
  int value = 0;
  // No frame is stepped here: a queued call would block the very thread that has to drain it.
  Scheduler::ExecuteOnMainThread([&] { value = 7; });
  EXPECT_EQ(value, 7);
  EXPECT_EQ(Scheduler::ExecuteOnMainThread([] { return 5; }), 5);
}

TEST_F(MainThreadTest, a_waiter_on_another_thread_gets_the_result_or_the_exception) {
  std::atomic<bool> done{false};
  int result = 0;
  std::string failure;
  std::thread waiter([&] {
    result = Scheduler::ExecuteOnMainThread([] {
      EXPECT_TRUE(Loom3D::Threads::OnMainThread());
      return 42;
    });
    try {
      // The exception travels back through the promise and is rethrown by the waiter's get(), so
      // the drain itself sees no throw.
      Scheduler::ExecuteOnMainThread([] { throw engine::InvalidOperationException("no reward"); });
    } catch (const engine::InvalidOperationException& e) {
      failure = e.Message();
    }
    // Set last, after both calls have returned, so the stepping loop cannot stop while the waiter
    // still needs a frame.
    done = true;
  });
  // Frames run until the waiter is through (bounded in real time: threads are involved).
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < deadline) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(done.load());
  waiter.join();
  // result and failure are plain variables written by the waiter; the join makes reading them here
  // well defined.
  EXPECT_EQ(result, 42);
  EXPECT_EQ(failure, "no reward");
}

TEST_F(MainThreadTest, worker_exceptions_reach_the_handlers_or_the_log) {
  engine::OneShotEvent handled;
  std::string seen;
  auto handler = Callback<std::exception_ptr>([&](std::exception_ptr e) {
    seen = engine::ExceptionMessage(e);
    handled.Set();
  });
  Scheduler::AsyncComputationExceptionEvent().Add(handler);
  Scheduler::StartOnWorkerThread([] { throw std::runtime_error("worker failed"); });
  // The handler runs on the pool's thread; waiting for the event ensures seen is written before it
  // is read.
  EXPECT_TRUE(handled.WaitFor(std::chrono::seconds(10)));
  // The event is a process-wide static, so a handler left in it would outlive the locals it
  // captures. With it gone, the dispatch below falls through to the log.
  Scheduler::AsyncComputationExceptionEvent().Remove(handler);
  EXPECT_EQ(seen, "worker failed");

  Scheduler::StartOnWorkerThread([] { return 3; });  // a result is dropped
  Scheduler::DispatchException(std::make_exception_ptr(std::runtime_error("nobody listens")));
  // Only the unheard exception is logged; the one a handler received is not.
  EXPECT_EQ(world.log().Count(engine::LogType::Exception), 1u);
}

TEST(MainThreadQuit, a_waiter_wakes_when_the_application_quits_before_its_action_ran) {
  Loom3D::ResetForTests();
  std::string failure;
  // Declared outside the block because the waiter is released only by the world's destruction and
  // is joined after it.
  std::thread waiter;
  bool plainRan = false;
  {
    engine::TempDataRoot root;
    engine::TestWorld world;
    Loom3D::Init();
    // Has no abandon step, so the quit neither runs nor drops it. Together with the waiter's entry
    // it makes the two pending actions the loop below waits for.
    Scheduler::StartOnMainThread([&] { plainRan = true; });
    waiter = std::thread([&] {
      try {
        Scheduler::ExecuteOnMainThread([] {});
      } catch (const engine::InvalidOperationException& e) {
        failure = e.Message();
      }
    });
    while (MainThreadComputationQueue::PendingCount() < 2) std::this_thread::yield();
    engine::Application::Quit();
    EXPECT_FALSE(plainRan);
  }  // the world goes, and with it the queue object
  waiter.join();
  EXPECT_EQ(failure, "The application quit before the main thread ran the action.");
  // A waiter that arrives after the quit wakes at once as well.
  std::string lateFailure;
  // The main thread is still recorded, so the call gets as far as Enqueue, which finds the inbox
  // shut down and runs the abandon step on this thread.
  std::thread([&] {
    try {
      Scheduler::ExecuteOnMainThread([] {});
    } catch (const engine::InvalidOperationException& e) {
      lateFailure = e.Message();
    }
  }).join();
  EXPECT_EQ(lateFailure, failure);
  // Called by hand, since the queue component went with the world; the inbox is static and still
  // holds the plain action.
  MainThreadComputationQueue::Drain();  // a plain action stays for a later drain
  EXPECT_TRUE(plainRan);
  Loom3D::ResetForTests();
}

TEST(MainThreadBeforeInit, no_thread_is_the_main_one_and_waiting_fails_at_once) {
  Loom3D::ResetForTests();
  EXPECT_FALSE(ThreadExtensions::IsMainThread(std::this_thread::get_id()));
  EXPECT_EQ(Loom3D::Paths::PersistentDataPath(), "");
  // Without the check for a recorded thread this call would queue an action and wait for a drain
  // that nobody performs.
  EXPECT_THROW(Scheduler::ExecuteOnMainThread([] {}), engine::InvalidOperationException);
}

TEST(MainThreadQueue, an_action_posted_before_the_queue_exists_runs_at_its_first_drain) {
  Loom3D::ResetForTests();
  bool ran = false;
  // Goes into the static inbox, which needs neither a world nor a queue component.
  Scheduler::StartOnMainThread([&] { ran = true; });
  engine::TempDataRoot root;
  engine::TestWorld world;
  Loom3D::Init();
  // Init only attaches the queue; the action waits for the first frame.
  EXPECT_FALSE(ran);
  world.Step();
  EXPECT_TRUE(ran);
  Loom3D::ResetForTests();
}

}  // namespace
