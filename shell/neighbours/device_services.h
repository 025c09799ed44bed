#pragma once
// Platform achievements and the support desk; social implements them.
#include <cstdint>
#include <string>

#include "engine/runtime/type_name.h"

class IAchievementManager {
 public:
  virtual ~IAchievementManager() = default;
  virtual void Initialize() = 0;
  virtual void Unlock(const std::string& achievementId) = 0;
  // Progress of an achievement by steps; ignored where the platform has none.
  virtual void Increment(const std::string& /*achievementId*/, std::int32_t /*progression*/) {}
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
