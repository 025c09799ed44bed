/*
 * Each command carries its own outcome: the caller waits for the routine from Run and then reads
 * the result or the success flag from the same object, so it has to keep the command until then.
 * Nothing is thrown to report a failed request; it shows as an empty optional, an empty field or a
 * flag that is still false. The friend list is built up over several answers, so it is complete
 * only when the routine has ended.
 */
#pragma once
// The social session's one-shot commands: the main user and friends, one other user, one
// profile picture, the friend-list permission and the pending gift link. Each sends its
// request, then waits a frame at a time until the SDK's answer has cleared its mark.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/neighbours/social_services.h"
#include "engine/core/routine.h"
#include "engine/core/routine_handle.h"
#include "foundation/commands/async_command.h"
#include "sdk/social/social_sdk.h"
#include "shell/neighbours/facebook_user_data.h"
#include "shell/neighbours/i_facebook_integration_service.h"
#include "shell/neighbours/social_services.h"
#include "shell/neighbours/tournament_models.h"
#include "social/session/facebook_integration_service.h"

class JSONNode;

class FacebookLoadMainUserDataCommand : public AsyncCommand {
 public:
  // Caps the follow-up pages and not the first request. Each page answer raises loadedPages_ by
  // one, so after the tenth it is 10 and no more are asked for, even if a cursor is left: at most
  // 11 requests in one run.
  static constexpr int MAX_PAGE_REQUESTS = 10;
  static constexpr const char* MainUserPath =
      "/me?fields=id,name,first_name,last_name,currency,friends.fields(name,first_name,last_name,id,installed)";
  static constexpr const char* FriendsPagePath = "/me/friends?fields=name,first_name,last_name,id,installed&after=";

  struct CommandResult {
    std::optional<FacebookUserData> MainUserData;
    std::vector<FacebookUserData> MainUserFriends;
    // Taken from the count in the answer and not from the size of MainUserFriends, so the two can
    // differ.
    int TotalFriendsCount = 0;
    FBPreferredCurrency CurrencyData;
  };

  engine::RoutinePtr Run() override;
  // Empty if no request was sent. A value alone does not mean success, because Run creates it
  // before the answer arrives; check MainUserData as well.
  const std::optional<CommandResult>& Result() const { return result_; }

  // The answers, also for tests that feed them directly.
  void OnFirstAnswer(const sdk::GraphAnswer& answer);
  // Needs an earlier OnFirstAnswer or Run, which create the result that the page is added to.
  void OnPageAnswer(const sdk::GraphAnswer& answer);

 private:
  // True when it asked for a further page.
  bool ParseFriendsPage(JSONNode& page);

  bool loading_ = false;
  // Follow-up pages answered so far; the first answer sets it back to 0.
  int loadedPages_ = 0;
  std::optional<CommandResult> result_;
  std::shared_ptr<IFacebookIntegrationService> _facebookIntegrationService;
  std::shared_ptr<sdk::ISocialSdk> _sdk;
  GAME_INJECT(AsyncCommand, _facebookIntegrationService, _sdk)
};

class FacebookLoadUserDataAsyncCommand : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run(std::string userId);
  // Set once an answer without an error has arrived. Run does not set it back, so a reused command
  // keeps an earlier success.
  bool Successful = false;
  std::string Name, FirstName, LastName;

 private:
  bool loading_ = false;
  std::shared_ptr<IFacebookIntegrationService> _facebookIntegrationService;
  std::shared_ptr<sdk::ISocialSdk> _sdk;
  GAME_INJECT(BaseAsyncCommand, _facebookIntegrationService, _sdk)
};

class FacebookLoadProfilePictureCommand : public BaseAsyncCommand {
 public:
  static std::string PicturePath(const std::string& userId) {
    return "/" + userId + "/picture?type=square&height=128&width=128";
  }
  engine::RoutinePtr Run(std::string userId);
  // Starts the routine at once and returns its handle, for callers that cannot yield on Run
  // themselves.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::string userId) {
    return StartCoroutine(Run(std::move(userId)));
  }

 private:
  bool loading_ = false;
  std::shared_ptr<IFacebookIntegrationService> _facebookIntegrationService;
  std::shared_ptr<sdk::ISocialSdk> _sdk;
  std::shared_ptr<IImageCacheService> _imageCache;
  GAME_INJECT(BaseAsyncCommand, _facebookIntegrationService, _sdk, _imageCache)
};

class FacebookRequestFriendlistPermissionCommand : public AsyncCommand {
 public:
  engine::RoutinePtr Run() override;
  // Becomes true as the last step of Run, after the synchronisation and any refresh, so it means
  // more than that the permission was granted.
  bool Succeeded = false;

 private:
  std::shared_ptr<IFacebookIntegrationService> _facebookIntegrationService;
  std::shared_ptr<sdk::ISocialSdk> _sdk;
  std::shared_ptr<WeeklyTournamentModel> _weeklyModel;
  GAME_INJECT(AsyncCommand, _facebookIntegrationService, _sdk, _weeklyModel)
};

class FacebookGetGiftLinkCommand : public AsyncCommand {
 public:
  using FbGiftLink = ::FbGiftLink;
  engine::RoutinePtr Run() override;
  // Empty until a link with a target has been received.
  const std::optional<FbGiftLink>& Result() const { return result_; }

 private:
  bool loading_ = false;
  std::optional<FbGiftLink> result_;
  std::shared_ptr<IFacebookIntegrationService> _facebookIntegrationService;
  std::shared_ptr<sdk::ISocialSdk> _sdk;
  GAME_INJECT(AsyncCommand, _facebookIntegrationService, _sdk)
};

GAME_TYPE_NAME(FacebookLoadMainUserDataCommand, "FacebookLoadMainUserDataCommand")
GAME_TYPE_NAME(FacebookLoadUserDataAsyncCommand, "FacebookLoadUserDataAsyncCommand")
GAME_TYPE_NAME(FacebookLoadProfilePictureCommand, "FacebookLoadProfilePictureCommand")
GAME_TYPE_NAME(FacebookRequestFriendlistPermissionCommand, "FacebookRequestFriendlistPermissionCommand")
GAME_TYPE_NAME(FacebookGetGiftLinkCommand, "FacebookGetGiftLinkCommand")
