/*
 * Keeps a stored model of the social user in step with the integration service's user id and runs
 * the commands that fill it. Initialize has to come first: it starts the service, loads the model
 * and drops it when it belongs to another id. LoadMainUserData and LoadOtherUser run a command,
 * yield until its routine ends, then copy the answer into data_ and save. The coroutines hold a
 * bare pointer to the manager, so it must outlive those still running.
 */
#include "social/session/facebook_manager.h"

#include "economy/commands/login_commands.h"
#include "economy/commands/reward_commands.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "shell/neighbours/achievement_commands.h"
#include "social/life_requests/life_request_commands.h"
#include "social/session/facebook_commands.h"

FacebookManager::FacebookManager() = default;

std::string FacebookManager::UserId() const {
  return _facebookIntegrationService ? _facebookIntegrationService->UserId() : std::string();
}

bool FacebookManager::IsLoggedIn() const {
  return _facebookIntegrationService && _facebookIntegrationService->LoginState() == LoginState::LoggedIn;
}

engine::RoutinePtr FacebookManager::Initialize() {
  // The manager is passed as a parameter, not captured: parameters are copied into the coroutine's
  // frame, while captures would die with the temporary lambda.
  return [](FacebookManager* self) -> engine::Coroutine {
    // A new signal object has no listeners, so subscribe after this step, and do not hold a
    // reference to the signal across it.
    self->userDataLoaded_ = std::make_unique<Signal<>>();
    if (self->_facebookIntegrationService) {
      if (auto init = self->_facebookIntegrationService->Initialize()) co_yield init;
    }
    // An unreadable stored model is kept aside and reported by the store.
    self->data_ = CachedData::LoadOrCreate(StoreName, StoreVersion, nullptr);
    // Must follow the load: earlier it would compare the default model, and a stored one of
    // another user would slip through.
    self->AssureCacheIntegrity();
  }(this)
             .Share();
}

// With "1001" in the model and "1002" from the service, the whole model is replaced by an empty
// one marked "1002" and saved at once. Equal ids, two empty ones included, change nothing.
void FacebookManager::AssureCacheIntegrity() {
  std::string userId = UserId();
  if (userId == data_->LoggedFacebookId) return;
  engine::Log::Warning("Different FB user id: removing cache!");
  data_ = std::make_unique<CachedData>();
  data_->LoggedFacebookId = userId;
  SaveModel();
}

std::shared_ptr<engine::RoutineHandle> FacebookManager::Login() {
  if (!_coroutineRunner || !_commandFactory) return nullptr;
  return _coroutineRunner->StartRoutine([](FacebookManager* self) -> engine::Coroutine {
    // Cleared first, so that no result of an earlier login can be read while this one runs.
    self->lastLoginResult_.reset();
    auto login = self->_commandFactory->Get<FacebookLoginAsyncCommand>();
    auto run = login->Run();
    co_yield run;
    self->lastLoginResult_ = login->LoginResult;
    // Success is judged by the service's state, not by the command's LoginResult.
    if (self->IsLoggedIn()) {
      self->data_->LoggedFacebookId = self->UserId();
      self->SaveModel();
      self->_commandFactory->Get<UnlockAchievementCommand>()->ExecuteAsync(Achievement::Type::ConnectFacebook);
    } else {
      // Only the stored copy goes; data_ in memory keeps its content.
      CachedData::Delete(StoreName);
    }
  }(this)
                                            .Share());
}

// The service still reports its remembered id after a logout, so the check normally finds equal
// ids and the last user's model stays.
void FacebookManager::Logout() {
  if (_facebookIntegrationService) _facebookIntegrationService->Logout();
  AssureCacheIntegrity();
}

engine::RoutinePtr FacebookManager::LoadMainUserData() {
  if (!_commandFactory) return nullptr;
  return [](FacebookManager* self) -> engine::Coroutine {
    auto command = self->_commandFactory->Get<FacebookLoadMainUserDataCommand>();
    auto run = command->Run();
    co_yield run;
    const auto& result = command->Result();
    // A load without a main user leaves the previous model untouched: no signal, no save.
    if (!result || !result->MainUserData) co_return;
    self->data_->MainUser = *result->MainUserData;
    // Emptied first so that friends missing from the new answer disappear; for a repeated id the
    // later entry wins.
    self->data_->MainUserFriends.clear();
    for (const auto& user : result->MainUserFriends) self->data_->MainUserFriends.insert_or_assign(user.UserId, user);
    self->data_->TotalFriendsCount = result->TotalFriendsCount;
    self->data_->CurrencyData = result->CurrencyData;
    // Dispatched once all the fields are set, so listeners see the complete new model.
    self->userDataLoaded_->Dispatch();
    self->SaveModel();
  }(this)
             .Share();
}

