#pragma once
// Keeps one daily reminder scheduled: at start and every 120 s of engine time (which stops
// while the game is paused), a reminder for 23.5 hours later once per UTC date.
#include <memory>
#include <optional>

#include "engine/core/coroutine.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/date_time.h"
#include "foundation/injection/inject.h"
#include "foundation/json/json_fields.h"
#include "foundation/persistence/common_serializer.h"
#include "shell/neighbours/local_notifications.h"
#include "shell/startup/startup_neighbours.h"

class GameDailyLocalNotification : public DailyLocalNotification,
                                   public Injection::Injectable,
                                   public CommonSerializer<GameDailyLocalNotification> {
 public:
  static constexpr const char* StoreName = "DailyLocalNotificationPrefStoreKey";
  static constexpr float CheckIntervalSeconds = 120.0f;
  static constexpr double FireAfterHours = 23.5;

  ~GameDailyLocalNotification() override;
  void Initialize() override;
  // One check: schedules when no date is stored or the stored UTC date is not today's.
  void Check();
  void ScheduleNotificationForTomorrow();

  const std::optional<engine::DateTime>& LastDailyLoginLimitedDate() const { return _lastDailyLoginLimitedDate; }

  static void Describe(JsonFields<GameDailyLocalNotification>& f) {
    f.Field("_lastDailyLoginLimitedDate", &GameDailyLocalNotification::_lastDailyLoginLimitedDate);
  }

 private:
  engine::Coroutine CheckLoop();

  std::optional<engine::DateTime> _lastDailyLoginLimitedDate;
  std::shared_ptr<engine::RoutineHandle> _routine;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::shared_ptr<LocalNotifications> _localNotifications;
  GAME_INJECT(Injection::Injectable, _localNotifications)
};

GAME_TYPE_NAME(GameDailyLocalNotification, "GameDailyLocalNotification")
