/*
 * Asks the achievement manager for an unlock or an increment and keeps a coroutine going until the
 * unlock signal arrives. The flag processing_ ties the parts together: Start raises it and adds
 * the listener, and the handler removes the listener and lowers it.
 */
#include "shell/neighbours/achievement_commands.h"

#include "engine/core/coroutine.h"

AchievementCommandBase::~AchievementCommandBase() {
  // Still set if the command goes away in the middle of a wait; the signal would then keep a
  // callback to a destroyed object.
  if (processing_ && achievements)
    achievements->AchievementUnlockedSignal().RemoveListener(
        MakeCallback(this, &AchievementCommandBase::AchievmentUnlockHaendler));
}

void AchievementCommandBase::AchievmentUnlockHaendler(bool, Achievement::Type) {
  if (achievements)
    achievements->AchievementUnlockedSignal().RemoveListener(
        MakeCallback(this, &AchievementCommandBase::AchievmentUnlockHaendler));
  processing_ = false;
}

std::shared_ptr<engine::RoutineHandle> AchievementCommandBase::Start(Achievement::Type type, bool increment,
                                                                     std::int32_t progression) {
  auto self = std::static_pointer_cast<AchievementCommandBase>(shared_from_this());
  // The lambda captures nothing and takes its values as parameters, because parameters are copied
  // into the coroutine's frame while captures would end with the temporary lambda. The copy of
  // self also keeps the command alive during the wait.
  return StartCoroutine([](std::shared_ptr<AchievementCommandBase> self, Achievement::Type type, bool increment,
                           std::int32_t progression) -> engine::Coroutine {
    IAchievementManager* manager = self->achievements.get();
    // Signed out or completed, the platform answers nothing: nothing to wait for.
    if (!manager || !manager->IsAuthenticated() || manager->IsAchievementCompleted(type)) co_return;
    // Raised, like the listener below, before the request, so an answer given during the call
    // itself is not missed and the loop ends at once.
    self->processing_ = true;
    auto handler = MakeCallback(self.get(), &AchievementCommandBase::AchievmentUnlockHaendler);
    manager->AchievementUnlockedSignal().AddListener(handler);
    if (increment)
      manager->IncrementAchievement(type, progression);
    else
      manager->UnlockAchievement(type);
    while (self->processing_) co_yield nullptr;
  }(self, type, increment, progression)
                            .Share());
}
