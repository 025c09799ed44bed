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

// What the support desk is told of the player before it opens (HelpshiftMetaDataProviderCommand).
class IHelpshiftServiceMetaDataProvider {
 public:
  virtual ~IHelpshiftServiceMetaDataProvider() = default;
  virtual std::string GetUserId() = 0;
  virtual std::string GetDeviceId() = 0;
  virtual std::string GetUsername() = 0;
  virtual std::string GetAppVersion() = 0;
  virtual int GetPlayerLevel() = 0;
  virtual int GetWeeklyHighscore() = 0;
  virtual int GetPlayedRounds() = 0;
  virtual int GetAmountOfGold() = 0;
  virtual int GetAmountOfCoins() = 0;
  virtual bool IsPaidUser() = 0;
  virtual std::string GetPlatformAsShortenedString() = 0;
  virtual std::string GetBuildEnvironment() = 0;
};

// The support desk (FAQs and contact); social's HelpshiftService implements it.
class IHelpshiftService {
 public:
  virtual ~IHelpshiftService() = default;
  virtual void Initialize() = 0;
  virtual void ShowFAQ(IHelpshiftServiceMetaDataProvider& metaDataProvider) = 0;
  virtual void ShowSingleFAQ(const std::string& faqId, IHelpshiftServiceMetaDataProvider& metaDataProvider) = 0;
  // The unread count the desk last reported.
  virtual int GetNotificationCount() const = 0;
};

GAME_TYPE_NAME(IAchievementManager, "IAchievementManager")
GAME_TYPE_NAME(IHelpshiftServiceMetaDataProvider, "IHelpshiftServiceMetaDataProvider")
GAME_TYPE_NAME(IHelpshiftService, "IHelpshiftService")
