#include "shell/neighbours/achievement_commands.h"

#include <string>

#include "engine/core/coroutine.h"

std::shared_ptr<engine::RoutineHandle> UnlockAchievementCommand::ExecuteAsync(Achievement::Type type) {
  return StartCoroutine([](std::shared_ptr<IAchievementManager> achievements, Achievement::Type type) -> engine::Coroutine {
    if (achievements) achievements->Unlock(std::string(engine::EnumName(type)));
    co_return;
  }(achievements, type)
                                                                                                     .Share());
}

std::shared_ptr<engine::RoutineHandle> IncrementAchievementCommand::ExecuteAsync(Achievement::Type type,
                                                                                 std::int32_t progression) {
  return StartCoroutine([](std::shared_ptr<IAchievementManager> achievements, Achievement::Type type,
                           std::int32_t progression) -> engine::Coroutine {
    if (achievements) achievements->Increment(std::string(engine::EnumName(type)), progression);
    co_return;
  }(achievements, type, progression)
                                                                                                    .Share());
}
