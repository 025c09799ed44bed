#pragma once
// Stand-ins for the economy's neighbours that record what reaches them, shared by the
// player's, the game server client's and the commands' tests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "shell/neighbours/device_services.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_missions_manager.h"

// Logged in once it has a user id, or when told so.
struct SocialStandIn : IFacebookManager {
  bool loggedIn = false;
  std::string userId;
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return loggedIn || !userId.empty(); }
  void HandleGiftLink() override {}
  std::string UserId() const override { return userId; }
};

struct RecordingMissions : IMissionsManager, MissionProgressTracker {
  std::vector<std::pair<MissionType, int>> tracked;
  int saves = 0, roundsEnded = 0, specialLevels = 0;
  void Initialize() override {}
  bool IsFeatureUnlocked() const override { return true; }
  bool IsSpecialLevelUnlocked() const override { return false; }
  int Points() const override { return 0; }
  MissionProgressTracker& ProgressTracker() override { return *this; }
  void TrackProgress(MissionType type, int amount) override { tracked.emplace_back(type, amount); }
  void SaveIfDirty() override { ++saves; }
  void OnRoundEnded() override { ++roundsEnded; }
  void SpecialLevelPlayed() override { ++specialLevels; }
};

// Signed in; every report is answered at once as a success.
struct RecordingAchievements : IAchievementManager {
  std::vector<std::string> unlocked;
  std::vector<std::pair<std::string, std::int32_t>> increments;
  Signal<bool> authenticated;
  Signal<bool, Achievement::Type> answered;
  Signal<bool>& AuthenticateSignal() override { return authenticated; }
  Signal<bool, Achievement::Type>& AchievementUnlockedSignal() override { return answered; }
  void Initialize() override {}
  void Authenticate() override {}
  bool IsAuthenticated() const override { return true; }
  void ShowNativeAchievementUi() override {}
  bool IsNativeUiAvaiable() const override { return false; }
  void UnlockAchievement(Achievement::Type type) override {
    unlocked.emplace_back(engine::EnumName(type));
    answered.Dispatch(true, type);
  }
  void IncrementAchievement(Achievement::Type type, std::int32_t progression) override {
    increments.emplace_back(engine::EnumName(type), progression);
    answered.Dispatch(true, type);
  }
};
