#pragma once
// The game's front to the game-services platform: every operation goes to the inner
// implementation made with it (the game-services one on the platform, else the fake).
#include <memory>
#include <optional>

#include "sdk/game_services/local_game_services.h"
#include "shell/neighbours/device_services.h"
#include "social/achievements/achievement_manager_internal.h"

class AchievementManager : public IAchievementManager {
 public:
  // The fake inside.
  AchievementManager();
  // The game-services implementation on that platform.
  explicit AchievementManager(std::shared_ptr<sdk::LocalGameServices> platform);
  explicit AchievementManager(std::unique_ptr<BaseAchievementManagerInternal> inner) : inner_(std::move(inner)) {}

  Signal<bool>& AuthenticateSignal() override { return inner_->AuthenticateSignal; }
  Signal<bool, Achievement::Type>& AchievementUnlockedSignal() override { return inner_->AchievementUnlockedSignal; }
  void Initialize() override { inner_->Initialize(); }
  void Authenticate() override { inner_->Authenticate(); }
  bool IsAuthenticated() const override { return inner_->IsAuthenticated(); }
  void ShowNativeAchievementUi() override { inner_->ShowNativeAchievementUi(); }
  // Whether the player is signed in.
  bool IsNativeUiAvaiable() const override { return inner_->IsAuthenticated(); }
  void UnlockAchievement(Achievement::Type type) override { inner_->UnlockAchievement(type); }
  void IncrementAchievement(Achievement::Type type, std::int32_t progression) override {
    inner_->IncrementAchievement(type, progression);
  }
  bool IsAchievementCompleted(Achievement::Type type) const override;
  std::optional<sdk::GameServicesAchievement> GetAchievement(Achievement::Type type) const {
    return inner_->GetAchievement(type);
  }
  BaseAchievementManagerInternal& inner() { return *inner_; }

 private:
  std::unique_ptr<BaseAchievementManagerInternal> inner_;
};
