/*
 * Bridges the SDK's callbacks to coroutines. A Run whose preconditions fail sends no request and
 * falls through its wait at once, leaving no new result. The coroutine holds its command strongly
 * through self, while the request callbacks hold it weakly, so an answer that comes after the
 * routine was dropped is ignored. The main user's command chains its callbacks, from the first
 * answer through the friend pages, and the last one ends the wait. The permission command goes on
 * to a backend synchronisation after its answer.
 */
#include "social/session/facebook_commands.h"

#include <span>

#include "economy/commands/synchronize_commands.h"
#include "engine/core/coroutine.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/log.h"
#include "foundation/commands/command_factory.h"
#include "foundation/json/json_node.h"
#include "social/session/facebook_manager.h"
#include "social/session/gift_link.h"
#include "social/session/graph_answers.h"

namespace {
// A missing service counts as logged out, so callers need no null check of their own.
bool LoggedIn(const std::shared_ptr<IFacebookIntegrationService>& service) {
  return service && service->LoginState() == LoginState::LoggedIn;
}
// For member functions that have no self parameter to take a weak pointer from. The command must
// already be owned by a shared_ptr, as shared_from_this() requires.
template <class T>
std::weak_ptr<T> WeakSelf(T* command) {
  return std::static_pointer_cast<T>(command->shared_from_this());
}
}  // namespace

// ---- main user and friends

engine::RoutinePtr FacebookLoadMainUserDataCommand::Run() {
  // The lambda captures nothing and takes the command as a parameter, because parameters are
  // copied into the coroutine frame. A capture would live in the temporary lambda object, which is
  // gone before the first resume.
  return [](std::shared_ptr<FacebookLoadMainUserDataCommand> self) -> engine::Coroutine {
    if (LoggedIn(self->_facebookIntegrationService) && self->_sdk) {
      // Set before the request goes out: if the SDK answered within the call, setting it
      // afterwards would undo the callback's false and the wait would never end.
      self->loading_ = true;
      self->result_ = CommandResult{};
      std::weak_ptr<FacebookLoadMainUserDataCommand> weak = self;
      self->_sdk->GraphRequest(MainUserPath, sdk::GraphMethod::Get, [weak](sdk::GraphAnswer answer) {
        if (auto command = weak.lock()) command->OnFirstAnswer(answer);
      });
    }
    while (self->loading_) co_yield nullptr;
  }(std::static_pointer_cast<FacebookLoadMainUserDataCommand>(shared_from_this()))
             .Share();
}

void FacebookLoadMainUserDataCommand::OnFirstAnswer(const sdk::GraphAnswer& answer) {
  loadedPages_ = 0;
  // Lets an answer be fed in directly, without a Run that would have created the result.
  if (!result_) result_ = CommandResult{};
  // An error is only logged. Whether the answer is used depends on the dictionary below, so an
  // answer that carries both is still read.
  if (!answer.error.empty())
    engine::Log::Info("FACEBOOK SERVICE: Failed to retrieve basic Facebook data: " + answer.error);
  auto dictionary = answer.resultJson ? graph_answers::ParseDictionary(*answer.resultJson) : nullptr;
  if (!dictionary) {
    engine::Log::Info("FACEBOOK SERVICE: Failed to retrieve basic Facebook data: No result dictionary.");
    loading_ = false;
    return;
  }
  // The id comes from the integration service and not from the answer; without readable names
  // MainUserData stays empty, but the friends are still read.
  if (auto names = graph_answers::ReadAllNames(*dictionary)) {
    std::string userId = _facebookIntegrationService ? _facebookIntegrationService->UserId() : std::string();
    result_->MainUserData = FacebookUserData(userId, names->name, names->firstName, names->lastName);
  }
  bool requested = false;
  JSONNode* friends = dictionary->GetNode("friends");
  if (friends && friends->AsDictionary()) requested = ParseFriendsPage(*friends);
  // When a further page was requested, the duty to end the wait passes to OnPageAnswer; clearing
  // the mark here would let Run finish with a partial friend list.
  if (!requested) loading_ = false;
}

