// The game's start-up on a desktop without a notifier program: it starts, warns once, and
// the daily reminder lands in the pending-notifications file of the data folder.
#include <gtest/gtest.h>

#include <chrono>

#include "app/application.h"
#include "app/application_launcher.h"
#include "app/tests/start_up_fixture.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/log_capture.h"
#include "sdk/notifications/desktop_notification_service.h"
#include "sdk/notifications/notification_service.h"
#include "sdk/notifications/schedule_file.h"
#include "shell/prompts/consent_popup_roots.h"

namespace {

// Runs the launcher scene against a notifier program name that should not resolve, then checks the
// schedule file and the captured log. Members initialise in declaration order, so log capture and
// the environment override are in place before the constructor body builds the game.
struct NotificationsStartUpTest : ::testing::Test {
  engine::LogCapture log;
  ScopedVariable notifier{"GAME_NOTIFIER", "game-no-such-notifier-program"};
  std::optional<StartUpFixture> game;
  NotificationsStartUpTest() { game.emplace(); }
  // The optional lets the game be destroyed first, while the log and variable still exist; only
  // then is the static platform cleared, so it does not carry over to later tests.
  ~NotificationsStartUpTest() override {
    game.reset();
    Zintu::Notifications::NotificationService::SetPlatform(nullptr);
  }
};

TEST_F(NotificationsStartUpTest, without_a_notifier_the_game_starts_warns_once_and_keeps_the_daily_reminder) {
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLauncherScene));
  const std::string file =
      engine::DataFolders::PersistentDataPath() + "/" + Zintu::Notifications::DesktopNotificationService::FileName;
  // Both conditions must hold in the same check, since the popup and the file may appear in either
  // order.
  ASSERT_TRUE(game->StepUntilInRealTime(
      [&] { return static_cast<bool>(SceneRoot::GetInstance<GDPRPopupRoot>()) && engine::FileExists(file); }, 20,
      std::chrono::milliseconds(1)));
  const auto pending = Zintu::Notifications::ReadScheduleFile(engine::ReadAllText(file));
  ASSERT_TRUE(pending);
  ASSERT_EQ(pending->size(), 1u);
  EXPECT_EQ((*pending)[0].id, 0);  // the daily reminder
  EXPECT_EQ((*pending)[0].title, "Quillowmere");
  // Counted rather than just searched for, so a repeated warning fails as surely as a missing one.
  int warnings = 0;
  for (const std::string& w : log.Messages(engine::LogType::Warning))
    if (w.find("No desktop notifier") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  game->world.StepFrames(120);  // and it goes on running
}

}  // namespace
