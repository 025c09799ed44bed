// The lives refill's reminder as it leaves the game: the refill manager schedules
// LivesRefilled for the moment the lives are full, and the notification library gets it
// with its id, text and UTC time.
#include "economy/commands/tests/economy_fixture.h"
#include "economy/lives/player_life_refill_manager.h"
#include "economy/player/lives_and_wheel_transactions.h"
#include "foundation/routines/coroutine_runner.h"
#include "sdk/notifications/notification_service.h"
#include "shell/localization/localization_service.h"
#include "shell/settings/user_settings.h"
#include "social/notifications/game_local_notifications.h"

using namespace economy_testing;

namespace {

struct RecordingPlatform : Zintu::Notifications::INotificationService {
  std::vector<Zintu::Notifications::NotificationSettings> scheduled;
  int cancelled = 0;
  void Schedule(const Zintu::Notifications::NotificationSettings& s) override { scheduled.push_back(s); }
  void CancelAll() override {}
  void ClearAll() override {}
  void Cancel(int id) override { cancelled += id == 1; }
  bool CheckForLaunchFromNotification(std::optional<std::string>&) override { return false; }
};

// Hands the economy's calls to the game's reminders, which this test injects itself.
struct Forwarding : LocalNotifications {
  std::shared_ptr<GameLocalNotifications> to;
  void Schedule(Type type, std::chrono::system_clock::time_point time) override { to->Schedule(type, time); }
  void Cancel(Type type) override { to->Cancel(type); }
};

struct LivesReminderTest : EconomyTest {
  std::shared_ptr<RecordingPlatform> platform = std::make_shared<RecordingPlatform>();
  std::shared_ptr<GameLocalNotifications> reminders = std::make_shared<GameLocalNotifications>();
  std::shared_ptr<PlayerLifeRefillManager> manager = std::make_shared<PlayerLifeRefillManager>();
  std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();  // notifications on, as for a new player

  LivesReminderTest() {
    Zintu::Notifications::NotificationService::SetPlatform(platform);
    LocalizationService::Instance().Initialize();
    Injection::Injector side;
    side.Bind<UserSettings>(settings);
    side.Bind<IMainPlayer>(player);
    side.Inject(*reminders);
    auto forwarding = std::make_shared<Forwarding>();
    forwarding->to = reminders;
    injector.Bind<LocalNotifications>(forwarding);
    Start();
    injector.Inject(*manager);
  }
  ~LivesReminderTest() override {
    manager->Reset();
    CoroutineRunner::Shutdown();
    Zintu::Notifications::NotificationService::SetPlatform(nullptr);
  }
};

TEST_F(LivesReminderTest, the_refill_schedules_the_lives_reminder_for_the_moment_the_lives_are_full) {
  Apply<UpdateLivesTransaction>(4);
  Apply<EmptyLifeRefillCooldownTransaction>();
  manager->Initialize();
  world.StepFrames(60);
  ASSERT_TRUE(player->DateTimeOfNewLife().has_value());
  ASSERT_FALSE(platform->scheduled.empty());
  const auto& s = platform->scheduled.back();
  EXPECT_EQ(s.Id, 1);
  EXPECT_EQ(s.Body, "You have 5 new lives! Come back and play.");
  EXPECT_EQ(Zintu::Notifications::FireTimeUtcMilliseconds(s.FireDate),
            std::chrono::duration_cast<std::chrono::milliseconds>(
                player->DateTimeOfNewLife()->time_since_epoch())
                .count());
  EXPECT_EQ(s.AndroidSettings.SmallIcon, "notification_icon_small");  // the library's defaults
  EXPECT_GE(platform->cancelled, 1);                                   // every change cancels the old one first
}

}  // namespace