void FacebookLoadMainUserDataCommand::OnPageAnswer(const sdk::GraphAnswer& answer) {
  ++loadedPages_;
  if (!answer.error.empty())
    engine::Log::Info("FACEBOOK SERVICE: Failed to retrieve next page of friend data: " + answer.error);
  auto dictionary = answer.resultJson ? graph_answers::ParseDictionary(*answer.resultJson) : nullptr;
  // A page that cannot be read ends the paging, and the friends gathered so far stay in the
  // result.
  if (!dictionary) {
    engine::Log::Info("FACEBOOK SERVICE: Failed to retrieve next page of friend data: No result dictionary.");
    loading_ = false;
    return;
  }
  if (!ParseFriendsPage(*dictionary)) loading_ = false;
}

// Adds one page to result_, which must already exist; OnFirstAnswer sees to that. Friends are
// appended page after page, while the total is replaced by the latest page that carries one.
bool FacebookLoadMainUserDataCommand::ParseFriendsPage(JSONNode& page) {
  graph_answers::FriendsPage read = graph_answers::ReadFriendsPage(page);
  if (read.totalCount) result_->TotalFriendsCount = *read.totalCount;
  for (auto& user : read.installed) result_->MainUserFriends.push_back(std::move(user));
  // Paging stops when there is no cursor, when the cap is reached or when there is no SDK to ask.
  // False tells the caller that no answer is on its way and that it must end the wait.
  if (!read.after || loadedPages_ >= MAX_PAGE_REQUESTS || !_sdk) return false;
  std::weak_ptr<FacebookLoadMainUserDataCommand> weak = WeakSelf(this);
  _sdk->GraphRequest(FriendsPagePath + *read.after, sdk::GraphMethod::Get, [weak](sdk::GraphAnswer answer) {
    if (auto command = weak.lock()) command->OnPageAnswer(answer);
  });
  return true;
}

// ---- one user

engine::RoutinePtr FacebookLoadUserDataAsyncCommand::Run(std::string userId) {
  return [](std::shared_ptr<FacebookLoadUserDataAsyncCommand> self, std::string userId) -> engine::Coroutine {
    if (LoggedIn(self->_facebookIntegrationService) && self->_sdk) {
      self->loading_ = true;
      std::weak_ptr<FacebookLoadUserDataAsyncCommand> weak = self;
      self->_sdk->GraphRequest("/" + userId + "?fields=name,first_name,last_name", sdk::GraphMethod::Get,
                               [weak](sdk::GraphAnswer answer) {
                                 auto command = weak.lock();
                                 if (!command) return;
                                 // Cleared first, so that the early return on an error cannot
                                 // leave Run waiting.
                                 command->loading_ = false;
                                 if (!answer.error.empty()) {
                                   engine::Log::Warning("FACEBOOK SERVICE: Failed to retrieve basic Facebook data: " +
                                                        answer.error);
                                   return;
                                 }
                                 auto dictionary =
                                     answer.resultJson ? graph_answers::ParseDictionary(*answer.resultJson) : nullptr;
                                 if (dictionary) {
                                   auto text = [&](const char* key) { return dictionary->GetString(key, ""); };
                                   // A name is overwritten only if its key is present; a missing
                                   // key keeps the field as it was instead of blanking it.
                                   if (dictionary->HasKey("name")) command->Name = text("name");
                                   if (dictionary->HasKey("first_name")) command->FirstName = text("first_name");
                                   if (dictionary->HasKey("last_name")) command->LastName = text("last_name");
                                 }
                                 command->Successful = true;
                               });
    }
    while (self->loading_) co_yield nullptr;
  }(std::static_pointer_cast<FacebookLoadUserDataAsyncCommand>(shared_from_this()), std::move(userId))
             .Share();
}

// ---- one profile picture

