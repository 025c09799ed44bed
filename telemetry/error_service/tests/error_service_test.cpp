// The game's error service: the whitelist, the marks the stored reports carry, the "err"
// event and the error overlay, and the logging facade reaching it all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "foundation/logging/error_service.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/threading/loom3d.h"
#include "sdk/error_analytics_plugin/ea_facade.h"
#include "shell/environment/vyx_environment.h"
#include "shell/error_overlay/error_overlay.h"
#include "telemetry/error_reporting/ea_loom_web_request_reporter.h"
#include "telemetry/error_reporting/error_analytics.h"
#include "telemetry/error_service/empty_error_service.h"
#include "telemetry/error_service/error_analytics_error_service.h"
#include "telemetry/error_service/error_whitelist.h"
#include "telemetry/tracking/tests/tracking_rig.h"

namespace {

namespace fs = std::filesystem;
namespace EA = Zintu::Services::ErrorAnalytics;
using tracking_testing::TrackingRig;

// Runs the matching rules on lists built in the test, without a resource file. Each near miss
// differs from a listed entry in one respect: letter case, a longer class name or an added
// character.
TEST(ErrorWhitelist, class_then_message_then_stack_text_exactly_and_case_sensitively) {
  ErrorWhitelistConfig config;
  config.allowedErrorClasses = {"Game.Harmless"};
  config.allowedErrorMessages = {"known message"};
  config.allowedSubstringsInStacktrace = {"ThirdParty.Sdk"};
  struct Case {
    VXParsedException failure;
    bool whitelisted;
  };
  const Case cases[] = {
      {{"Game.Harmless", "anything", ""}, true},
      {{"game.harmless", "anything", ""}, false},
      {{"Game.HarmlessToo", "anything", ""}, false},
      {{"Game.Other", "known message", ""}, true},
      {{"Game.Other", "known message!", ""}, false},
      {{"Game.Other", "x", "  at ThirdParty.Sdk.Call ()\n"}, true},
      {{"Game.Other", "x", "  at thirdparty.sdk.Call ()\n"}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorWhitelistHelper::IsErrorWhitelisted(c.failure, config), c.whitelisted) << c.failure.errorClass;
  config.allowedSubstringsInStacktrace.push_back("");
  EXPECT_TRUE(ErrorWhitelistHelper::IsErrorWhitelisted({"Game.Other", "x", ""}, config));
  EXPECT_FALSE(ErrorWhitelistHelper::IsErrorWhitelisted({"Game.Other", "x", ""}, ErrorWhitelistConfig{}));
}

// The service on a fresh process against the loopback collector, which takes both the
// analytics events and the error reports; resources in a folder of the test's own.
struct ErrorServiceTest : ::testing::Test {
  // Declared first because the resources path below is built from its root.
  TrackingRig rig;
  fs::path resources = fs::path(rig.root.Path()) / "resources";
  // Read while the members are being built, before the constructor body points the resources
  // elsewhere; the destructor restores it.
  fs::path previousResources = engine::Resources::root();
  int overlayLoads = 0;
  std::shared_ptr<ErrorAnalyticsErrorService> service;

  // The order is needed: old process state is cleared first, then the environment, whitelist, HTTP
  // client and collector host are set, and Init comes last because it reads the environment and
  // sends the start report.
  ErrorServiceTest() {
    Reset();
    fs::create_directories(resources / "Settings");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything reads it.
    std::ofstream(resources / "VyxEnvironment.txt") << "DEVELOPMENT";
    engine::Resources::SetRoot(resources);
    Whitelist(R"({"allowedErrorClasses":[],"allowedErrorMessages":[],"allowedSubstringsInStacktrace":[]})");
    // Replaces the overlay's scene with a counter, so overlayLoads tells how often the overlay was
    // opened.
    engine::SceneManager::RegisterScene(ErrorOverlay::SceneName, [this](engine::Scene) { ++overlayLoads; });
    EA::ErrorAnalytics::SetHttpClient(rig.http);
    EA::ErrorAnalytics::SetRequestTimeouts({.connectSeconds = 1, .totalSeconds = 2});
    EA::Internal::EALoomWebRequestReporter::SetHost(rig.collector.Endpoint(""));
    service = ErrorAnalyticsErrorService::Install();
    // Called through the process-wide instance, which also shows that Install put the service
    // there.
    ErrorService::Instance()->Init();
  }
  // The installed service must be removed as well as reset; otherwise the next test's Install
  // would find it and return it instead of building a new one.
  ~ErrorServiceTest() override {
    Reset();
    ErrorService::SetInstance(nullptr);
    engine::Resources::SetRoot(previousResources);
  }
  // Clears state that is static and outlives a fixture. It runs at both ends, so a test neither
  // inherits anything from an earlier one nor leaves anything behind.
  static void Reset() {
    EA::ErrorAnalytics::ResetForTests();
    EA::Internal::EALoomWebRequestReporter::SetHost("");
    Loom3D::ResetForTests();
    ErrorOverlay::ResetForTests();
    VyxEnvironment::ResetForTests();
    sdk::EAFacade::Reset();
  }
  // Overwrites the whole file. A test can change the rules halfway, because the lists are loaded
  // again for each failure.
  void Whitelist(const std::string& json) { std::ofstream(resources / "Settings" / "ErrorWhitelist.json") << json; }

  // The game's own failures: the analytics client reports some of its own too (the
  // advertising id it cannot read here), which these tests leave aside.
  std::vector<std::string> ErrEvents() {
    // Event targets are URL-encoded, so the filter looks for the encoded space here, while
    // ErrorBodies searches JSON text with a plain one.
    std::vector<std::string> out;
    for (const auto& target : rig.TargetsOf("err"))
      if (!Has(target, "AD%20ID")) out.push_back(target);
    return out;
  }
  std::vector<std::string> ErrorBodies() {
    std::vector<std::string> out;
    for (const auto& request : rig.collector.Requests())
      if (request.target == "/api/error" && !Has(request.body, "AD ID")) out.push_back(request.body);
    return out;
  }
  // Waits until both counts are at least reached, since the event and the report of one failure
  // travel separately. Afterwards the tests may index the results up to those counts.
  bool PumpUntil(std::size_t errEvents, std::size_t errorReports) {
    return rig.Pump([&] { return ErrEvents().size() >= errEvents && ErrorBodies().size() >= errorReports; });
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(ErrorServiceTest, init_sends_the_start_report_for_the_environment_and_leaves_a_breadcrumb) {
  // Without this wait the loop below could pass with no start request to check.
  ASSERT_TRUE(rig.Pump([&] {
    for (const auto& r : rig.collector.Requests())
      if (r.target == "/api/start") return true;
    return false;
  }));
  for (const auto& r : rig.collector.Requests()) {
    if (r.target == "/api/start") {
      EXPECT_EQ(r.headers.Get("X-VYX-ID").value_or(""), VyxEnvironment::IdCi);
    }
  }
  EXPECT_EQ(EA::ErrorAnalytics::BreadcrumbSnapshot().back(), "Setup ErrorAnalytics");
}

TEST_F(ErrorServiceTest, an_engine_error_log_is_marked_ignored_tracked_and_never_opens_the_overlay) {
  // The logged line is split at the colon: "Game.Broken" becomes the class and the rest the
  // message.
  engine::Log::Error("Game.Broken: the shop price is missing");
  ASSERT_TRUE(PumpUntil(1, 1));
  const std::string event = ErrEvents()[0];
  EXPECT_EQ(TrackingRig::Param(event, "is_whitelisted"), "1");
  // %5B and %5D are the encoded square brackets of the "[Ignored]" mark.
  EXPECT_EQ(TrackingRig::Param(event, "error_type"), "%5BIgnored%5DGame.Broken");
  // The message, then the stack from the code that logged on.
  const std::string description = TrackingRig::Param(event, "error_desc");
  // rfind with position 0 can match only at the very start, so a result of 0 means that the text
  // begins with this prefix. The %3B%20 in it is the "; " that HandleException puts between
  // message and stack.
  EXPECT_EQ(description.rfind("the%20shop%20price%20is%20missing%3B%20%7Banonymous%7D%3A%3AErrorServiceTest_an_engine_"
                              "error_log_is_marked_ignored_tracked_and_never_opens_the_overlay_Test%3A%3ATestBody%28%29%20"
                              "%28at%20",
                              0),
            0u)
      << description;
  EXPECT_TRUE(Has(ErrorBodies()[0], R"("errorType":"[Ignored]Game.Broken")"));
  // An error log is not fatal and is marked as well; either would be enough to keep the overlay
  // closed.
  EXPECT_EQ(overlayLoads, 0);
}

TEST_F(ErrorServiceTest, an_unhandled_exception_opens_the_overlay_unless_its_class_is_whitelisted) {
  // The same exception is reported twice, so the whitelist written in between is the only thing
  // that differs.
  auto thrown = std::make_exception_ptr(engine::InvalidOperationException("board state lost"));
  engine::LogStream::Instance().ReportUnhandled(thrown);
  ASSERT_TRUE(PumpUntil(1, 1));
  EXPECT_EQ(TrackingRig::Param(ErrEvents()[0], "error_type"), "InvalidOperationException");
  EXPECT_EQ(TrackingRig::Param(ErrEvents()[0], "is_whitelisted"), "0");
  EXPECT_EQ(overlayLoads, 1);
  EXPECT_TRUE(Has(ErrorOverlay::LastExceptionText(), "InvalidOperationException\n\nboard state lost"));

  // Read anew for the next failure.
  Whitelist(R"({"allowedErrorClasses":["InvalidOperationException"]})");
  engine::LogStream::Instance().ReportUnhandled(thrown);
  // A whitelisted failure is still tracked and reported, hence two of each; only the overlay is
  // held back.
  ASSERT_TRUE(PumpUntil(2, 2));
  EXPECT_EQ(TrackingRig::Param(ErrEvents()[1], "error_type"), "%5BIgnored%5DInvalidOperationException");
  EXPECT_EQ(TrackingRig::Param(ErrEvents()[1], "is_whitelisted"), "1");
  // Still the one opening from the first report.
  EXPECT_EQ(overlayLoads, 1);
  EXPECT_TRUE(Has(ErrorBodies()[1], R"("errorType":"[Ignored]InvalidOperationException")"));
}

// Where the board's state is found lost: a frame of its own in the stack.
__attribute__((noinline)) void LoseTheBoardState() {
  engine::LogStream::Instance().ReportUnhandled(
      std::make_exception_ptr(engine::InvalidOperationException("board state lost")));
  asm volatile("");  // not a tail call: this frame stays on the stack
}

TEST_F(ErrorServiceTest, a_failure_from_a_whitelisted_place_in_the_stack_is_marked_and_never_opens_the_overlay) {
  // The raw string needs its own delimiter, because the text contains a closing parenthesis
  // followed by a quote, which would end a plain one.
  Whitelist(R"x({"allowedSubstringsInStacktrace":["LoseTheBoardState()"]})x");
  LoseTheBoardState();
  ASSERT_TRUE(PumpUntil(1, 1));
  EXPECT_EQ(TrackingRig::Param(ErrEvents()[0], "error_type"), "%5BIgnored%5DInvalidOperationException");
  EXPECT_EQ(TrackingRig::Param(ErrEvents()[0], "is_whitelisted"), "1");
  EXPECT_EQ(overlayLoads, 0);
  const std::string body = ErrorBodies()[0];
  // The stack begins at the function that reported the failure, with no logging frames above it;
  // the whitelist entry matches inside this text.
  EXPECT_TRUE(Has(body, R"x("stacktraceRaw":"{anonymous}::LoseTheBoardState() (at )x")) << body;
  EXPECT_TRUE(Has(body, R"x("method":"{anonymous}::LoseTheBoardState()")x")) << body;

  // The same failure from elsewhere is not whitelisted.
  engine::LogStream::Instance().ReportUnhandled(
      std::make_exception_ptr(engine::InvalidOperationException("board state lost")));
  // Class and message are the same as before, so the stack alone decides, and this time the
  // overlay opens.
  ASSERT_TRUE(PumpUntil(2, 2));
  EXPECT_EQ(TrackingRig::Param(ErrEvents()[1], "is_whitelisted"), "0");
  EXPECT_EQ(overlayLoads, 1);
}

TEST_F(ErrorServiceTest, a_fatal_failure_opens_the_overlay_even_when_its_event_cannot_be_queued) {
  // Closes the analytics side only; the error reports have a queue of their own and still go out.
  // HandleException has to reach the overlay whether the event is skipped or Track throws.
  Zintu::Services::Tracking::Tracking::CleanUp();  // the queue is closed: every Track fails
  engine::LogStream::Instance().ReportUnhandled(
      std::make_exception_ptr(engine::InvalidOperationException("board state lost")));
  // No event is waited for, just the error report.
  ASSERT_TRUE(PumpUntil(0, 1));
  EXPECT_EQ(overlayLoads, 1);
  EXPECT_TRUE(Has(ErrorOverlay::LastExceptionText(), "board state lost"));
}

TEST_F(ErrorServiceTest, a_whitelist_that_does_not_read_whitelists_nothing) {
  // Parsing fails and the helper answers false, so the failure below keeps its plain class name.
  Whitelist("{ not json");
  engine::Log::Exception(std::make_exception_ptr(engine::InvalidOperationException("")));
  ASSERT_TRUE(PumpUntil(1, 1));
  EXPECT_EQ(TrackingRig::Param(ErrEvents()[0], "error_type"), "InvalidOperationException");
  // No message: the stack alone after the separator.
  const std::string description = TrackingRig::Param(ErrEvents()[0], "error_desc");
  EXPECT_EQ(description.rfind("%3B%20%7Banonymous%7D%3A%3AErrorServiceTest_a_whitelist_that_does_not_read_whitelists_"
                              "nothing_Test%3A%3ATestBody%28%29%20%28at%20",
                              0),
            0u)
      << description;
  // Shows that Log::Exception is captured as fatal: at severity Error the class would have been
  // marked and the overlay left closed.
  EXPECT_EQ(overlayLoads, 1);
}

TEST_F(ErrorServiceTest, the_logging_facade_reaches_the_reporter_through_the_process_wide_service) {
  // A plain log line makes no report of its own. It is kept as a breadcrumb and turns up in the
  // next report, which is the warning checked in bodies[0].
  ZynDebug::Log("entered the shop");
  ZynDebug::LogWarning("Game.Shop", "slow answer");
  // The text given here takes the place of the exception's own message: the report says "buying",
  // not "bad amount".
  ZynDebug::LogException(std::make_exception_ptr(engine::ArgumentException("bad amount")), "buying");
  ErrorService::Instance()->UpdateVyxInfo("vyx-device", "vyx-user");
  ErrorService::Instance()->NotifySessionStart();
  ASSERT_TRUE(rig.Pump([&] { return ErrorBodies().size() >= 2; }));
  auto bodies = ErrorBodies();
  EXPECT_TRUE(Has(bodies[0], R"("severity":"warning","userId")"));
  EXPECT_TRUE(Has(bodies[0], R"("errorType":"Game.Shop","message":"slow answer")"));
  EXPECT_TRUE(Has(bodies[0], " entered the shop\"]"));
  EXPECT_TRUE(Has(bodies[1], R"("severity":"error")"));
  EXPECT_TRUE(Has(bodies[1], R"("errorType":"System.ArgumentException","message":"buying")"));
  // The user id has to reach the native plug-in too, not just the reports sent from here.
  EXPECT_EQ(sdk::EAFacade::CallsOf("setVYXUserId").back().args, std::vector<std::string>{"vyx-user"});
  // Two start reports are due, one from Init in the fixture and one from NotifySessionStart above.
  ASSERT_TRUE(rig.Pump([&] {
    int starts = 0;
    for (const auto& r : rig.collector.Requests())
      if (r.target == "/api/start") ++starts;
    return starts >= 2;
  }));
  // Reported through the service directly, not as captures: no "err" events.
  EXPECT_TRUE(ErrEvents().empty());
}

TEST(EmptyErrorServiceTest, does_nothing_at_all) {
  EmptyErrorService empty;
  empty.Init();
  empty.AddBreadcrumb("x");
  empty.LogError("T", "m");
  // The flag belongs to the whole process, so this also relies on the fixture's Reset having
  // cleared it after earlier tests.
  EXPECT_FALSE(EA::ErrorAnalytics::isInitialized());
}

}  // namespace
