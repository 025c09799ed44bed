// The client against the loopback collector: the start report, error reports and
// captures, delivery by status, offline reports, the plug-in calls and the markers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "foundation/threading/loom3d.h"
#include "telemetry/error_reporting/handler.h"
#include "telemetry/error_reporting/log.h"
#include "telemetry/error_reporting/stack_capture.h"
#include "telemetry/error_reporting/tests/error_rig.h"

namespace error_testing {
namespace {

// Runs the client end to end and checks what comes out: posted bodies, rows left in the queue,
// recorded plug-in calls and log lines. Apart from the test made before initialisation, a test
// builds an ErrorRig, which resets the process-wide state, and Init then stores and posts a start
// report. That report is the first request, so waits for one error count to two. Captures from the
// engine log need Settle before their callback can be checked, since a worker reads the stack and
// the main thread handles the result in a frame.
std::string ExpectedDevice() {
  // Mirrors FixedFacts after the client's conversions: the dpi of 420.5 is written as 420, and
  // "Android OS 8.1.0 / API-27" is reduced to "8.1.0". A change to the facts in the rig has to be
  // repeated here.
  return R"({"manufacturer":"TestMaker","deviceCode":"testdev","model":"Pixel Test","physicalRamSize":3800,)"
         R"("totalMemory":3800,"osVersion":"8.1.0","apiLevel":27,"jailbroken":false,"locale":"Japanese",)"
         R"("screenResolution":"1080x1920","osName":"Android","screenDensity":420,"isRetina":true})";
}

TEST(ErrorClient, initialisation_posts_the_start_report_with_its_exact_payload) {
  ErrorRig rig;
  // PumpAnswered also waits for the queue to be empty, so the row of the start report is gone too,
  // not just answered.
  ASSERT_TRUE(rig.PumpAnswered(1));
  const std::string id = DeviceId::uniqueIdentifier();
  auto requests = rig.collector.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/api/start");
  EXPECT_EQ(requests[0].headers.Get("X-VYX-ID").value_or(""), "game-id");
  EXPECT_EQ(requests[0].headers.Get("Content-Type").value_or(""), "application/json");
  // Until UpdateVyxInfo is called the user in vyxInfo is null, while the device id serves both as
  // deviceId and as the outer userId. The time is the second the rig's constructor pins before it
  // calls Init.
  EXPECT_EQ(requests[0].body,
            R"({"notifierVersion":"2.0.0","vyxInfo":{"gameId":"game-id","system":"unknownsystem","userId":null,)"
            R"("deviceId":")" + id + R"("},"createdAt":1767323045,"device":)" + ExpectedDevice() +
                R"(,"app":{"version":"2.5.1","technicalVersion":"251","bundleId":"org.gemrush.game"},"userId":")" + id +
                R"("})");
}