engine::RoutinePtr FacebookManager::LoadOtherUser(const std::string& userId) {
  // Thrown from the call itself, since this function is no coroutine; only the lambda below is.
  if (userId.empty()) throw engine::ArgumentException("Facebook ID is empty");
  // The id is taken by value because the caller's string may be gone when the coroutine resumes.
  return [](FacebookManager* self, std::string id) -> engine::Coroutine {
    // A user already held is not asked for again. A failed load stores no entry, so a later call
    // tries once more.
    if (self->data_->OtherUsers.contains(id) || !self->_commandFactory) co_return;
    auto command = self->_commandFactory->Get<FacebookLoadUserDataAsyncCommand>();
    auto run = command->Run(id);
    co_yield run;
    if (command->Name.empty()) {
      engine::Log::Warning("[FacebookManager] Could not load info for user " + id);
    } else {
      self->data_->OtherUsers.insert_or_assign(
          id, FacebookUserData(id, command->Name, command->FirstName, command->LastName));
      // Not waited for: the routine may end before the picture is there.
      self->_commandFactory->Get<FacebookLoadProfilePictureCommand>()->ExecuteAsync(id);
    }
    self->SaveModel();
  }(this, userId)
             .Share();
}

void FacebookManager::LoadInbox() {
  if (_commandFactory) _commandFactory->Get<FacebookRefreshInboxCommand>()->ExecuteAsync();
}

std::shared_ptr<engine::RoutineHandle> FacebookManager::LoadProfilePictures() {
  if (!_coroutineRunner || !_commandFactory) return nullptr;
  return _coroutineRunner->StartRoutine([](FacebookManager* self) -> engine::Coroutine {
    // Copies: the model may change while the pictures load.
    std::vector<std::string> friends = self->data_->MainUserFriends.keys();
    std::vector<std::string> others = self->data_->OtherUsers.keys();
    // The main user's picture is started without waiting, so the returned handle can be done
    // before it arrives. The friends and then the others load one after another.
    self->_commandFactory->Get<FacebookLoadProfilePictureCommand>()->ExecuteAsync(self->data_->MainUser.UserId);
    for (const auto& id : friends) {
      auto run = self->_commandFactory->Get<FacebookLoadProfilePictureCommand>()->Run(id);
      co_yield run;
    }
    for (const auto& id : others) {
      auto run = self->_commandFactory->Get<FacebookLoadProfilePictureCommand>()->Run(id);
      co_yield run;
    }
  }(this)
                                            .Share());
}

// Returns a copy, which stays valid when a later load replaces the model.
std::optional<FacebookUserData> FacebookManager::GetUserData(const std::string& userId) const {
  if (userId == data_->MainUser.UserId) return data_->MainUser;
  if (const auto* user = data_->MainUserFriends.find(userId)) return *user;
  if (const auto* user = data_->OtherUsers.find(userId)) return *user;
  return std::nullopt;
}

// Without the check for an empty id, a user with no id would match a main user that has not been
// loaded yet.
bool FacebookManager::IsMainPlayer(const std::optional<FacebookUserData>& user) const {
  return user && !data_->MainUser.UserId.empty() && user->UserId == data_->MainUser.UserId;
}

void FacebookManager::HandleGiftLink() {
  if (!_coroutineRunner || !_commandFactory) return;
  _coroutineRunner->StartRoutine([](FacebookManager* self) -> engine::Coroutine {
    auto command = self->_commandFactory->Get<FacebookGetGiftLinkCommand>();
    auto run = command->Run();
    co_yield run;
    // Without a gift link there is nothing to claim, and the server is not asked.
    if (!command->Result()) co_return;
    auto claim = self->_commandFactory->Get<ClaimFacebookGiftLinkAsyncCommand>()->ClaimFacebookGiftLinkEnumerator(
        command->Result(), TimeoutBehaviourType::DiscardFromQueue);
    co_yield claim;
  }(this)
                                     .Share());
}
