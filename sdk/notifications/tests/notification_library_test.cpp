/*
 * Checks the notification library from the default values through the static front and the logger
 * to the Android service. RecordingService keeps the settings it is given, and the plug-in bridge
 * answers with the objects and calls made through it. The platform service, the log handler and
 * the plug-in records are shared by the whole process, so the tests that change them clear them
 * again.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/runtime/date_time.h"
#include "sdk/native_plugin/native_plugin.h"
#include "sdk/notifications/android_notification_service.h"
#include "sdk/notifications/notification_logger.h"
#include "sdk/notifications/notification_service.h"

namespace Zintu::Notifications {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Keeps a copy of each scheduled setting; the other operations do nothing, and the launch check
// leaves userInfo as it was.
struct RecordingService : INotificationService {
  std::vector<NotificationSettings> scheduled;
  void Schedule(const NotificationSettings& s) override { scheduled.push_back(s); }
  void CancelAll() override {}
  void ClearAll() override {}
  void Cancel(int) override {}
  bool CheckForLaunchFromNotification(std::optional<std::string>&) override { return false; }
};

TEST(DefaultNotificationSettings, NewObjectAndShippedResourceCarryTheFourValues) {
  // Load() must agree with the built-in values, so changing one of them means changing the shipped
  // resource too.
  for (const DefaultNotificationSettings& d : {DefaultNotificationSettings{}, DefaultNotificationSettings::Load()}) {
    EXPECT_EQ(d.SmallIcon, "notification_icon_small");
    EXPECT_EQ(d.BigIcon, "notification_icon");
    EXPECT_EQ(d.Sound, "notification_sound");
    EXPECT_EQ(d.VibratePattern, "0, 500, 1000, 500, 1000, 500, 1000");
  }
}

TEST(DefaultNotificationSettings, ResourceValuesAreItsOwnAndBadTextKeepsTheBuiltIns) {
  // SmallIcon is a number here, so that member keeps its built-in value while Sound is still
  // taken.
  const auto d = DefaultNotificationSettings::FromJson(R"({"Sound":"ding","SmallIcon":7})");
  EXPECT_EQ(d.Sound, "ding");
  EXPECT_EQ(d.SmallIcon, "notification_icon_small");  // not a text
  // Text that is no JSON must neither throw nor clear the values.
  EXPECT_EQ(DefaultNotificationSettings::FromJson("\x01garbage").Sound, "notification_sound");
}

TEST(DefaultNotificationSettings, ApplyToFillsOnlyEmptyFieldsAndNeverTheTitleTickerOrNumber) {
  NotificationSettings s;
  s.Sound = "mine";
  const DefaultNotificationSettings d;
  d.ApplyTo(s);
  EXPECT_EQ(s.Sound, "mine");
  EXPECT_EQ(s.AndroidSettings.SmallIcon, "notification_icon_small");
  EXPECT_EQ(s.AndroidSettings.BigIcon, "notification_icon");
  EXPECT_EQ(s.AndroidSettings.VibratePattern, d.VibratePattern);
  EXPECT_EQ(s.AndroidSettings.Title, "");
  EXPECT_EQ(s.AndroidSettings.TickerText, "");
  EXPECT_EQ(s.AndroidSettings.Number, 0);
  NotificationSettings empty;
  d.ApplyTo(empty);
  EXPECT_EQ(empty.Sound, "notification_sound");
}

TEST(NotificationService, ScheduleAppliesTheDefaultsBeforeThePlatformService) {
  auto recording = std::make_shared<RecordingService>();
  NotificationService::SetPlatform(recording);
  NotificationService::SetDefaults(DefaultNotificationSettings{});
  NotificationService::Schedule(NotificationSettings{});
  ASSERT_EQ(recording->scheduled.size(), 1u);
  EXPECT_EQ(recording->scheduled[0].Sound, "notification_sound");
  // Null drops the recorder, so a later test does not schedule into it.
  NotificationService::SetPlatform(nullptr);
}

TEST(NotificationLogger, PassesLinesFromTheSetLevelUpAndNothingWithoutHandler) {
  std::vector<std::pair<LogLevel, std::string>> lines;
  // Must return quietly: calling an empty std::function would throw std::bad_function_call.
  NotificationLogger::Log(LogLevel::Error, "no handler yet");
  NotificationLogger::LogHandler = [&](LogLevel l, const std::string& t) { lines.emplace_back(l, t); };
  // Warning is 1, so the debug line at 0 is dropped and the lines at 1 and 2 pass.
  NotificationLogger::LogLevel = LogLevel::Warning;
  NotificationLogReceiver receiver;
  receiver.OnReceiveNativeDebugLog("d");
  receiver.OnReceiveNativeWarningLog("w");
  receiver.OnReceiveNativeErrorLog("e");
  EXPECT_EQ(lines, (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Warning, "w"}, {LogLevel::Error, "e"}}));
  // The null service logs at Debug, which the Warning level above would hold back.
  NotificationLogger::LogLevel = LogLevel::Debug;
  lines.clear();
  NullNotificationService null;
  NotificationSettings s;
  s.FireDate = DateTime(2024, 3, 1, 8, 0, 0, 0, DateTimeKind::Utc);
  s.Body = "hello";
  null.Schedule(s);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].second, "Should fire notification at " + s.FireDate.ToString() + " with body hello");
  // A leftover value must be cleared, so that a caller does not take it for the text of a launch.
  std::optional<std::string> info = "stale";
  EXPECT_FALSE(null.CheckForLaunchFromNotification(info));
  EXPECT_FALSE(info);
  // The handler refers to the local lines, so it must be removed before they go out of scope.
  NotificationLogger::LogHandler = nullptr;
}

TEST(NotificationLogger, MakesOneReceiverNodeOnceAWorldRuns) {
  engine::TestWorld world;
  // Log itself makes the receiver node; the second call has to find that one rather than add
  // another.
  NotificationLogger::Log(LogLevel::Debug, "first");
  NotificationLogger::Log(LogLevel::Debug, "second");
  const auto nodes = engine::GameObject::FindAll(NotificationLogger::ReceiverName);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_TRUE(nodes[0]->GetComponent<NotificationLogReceiver>());
}

class AndroidService : public ::testing::Test {
 protected:
  // Reset before a test as well as after it, so that the counts and indexes below start from zero.
  void SetUp() override { sdk::NativePlugin::Reset(); }
  void TearDown() override { sdk::NativePlugin::Reset(); }
  // Title and body reach the plug-in as bytes, so the expected text is compared in that form.
  static std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
};

TEST_F(AndroidService, ScheduleBuildsTheNotificationObjectWithUtcMillisecondsAndOptionalFields) {
  AndroidNotificationService service;
  NotificationSettings s;
  s.Id = 3;
  // Ticks are 100 ns, so 12,345 of them add 1.2345 ms to 08:00, which is 1709280000000 in Unix
  // milliseconds.
  s.FireDate = DateTime(DateTime(2024, 3, 1, 8, 0, 0, 0, DateTimeKind::Utc).Ticks() + 12'345, DateTimeKind::Utc);  // sub-ms
  s.Body = "Zeit für Edelsteine";
  s.AndroidSettings.Title = "T";
  s.AndroidSettings.SmallIcon = "small";
  s.UserInfo = "user info";
  service.Schedule(s);

  const auto objects = sdk::NativePlugin::ObjectsOf(AndroidNotificationService::NotificationClass);
  ASSERT_EQ(objects.size(), 1u);
  const auto& o = objects[0];
  ASSERT_EQ(o.constructorArgs.size(), 5u);
  // The comparison covers the type as well as the number: a 32-bit 3 does not equal a 64-bit 3.
  EXPECT_EQ(o.constructorArgs[0], sdk::PluginValue(std::int32_t{3}));
  EXPECT_EQ(o.constructorArgs[1], sdk::PluginValue(std::int64_t{1709280000001}));  // 1.2345 ms cut to 1
  EXPECT_EQ(o.constructorArgs[2], sdk::PluginValue(Bytes("T")));
  EXPECT_EQ(o.constructorArgs[3], sdk::PluginValue(Bytes("Zeit für Edelsteine")));
  EXPECT_EQ(o.constructorArgs[4], sdk::PluginValue(std::string("small")));
  // Only the non-empty optional fields, and no "number" at 0.
  ASSERT_EQ(o.fields.size(), 1u);
  EXPECT_EQ(o.fields.at("userInfo"), sdk::PluginValue(std::string("user info")));

  s.AndroidSettings.Number = 2;
  s.Sound = "ding";
  service.Schedule(s);
  const auto second = sdk::NativePlugin::ObjectsOf(AndroidNotificationService::NotificationClass)[1];
  EXPECT_EQ(second.fields.at("number"), sdk::PluginValue(std::int32_t{2}));
  EXPECT_EQ(second.fields.at("sound"), sdk::PluginValue(std::string("ding")));

  const auto calls = sdk::NativePlugin::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].className, AndroidNotificationService::ControllerClass);
  EXPECT_EQ(calls[0].method, "schedule");
  EXPECT_EQ(sdk::NativePlugin::ObjectsOf(AndroidNotificationService::ControllerClass).size(), 1u);  // made once
}

TEST_F(AndroidService, LocalFireDateReachesThePluginAsTheSameUtcInstant) {
  AndroidNotificationService service;
  const DateTime utc(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
  NotificationSettings local, universal;
  // Same instant, other kind: without the conversion to UTC the two would differ by the machine's
  // offset.
  local.FireDate = utc.ToLocalTime();
  universal.FireDate = utc;
  service.Schedule(local);
  service.Schedule(universal);
  const auto objects = sdk::NativePlugin::ObjectsOf(AndroidNotificationService::NotificationClass);
  EXPECT_EQ(objects[0].constructorArgs[1], objects[1].constructorArgs[1]);
  // 1900 lies 25,567 days before 1970, and 25,567 times 86,400,000 ms gives this value, negative
  // because it is before the epoch.
  EXPECT_EQ(FireTimeUtcMilliseconds(DateTime(1900, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)), -2208988800000LL);
}

TEST_F(AndroidService, CancelClearAndLaunchCheckMapOntoTheControllerMethods) {
  AndroidNotificationService service;
  service.Cancel(4);
  service.CancelAll();
  service.Clear(2);
  service.ClearAll();
  std::optional<std::string> info;
  EXPECT_FALSE(service.CheckForLaunchFromNotification(info));  // answers nothing: not from a notification
  // From here the plug-in reports a stored launch text, so the next check goes on to fetch it.
  sdk::NativePlugin::SetAnswer(AndroidNotificationService::ControllerClass, "hasStoredUserInfo", true);
  sdk::NativePlugin::SetAnswer(AndroidNotificationService::ControllerClass, "consumeStoredUserInfo", std::string("ui"));
  EXPECT_TRUE(service.CheckForLaunchFromNotification(info));
  EXPECT_EQ(info, "ui");
  std::vector<std::string> methods;
  for (const auto& c : sdk::NativePlugin::Calls()) methods.push_back(c.method);
  // hasStoredUserInfo appears twice, once for each check; only the check that got true calls
  // consumeStoredUserInfo.
  EXPECT_EQ(methods, (std::vector<std::string>{"cancel", "cancelAll", "clear", "clearAll", "hasStoredUserInfo",
                                               "hasStoredUserInfo", "consumeStoredUserInfo"}));
  EXPECT_EQ(sdk::NativePlugin::Calls()[0].args, (std::vector<sdk::PluginValue>{std::int32_t{4}}));
}

}  // namespace
}  // namespace Zintu::Notifications
