/*
 * Decides whether a tournament friend can be sent a life and runs the selector for it.
 * HasNotification compares the shared session number with the tracker's, and ShowSelector writes
 * that number once the selector has ended, which closes the question for the rest of the session.
 */
#include "meta/popup_providers/mfs_notification.h"

#include "engine/core/coroutine.h"
#include "foundation/network/network_helper.h"
#include "shell/menu_modals/multi_friend_selector_command.h"
#include "shell/scenes/scene_root.h"
#include "tournaments/models/weekly_tournament_model.h"

namespace {

// The pointer aims at a static member, so it stays valid even if the provider is gone before the
// coroutine ends.
engine::Coroutine ShowSelector(CommandFactory* factory, std::shared_ptr<GameSynchronizationTracker> tracker,
                               std::uint32_t* lastDisplaySession) {
  auto selector = factory->Get<ShowMultiFriendSelectorAsyncCommand>()->ExecuteAsync(MultiFriendSelectorType::Send);
  // No routine means no wait, but the session still counts as used.
  if (selector) co_yield selector;
  *lastDisplaySession = tracker->GameSessionIndex;
}

}  // namespace

bool MFSNotification::HasFriendToSendLivesTo() const {
  if (!_facebookManager || !_wtModel) return false;
  const FacebookUserMap& friends = _facebookManager->MainUserFriends();
  if (friends.empty()) return false;
  for (const auto& entry : _wtModel->GetAllSortedPlayerModels()) {
    const auto* row = dynamic_cast<const GameWeeklyTournamentPlayerModel*>(entry.get());
    if (!row || !row->FacebookUserData) continue;
    bool isFriend = false;
    // Matched by user id, not by the map's key.
    for (const auto& [key, user] : friends)
      if (user.UserId == row->FacebookUserData->UserId) {
        isFriend = true;
        break;
      }
    // A cap of 3600 seconds left rules the friend out; 0 or less lets them count.
    if (isFriend && row->BackendPlayerData.SendLifeCapRemainingSeconds() <= 0) return true;
  }
  return false;
}

bool MFSNotification::HasNotification() {
  return NetworkHelper::IsOnline() && _gameFeatures && _gameFeatures->IsUnlocked(GameFeature::MultiFriendSelector) &&
         _facebookManager && _facebookManager->IsLoggedIn() && _gameSynchronizationTracker &&
         lastDisplaySession_ < _gameSynchronizationTracker->GameSessionIndex && HasFriendToSendLivesTo() &&
         !SceneRoot::GetInstanceByName(SelectorRootTypeName);
}

engine::RoutinePtr MFSNotification::RunNotificationInternal(PostActions& /*postActions*/) {
  if (!_commandFactory || !_gameSynchronizationTracker) return nullptr;
  return ShowSelector(_commandFactory, _gameSynchronizationTracker, &lastDisplaySession_).Share();
}
