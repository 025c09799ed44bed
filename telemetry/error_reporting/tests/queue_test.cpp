// The reporter's queue limit and congestion warning, captures from several threads, and
// reports that outlive the process (kill -9, a terminating exception).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "telemetry/error_reporting/handler.h"
#include "telemetry/error_reporting/log.h"
#include "telemetry/error_reporting/payload.h"
#include "telemetry/error_reporting/report.h"
#include "telemetry/error_reporting/stack_text_worker.h"
#include "telemetry/error_reporting/tests/error_rig.h"
#include "telemetry/tracking_core/persistent_sqlite_string_producer.h"

namespace error_testing {
namespace {

using EA::Internal::EALoomWebRequestReporter;
using EA::Internal::Report;

// A sender that records a test failure if it is ever asked to post. The congestion tests look only
// at what lies in the queue. ADD_FAILURE does not stop the test, so a null routine is still handed
// back to the caller.
struct UnusedSender : Zintu::Services::TrackingCore::Networking::ISender {
  engine::RoutinePtr Post(const std::string&, std::vector<std::uint8_t>, const std::map<std::string, std::string>*) override {
    ADD_FAILURE() << "nothing is delivered in this test";
    return nullptr;
  }
};

// Stands in for a collector that accepts whatever it is given. Deliver uses it to make room in the
// queue without any network.
struct DeliveringConsumer : Zintu::Services::TrackingCore::IConsumer {
  engine::RoutinePtr Consume(const std::string&) override {
    // The lambda is a temporary and is gone once the statement ends, while its coroutine is still
    // to be run. That works because the lambda captures nothing; a capture would be read after its
    // death.
    return []() -> engine::Coroutine { co_yield true; }().Share();
  }
};

// Drives the reporter directly, without the capture layer above it, under a clock the test sets by
// hand. The order of the members matters: root is built before queue asks for the cache path, and
// queue before the reporter that receives it. Destruction runs the other way.
struct CongestionTest : ::testing::Test {
  CleanProcess clean;
  engine::TempDataRoot root;
  engine::TestWorld world;
  std::shared_ptr<Zintu::Services::TrackingCore::IProducerStrategy> queue =
      EA::ErrorAnalytics::PersistentProducer(engine::DataFolders::TemporaryCachePath());
  EALoomWebRequestReporter reporter{std::make_shared<UnusedSender>(), queue};
  EA::Information::Vyx vyx{"device", "game-id", EA::Information::Vyx::Platform::Unknown, std::nullopt};

