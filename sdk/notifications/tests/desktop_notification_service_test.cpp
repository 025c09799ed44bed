/*
 * Checks the desktop notification service, its file format and the notifier that starts a program.
 * The service tests move time by hand and read what was shown from a recording notifier. A restart
 * is played by opening another service on the same path. One notifier test runs a real script and
 * has to wait for its output.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log_capture.h"
#include "sdk/notifications/desktop_notification_service.h"

namespace Zintu::Notifications {
namespace {

struct RecordingNotifier : DesktopNotifier {
  std::vector<std::pair<std::string, std::string>> shown;
  bool Show(const std::string& title, const std::string& body) override {
    shown.emplace_back(title, body);
    return true;
  }
};

NotificationSettings At(int id, std::int64_t utcMs, std::string body) {
  NotificationSettings s;
  s.Id = id;
  s.FireDate = engine::DateTime::FromUnixMilliseconds(utcMs);
  s.Body = std::move(body);
  s.AndroidSettings.Title = "Gem Rush";
  return s;
}

class DesktopService : public ::testing::Test {
 protected:
  std::shared_ptr<DesktopNotificationService> Open() {
    // The clock lambda reads the fixture's now at each call, so a test moves time by changing that
    // member.
    return std::make_shared<DesktopNotificationService>(path, notifier, [this] { return now; });
  }
  // root comes before path because members are initialised in this order and path is built from
  // it.
  engine::TempDataRoot root;
  engine::LogCapture log;
  std::string path = root.Path() + "/" + DesktopNotificationService::FileName;
  std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
  std::int64_t now = 1'000'000;
};

TEST_F(DesktopService, KeptAcrossARestartShownWhenDueAndCancelledOnesNever) {
  {
    auto service = Open();
    service->Schedule(At(1, now + 5'000, "lives"));
    service->Schedule(At(2, now + 6'000, "spin"));
    service->Schedule(At(1, now + 7'000, "lives again"));  // replaces the older one of id 1
    service->Schedule(At(3, now + 8'000, "cancelled"));
    service->Cancel(3);
    // The earliest one left is id 2 at 1,006,000, and now is 1,000,000.
    EXPECT_EQ(service->Update(), 0);
  }
  auto service = Open();  // the restart
  ASSERT_EQ(service->Pending().size(), 2u);
  // Now 1,006,000, exactly the fire time of id 2, which counts as due; id 1 waits until 1,007,000.
  now += 6'000;
  EXPECT_EQ(service->Update(), 1);
  now += 10'000;
  EXPECT_EQ(service->Update(), 1);
  EXPECT_EQ(service->Update(), 0);
  EXPECT_EQ(notifier->shown, (std::vector<std::pair<std::string, std::string>>{{"Gem Rush", "spin"}, {"Gem Rush", "lives again"}}));
  EXPECT_TRUE(Open()->Pending().empty());  // shown ones are gone from the file too
}

TEST_F(DesktopService, CancelAllEmptiesTheFileAndMissedOnesAreDroppedAtStartWithAnInfoLine) {
  {
    auto service = Open();
    service->Schedule(At(1, now + 1'000, "a"));
    service->CancelAll();
  }
  EXPECT_TRUE(Open()->Pending().empty());
  // Each temporary service is gone at the end of its statement, so the second learns of id 2 only
  // from the file.
  Open()->Schedule(At(2, now + 1'000, "missed"));
  Open()->Schedule(At(3, now + 9'000, "later"));
  // 1,005,000 is past id 2 at 1,001,000 but before id 3 at 1,009,000.
  now += 5'000;  // the game was closed meanwhile
  auto service = Open();
  ASSERT_EQ(service->Pending().size(), 1u);
  EXPECT_EQ(service->Pending()[0].id, 3);
  EXPECT_EQ(log.Messages(engine::LogType::Log),
            std::vector<std::string>{"Dropped 1 notification(s) that fell due while the game was closed"});
  EXPECT_TRUE(notifier->shown.empty());
}

TEST_F(DesktopService, ADamagedFileIsSetAsideOnceAndReadAsEmpty) {
  engine::WriteAllText(path, "{\"notifications\": [ {\"id\": \"one\"");
  auto service = Open();
  EXPECT_TRUE(service->Pending().empty());
  EXPECT_EQ(engine::ReadAllText(path + ".damaged"), "{\"notifications\": [ {\"id\": \"one\"");
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
  service->Schedule(At(1, now + 1'000, "fresh"));
  // The new save is a good file, so this opening adds no second warning.
  EXPECT_EQ(Open()->Pending().size(), 1u);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

TEST(ScheduleFile, RoundTripsAndRefusesDocumentsOfTheWrongShape) {
  // Covers a negative and the largest time, a control byte that must be escaped, an empty title
  // and a non-ASCII letter.
  const std::vector<PendingNotification> pending{{1, -5, "t\n", "b\x01"}, {5, INT64_MAX, "", "ü"}};
  EXPECT_EQ(ReadScheduleFile(WriteScheduleFile(pending)), pending);
  // 4294967296 would become 0 if narrowed to a 32-bit int, and 18446744073709551615 would become
  // -1 as a signed 64-bit value.
  for (const char* bad : {"", "[]", "{}", R"({"notifications":{}})", R"({"notifications":[1]})",
                          R"({"notifications":[{"id":1,"fireUtcMs":2,"title":"t"}]})",
                          R"({"notifications":[{"id":1.5,"fireUtcMs":2,"title":"t","body":"b"}]})",
                          R"({"notifications":[{"id":4294967296,"fireUtcMs":2,"title":"t","body":"b"}]})",
                          R"({"notifications":[{"id":1,"fireUtcMs":18446744073709551615,"title":"t","body":"b"}]})"})
    EXPECT_FALSE(ReadScheduleFile(bad)) << bad;
}

TEST(ProgramNotifier, StartsTheProgramWithSeparateStrippedArgumentsAfterADoubleDash) {
  engine::TempDataRoot root;
  const std::string out = root.Path() + "/args";
  const std::string script = root.Path() + "/notifier";
  engine::WriteAllText(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\" >> \"$0.args\"; done\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  {
    ProgramNotifier notifier({script});
    ASSERT_TRUE(notifier.Installed());
    // The tab and newline are removed, while the semicolon and $(body) arrive as plain text
    // because no shell parses the arguments.
    EXPECT_TRUE(notifier.Show("Ti\ttle; rm -rf /", "$(body)\n"));
  }
  // The script may still be running when Show returns, so poll at most 200 times 10 ms. The file
  // appears with the first argument; the extra 50 ms leaves time for the others.
  for (int i = 0; i < 200 && !engine::FileExists(script + ".args"); ++i) usleep(10'000);
  usleep(50'000);
  EXPECT_EQ(engine::ReadAllText(script + ".args"), "--|Title; rm -rf /|$(body)|");
}

TEST(ProgramNotifier, NoneInstalledWarnsOnceAndShowsNothing) {
  engine::LogCapture log;
  ProgramNotifier notifier({"game-no-such-notifier-program"});
  EXPECT_FALSE(notifier.Installed());
  EXPECT_FALSE(notifier.Show("a", "b"));
  EXPECT_FALSE(notifier.Show("a", "b"));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

}  // namespace
}  // namespace Zintu::Notifications