engine::RoutinePtr FacebookLoadProfilePictureCommand::Run(std::string userId) {
  return [](std::shared_ptr<FacebookLoadProfilePictureCommand> self, std::string userId) -> engine::Coroutine {
    std::string imageId = FacebookManager::GetImageCacheIdForUser(userId);
    // No id (the main user before it was loaded): nothing to ask for.
    if (!userId.empty() && LoggedIn(self->_facebookIntegrationService) && self->_sdk && self->_imageCache &&
        !self->_imageCache->HasSprite(imageId)) {
      // Reached only when the cache has no sprite under this id, so a picture that is already held
      // costs no request.
      self->loading_ = true;
      std::weak_ptr<FacebookLoadProfilePictureCommand> weak = self;
      self->_sdk->GraphRequest(PicturePath(userId), sdk::GraphMethod::Get, [weak, imageId](sdk::GraphAnswer answer) {
        auto command = weak.lock();
        if (!command) return;
        command->loading_ = false;
        if (!answer.texture) return;
        // An exception from encoding or storing must not escape into the SDK's callback; the
        // picture is just not cached and a later run can ask again.
        try {
          auto png = engine::PngCodec::Encode(*answer.texture);
          command->_imageCache->AddImageData(imageId, png);
        } catch (const std::exception& error) {
          engine::Log::Warning("FACEBOOK SERVICE: profile picture not kept: " + std::string(error.what()));
        }
      });
    }
    while (self->loading_) co_yield nullptr;
  }(std::static_pointer_cast<FacebookLoadProfilePictureCommand>(shared_from_this()), std::move(userId))
             .Share();
}

// ---- friend-list permission

engine::RoutinePtr FacebookRequestFriendlistPermissionCommand::Run() {
  return [](std::shared_ptr<FacebookRequestFriendlistPermissionCommand> self) -> engine::Coroutine {
    if (!self->_sdk) co_return;
    // The callback and the coroutine share these two on the heap. If the routine is dropped before
    // the player answers, the callback still writes to memory that it owns.
    auto answered = std::make_shared<bool>(false);
    auto error = std::make_shared<std::string>();
    self->_sdk->LogInWithReadPermissions({"user_friends"}, [answered, error](const sdk::SocialLoginAnswer& answer) {
      *error = answer.error;
      *answered = true;
    });
    while (!*answered) co_yield nullptr;
    // An answer without an error is not yet a grant, since the player may have declined this
    // permission; the service is asked what the token really holds.
    if (!error->empty() || !self->_facebookIntegrationService ||
        !self->_facebookIntegrationService->HasGrantedFriendlistPermission())
      co_return;
    auto sync = self->commandFactory()->Get<SynchronizeFacebookAsyncCommand>()->Run();
    // The friends are synchronised before the tournament model is refreshed, and the refresh is
    // skipped if the model is missing or does not meet its requirements.
    co_yield sync;
    if (self->_weeklyModel && self->_weeklyModel->MeetsMinimumRequirements()) {
      // The refresh may return no routine, and then there is nothing to wait for.
      if (auto refresh = self->_weeklyModel->RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait)) co_yield refresh;
    }
    self->Succeeded = true;
  }(std::static_pointer_cast<FacebookRequestFriendlistPermissionCommand>(shared_from_this()))
             .Share();
}

// ---- gift link

engine::RoutinePtr FacebookGetGiftLinkCommand::Run() {
  return [](std::shared_ptr<FacebookGetGiftLinkCommand> self) -> engine::Coroutine {
    // Clears a mark left by an earlier run that got no answer; otherwise a run that sends no
    // request would wait for good.
    self->loading_ = false;
    if (self->_sdk && self->_facebookIntegrationService &&
        self->_facebookIntegrationService->InitializationState() == InitializationState::Initialized) {
      self->loading_ = true;
      std::weak_ptr<FacebookGetGiftLinkCommand> weak = self;
      self->_sdk->GetAppLink([weak](const sdk::SocialAppLink& link) {
        auto command = weak.lock();
        if (!command) return;
        // No pending link is a normal outcome: it is logged as information, result_ is not touched
        // and the wait ends below.
        if (link.targetUrl.empty()) {
          engine::Log::Info("[FB] GiftLink: No appLink found");
        } else {
          command->result_ = FbGiftLink{GiftHashFromTargetUrl(link.targetUrl)};
        }
        command->loading_ = false;
      });
    }
    while (self->loading_) co_yield nullptr;
  }(std::static_pointer_cast<FacebookGetGiftLinkCommand>(shared_from_this()))
             .Share();
}