  CongestionTest() { engine::Clock::SetUtcNow(FixedNow()); }
  // The body runs before the members are destroyed, so the queue is closed while the temporary
  // folder still exists. The clock is shared by the process and has to be put back for the tests
  // that follow.
  ~CongestionTest() override {
    queue->Close();
    engine::Clock::UseSystemClock();
  }
  void Store(const std::string& payload) { reporter.ReportError(payload, vyx, TestApp(), std::string("user")); }
  // Delivers the oldest reports.
  void Deliver(int count) {
    DeliveringConsumer consumer;
    for (int i = 0; i < count; ++i) engine::RunToEnd(queue->Consume(consumer));
  }
  // Seconds count from FixedNow(), not from the previous call, so At(60) followed by At(200) moves
  // the clock on by 140 seconds.
  void At(int seconds) { engine::Clock::SetUtcNow(FixedNow() + std::chrono::seconds(seconds)); }
  int Queued() { return queue->AvailableCount(); }
  // Unpacks the stored rows in the order QueuedData returns them; the tests take back() as the
  // newest report.
  std::vector<std::string> Payloads() {
    std::vector<std::string> out;
    for (const auto& row : ErrorRig::QueuedData()) out.push_back(Report::FromJson(row)->Payload);
    return out;
  }
};

// Follows the count through two rounds of congestion: 20 reports fit, and the 21st is replaced by
// a warning that may exceed the limit by one. Another warning needs both more than a minute since
// the last drop and a report that found room in between.
TEST_F(CongestionTest, a_full_queue_announces_the_loss_once_then_drops_until_it_has_room_and_a_minute_passed) {
  EALoomWebRequestReporter::SetHost("collector.test");
  for (int i = 0; i < 20; ++i) Store("report " + std::to_string(i));
  EXPECT_EQ(Queued(), 20);
  Store("the 21st");  // replaced by the warning
  EXPECT_EQ(Queued(), 21);
  const std::string warning = Payloads().back();
  // The warning is dated by the pinned clock and names the user passed along with the refused
  // report. The userId in vyxInfo stays null because vyx was built without one.
  EXPECT_EQ(warning,
            R"({"notifierVersion":"2.0.0","vyxInfo":{"gameId":"game-id","system":"unknownsystem","userId":null,)"
            R"("deviceId":"device"},"events":[{"createdAt":1767323045,"severity":"warning","userId":"user",)"
            R"("errorType":"Zintu.Services.ErrorAnalytics.Internal.EALoomWebRequestReporter",)"
            R"("message":"EA Queue has hit limit and starts dropping error reports","app":{"version":"2.5.1",)"
            R"("technicalVersion":"251","bundleId":"org.gemrush.game"},"stacktraceRaw":"","device":{},"metaData":{}}]})");
  EXPECT_EQ(Report::FromJson(ErrorRig::QueuedData().back())->Endpoint, "https://collector.test/api/error");
  Store("dropped");
  EXPECT_EQ(Queued(), 21);

  // Room again: the flag clears; a full queue within 60 s of the last drop drops silently.
  Deliver(3);
  // Three deliveries took the count from 21 to 18, so two more reports fill the queue to 20 again.
  Store("room 1");
  Store("room 2");
  EXPECT_EQ(Queued(), 20);
  // Exactly 60 seconds after the drop at second 0 still counts as within the minute.
  At(60);
  Store("dropped within the minute");
  EXPECT_EQ(Queued(), 20);
  // Past the minute, but the last report met a full queue too: still dropped.
  At(200);
  Store("dropped after congestion");
  EXPECT_EQ(Queued(), 20);
  // One delivery leaves 19, so "room 3" is stored as the 20th and ends the congestion. At second
  // 300 the last drop, at 200, is 100 seconds old, and the next refused report is announced again.
  Deliver(1);
  Store("room 3");
  At(300);
  Store("warned again");
  EXPECT_EQ(Queued(), 21);
  EXPECT_TRUE(Has(Payloads().back(), "EA Queue has hit limit"));
  // The host is static state and would otherwise carry over into later tests.
  EALoomWebRequestReporter::SetHost("");
}

TEST(ErrorCaptureThreads, captures_from_several_threads_at_once_are_each_stored_once) {
  ErrorRig rig;
  // Waits for the start report first, so that the later total is exactly that one plus the
  // captures.
  ASSERT_TRUE(rig.PumpAnswered(1));
  constexpr int kThreads = 4;
  constexpr int kPerThread = 4;
  // Atomic because the callback would run on several threads at once if the rule under test were
  // broken.
  std::atomic<int> callbacksOffMain{0};
  const auto mainThread = std::this_thread::get_id();
  EA::ErrorAnalytics::SetExceptionCallback([&](EA::ParsedException&) {
    if (std::this_thread::get_id() != mainThread) ++callbacksOffMain;
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kPerThread; ++i) {
        EA::ErrorAnalytics::AddBreadcrumb("thread " + std::to_string(t));
        engine::Log::Error("Game.Threaded: report " + std::to_string(t) + "-" + std::to_string(i));
      }
    });
  // All 16 errors are logged before the main thread pumps again, so the captures have to wait for
  // it without being lost. With the start report, 1 + 4 * 4 = 17 answers are due.
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(rig.PumpAnswered(1 + kThreads * kPerThread));
  // A multiset keeps duplicates, so a count of exactly one rules out both a lost report and one
  // stored twice.
  std::multiset<std::string> messages;
  for (const auto& body : rig.Bodies("/api/error")) {
    // The searched text is 11 characters long, so at + 11 is where the message itself begins. It
    // runs to the next quote, which is enough here because the logged messages contain none.
    auto at = body.find(R"("message":")");
    messages.insert(body.substr(at + 11, body.find('"', at + 11) - at - 11));
  }
  ASSERT_EQ(messages.size(), static_cast<std::size_t>(kThreads * kPerThread));
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kPerThread; ++i)
      EXPECT_EQ(messages.count("report " + std::to_string(t) + "-" + std::to_string(i)), 1u);
  EXPECT_EQ(callbacksOffMain, 0);
  // The native plug-in must be called on the main thread too, even for breadcrumbs added by the
  // workers.
  for (const auto& call : sdk::EAFacade::Calls()) EXPECT_EQ(call.thread, mainThread) << call.method;
}

TEST(ErrorCaptureThreads, a_failure_raised_while_a_capture_is_handled_is_not_captured_again) {
  ErrorRig rig;
  int callbacks = 0;
  EA::ErrorAnalytics::SetExceptionCallback([&](EA::ParsedException&) {
    ++callbacks;
    // Logging an error inside the callback would call the callback again without end if it were
    // captured.
    engine::Log::Error("Game.Recursive: raised by the callback");
  });
  engine::Log::Error("Game.First: the only capture");
  // Settled twice, so that a second capture put off to a later round would also show in the count.
  rig.Settle();
  rig.Settle();
  EXPECT_EQ(callbacks, 1);
  ASSERT_TRUE(rig.PumpAnswered(2));
  EXPECT_EQ(rig.Bodies("/api/error").size(), 1u);
}

