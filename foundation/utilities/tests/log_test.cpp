/*
 * Tests the logger from its calls down to its sinks. The LogTest fixture swaps the console sink
 * for one that records lines, so those tests see the exact text and severity. The remaining tests
 * call the text conversion, the event and the console receiver directly, or log through the normal
 * console sink. Sinks and minimum severity are process-wide, so the fixture has to put them back.
 */
#include "foundation/utilities/log.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/runtime/log_capture.h"
#include "foundation/utilities/loom_log_receiver.h"

namespace Utilities {
namespace {

enum class Mood : int { Calm = 0, Angry = 1 };
// Has its own ToString, whose result is the text expected in the log line.
struct Point {
  int x, y;
  std::string ToString() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
};

// Records what reaches the sinks; restores the logger's start state afterwards.
struct LogTest : ::testing::Test {
  std::vector<std::pair<std::string, SeverityId>> lines;
  LogHandler sink{[this](const std::string& m, SeverityId s) { lines.emplace_back(m, s); }};
  LogHandler console = MakeCallback(&LoomLogReceiver::Log);
  void SetUp() override {
    // This first call to OnLog also seeds the console sink if no earlier test has, so the sink is
    // there to be removed.
    Log::OnLog().Remove(console);
    Log::OnLog().Add(sink);
  }
  void TearDown() override {
    // The sink captures this, so it must leave the process-wide list before the fixture is
    // destroyed.
    Log::OnLog().Remove(sink);
    Log::OnLog().Add(console);
    Log::SetMinSeverity(SeverityId::Warning);
  }
};

TEST_F(LogTest, messages_below_the_minimum_severity_are_dropped) {
  EXPECT_EQ(Log::MinSeverity(), SeverityId::Warning);
  Log::Debug("d");
  Log::Info("i");
  // The formatted calls have their own severity check, separate from the one in LogString.
  Log::InfoFormatted("{0}", 1);
  EXPECT_TRUE(lines.empty());
  Log::Warning("w");
  Log::Error("e");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::make_pair(std::string("w"), SeverityId::Warning));
  EXPECT_EQ(lines[1].second, SeverityId::Error);

  Log::SetMinSeverity(SeverityId::Debug);
  Log::Debug("now");
  EXPECT_EQ(lines.back(), std::make_pair(std::string("now"), SeverityId::Debug));
}

TEST_F(LogTest, objects_are_joined_with_bars_and_nothing_is_marked) {
  Log::Warning();
  // Mood is not registered in an enum table here, and its value is written as the number 1.
  Log::Warning("bundle", 42, true, 1.5, Mood::Angry, Point{1, 2});
  // The cast picks the char pointer branch, the empty optional its own branch; both end in the
  // same marker.
  Log::Warning(static_cast<const char*>(nullptr), std::optional<int>());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].first, "<NOTHING_TO_LOG>");
  EXPECT_EQ(lines[1].first, "bundle | 42 | True | 1.5 | 1 | (1,2)");
  EXPECT_EQ(lines[2].first, "<NULL> | <NULL>");
}

TEST_F(LogTest, formatted_messages_use_the_object_texts) {
  // Placeholders go by index, not position: {1} takes "x" and {0} the vector's text.
  Log::ErrorFormatted("{1} after {0}", std::vector<int>{1, 2}, "x");
  EXPECT_EQ(lines.at(0).first, "x after [ 1, 2 ]");
  // Doubled braces stand for literal ones, so the outer pairs become { and } around the 3 that
  // replaces {0}.
  Log::ErrorFormatted("{{{0}}}", 3);
  EXPECT_EQ(lines.at(1).first, "{3}");
  // Index 1 has no argument here, as the single one is number 0; the next format lacks its closing
  // brace.
  EXPECT_THROW(Log::ErrorFormatted("{1}", 1), engine::FormatException);
  EXPECT_THROW(Log::ErrorFormatted("{0", 1), engine::FormatException);
}

TEST(ObjectToString, sequences_and_dictionaries_are_written_with_their_elements) {
  EXPECT_EQ(ObjectToString(std::vector<std::optional<int>>{1, 2, std::nullopt}), "[ 1, 2, <NULL> ]");
  EXPECT_EQ(ObjectToString(std::map<std::string, int>{}), "[ <EMPTY> ]");
  EXPECT_EQ(ObjectToString(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "[ a: 1, b: 2 ]");
  EXPECT_EQ(ObjectToString(std::vector<std::vector<int>>{{}, {3}}), "[ [ <EMPTY> ], [ 3 ] ]");
  EXPECT_EQ(ObjectToString(std::string("text")), "text");
  EXPECT_EQ(ObjectToString(nullptr), "<NULL>");
  EXPECT_EQ(EnumerableToString(static_cast<const std::vector<int>*>(nullptr)), "<NULL>");
  EXPECT_EQ(DictToString(static_cast<const std::map<int, int>*>(nullptr)), "<NULL>");
  // The float has to be formatted in its own precision; widened to double it would read
  // 0.10000000149011612.
  EXPECT_EQ(ObjectToString(0.1f), "0.1");
  EXPECT_EQ(ObjectToString(1e20), "1E+20");
}

TEST(LogSinks, sinks_added_from_several_threads_all_arrive) {
  ConcurrentEvent<int> event;
  std::vector<Callback<int>> handlers;
  std::atomic<int> total{0};
  for (int i = 0; i < 8; ++i) handlers.emplace_back([&total](int v) { total += v; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // Each thread works on its own pair, thread 3 on handlers 6 and 7, and takes the odd one out
      // again. Four threads therefore leave four handlers.
      event.Add(handlers[2 * t]);
      event.Add(handlers[2 * t + 1]);
      event.Remove(handlers[2 * t + 1]);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(event.Count(), 4u);
  event.Invoke(1);
  EXPECT_EQ(total.load(), 4);
}

TEST(LoomLogReceiver, severities_map_to_console_kinds) {
  engine::LogCapture capture;
  LoomLogReceiver::Log("w", SeverityId::Warning);
  LoomLogReceiver::Log("e", SeverityId::Error);
  // Debug has no case of its own in the receiver and arrives as a plain log entry.
  LoomLogReceiver::Log("d", SeverityId::Debug);
  EXPECT_EQ(capture.Messages(engine::LogType::Warning), std::vector<std::string>{"w"});
  EXPECT_EQ(capture.Messages(engine::LogType::Error), std::vector<std::string>{"e"});
  EXPECT_EQ(capture.Messages(engine::LogType::Log), std::vector<std::string>{"d"});
}

TEST(LogSinks, the_start_sink_writes_to_the_console) {
  engine::LogCapture capture;
  // Runs without the fixture and so relies on its TearDown having put the console sink back.
  Log::Error("to console");
  EXPECT_EQ(capture.Messages(engine::LogType::Error), std::vector<std::string>{"to console"});
}

}  // namespace
}  // namespace Utilities
