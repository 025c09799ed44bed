#pragma once
// Platform achievements and the support desk; social implements them.
#include <cstdint>
#include <string>

#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"
#include "shell/neighbours/achievement.h"

// The game's front to the device's game-services platform. Unlocks and increments are
// answered through AchievementUnlockedSignal, except while signed out or for a completed
// achievement: then nothing is answered (IsAchievementCompleted lets a waiting caller see it).
class IAchievementManager {
 public:
  virtual ~IAchievementManager() = default;
  virtual Signal<bool>& AuthenticateSignal() = 0;
  virtual Signal<bool, Achievement::Type>& AchievementUnlockedSignal() = 0;
  virtual void Initialize() = 0;
  virtual void Authenticate() = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void ShowNativeAchievementUi() = 0;
  virtual bool IsNativeUiAvaiable() const = 0;
  virtual void UnlockAchievement(Achievement::Type type) = 0;
  virtual void IncrementAchievement(Achievement::Type type, std::int32_t progression) = 0;
  virtual bool IsAchievementCompleted(Achievement::Type /*type*/) const { return false; }
};

class ISupportService {
 public:
  virtual ~ISupportService() = default;
  virtual void Initialize() = 0;
  virtual void ShowFAQ() = 0;
  virtual void ShowSingleFAQ(const std::string& faqId) = 0;
  virtual int GetNotificationCount() const = 0;
};

GAME_TYPE_NAME(IAchievementManager, "IAchievementManager")
GAME_TYPE_NAME(ISupportService, "ISupportService")