// The child stores reports and is killed outright; the next run delivers them.
TEST(ErrorProcessEnd, reports_queued_before_a_kill_9_go_out_at_the_next_start) {
  // In the fast style the child is forked here and goes straight on with the statement. It
  // therefore shares this test's temporary folder, and the parent can read what it stored.
  GTEST_FLAG_SET(death_test_style, "fast");
  CleanProcess clean;
  engine::TempDataRoot root;
  EXPECT_EXIT(
      {
        engine::TestWorld world;
        engine::ScopedDeviceFacts facts{FixedFacts()};
        EA::Internal::EALoomWebRequestReporter::SetHost("127.0.0.1:9");
        EA::ErrorAnalytics::Init("game-id", TestApp(), 50, true, {}, false);
        EA::Log::Error("Game.BeforeKill", "first");
        EA::Log::Fatal("Game.BeforeKill", "second");
        // Stored once their stacks are read (off this thread) and the frame ran.
        EA::StackTextWorker::WaitIdle();
        world.Step();
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  // The start report and the two logged errors. SIGKILL lets no destructor or exit handler run, so
  // these rows were already on disk.
  EXPECT_EQ(ErrorRig::QueuedRows(), 3);
  // Noted before the rig is built, because QueuePath() is asked again afterwards for the folder
  // the rig uses.
  const auto killedQueue = std::filesystem::path(ErrorRig::QueuePath()).parent_path();
  // The next start, on the same files: the stored addresses name the collector of that
  // run; point them here.
  ErrorRig rig(false);
  const auto queueFolder = std::filesystem::path(ErrorRig::QueuePath()).parent_path();
  std::filesystem::create_directories(queueFolder);
  // The whole folder is copied, so that side files SQLite may have left next to the database come
  // along with it.
  std::filesystem::copy(killedQueue, queueFolder, std::filesystem::copy_options::recursive);
  {
    // The scope closes this connection before Init starts the reporter on the same file.
    SQLite::Database db(ErrorRig::QueuePath(), SQLite::OPEN_READWRITE);
    db.exec("UPDATE PersistedData SET Data = REPLACE(Data, '127.0.0.1:9', '127.0.0.1:" +
            std::to_string(rig.collector.port()) + "')");
  }
  rig.Init();
  // Three reports from the killed run and the start report of this one: two errors and two starts
  // in all.
  ASSERT_TRUE(rig.PumpAnswered(4));
  auto errors = rig.Bodies("/api/error");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_TRUE(Has(errors[0], R"("message":"first")"));
  EXPECT_TRUE(Has(errors[1], R"("severity":"fatal")"));
  EXPECT_EQ(rig.Bodies("/api/start").size(), 2u);
}

// The escaping exception has to be captured while the process is already terminating, with no
// later frame to finish the work. The parent then reads what the forked child left in the shared
// folder.
TEST(ErrorProcessEnd, an_exception_that_ends_the_process_is_stored_with_the_fatal_marker_before_it_aborts) {
  GTEST_FLAG_SET(death_test_style, "fast");
  CleanProcess clean;
  engine::TempDataRoot root;
  EXPECT_DEATH(
      {
        engine::TestWorld world;
        EA::Internal::EALoomWebRequestReporter::SetHost("127.0.0.1:9");
        EA::ErrorAnalytics::Init("game-id", TestApp(), 50, true, {}, false);
        int callbacks = 0;
        EA::ErrorAnalytics::SetExceptionCallback([&](EA::ParsedException&) { ++callbacks; });
        std::function<void()> thrower = [] { throw engine::InvalidOperationException("nothing caught this"); };
        auto escape = [&]() noexcept { thrower(); };
        escape();
      },
      "");
  auto rows = ErrorRig::QueuedData();
  ASSERT_EQ(rows.size(), 2u);  // the start report and the fatal one
  auto report = Report::FromJson(rows[1]);
  ASSERT_TRUE(report);
  // SetHost received only a host and port; the scheme and the path are added when the report is
  // stored.
  EXPECT_EQ(report->Endpoint, "https://127.0.0.1:9/api/error");
  EXPECT_TRUE(Has(report->Payload, R"("severity":"fatal")"));
  EXPECT_TRUE(Has(report->Payload, R"("errorType":"InvalidOperationException","message":"nothing caught this")"));
  // The dying thread's own stack, read there, down to the code the exception escaped.
  EXPECT_TRUE(Has(report->Payload, R"("stacktraceRaw":"  at )")) << report->Payload;
  // The stack reaches down to the test body, past the lambdas through which the exception
  // travelled.
  EXPECT_TRUE(Has(report->Payload, R"(_Test::TestBody() in )")) << report->Payload;
  EXPECT_TRUE(std::filesystem::exists(engine::DataFolders::ApplicationDataPath() + "/.last_fatal_marker"));
}

}  // namespace
}  // namespace error_testing