TEST(ErrorClient, an_error_report_carries_its_event_with_breadcrumbs_device_and_metadata) {
  ErrorRig rig;
  ASSERT_TRUE(rig.PumpAnswered(1));
  // Changes the ids in vyxInfo alone: the event's own userId, checked below, is still the device
  // id.
  EA::ErrorAnalytics::UpdateVyxInfo("vyx-device", "vyx-user");
  EA::ErrorAnalytics::AddBreadcrumb("opened the shop");
  EA::MetaData meta;
  meta.Set("screen", "Shop");
  EA::Log::Error("Game.ShopError", "price missing", &meta);
  // Two answers: the start report and this error.
  ASSERT_TRUE(rig.PumpAnswered(2));
  auto bodies = rig.Bodies("/api/error");
  ASSERT_EQ(bodies.size(), 1u);
  const std::string& body = bodies[0];
  const std::string id = DeviceId::uniqueIdentifier();
  // A match at position 0 makes this a starts-with check. It stops before the value of createdAt,
  // because the clock has moved with the frames stepped since Init.
  EXPECT_EQ(body.rfind(R"({"notifierVersion":"2.0.0","vyxInfo":{"gameId":"game-id","system":"unknownsystem",)"
                       R"("userId":"vyx-user","deviceId":"vyx-device"},"events":[{"createdAt":)",
                       0),
            0u)
      << body;
  EXPECT_TRUE(Has(body, R"("severity":"error","userId":")" + id +
                            R"(","errorType":"Game.ShopError","message":"price missing","app":{"version":"2.5.1",)"
                            R"("technicalVersion":"251","bundleId":"org.gemrush.game"},"stacktraceRaw":"  at )"))
      << body;
  // The reporting thread's stack from the caller of the report on, with files and lines,
  // and its frames parsed by the environment pattern.
  EXPECT_TRUE(Has(body, R"(\n  at error_testing::{anonymous}::)"
                        R"(ErrorClient_an_error_report_carries_its_event_with_breadcrumbs_device_and_metadata_Test::)"
                        R"(TestBody() in )"))
      << body;
  EXPECT_TRUE(Has(body, R"(","stacktrace":[{"columnNumber":-1,"file":")")) << body;
  EXPECT_TRUE(Has(body, R"(client_test.cpp","inProject":false,"lineNumber":)")) << body;
  // The end of the frame array directly followed by the breadcrumbs fixes the order of the two
  // fields.
  EXPECT_TRUE(Has(body, R"(}],"breadcrumbs":[)")) << body;
  // The first breadcrumb is the client's own from Init, matched from its colon on; the one added
  // here follows it. The closing brackets show that the metadata ends the event and that it is the
  // last event in the body.
  EXPECT_TRUE(Has(body, R"(: initialized with producer:  PersistentSqliteStringProducer","opened the shop"],"device":)" +
                            ExpectedDevice() + R"(,"metaData":{"screen":"Shop"}}]})"))
      << body;
}

// Known places in the stack.
__attribute__((noinline)) void PriceTheShop() {
  EA::Log::Error("Game.ShopError", "price missing");
  asm volatile("");  // not a tail call: this frame stays on the stack
}
// Has to stay out of line: inlined, it would have no frame of its own, and the test expects its
// name at the top of the stack.
__attribute__((noinline)) void BreakTheBoard() {
  // Write itself, so that the line is this file's (engine::Log::Error is inlined here).
  engine::LogStream::Instance().Write(engine::LogType::Error, "Game.Board: broken");
  asm volatile("");
}

TEST(ErrorClient, stacks_name_the_reporting_function_its_file_and_line_and_are_read_off_the_main_thread) {
  ErrorRig rig;
  ASSERT_TRUE(rig.PumpAnswered(1));
  std::vector<EA::ParsedException> seen;
  EA::ErrorAnalytics::SetExceptionCallback([&](EA::ParsedException& p) { seen.push_back(p); });
  // Baselines, so that the checks below measure just the two stacks read for the calls that
  // follow.
  const std::size_t before = EA::StackCapture::Symbolised();
  const std::size_t beforeOnMain = EA::StackCapture::SymbolisedOnMainThread();
  // The order of these two calls decides which body is which: bodies[0] comes from PriceTheShop,
  // bodies[1] from BreakTheBoard.
  PriceTheShop();
  BreakTheBoard();
  ASSERT_TRUE(rig.PumpAnswered(3));
  // Both texts were read, neither on this, the main, thread.
  EXPECT_EQ(EA::StackCapture::Symbolised(), before + 2);
  EXPECT_EQ(EA::StackCapture::SymbolisedOnMainThread(), beforeOnMain);

  auto bodies = rig.Bodies("/api/error");
  ASSERT_EQ(bodies.size(), 2u);
  // A report: the environment form, from the caller of the report on.
  EXPECT_TRUE(Has(bodies[0], R"x(\n  at error_testing::{anonymous}::PriceTheShop() in )x")) << bodies[0];
  EXPECT_TRUE(Has(bodies[0], R"x(client_test.cpp","inProject":false,"lineNumber":)x")) << bodies[0];
  EXPECT_TRUE(Has(bodies[0], R"x("method":"error_testing::{anonymous}::PriceTheShop()"})x")) << bodies[0];
  // A logged error: the log form, starting at the code that logged.
  ASSERT_EQ(seen.size(), 1u);
  // One entry for two reports: the callback sees captures from the engine log, not what is
  // reported directly through EA::Log. The match at position 0 shows that no logging frame
  // precedes the function that logged.
  EXPECT_EQ(seen[0].stackTrace.rfind("error_testing::{anonymous}::BreakTheBoard() (at ", 0), 0u) << seen[0].stackTrace;
  ASSERT_FALSE(seen[0].elements.empty());
  EXPECT_EQ(seen[0].elements[0].method, "error_testing::{anonymous}::BreakTheBoard()");
  EXPECT_TRUE(seen[0].elements[0].file.ends_with("client_test.cpp")) << seen[0].elements[0].file;
  EXPECT_GT(seen[0].elements[0].lineNumber, 0);
  EXPECT_TRUE(Has(bodies[1], R"x("stacktraceRaw":"error_testing::{anonymous}::BreakTheBoard() (at )x")) << bodies[1];
}

TEST(ErrorClient, engine_error_and_exception_logs_are_captured_and_nothing_else) {
  ErrorRig rig;
  std::vector<EA::ParsedException> seen;
  EA::ErrorAnalytics::SetExceptionCallback([&](EA::ParsedException& p) { seen.push_back(p); });
  engine::Log::Warning("Game.Warn: not captured");
  engine::LogStream::Instance().Write(engine::LogType::Assert, "Game.Assert: not captured");
  engine::Log::Info("plain line");
  engine::Log::Error("Game.Broken: an error log");
  engine::Log::Exception(std::make_exception_ptr(engine::InvalidOperationException("a thrown one")));
  // The callback runs in the frame Settle steps once the stacks are read; checked earlier, the
  // list could still be empty.
  rig.Settle();
  ASSERT_EQ(seen.size(), 2u);
  // The log text is split at its first colon: "Game.Broken: an error log" gives the class and the
  // message.
  EXPECT_EQ(seen[0].errorClass, "Game.Broken");
  EXPECT_EQ(seen[0].errorMessage, "an error log");
  EXPECT_EQ(seen[0].severity, EA::LogSeverity::Error);
  // The same 32 characters travel in the metadata under exUUID, which ties the posted report to
  // the exception the callback saw; the body is compared with it below.
  EXPECT_EQ(seen[0].uuid.size(), 32u);
  EXPECT_NE(seen[0].meta.Find("exUUID"), nullptr);
  // For a logged exception the class is the type's name without its namespace, and the severity is
  // Fatal instead of Error.
  EXPECT_EQ(seen[1].errorClass, "InvalidOperationException");
  EXPECT_EQ(seen[1].severity, EA::LogSeverity::Fatal);
  // The start report and the two captures; the queue is then empty, so the warning, the assert and
  // the info line left nothing waiting.
  ASSERT_TRUE(rig.PumpAnswered(3));
  auto errors = rig.Bodies("/api/error");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_TRUE(Has(errors[0], R"("severity":"error")"));
  EXPECT_TRUE(Has(errors[0], R"("metaData":{"exUUID":")" + seen[0].uuid + "\"}"));
  EXPECT_TRUE(Has(errors[1], R"("severity":"fatal","userId")"));
}

// Overwrites the severity of a captured exception and nothing else, so a test can send the same
// kind of error log down different paths.
struct Updater : EA::IParsedExceptionUpdater {
  EA::LogSeverity to;
  explicit Updater(EA::LogSeverity s) : to(s) {}
  void UpdateParsedException(EA::ParsedException& p) override { p.severity = to; }
};

// Follows four error logs through the capture steps: severity None stops before the callback, Info
// reaches the callback but ends as a breadcrumb, a filtered one reaches the callback but is not
// reported, and the last is posted.
TEST(ErrorClient, the_updater_and_the_filters_decide_what_is_reported) {
  ErrorRig rig;
  ASSERT_TRUE(rig.PumpAnswered(1));
  int callbacks = 0;
  EA::ErrorAnalytics::SetExceptionCallback([&](EA::ParsedException&) { ++callbacks; });

  EA::ErrorAnalytics::SetParsedExceptionUpdater(std::make_shared<Updater>(EA::LogSeverity::None));
  engine::Log::Error("Game.Silenced: nothing at all");
  rig.Settle();
  EXPECT_EQ(callbacks, 0);

  EA::ErrorAnalytics::SetParsedExceptionUpdater(std::make_shared<Updater>(EA::LogSeverity::Info));
  engine::Log::Error("Game.Info: only a breadcrumb");
  rig.Settle();
  // The callback still runs for Info. The breadcrumb is built from the method of the first frame,
  // then the class and the message.
  EXPECT_EQ(callbacks, 1);
  // The engine log's stack starts at the code that logged.
  EXPECT_EQ(EA::ErrorAnalytics::BreadcrumbSnapshot().back(),
            "EXCEPTION at error_testing::{anonymous}::ErrorClient_the_updater_and_the_filters_decide_what_is_reported_"
            "Test::TestBody() >>> Game.Info: only a breadcrumb");

  // Without an updater the severity stays the Error of the log, so from here on the filter alone
  // decides.
  EA::ErrorAnalytics::SetParsedExceptionUpdater(nullptr);
  // A filter that returns true cancels the report. The returned handle is what unregisters it.
  auto filter = EA::ErrorAnalytics::RegisterExceptionFilter(
      [](const EA::ParsedException& p) { return p.errorClass == "Game.Filtered"; });
  engine::Log::Error("Game.Filtered: cancelled");
  rig.Settle();
  // The count rises from 1 to 2: a filter holds back the report, not the callback.
  EXPECT_EQ(callbacks, 2);
  EA::ErrorAnalytics::UnregisterExceptionFilter(filter);
  EXPECT_THROW(EA::ErrorAnalytics::RegisterExceptionFilter(nullptr), engine::ArgumentException);

  engine::Log::Error("Game.Reported: one report");
  // The second answer belongs to this last error. With the queue empty as well, the single body
  // below shows that the three logs before it were never stored for sending.
  ASSERT_TRUE(rig.PumpAnswered(2));
  auto errors = rig.Bodies("/api/error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Has(errors[0], R"("errorType":"Game.Reported")"));
}

TEST(ErrorClient, reports_stay_queued_on_5xx_and_on_no_answer_and_leave_on_any_other_status) {
  struct Case {
    int status;
    bool kept;
  };
  // The pairs sit on the edges of the kept range: 500 and 598 keep the row, 499 and 599 let it go.
  for (Case c : {Case{500, true}, Case{598, true}, Case{499, false}, Case{599, false}, Case{200, false}}) {
    // Built without Init, because the start report must already meet the scripted answers: the
    // first is for it, the second for the error.
    ErrorRig rig(false);
    rig.collector.Script({{.status = 200}, {.status = c.status}});
    rig.Init();
    EA::Log::Error("Game.Status", "status " + std::to_string(c.status));
    // Waits on the answers alone. PumpAnswered also wants an empty queue, which a kept report
    // would never give it.
    ASSERT_TRUE(rig.Pump([&] { return rig.collector.AnsweredCount() >= 2; }));
    // Lets the client act on the status it received before the rows are counted.
    rig.world.StepFrames(3);
    EXPECT_EQ(ErrorRig::QueuedRows(), c.kept ? 1 : 0) << c.status;
  }
  // No answer at all: the collector hangs up.
  ErrorRig rig(false);
  // The host has to be set before Init, which makes the start report. That report is the one row
  // expected below.
  rig.PointAt(rig.collector.ClosingEndpoint(""));
  rig.Init();
  // The reporter is tested first, so that the count does not open the database when there is none.
  ASSERT_TRUE(rig.Pump([] { return !EA::ErrorAnalytics::Reporter() || ErrorRig::QueuedRows() == 1; }));
  // Many more frames than a single failure needs: the row has to survive them all.
  rig.world.StepFrames(30);
  EXPECT_EQ(ErrorRig::QueuedRows(), 1);
}

TEST(ErrorClient, reports_made_without_an_answer_go_out_once_the_collector_answers_again) {
  ErrorRig rig(false);
  rig.collector.Script({{.hang = true}});  // the start report gets no answer in time
  // The limit of half a second lets the start post give up well within the pump of one and a half
  // seconds that follows.
  rig.Init(true, 50, {.connectSeconds = 0.5, .totalSeconds = 0.5});
  // The condition is never met, so this simply runs frames for the whole time; the false it
  // returns is expected.
  rig.Pump([] { return false; }, 1.5);
  EXPECT_EQ(ErrorRig::QueuedRows(), 1);
  EA::Log::Error("Game.Later", "after the outage");
  ASSERT_TRUE(rig.Pump([&] { return ErrorRig::QueuedRows() == 0; }));
  // Released after the queue has emptied, so the start report's row left through a second post and
  // not through a late answer to the hung one.
  rig.collector.ReleaseHangs();
  EXPECT_EQ(rig.Bodies("/api/start").size(), 2u);  // the unanswered post and its delivery
  auto errors = rig.Bodies("/api/error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Has(errors[0], R"("message":"after the outage")"));
}

TEST(ErrorClient, plug_in_calls_are_made_on_the_main_thread_in_their_order) {
  ErrorRig rig;
  EA::ErrorAnalytics::UpdateVyxInfo("vyx-device", "vyx-user");
  // Joined before a frame is stepped, so the breadcrumb is already waiting when the main thread
  // gets to it.
  std::thread worker([] { EA::ErrorAnalytics::AddBreadcrumb("from a worker"); });
  worker.join();
  const auto mainThread = std::this_thread::get_id();
  // The worker's breadcrumb has not reached the plug-in yet: that takes a frame on the main
  // thread.
  EXPECT_TRUE(sdk::EAFacade::CallsOf("addBreadcrumb").size() == 1u);  // the init breadcrumb only, so far
  rig.world.StepFrames(2);
  auto calls = sdk::EAFacade::Calls();
  std::vector<std::string> names;
  for (const auto& call : calls) {
    names.push_back(call.method);
    EXPECT_EQ(call.thread, mainThread) << call.method;
  }
  const std::string id = DeviceId::uniqueIdentifier();
  // The first five calls come from Init, the next two from UpdateVyxInfo, and the last is the
  // worker's breadcrumb.
  EXPECT_EQ(names, (std::vector<std::string>{"initErrorAnalytics", "setBreadcrumbBufferSize", "setVYXDeviceId",
                                             "setVYXUserId", "addBreadcrumb", "setVYXDeviceId", "setVYXUserId",
                                             "addBreadcrumb"}));
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"game-id", id, "2.5.1", "251", "org.gemrush.game"}));
  // The rig's default breadcrumb capacity, passed on as text.
  EXPECT_EQ(calls[1].args, std::vector<std::string>{"50"});
  EXPECT_EQ(calls[2].args, std::vector<std::string>{id});
  EXPECT_EQ(calls[5].args, std::vector<std::string>{"vyx-device"});
  EXPECT_EQ(calls[7].args, std::vector<std::string>{"from a worker"});
}

TEST(ErrorClient, the_markers_keep_the_time_of_the_last_error_and_fatal_report) {
  ErrorRig rig;
  // The smallest date stands for "no such report yet".
  EXPECT_EQ(EA::ErrorAnalytics::LastFatalDateTime(), engine::DateTime::MinValue());
  EA::Log::Warning("Game.Warn", "touches nothing");
  rig.Settle();
  EXPECT_EQ(EA::ErrorAnalytics::LastErrorDateTime(), engine::DateTime::MinValue());
  EA::Log::Fatal("Game.Fatal", "the end");
  rig.Settle();
  // The fatal marker moves and the error marker does not: the two are kept apart by severity.
  EXPECT_EQ(EA::ErrorAnalytics::LastFatalDateTime().UnixSeconds(), FixedUnixSeconds);
  EXPECT_EQ(EA::ErrorAnalytics::LastErrorDateTime(), engine::DateTime::MinValue());
  // A later clock shows that the marker takes the time of its own report: 1767323045 + 90 =
  // 1767323135.
  engine::Clock::SetUtcNow(FixedNow() + std::chrono::seconds(90));
  EA::Log::Error("Game.Error", "later");
  rig.Settle();
  EXPECT_EQ(EA::ErrorAnalytics::LastErrorDateTime().UnixSeconds(), FixedUnixSeconds + 90);
}

TEST(ErrorClient, before_initialisation_reports_fall_back_to_the_engine_log_and_store_nothing) {
  // Declared first and so destroyed last: the client's state is reset once more after the world
  // and the data root are gone.
  CleanProcess clean;
  engine::TempDataRoot root;
  engine::TestWorld world;
  std::vector<std::string> lines;
  auto id = engine::LogStream::Instance().AddListener([&](const engine::LogEntry& e) {
    lines.push_back(std::string(engine::LogTypeName(e.type)) + " " + e.message);
  });
  EA::Log::Warning("Game.Type", "a warning");
  EA::Log::Error("Game.Type", "an error");
  // For an exception the logged text is its own message, "thrown"; the text passed beside it does
  // not appear.
  EA::Log::Error(std::make_exception_ptr(engine::InvalidOperationException("thrown")), "ignored text");
  // Adds no line to the list and, as the last check shows, creates no queue file.
  EA::ErrorAnalytics::NotifyStart();
  // The listener holds a reference to the local list, so it must be removed before the list goes
  // out of scope.
  engine::LogStream::Instance().RemoveListener(id);
  EXPECT_EQ(lines, (std::vector<std::string>{"Warning a warning", "Error an error", "Error thrown"}));
  EXPECT_FALSE(std::filesystem::exists(ErrorRig::QueuePath()));
}

TEST(ErrorClient, a_damaged_queue_file_is_set_aside_and_reporting_goes_on) {
  ErrorRig rig(false);
  // An output stream does not create folders, and the client has not run yet to make them.
  std::filesystem::create_directories(std::filesystem::path(ErrorRig::QueuePath()).parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are on disk before Init
  // opens the file. They lack the header an SQLite database starts with.
  std::ofstream(ErrorRig::QueuePath(), std::ios::binary) << std::string(4096, '\x7f') << "not a database";
  rig.Init();
  ASSERT_TRUE(rig.PumpAnswered(1));
  EXPECT_TRUE(std::filesystem::exists(ErrorRig::QueuePath() + ".damaged"));
  // A row that is no report is dropped by the next pass, and the report behind it goes out.
  {
    // The block closes this second connection before the next report is made.
    SQLite::Database db(ErrorRig::QueuePath(), SQLite::OPEN_READWRITE);
    // Valid JSON, but its Endpoint is a number, so it cannot be read as a report. It sits ahead of
    // the next error in the queue.
    db.exec("INSERT INTO PersistedData (Data, ModificationToken, IsConsumed) VALUES ('{\"Endpoint\":3}', 'x', 0)");
  }
  EA::Log::Error("Game.After", "still reported");
  // Two answers and no rows left: the bad row went without a post of its own.
  ASSERT_TRUE(rig.PumpAnswered(2));
  EXPECT_EQ(rig.Bodies("/api/error").size(), 1u);
}

TEST(ErrorClient, a_queue_that_cannot_be_opened_turns_reports_off_and_leaves_the_file_alone) {
  ErrorRig rig(false);
  // A folder where the database file should be: not damage, so nothing is set aside.
  std::filesystem::create_directories(ErrorRig::QueuePath());
  rig.Init();
  // Initialisation still counts as done; a null reporter is the sign that nothing can be stored or
  // sent.
  EXPECT_TRUE(EA::ErrorAnalytics::isInitialized());
  EXPECT_EQ(EA::ErrorAnalytics::Reporter(), nullptr);
  EXPECT_NO_THROW(EA::Log::Error("Game.After", "nowhere to keep it"));
  EXPECT_NO_THROW(engine::Log::Error("Game.Broken: captured but not stored"));
  // Time for a post to arrive if one were made. PumpAnswered would not do, because it opens the
  // queue file, which is a folder here.
  rig.Pump([] { return false; }, 0.3);
  // Not even the start report goes out, since reports pass through the queue.
  EXPECT_TRUE(rig.collector.Requests().empty());
  EXPECT_TRUE(std::filesystem::is_directory(ErrorRig::QueuePath()));
  EXPECT_FALSE(std::filesystem::exists(ErrorRig::QueuePath() + ".damaged"));
}

}  // namespace
}  // namespace error_testing
