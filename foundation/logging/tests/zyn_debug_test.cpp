#include "foundation/logging/zyn_debug.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/test_world.h"
#include "foundation/logging/console_error_service.h"
#include "foundation/logging/error_service.h"
#include "sdk/crash_log/crash_log.h"

namespace {

// Writes each call as text with its arguments, so a single vector comparison checks method,
// arguments, order and the absence of extra calls.
struct RecordingErrorService : IErrorService {
  std::vector<std::string> calls;
  void Init() override { calls.push_back("Init"); }
  void NotifySessionStart() override { calls.push_back("NotifySessionStart"); }
  void UpdateVyxInfo(const std::string&, const std::string&) override { calls.push_back("UpdateVyxInfo"); }
  void AddBreadcrumb(const std::string& text) override { calls.push_back("AddBreadcrumb(" + text + ")"); }
  void LogWarning(const std::string& type, const std::string& message) override {
    calls.push_back("LogWarning(" + type + "," + message + ")");
  }
  void LogError(const std::string& type, const std::string& message) override {
    calls.push_back("LogError(" + type + "," + message + ")");
  }
  void LogError(std::exception_ptr e, const std::string& message) override {
    calls.push_back("LogError(" + engine::ExceptionMessage(e) + "," + message + ")");
  }
};

struct RecordingCrashLog : sdk::ICrashLog {
  std::vector<std::string> lines;
  void Log(std::string_view text) override { lines.emplace_back(text); }
  void LogException(std::exception_ptr e) override { lines.push_back("exception:" + engine::ExceptionMessage(e)); }
};

// Both slots outlive a test, so TearDown clears them with null; otherwise later tests could still
// log into these recorders.
struct ZynDebugTest : ::testing::Test {
  engine::TestWorld world;
  std::shared_ptr<RecordingErrorService> errors = std::make_shared<RecordingErrorService>();
  std::shared_ptr<RecordingCrashLog> crash = std::make_shared<RecordingCrashLog>();
  void SetUp() override {
    ErrorService::SetInstance(errors);
    sdk::CrashLog::SetInstance(crash);
  }
  void TearDown() override {
    ErrorService::SetInstance(nullptr);
    sdk::CrashLog::SetInstance(nullptr);
  }
  void SetUtc(int h, int m, int s) {
    using namespace std::chrono;
    // The date is arbitrary, since the stamp holds only the time of day.
    engine::Clock::SetUtcNow(engine::SystemTime(sys_days(year(2024) / 3 / 9)) + hours(h) + minutes(m) + seconds(s));
  }
};

// Frame 1234 keeps 34, so 09:05:03 gives 09050334; with the five-hour offset applied the stamp
// would start with 14.
TEST_F(ZynDebugTest, breadcrumbs_carry_utc_time_and_the_frame_in_eight_digits) {
  world.StepFrames(1234);
  SetUtc(9, 5, 3);
  engine::Clock::SetUtcOffset(std::chrono::hours(5));  // local time plays no part
  ZynDebug::Log("opened shop");
  EXPECT_EQ(errors->calls, std::vector<std::string>{"AddBreadcrumb(09050334 opened shop)"});
  EXPECT_EQ(world.log().Messages(engine::LogType::Log), std::vector<std::string>{"[Breadcrumb] 09050334 opened shop"});
  EXPECT_EQ(crash->lines, std::vector<std::string>{"09050334 opened shop"});
}

// 100 mod 100 is 0, which still takes two digits: 235959 and then 00.
TEST_F(ZynDebugTest, frame_100_stamps_as_00) {
  world.StepFrames(100);
  SetUtc(23, 59, 59);
  EXPECT_EQ(ZynDebug::PrependTimeStamp("x"), "23595900 x");
}

TEST_F(ZynDebugTest, warnings_errors_and_exceptions_go_to_the_error_service) {
  ZynDebug::LogWarning("Store", "unavailable");
  ZynDebug::LogError("Data Loading", "bad json");
  // The one-argument overload passes an empty type, hence nothing before the comma in the expected
  // text.
  ZynDebug::LogError("message only");
  ZynDebug::LogException(std::make_exception_ptr(std::runtime_error("boom")), "while saving");
  EXPECT_EQ(errors->calls, (std::vector<std::string>{"LogWarning(Store,unavailable)", "LogError(Data Loading,bad json)",
                                                     "LogError(,message only)", "LogError(boom,while saving)"}));
  // The crash-report log gets the exception alone, not the message.
  EXPECT_EQ(crash->lines, std::vector<std::string>{"exception:boom"});
}

TEST_F(ZynDebugTest, debug_log_writes_only_to_the_console) {
  ZynDebug::DebugLog("plain");
  EXPECT_TRUE(errors->calls.empty());
  EXPECT_TRUE(crash->lines.empty());
  EXPECT_EQ(world.log().Messages(engine::LogType::Log), std::vector<std::string>{"plain"});
}

TEST(ErrorService, the_stand_in_writes_to_the_console_and_keeps_recent_breadcrumbs) {
  engine::LogCapture capture;
  ErrorService::SetInstance(nullptr);
  auto service = ErrorService::Instance();
  ASSERT_NE(service, nullptr);
  // A second call finds the slot filled and must not make another service, or breadcrumbs would be
  // split between two.
  EXPECT_EQ(ErrorService::Instance(), service);
  // Breadcrumbs is not part of IErrorService, so the test needs the concrete type.
  auto* standIn = dynamic_cast<ConsoleErrorService*>(service.get());
  ASSERT_NE(standIn, nullptr);

  service->LogWarning("Type", "careful");
  service->LogError("Type", "broken");
  // The console line is made from the exception's type and message; the text passed beside it is
  // dropped.
  service->LogError(std::make_exception_ptr(engine::InvalidOperationException("bad state")), "ignored");
  service->UpdateVyxInfo("7778006618611909121", "user");
  EXPECT_EQ(capture.Messages(engine::LogType::Warning), std::vector<std::string>{"careful"});
  EXPECT_EQ(capture.Messages(engine::LogType::Error),
            (std::vector<std::string>{"broken", "System.InvalidOperationException: bad state"}));
  EXPECT_EQ(capture.Messages(engine::LogType::Log).size(), 0u);

  // Sixty entries into a ring of 50 push out 0 to 9, leaving 10 as the oldest and 59 as the
  // newest.
  for (int i = 0; i < 60; ++i) service->AddBreadcrumb(std::to_string(i));
  auto crumbs = standIn->Breadcrumbs();
  ASSERT_EQ(crumbs.size(), ConsoleErrorService::BreadcrumbCapacity);
  EXPECT_EQ(crumbs.front(), "10");
  EXPECT_EQ(crumbs.back(), "59");
}

}  // namespace
