/*
 * Starts a coroutine that unlocks an achievement by its enum name, or does nothing without a
 * manager; the values are parameters because captures would die with the temporary lambda.
 */
#include "economy/neighbours/social_services.h"

#include "engine/core/coroutine.h"

std::shared_ptr<engine::RoutineHandle> UnlockAchievementCommand::ExecuteAsync(Achievement::Type type) {
  return StartCoroutine([](std::shared_ptr<IAchievementManager> achievements, Achievement::Type type) -> engine::Coroutine {
    if (achievements) achievements->Unlock(std::string(engine::EnumName(type)));
    co_return;
  }(achievements, type)
                                                                                                     .Share());
}
