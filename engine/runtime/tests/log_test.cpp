/*
 * Exercises the log stream through a LogCapture that collects entries while it is in scope, and
 * checks the texts and type names that exceptions produce. The stream is one shared instance, so a
 * listener added by a test has to be removed again.
 */
#include "engine/runtime/log.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log_capture.h"

namespace engine {
namespace {

TEST(LogStream, exception_entries_name_the_short_type_and_keep_the_exception) {
  LogCapture capture;
  Log::Exception(std::make_exception_ptr(InvalidOperationException("bad state")));
  auto entries = capture.Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].type, LogType::Exception);
  EXPECT_EQ(entries[0].message, "InvalidOperationException: bad state");
  EXPECT_TRUE(entries[0].exception);
}

TEST(LogStream, a_throwing_listener_does_not_stop_the_others) {
  LogCapture capture;
  // Throws an int, so a handler that catches only std::exception would not be enough.
  auto id = LogStream::Instance().AddListener([](const LogEntry&) { throw 1; });
  Log::Warning("w");
  // Without this the throwing listener would stay on the shared stream for later tests.
  LogStream::Instance().RemoveListener(id);
  EXPECT_EQ(capture.Messages(LogType::Warning), std::vector<std::string>{"w"});
}

TEST(LogStream, listeners_receive_entries_from_any_thread) {
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 100; ++i) Log::Info("x");
    });
  // Joining first makes the count final: 4 threads times 100 entries gives 400.
  for (auto& t : threads) t.join();
  EXPECT_EQ(capture.Count(LogType::Log), 400u);
}

TEST(Exceptions, argument_errors_append_their_parameter) {
  EXPECT_EQ(ArgumentNullException("key").Message(), "Value cannot be null.\nParameter name: key");
  EXPECT_EQ(ArgumentOutOfRangeException().Message(), "Specified argument was out of the range of valid values.");
  EXPECT_EQ(ExceptionTypeName(std::make_exception_ptr(KeyNotFoundException())),
            "System.Collections.Generic.KeyNotFoundException");
  EXPECT_EQ(KeyNotFoundException().ShortTypeName(), "KeyNotFoundException");
}

}  // namespace
}  // namespace engine
