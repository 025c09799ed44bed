/*
 * Runs the real reminder classes against a recording platform, a fake player and a clock the tests
 * set by hand. NotificationsTest covers the path from Schedule to the platform: id, text, time,
 * defaults and the player's switch. DailyTest builds on it and starts the daily reminder as a game
 * start would, then moves the UTC clock and the engine's frames separately, because the date
 * decides whether a reminder is due and engine time decides when that is checked.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log_capture.h"
#include "foundation/injection/injector.h"
#include "foundation/routines/coroutine_runner.h"
#include "sdk/notifications/notification_service.h"
#include "shell/localization/localization_service.h"
#include "shell/neighbours/testing/fake_main_player.h"
#include "shell/settings/user_settings.h"
#include "social/notifications/game_daily_local_notification.h"
#include "social/notifications/game_local_notifications.h"
#include "shell/neighbours/testing/stub_ads_services.h"

namespace {

using Type = LocalNotifications::Type;
using Zintu::Notifications::NotificationSettings;
using namespace std::chrono;

// Keeps the full records for checks on their contents, and a flat list of calls for checks on the
// order across schedule, cancel and clear.
struct RecordingPlatform : Zintu::Notifications::INotificationService {
  std::vector<NotificationSettings> scheduled;
  std::vector<std::string> calls;
  void Schedule(const NotificationSettings& s) override {
    scheduled.push_back(s);
    calls.push_back("schedule " + std::to_string(s.Id));
  }
  void CancelAll() override { calls.push_back("cancelAll"); }
  void ClearAll() override { calls.push_back("clearAll"); }
  void Cancel(int id) override { calls.push_back("cancel " + std::to_string(id)); }
  bool CheckForLaunchFromNotification(std::optional<std::string>&) override { return false; }
};

using NoAds = StubVideoAdsService;

struct NoTracking : ITracking {
  void Track(const std::string&, const std::map<std::string, std::string>&) override {}
  std::string Id() const override { return ""; }
  void SetVyxUserId(const std::string&) override {}
};

// One tick is 100 ns, so 10,000 ticks make a millisecond.
system_clock::time_point UtcAt(int year, int month, int day, int hour, int minute = 0) {
  const engine::DateTime d(year, month, day, hour, minute, 0, 0, engine::DateTimeKind::Utc);
  return system_clock::time_point(milliseconds((d.Ticks() - engine::DateTime::UnixEpochTicks) / 10'000));
}

std::int64_t Ms(system_clock::time_point t) { return duration_cast<milliseconds>(t.time_since_epoch()).count(); }

struct NotificationsTest : ::testing::Test {
  engine::TempDataRoot root;
  engine::TestWorld world;
  engine::LogCapture log;
  Injection::Injector injector;
  std::shared_ptr<RecordingPlatform> platform = std::make_shared<RecordingPlatform>();
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
  std::shared_ptr<GameLocalNotifications> notifications = std::make_shared<GameLocalNotifications>();

  // Bindings come before the two Inject calls, which fill the members of the settings and the
  // reminders from them. The clock ends at 08:00 UTC on 1 March 2024, the start time from which
  // the daily tests derive their expected times.
  NotificationsTest() {
    engine::PlayerPrefs::Instance().DeleteAll();
    auto app = engine::GameObject::Create("Application");
    auto runner = app->AddComponent<Foundation::CoroutineRunner>();
    injector.BindReference<Foundation::CoroutineRunner>(*runner);
    Zintu::Notifications::NotificationService::SetPlatform(platform);
    // The sound and small icon expected in the tests come from these defaults, as Build sets
    // neither.
    Zintu::Notifications::NotificationService::SetDefaults(Zintu::Notifications::DefaultNotificationSettings{});
    injector.Bind<IMainPlayer>(player);
    injector.Bind<UserSettings>(settings);
    injector.Bind<LocalNotifications>(notifications);
    injector.Bind<IVideoAdsService>(std::make_shared<NoAds>());
    injector.Bind<ITracking>(std::make_shared<NoTracking>());
    injector.Bind<ConfigService>(std::make_shared<ConfigService>());
    injector.Inject(*settings);
    injector.Inject(*notifications);
    LocalizationService::Instance().Initialize();
    engine::Clock::SetUtcNow(UtcAt(2024, 3, 1, 8));
  }
  ~NotificationsTest() override {
    // The platform, the defaults, the routine runner and the clock are shared by the whole
    // process, so they are put back here or they would leak into the next test.
    Zintu::Notifications::NotificationService::SetPlatform(nullptr);
    Zintu::Notifications::NotificationService::SetDefaults(std::nullopt);
    CoroutineRunner::Shutdown();
    engine::Clock::UseSystemClock();
  }
};

TEST_F(NotificationsTest, EachKindGoesOutWithItsIdTextUtcMillisecondsAndDefaults) {
  // Level 9 lies inside the range with its own daily text, so the DailyNot row expects the key
  // ending in l9.
  player->level = 9;
  const auto at = UtcAt(2024, 3, 2, 7, 30);
  const struct {
    Type type;
    std::string body;
  } kinds[] = {
      {Type::DailyNot, L::Format("daily_not_xp_l9")},
      {Type::LivesRefilled, "You have 5 new lives! Come back and play."},
      {Type::FreeWoodenSpin, L::Format("spinthewheel_notification")},
      {Type::WtEnding, L::Format("alertBody_TournamentAlmostOver")},
      {Type::GtEnding, L::Format("GTTournamentWillEndSingular")},
      {Type::TbEnding, L::Format("tb_lpn_ended")},
  };
  for (const auto& kind : kinds) {
    // Emptying the list for each kind makes the size check and index 0 refer to this kind's record
    // alone.
    platform->scheduled.clear();
    notifications->Schedule(kind.type, at);
    ASSERT_EQ(platform->scheduled.size(), 1u);
    const NotificationSettings& s = platform->scheduled[0];
    EXPECT_EQ(s.Id, static_cast<int>(kind.type));
    EXPECT_EQ(s.Body, kind.body);
    // Searching backwards from position 0 tests for a prefix. A result of 0 would mean the body
    // starts with the key instead of a translated text.
    EXPECT_NE(s.Body.rfind("daily_not", 0), 0u) << "an English text ships for every key";
    EXPECT_EQ(s.AndroidSettings.TickerText, kind.body);
    EXPECT_EQ(s.AndroidSettings.Title, "Quillowmere");
    EXPECT_EQ(s.UserInfo, "user info");
    EXPECT_EQ(Zintu::Notifications::FireTimeUtcMilliseconds(s.FireDate), Ms(at));
    EXPECT_EQ(s.Sound, "notification_sound");
    EXPECT_EQ(s.AndroidSettings.SmallIcon, "notification_icon_small");
  }
  // DailyNot is the first row of the table, so its line is the first one logged.
  EXPECT_EQ(log.Messages(engine::LogType::Log).front().rfind("[LocalNotifications] Scheduling DailyNot on ", 0), 0u);
}

TEST_F(NotificationsTest, DailyTextByLevelAndOutOfRangeArguments) {
  for (auto [level, key] : {std::pair{1, "daily_not_xp_l1"}, {9, "daily_not_xp_l9"}, {16, "daily_not_xp_l16"},
                            {17, "daily_not_xp_l16"}, {0, "daily_not_xp_l16"}, {-3, "daily_not_xp_l16"}})
    EXPECT_EQ(GameLocalNotifications::GetLocalizedText(Type::DailyNot, level), L::Format(key)) << level;
  try {
    // 6 is not the number of any kind, so the switch falls through to the throw. The failure line
    // is reached if the call returns normally.
    GameLocalNotifications::GetLocalizedText(static_cast<Type>(6), 1);
    ADD_FAILURE();
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "type");
  }
  EXPECT_EQ(LocalNotifications::GetTypeFromTournament(TournamentMode::Weekly), Type::WtEnding);
  EXPECT_EQ(LocalNotifications::GetTypeFromTournament(TournamentMode::GlobalTournament), Type::GtEnding);
  EXPECT_EQ(LocalNotifications::GetTypeFromTournament(TournamentMode::TeamBattle), Type::TbEnding);
  try {
    // Count matches no tournament kind, and the exception names the parameter of this function,
    // not "type" as above.
    LocalNotifications::GetTypeFromTournament(TournamentMode::Count);
    ADD_FAILURE();
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "tournamentMode");
  }
}

TEST_F(NotificationsTest, SwitchingNotificationsOffCancelsAllAndLaterSchedulesLeaveNoTrace) {
  notifications->Cancel(Type::FreeWoodenSpin);
  notifications->ClearAllNotifications();
  // Switching off cancels everything within this call, which puts "cancelAll" in the list before
  // the calls that follow.
  settings->SetNotifications(false);
  notifications->Schedule(Type::LivesRefilled, UtcAt(2024, 3, 1, 9));
  notifications->Cancel(Type::LivesRefilled);  // cancelling still reaches the platform
  // The list has no "schedule 1": the schedule after the switch stops before the platform, while
  // the cancel of the same kind gets through as "cancel 1".
  EXPECT_EQ(platform->calls, (std::vector<std::string>{"cancel 2", "clearAll", "cancelAll", "cancel 1"}));
  EXPECT_TRUE(log.Messages(engine::LogType::Log).empty() ||
              log.Messages(engine::LogType::Log).back().find("Scheduling") == std::string::npos);
}

TEST_F(NotificationsTest, FarPastAndFutureTimesReachThePlatformAsTheSameInstant) {
  // The clock's two extremes and the Unix epoch, which is 0 ms. The comparison is in whole
  // milliseconds because Schedule cuts the time to that precision.
  for (auto t : {system_clock::time_point::max(), system_clock::time_point::min(), system_clock::time_point{}}) {
    platform->scheduled.clear();
    notifications->Schedule(Type::LivesRefilled, t);
    ASSERT_EQ(platform->scheduled.size(), 1u);
    EXPECT_EQ(Zintu::Notifications::FireTimeUtcMilliseconds(platform->scheduled[0].FireDate), Ms(t));
  }
}

// Start creates a fresh object, injects it and initializes it, so a second Start in the same test
// reads the date the first one saved, as a restarted game would.
struct DailyTest : NotificationsTest {
  std::unique_ptr<GameDailyLocalNotification> Start() {
    auto daily = std::make_unique<GameDailyLocalNotification>();
    injector.Inject(*daily);
    daily->Initialize();
    return daily;
  }
  // Id 0 is DailyNot; other kinds are left out so that the counts speak for the daily reminder
  // alone.
  std::vector<std::int64_t> DailyFireTimes() const {
    std::vector<std::int64_t> out;
    for (const auto& s : platform->scheduled)
      if (s.Id == 0) out.push_back(Zintu::Notifications::FireTimeUtcMilliseconds(s.FireDate));
    return out;
  }
};

TEST_F(DailyTest, OncePerUtcDateWhileRunningAndAgainAtAStartOnANewDay) {
  auto daily = Start();
  // 08:00 plus 23.5 hours is 07:30 the next day. No frame has been stepped yet, so the first check
  // runs within Initialize.
  EXPECT_EQ(DailyFireTimes(), std::vector<std::int64_t>{Ms(UtcAt(2024, 3, 2, 7, 30))});
  // 10,800 frames of one second give room for about 90 checks, and none of them may schedule again
  // while the UTC date stays 1 March.
  world.StepFrames(3 * 60 * 60, 1.0);  // three hours of 120 s checks on the same day
  EXPECT_EQ(DailyFireTimes().size(), 1u);
  // Destroying the first object stops its loop; otherwise it would go on checking beside the
  // second one.
  daily.reset();

  engine::Clock::SetUtcNow(UtcAt(2024, 3, 2, 7));  // the game started again the next day
  platform->scheduled.clear();
  daily = Start();
  // The stored date is 1 March and now is 07:00 on 2 March, so this start schedules for 06:30 on 3
  // March.
  EXPECT_EQ(DailyFireTimes(), std::vector<std::int64_t>{Ms(UtcAt(2024, 3, 3, 6, 30))});
  engine::Clock::SetUtcNow(UtcAt(2024, 3, 3, 0, 1));  // midnight passes while it runs
  // Two frames of 60 seconds reach the 120 second wait. The check then sees 3 March against the
  // stored 2 March and adds a second reminder to the one from the start.
  world.StepFrames(2, 60.0);
  EXPECT_EQ(DailyFireTimes().size(), 2u);
}

// Both dates are 10 January, day 10 of their year, so the year is the one part that differs. A
// comparison by day of the year alone would schedule nothing at the second start.
TEST_F(DailyTest, TheSameDayOfTheYearAYearLaterIsANewDay) {
  engine::Clock::SetUtcNow(UtcAt(2023, 1, 10, 12));
  // Starting and dropping the object at once leaves just its saved date behind for the next start.
  Start().reset();
  engine::Clock::SetUtcNow(UtcAt(2024, 1, 10, 12));
  platform->scheduled.clear();
  auto daily = Start();
  EXPECT_EQ(DailyFireTimes(), std::vector<std::int64_t>{Ms(UtcAt(2024, 1, 11, 11, 30))});
  EXPECT_EQ(daily->LastDailyLoginLimitedDate()->Year(), 2024);
}

TEST_F(DailyTest, TheCheckRepeatsEvery120SecondsOfEngineTime) {
  auto daily = Start();
  // Moving the date makes a reminder due at once, but nothing happens until the running loop wakes
  // for its next check.
  engine::Clock::SetUtcNow(UtcAt(2024, 3, 2, 9));
  platform->scheduled.clear();
  world.StepFrames(100, 1.0);  // 100 s of engine time: no check yet
  EXPECT_TRUE(DailyFireTimes().empty());
  // 100 and 25 seconds make 125, which passes the 120 second mark once, so exactly one reminder is
  // expected.
  world.StepFrames(25, 1.0);
  EXPECT_EQ(DailyFireTimes().size(), 1u);
}

}  // namespace
