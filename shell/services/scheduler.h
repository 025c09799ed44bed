#pragma once
// A once-a-second timer on the application object that runs actions at given UTC times.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/runtime/type_name.h"

namespace Services {

class Scheduler : public engine::Copyable<Scheduler> {
 public:
  static constexpr float CheckIntervalSeconds = 1.f;

  struct Schedule {
    engine::SystemTime TargetUtcDateTime;
    std::function<void()> Action;
  };

  // Replaces any schedule with the same token.
  void AddSchedule(const std::string& token, engine::SystemTime targetUtc, std::function<void()> action);
  void RemoveSchedule(const std::string& token);
  bool HasSchedule(const std::string& token) const;

  // Runs every due action once and removes it. Due tokens are collected first; a token
  // that an earlier action removed meanwhile is skipped.
  void CheckSchedules();

  void Start() override;

 private:
  engine::Coroutine CheckEverySecond();
  std::vector<std::pair<std::string, Schedule>>::iterator Find(const std::string& token);

  // Insertion order is the check order.
  std::vector<std::pair<std::string, Schedule>> _schedules;
  std::vector<std::string> _schedulesToTrigger;
};

}  // namespace Services

GAME_TYPE_NAME(Services::Scheduler, "Services.Scheduler")
