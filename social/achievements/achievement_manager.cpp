/*
 * Chooses the inner implementation at construction, the fake or the one on the given platform, and
 * counts an achievement as completed only when its record is known and marked so.
 */
#include "social/achievements/achievement_manager.h"

AchievementManager::AchievementManager() : inner_(std::make_unique<FakeAchievementManagerInternal>()) {}

AchievementManager::AchievementManager(std::shared_ptr<sdk::LocalGameServices> platform)
    : inner_(std::make_unique<GooglePlayAchievementManagerInternal>(std::move(platform))) {}

bool AchievementManager::IsAchievementCompleted(Achievement::Type type) const {
  auto record = inner_->GetAchievement(type);
  return record && record->completed;
}
