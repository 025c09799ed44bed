/*
 * Sets out what an achievement backend must offer and gives two of them. Callers ask through the
 * virtual methods and hear the outcome on two signals held by the base class. The game-services
 * backend dispatches from the platform's callbacks and keeps a copy of the platform's records; the
 * fake keeps none and dispatches from inside the call itself, so its listeners have to be added
 * before the call.
 */
#pragma once
// The inner implementations behind AchievementManager: the game-services one (on the
// platform's client) and a fake for other builds.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/signals/signal.h"
#include "sdk/game_services/local_game_services.h"
#include "shell/neighbours/achievement.h"

class BaseAchievementManagerInternal {
 public:
  virtual ~BaseAchievementManagerInternal() = default;
  Signal<bool> AuthenticateSignal;
  // Carries success and type for increments as well as unlocks, failed ones included.
  Signal<bool, Achievement::Type> AchievementUnlockedSignal;

  virtual void Initialize() = 0;
  virtual void Authenticate() = 0;
  virtual std::optional<sdk::GameServicesAchievement> GetAchievement(Achievement::Type type) const = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual bool IsNativeUiAvaiable() const = 0;
  virtual void ShowNativeAchievementUi() = 0;
  virtual void UnlockAchievement(Achievement::Type type) = 0;
  virtual void IncrementAchievement(Achievement::Type type, std::int32_t steps) = 0;
};

class GooglePlayAchievementManagerInternal : public BaseAchievementManagerInternal {
 public:
  explicit GooglePlayAchievementManagerInternal(std::shared_ptr<sdk::LocalGameServices> platform)
      : platform_(std::move(platform)) {}

  void Initialize() override;
  void Authenticate() override;
  // None before the records have loaded, or for an identifier the platform does not list.
  std::optional<sdk::GameServicesAchievement> GetAchievement(Achievement::Type type) const override;
  bool IsAuthenticated() const override { return platform_ && platform_->IsSignedIn(); }
  bool IsNativeUiAvaiable() const override { return IsAuthenticated(); }
  void ShowNativeAchievementUi() override;
  void UnlockAchievement(Achievement::Type type) override;
  void IncrementAchievement(Achievement::Type type, std::int32_t steps) override;

  const std::vector<sdk::GameServicesAchievement>& loadedAchievements() const { return achievements_; }

 private:
  bool IsCompleted(Achievement::Type type) const;
  void KeepReported();

  std::shared_ptr<sdk::LocalGameServices> platform_;
  // A copy of the platform's list, replaced as a whole by a load or a successful report and not
  // edited in place.
  std::vector<sdk::GameServicesAchievement> achievements_;
  // Lifetime token: its existence counts, not the bool. Callbacks hold a weak copy, which expires
  // when this object is destroyed and so tells them that their captured this pointer is no longer
  // usable. A callback holding a strong copy would defeat that.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class FakeAchievementManagerInternal : public BaseAchievementManagerInternal {
 public:
  void Initialize() override;
  void Authenticate() override { AuthenticateSignal.Dispatch(true); }
  // Nothing is recorded in the fake, so IsAchievementCompleted on the front stays false even after
  // an unlock was announced as successful.
  std::optional<sdk::GameServicesAchievement> GetAchievement(Achievement::Type) const override { return std::nullopt; }
  bool IsAuthenticated() const override { return true; }
  bool IsNativeUiAvaiable() const override { return false; }
  void ShowNativeAchievementUi() override;
  void UnlockAchievement(Achievement::Type type) override { AchievementUnlockedSignal.Dispatch(true, type); }
  void IncrementAchievement(Achievement::Type type, std::int32_t) override {
    AchievementUnlockedSignal.Dispatch(true, type);
  }
};
