/*
 * Exercises the thread primitives with real threads: the worker pool, the one-shot event, the
 * main-thread record and the reader-writer lock. Results cross threads through atomics, or through
 * plain variables that are read only after a join, WaitIdle or an event has ordered the write
 * before the read. Where a test must show that something blocks, it sleeps briefly and then checks
 * a flag that the blocked side would have set.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/platform/main_thread.h"
#include "engine/platform/one_shot_event.h"
#include "engine/platform/reader_writer_lock.h"
#include "engine/platform/worker_pool.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log_capture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(WorkerPool, runs_every_posted_job_from_any_thread) {
  WorkerPool pool(3);
  EXPECT_EQ(pool.ThreadCount(), 3u);
  std::atomic<int> sum{0};
  std::vector<std::thread> posters;
  // Four posters each add 1 to 250, which is 31375, so the total is 125500; a lost or repeated job
  // would change it.
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&] {
      for (int i = 1; i <= 250; ++i) pool.Post([&sum, i] { sum += i; });
    });
  for (auto& t : posters) t.join();
  pool.WaitIdle();
  EXPECT_EQ(sum.load(), 4 * 250 * 251 / 2);
}

TEST(WorkerPool, a_throwing_job_is_reported_and_the_others_still_run) {
  WorkerPool pool(1);
  OneShotEvent reported;
  std::string message;
  pool.SetExceptionHandler([&](std::exception_ptr e) {
    message = ExceptionMessage(e);
    reported.Set();
  });
  std::atomic<int> ran{0};
  // With a single worker, the counting job can only run if that same thread survived the throw
  // before it.
  pool.Post([] { throw InvalidOperationException("job failed"); });
  pool.Post([&] { ++ran; });
  pool.WaitIdle();
  ASSERT_TRUE(reported.WaitFor(5s));
  EXPECT_EQ(message, "job failed");
  EXPECT_EQ(ran.load(), 1);
}

TEST(WorkerPool, without_a_handler_job_exceptions_go_to_the_engine_log) {
  LogCapture log;
  {
    // The inner scope ends with the pool's destructor, which joins the worker, so the log entry
    // exists before it is counted.
    WorkerPool pool(1);
    pool.Post([] { throw std::runtime_error("lost?"); });
  }
  ASSERT_EQ(log.Count(LogType::Exception), 1u);
  EXPECT_NE(log.Messages(LogType::Exception)[0].find("lost?"), std::string::npos);
}

TEST(WorkerPool, destruction_finishes_queued_jobs_and_refuses_new_ones) {
  std::atomic<int> ran{0};
  auto pool = std::make_unique<WorkerPool>(1);
  OneShotEvent release;
  // Holds the only worker, so the 20 counting jobs pile up behind it. The release has to come
  // before Shutdown, whose join would otherwise never end.
  pool->Post([&] { release.Wait(); });
  for (int i = 0; i < 20; ++i) pool->Post([&] { ++ran; });
  release.Set();
  pool->Shutdown();
  EXPECT_EQ(ran.load(), 20);
  EXPECT_THROW(pool->Post([] {}), InvalidOperationException);
  pool.reset();
}

TEST(OneShotEvent, set_wakes_every_waiter_and_stays_set) {
  OneShotEvent event;
  EXPECT_FALSE(event.IsSet());
  EXPECT_FALSE(event.WaitFor(10ms));
  std::atomic<int> woke{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 4; ++i)
    waiters.emplace_back([&] {
      event.Wait();
      ++woke;
    });
  // Some waiters may reach Wait only after this call; the count still comes to 4 because the event
  // stays set.
  event.Set();
  for (auto& t : waiters) t.join();
  EXPECT_EQ(woke.load(), 4);
  EXPECT_TRUE(event.IsSet());
  EXPECT_TRUE(event.WaitFor(0ms));
  event.Wait();  // a late waiter returns at once
}

TEST(OneShotEvent, timed_waits_take_any_length) {
  OneShotEvent unset;
  EXPECT_FALSE(unset.WaitForSeconds(std::nan("")));
  EXPECT_FALSE(unset.WaitForSeconds(-5.0));
  EXPECT_FALSE(unset.WaitForSeconds(0.01));
  // Lengths whose deadline overflows the clock (or whose conversion does) wait until set,
  // rather than returning at once.
  for (auto wait : {+[](const OneShotEvent& e) { return e.WaitFor(std::chrono::milliseconds::max()); },
                    +[](const OneShotEvent& e) { return e.WaitForSeconds(1e300); },
                    +[](const OneShotEvent& e) { return e.WaitForSeconds(std::numeric_limits<double>::infinity()); }}) {
    OneShotEvent event;
    std::atomic<bool> setter{false};
    std::thread later([&] {
      std::this_thread::sleep_for(30ms);
      // Stored before Set, so a wait that returned early would most likely find it still false.
      setter = true;
      event.Set();
    });
    EXPECT_TRUE(wait(event));
    EXPECT_TRUE(setter.load());
    later.join();
  }
}

TEST(MainThread, only_the_recorded_thread_is_the_main_thread) {
  // Starts from an empty record, so the result does not depend on what ran earlier in the process.
  MainThread::Clear();
  EXPECT_FALSE(MainThread::IsMainThread());
  EXPECT_FALSE(MainThread::Id().has_value());
  MainThread::Record();
  EXPECT_TRUE(MainThread::IsMainThread());
  bool other = true;
  std::thread([&] { other = MainThread::IsMainThread(); }).join();
  EXPECT_FALSE(other);
  EXPECT_EQ(MainThread::Id(), std::this_thread::get_id());
}

TEST(ReaderWriterLock, readers_share_and_a_writer_excludes_them) {
  ReaderWriterLock lock;
  auto first = lock.Read();
  bool secondReader = false;
  // If readers excluded each other, this join would never return, since the first read lock is
  // still held.
  std::thread([&] { secondReader = lock.Read().owns_lock(); }).join();
  EXPECT_TRUE(secondReader);

  std::atomic<bool> writerIn{false};
  std::thread writer([&] {
    auto w = lock.Write();
    writerIn = true;
  });
  std::this_thread::sleep_for(50ms);  // bounded: the writer must still be waiting
  EXPECT_FALSE(writerIn.load());
  // Must come before the join: the writer can only finish once the last reader has let go.
  first.unlock();
  writer.join();
  EXPECT_TRUE(writerIn.load());
}

}  // namespace
}  // namespace engine
