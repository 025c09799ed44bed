/*
 * Runs achievements against the game-services client and logs the outcomes. The client answers
 * through callbacks: a successful sign-in asks for the stored records, and a successful report
 * refreshes the local copy before the result is announced on a signal. That copy, achievements_,
 * is what GetAchievement and the completed check read, so it decides whether a report is sent at
 * all.
 */
#include "social/achievements/achievement_manager_internal.h"

#include <algorithm>
#include <string>

#include "engine/runtime/log.h"
#include "social/achievements/achievement_mapping.h"

namespace {
std::string Name(Achievement::Type type) { return std::string(engine::EnumName(type)); }
// Throws std::out_of_range for a type without an entry in the mapping. The returned reference
// stays valid because the map is static.
const std::string& IdOf(Achievement::Type type) { return Achievement::AchievementMapping().at(type); }
}  // namespace

void GooglePlayAchievementManagerInternal::Initialize() {
  if (platform_) {
    platform_->Initialize();
    platform_->SetDebugLog(false);
  }
  engine::Log::Info("[GPGS] Init 'GooglePlayAchievementManagerInternal' for achievements");
}

void GooglePlayAchievementManagerInternal::Authenticate() {
  if (IsAuthenticated()) {
    engine::Log::Warning("[GPGS] User is already authenticated");
    return;
  }
  if (!platform_) return;
  // The callback may run after this object is gone, so it carries a weak copy of alive_ and checks
  // it before touching a member.
  std::weak_ptr<bool> alive = alive_;
  platform_->SignIn([this, alive](bool success) {
    if (alive.expired()) return;
    if (!success) {
      engine::Log::Info("[GPGS] Authentication failed");
      AuthenticateSignal.Dispatch(false);
      return;
    }
    engine::Log::Info("[GPGS] Authenticated " + platform_->UserName() + " (" + platform_->UserId() + ")");
    platform_->LoadAchievements([this, alive](std::vector<sdk::GameServicesAchievement> records) {
      if (!alive.expired()) achievements_ = std::move(records);
    });
    // Announces the sign-in, not the loaded records: those arrive through their own callback, so a
    // listener must allow for GetAchievement still returning none.
    AuthenticateSignal.Dispatch(true);
  });
}

std::optional<sdk::GameServicesAchievement> GooglePlayAchievementManagerInternal::GetAchievement(
    Achievement::Type type) const {
  const std::string& id = IdOf(type);
  auto found = std::find_if(achievements_.begin(), achievements_.end(),
                            [&](const sdk::GameServicesAchievement& a) { return a.id == id; });
  if (found == achievements_.end()) return std::nullopt;
  return *found;
}

bool GooglePlayAchievementManagerInternal::IsCompleted(Achievement::Type type) const {
  // An achievement without a loaded record counts as not completed, so its report is sent rather
  // than dropped.
  auto loaded = GetAchievement(type);
  return loaded && loaded->completed;
}

void GooglePlayAchievementManagerInternal::KeepReported() {
  // The loaded records follow what was reported, so a completed one is not reported again.
  if (platform_) achievements_ = platform_->records().achievements;
}

void GooglePlayAchievementManagerInternal::ShowNativeAchievementUi() {
  if (!IsAuthenticated()) return;
  engine::Log::Info("[GPGS] Open nativ achievement ui.");
  // The desktop platform has no screen of its own.
}

void GooglePlayAchievementManagerInternal::UnlockAchievement(Achievement::Type type) {
  // Both cases return without a signal, so a caller must not wait for one here. IsAuthenticated is
  // also false for a null platform_, which is why the pointer can be used below.
  if (!IsAuthenticated() || IsCompleted(type)) return;
  std::weak_ptr<bool> alive = alive_;
  platform_->ReportProgress(IdOf(type), 100.0, [this, alive, type](bool success) {
    if (alive.expired()) return;
    // Done before the signal, so that a listener asking for this achievement finds the new record.
    if (success) KeepReported();
    if (success)
      engine::Log::Info("[GPGS] Unlook achievement '" + Name(type) + "'");
    else
      engine::Log::Info("[GPGS] Error at unlook achievement '" + Name(type) + "'");
    AchievementUnlockedSignal.Dispatch(success, type);
  });
}

void GooglePlayAchievementManagerInternal::IncrementAchievement(Achievement::Type type, std::int32_t steps) {
  if (!IsAuthenticated() || IsCompleted(type)) return;
  std::weak_ptr<bool> alive = alive_;
  // The steps are an amount to add and not a new total: 7 and then 8 leave 15 in the platform's
  // records.
  platform_->IncrementAchievement(IdOf(type), steps, [this, alive, type, steps](bool success) {
    if (alive.expired()) return;
    if (success) KeepReported();
    if (success)
      engine::Log::Info("[GPGS] Increment achievement '" + Name(type) + "' process to " + std::to_string(steps));
    else
      engine::Log::Info("[GPGS] Error at increment achievement '" + Name(type) + "'");
    // The same signal as for an unlock: true means here that the increment was accepted, not that
    // the achievement is completed.
    AchievementUnlockedSignal.Dispatch(success, type);
  });
}

void FakeAchievementManagerInternal::Initialize() {
  engine::Log::Info("[GPGS] Init 'FakeAchievementManager' for achievements");
}

void FakeAchievementManagerInternal::ShowNativeAchievementUi() {
  engine::Log::Warning("[GPGS] 'FakeAchievementManager' is Loadet can't open nativ ui.");
}
