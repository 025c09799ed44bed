/*
 * Exercises the SQLite queue and its sequential wrapper on a real file in a temporary folder.
 * Routines run on the fixture's pump, while a scripted consumer records what it is handed and
 * answers after a set number of frames, so a test can act while a row is still claimed. Rows reads
 * the table through a connection of its own, so the checks see what is in the file and not what
 * the producer remembers. Some tests also change the file through a further connection, to imitate
 * a killed run or another user of the queue.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/platform/temp_data_root.h"
#include "platform_client/records/service_log_recorder.h"
#include "routine_pump.h"
#include "telemetry/tracking_core/persistent_sqlite_string_producer.h"
#include "telemetry/tracking_core/sequential_producer.h"

using namespace Zintu::Services::TrackingCore;

namespace {

// Answers by a script: each item is recorded and the answer function decides.
struct ScriptedConsumer : IConsumer {
  // Filled when Consume is called, before the answer is known, so an item that is tried again
  // appears once for each attempt.
  std::vector<std::string> seen;
  std::function<bool(const std::string&)> answer = [](const std::string&) { return true; };
  // Frames an attempt waits before it answers. A higher number keeps the claim open for longer,
  // which the tests with overlapping consumptions rely on.
  int framesPerAttempt = 1;

  engine::RoutinePtr Consume(const std::string& product) override {
    seen.push_back(product);
    // The product is copied into the routine, since the caller's reference need not last until the
    // answer is given.
    return [](ScriptedConsumer* self, std::string product) -> engine::Coroutine {
      for (int i = 0; i < self->framesPerAttempt; ++i) co_yield nullptr;
      co_yield self->answer(product);
    }(this, product)
                                                              .Share();
  }
};

struct QueueTest : ::testing::Test {
  engine::TempDataRoot root;
  RoutinePump pump;
  std::string path = root.Path() + "/queue.sql";

  // Returns the texts in Id order, which is arrival order. The condition is pasted into the SQL as
  // it stands, and the default "1" is true for every row.
  std::vector<std::string> Rows(const std::string& where = "1") {
    SQLite::Database db(path, SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT Data FROM PersistedData WHERE " + where + " ORDER BY Id");
    std::vector<std::string> out;
    while (q.executeStep()) out.push_back(q.getColumn(0).getString());
    return out;
  }
};

TEST_F(QueueTest, DeliveredItemsLeaveInArrivalOrderAndLongItemsStayWhole) {
  PersistentSqliteStringProducer queue(path, 1024);
  // 3000 characters are well over the 1024 given to the constructor, yet the text has to come back
  // uncut.
  const std::string longItem(3000, 'x');
  queue.Produce("a");
  queue.Produce(longItem);
  queue.Produce("c");
  EXPECT_EQ(queue.AvailableCount(), 3);
  ScriptedConsumer consumer;
  ASSERT_TRUE(pump.Run(queue.Map(consumer)));
  EXPECT_EQ(consumer.seen, (std::vector<std::string>{"a", longItem, "c"}));
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(queue.AvailableCount(), 0);
}

TEST_F(QueueTest, UndeliveredItemsStayAndEveryAttemptOfAPassGoesToTheOldest) {
  PersistentSqliteStringProducer queue(path, 1024);
  for (auto s : {"1", "2", "3"}) queue.Produce(s);
  ScriptedConsumer consumer;
  // Three free rows give the pass three attempts. Each refusal frees "1" again, which makes it the
  // oldest once more, so "2" and "3" are never reached.
  consumer.answer = [](const std::string&) { return false; };
  ASSERT_TRUE(pump.Run(queue.Map(consumer)));
  EXPECT_EQ(consumer.seen, (std::vector<std::string>{"1", "1", "1"}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Rows("IsConsumed = 0").size(), 3u);
}

TEST_F(QueueTest, AConsumerThatThrowsFreesItsRowAndThePassGoesOn) {
  // Thrown inside the consumer's routine, or before the consumer made one.
  for (const bool beforeTheRoutine : {false, true}) {
    SCOPED_TRACE(beforeTheRoutine ? "thrown before the routine" : "thrown inside the routine");
    // The first round leaves "good" in the file; without the removal it would be older than the
    // "bad" of the second round and be served first.
    std::filesystem::remove(path);
    PersistentSqliteStringProducer queue(path, 1024);
    queue.Produce("bad");
    queue.Produce("good");
    struct Throwing : IConsumer {
      bool beforeTheRoutine = false;
      std::vector<std::string> seen;
      engine::RoutinePtr Consume(const std::string& product) override {
        seen.push_back(product);
        // Only the first attempt at "bad" breaks. The second one falls through to the delivering
        // routine below, which is why the row is gone at the end.
        if (product == "bad" && seen.size() == 1) {
          if (beforeTheRoutine) throw std::runtime_error("consumer broke");
          return []() -> engine::Coroutine {
            co_yield nullptr;
            throw std::runtime_error("consumer broke");
          }()
                             .Share();
        }
        return []() -> engine::Coroutine { co_yield true; }().Share();
      }
    } consumer;
    consumer.beforeTheRoutine = beforeTheRoutine;
    ASSERT_TRUE(pump.Run(queue.Map(consumer)));
    // The freed row is the oldest again, so the second step takes it once more.
    EXPECT_EQ(consumer.seen, (std::vector<std::string>{"bad", "bad"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"good"}));
    // A claim may hold any token, so the check is for anything other than 0.
    EXPECT_TRUE(Rows("IsConsumed <> 0").empty());
    queue.Close();
  }
}

TEST_F(QueueTest, ClaimsLeftByAKilledRunAreServedAgainAfterReopening) {
  {
    PersistentSqliteStringProducer queue(path, 1024);
    queue.Produce("x");
    queue.Produce("y");
    queue.Close();
  }
  {
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    // Marks both rows as claimed by a consumer that no longer exists. The enclosing block closes
    // this connection before the queue is opened again.
    db.exec("UPDATE PersistedData SET IsConsumed = 1");
  }
  PersistentSqliteStringProducer reopened(path, 1024);
  EXPECT_EQ(reopened.AvailableCount(), 2);
  ScriptedConsumer consumer;
  ASSERT_TRUE(pump.Run(reopened.Map(consumer)));
  EXPECT_EQ(consumer.seen, (std::vector<std::string>{"x", "y"}));
}

TEST_F(QueueTest, AGarbageFileBecomesAnEmptyQueueAndIsKeptAside) {
  {
    std::ofstream out(path, std::ios::binary);
    // A run of equal bytes cannot start with the SQLite file header, so the open has to take the
    // file for damaged.
    out << std::string(4096, '\x5a');
  }
  PersistentSqliteStringProducer queue(path, 1024);
  EXPECT_TRUE(queue.Recreated());
  EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
  EXPECT_EQ(queue.AvailableCount(), 0);
  queue.Produce("fresh");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"fresh"}));
}

TEST_F(QueueTest, ARowClaimedThroughAnotherConnectionIsNeverHandedOutTwice) {
  PersistentSqliteStringProducer first(path, 1024);
  PersistentSqliteStringProducer second(path, 1024);
  first.Produce("one");
  first.Produce("two");
  ScriptedConsumer a, b;
  // Five frames keep the claim on "one" open while the second connection takes its row, so that
  // one has to go on to "two".
  a.framesPerAttempt = 5;
  auto ra = first.Consume(a);
  auto rb = second.Consume(b);
  // Consume may return null when there is nothing to wait for, so this makes sure that both found
  // a row.
  ASSERT_TRUE(ra && rb);
  auto ha = pump.Start(ra);
  auto hb = pump.Start(rb);
  pump.world.StepUntil([&] { return ha->IsDone() && hb->IsDone(); });
  EXPECT_EQ(a.seen, (std::vector<std::string>{"one"}));
  EXPECT_EQ(b.seen, (std::vector<std::string>{"two"}));
  EXPECT_TRUE(Rows().empty());
}

TEST_F(QueueTest, TheKeptCountIsRecountedOnProduceAndMayLagAfterAFailedConsumption) {
  PersistentSqliteStringProducer queue(path, 1024);
  queue.Produce("a");
  queue.Produce("b");
  EXPECT_EQ(queue.AvailableCount(), 2);
  ScriptedConsumer consumer;
  consumer.answer = [](const std::string&) { return false; };
  // The claim is made by this call, before the pump runs the routine; that is why the count below
  // is already 1.
  auto attempt = queue.Consume(consumer);
  EXPECT_EQ(queue.AvailableCount(), 1);  // counted while the row is claimed ...
  ASSERT_TRUE(pump.Run(attempt));
  EXPECT_EQ(queue.AvailableCount(), 1);  // ... and kept after it was freed again
  EXPECT_EQ(Rows("IsConsumed = 0").size(), 2u);
  // Producing counts afresh: "a" and "b" are free again and "c" makes 3, where adding one to the
  // kept count would give 2.
  queue.Produce("c");
  EXPECT_EQ(queue.AvailableCount(), 3);
}

TEST_F(QueueTest, TheRecountSeesRowsThatAnotherConnectionAddedOrTook) {
  PersistentSqliteStringProducer queue(path, 1024);
  PersistentSqliteStringProducer other(path, 1024);
  queue.Produce("a");
  other.Produce("b");
  queue.Produce("c");
  // Its own two inserts would give 2; the third row came through the other connection, so the
  // table has to be read.
  EXPECT_EQ(queue.AvailableCount(), 3);
  {
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    db.exec("DELETE FROM PersistedData WHERE Data = 'a'");
    db.exec("UPDATE PersistedData SET IsConsumed = 1 WHERE Data = 'b'");
  }
  queue.Produce("d");
  EXPECT_EQ(queue.AvailableCount(), 2);  // "c" and "d"
  ScriptedConsumer consumer;
  ASSERT_TRUE(pump.Run(queue.Map(consumer)));
  EXPECT_EQ(consumer.seen, (std::vector<std::string>{"c", "d"}));
  // The pass removed "c" and "d", and "b" is still claimed from outside, so "e" is the only free
  // row.
  queue.Produce("e");
  EXPECT_EQ(queue.AvailableCount(), 1);
}

TEST_F(QueueTest, ASecondSequentialPassWaitsForTheFirstAndFindsNothingLeft) {
  auto inner = std::make_shared<PersistentSqliteStringProducer>(path, 1024);
  SequentialProducer queue(inner);
  queue.Produce("a");
  queue.Produce("b");
  ScriptedConsumer consumer;
  // With three frames for each attempt, the first pass is still under way when the second Map is
  // started.
  consumer.framesPerAttempt = 3;
  auto h1 = pump.Start(queue.Map(consumer));
  // The flag has to be up before the world is stepped, or the second Map would not see a pass to
  // wait for.
  EXPECT_TRUE(queue.IsExecuting());
  auto h2 = pump.Start(queue.Map(consumer));
  pump.world.StepUntil([&] { return h1->IsDone() && h2->IsDone(); });
  // Each item appears once: the second pass found a count of 0 and ended without calling the
  // consumer.
  EXPECT_EQ(consumer.seen, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(queue.IsExecuting());
}

TEST_F(QueueTest, AFailingSequentialPassIsLoggedAndFreesTheNextPass) {
  auto inner = std::make_shared<PersistentSqliteStringProducer>(path, 1024);
  SequentialProducer queue(inner);
  queue.Produce("a");
  ScriptedConsumer consumer;
  // Two frames leave the attempt unfinished when the inner queue is closed, so the failure falls
  // in the middle of the pass.
  consumer.framesPerAttempt = 2;
  ServiceLogRecorder log(Utilities::SeverityId::Error);
  auto handle = pump.Start(queue.Map(consumer));
  inner->Close();  // the next database step fails
  pump.world.StepUntil([&] { return handle->IsDone(); });
  // The error ends up in the log and not in the handle, and the flag must still drop, because a
  // later Map would otherwise wait for ever.
  EXPECT_FALSE(handle->IsFaulted());
  EXPECT_FALSE(queue.IsExecuting());
  ASSERT_EQ(log.Lines(Utilities::SeverityId::Error).size(), 1u);
  EXPECT_NE(log.Lines(Utilities::SeverityId::Error)[0].find("closed"), std::string::npos);
}

}  // namespace
