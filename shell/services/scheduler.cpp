/*
 * Keeps a list of token-keyed actions and polls it from a coroutine that checks once at start and
 * then after each wait. An action therefore runs at the first check at or after its target, not at
 * the exact moment. Tokens are searched linearly, and AddSchedule keeps them unique.
 */
#include "shell/services/scheduler.h"

#include <algorithm>
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/yield_instruction.h"

namespace Services {

std::vector<std::pair<std::string, Scheduler::Schedule>>::iterator Scheduler::Find(const std::string& token) {
  return std::find_if(_schedules.begin(), _schedules.end(), [&](const auto& entry) { return entry.first == token; });
}

void Scheduler::AddSchedule(const std::string& token, engine::SystemTime targetUtc, std::function<void()> action) {
  auto it = Find(token);
  Schedule schedule{targetUtc, std::move(action)};
  if (it != _schedules.end())
    it->second = std::move(schedule);
  else
    _schedules.emplace_back(token, std::move(schedule));
}

void Scheduler::RemoveSchedule(const std::string& token) {
  auto it = Find(token);
  if (it != _schedules.end()) _schedules.erase(it);
}

bool Scheduler::HasSchedule(const std::string& token) const {
  return std::any_of(_schedules.begin(), _schedules.end(), [&](const auto& entry) { return entry.first == token; });
}

void Scheduler::CheckSchedules() {
  auto now = engine::Clock::UtcNow();
  _schedulesToTrigger.clear();
  for (const auto& [token, schedule] : _schedules)
    if (schedule.TargetUtcDateTime <= now) _schedulesToTrigger.push_back(token);
  // Taken into a local list, so an action that calls CheckSchedules itself cannot change the list
  // being looped over.
  auto due = std::move(_schedulesToTrigger);
  _schedulesToTrigger.clear();
  for (const auto& token : due) {
    auto it = Find(token);
    if (it == _schedules.end()) continue;  // removed by an earlier action
    // Moved out and erased before the call, because the action may add or remove schedules and so
    // invalidate the iterator.
    auto action = std::move(it->second.Action);
    _schedules.erase(it);
    if (action) action();
  }
}

void Scheduler::Start() { StartCoroutine(CheckEverySecond()); }

engine::Coroutine Scheduler::CheckEverySecond() {
  while (true) {
    CheckSchedules();
    co_yield std::make_shared<engine::WaitForSeconds>(CheckIntervalSeconds);
  }
}

}  // namespace Services
