#pragma once
// The roads of life requests: ask friends for lives or send them lives (the game server
// prepares the data text, the app requests go out, the game server is told), accept
// received requests (deleted on the social network, accepted at the game server, its
// responses sent back, the lives granted), remove requests and refresh the inbox.
#include <memory>
#include <string>
#include <vector>

#include "economy/backend/backend.h"
#include "economy/backend/social_calls.h"
#include "foundation/commands/base_async_command.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/social_services.h"
#include "shell/neighbours/tournament_models.h"

// What an ask and a send share; they differ only in these.
struct LivesRequestRoad {
  const char* notLoggedInWarning;
  RequestAction action;
  bool emptyPrepareIsError;
  LifeRequestType type;
  bool ask;  // the chosen ids go under "ask_life", else under "send_life"
};

class FacebookLivesRequestCommand : public BaseAsyncCommand {
 public:
  static constexpr const char* EmptyPrepareAnswer = "Don't get prepare data form backend";
  // Starts the road for the friends chosen; Result holds the send's result afterwards (all
  // false and empty when the road stopped before sending).
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::vector<std::string> userIds);
  engine::RoutinePtr Run(std::vector<std::string> userIds);
  ILifeRequestsService::SendRequestResult Result;

 protected:
  explicit FacebookLivesRequestCommand(LivesRequestRoad road) : road_(road) {}

 private:
  LivesRequestRoad road_;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<ILifeRequestsService> _lifeRequestsService;
  std::shared_ptr<IMissionsManager> _missionsManager;
  std::shared_ptr<WeeklyTournamentModel> _weeklyModel;
  GAME_INJECT(BaseAsyncCommand, _facebookManager, _backend, _lifeRequestsService, _missionsManager, _weeklyModel)
};

class FacebookAskLivesCommand final : public FacebookLivesRequestCommand {
 public:
  static constexpr const char* NotLoggedIn = "Can't send live! No facebock login is available";
  FacebookAskLivesCommand()
      : FacebookLivesRequestCommand({NotLoggedIn, RequestAction::AskLife, true, LifeRequestType::AskForLife, true}) {}
};

class FacebookSendLivesCommand final : public FacebookLivesRequestCommand {
 public:
  static constexpr const char* NotLoggedIn = "Can't send live! No facebock login is available.";
  FacebookSendLivesCommand()
      : FacebookLivesRequestCommand({NotLoggedIn, RequestAction::SendLife, false, LifeRequestType::SendLife, false}) {}
};

// Accepts received requests: one from an inbox row, or the whole inbox. The list is copied
// when the command starts, so deletions confirmed meanwhile take no life away.
class FacebookConsumeLivesCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(LifeRequestList requests);
  engine::RoutinePtr Run(LifeRequestList requests);
  // True when the accept call went through.
  bool CloseResult = false;

  static std::vector<AcceptItemCall::AcceptRequest> AcceptList(const LifeRequestList& requests);
  // One life for every request that is not an ask, whatever its amount and item say.
  static int LivesGranted(const LifeRequestList& requests);

 private:
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<ILifeRequestsService> _lifeRequestsService;
  std::shared_ptr<IMissionsManager> _missionsManager;
  std::shared_ptr<WeeklyTournamentModel> _weeklyModel;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(BaseAsyncCommand, _facebookManager, _backend, _lifeRequestsService, _missionsManager, _weeklyModel,
              _mainPlayer)
};

// Deletes requests (an inbox row's remove button), then refreshes the inbox.
class FacebookRemoveLivesCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(LifeRequestList requests);
  engine::RoutinePtr Run(LifeRequestList requests);

 private:
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<ILifeRequestsService> _lifeRequestsService;
  GAME_INJECT(BaseAsyncCommand, _facebookManager, _lifeRequestsService)
};

// Starts a refresh of the inbox when logged in; ends the next frame without waiting for it.
class FacebookRefreshInboxCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync() { return StartCoroutine(Run()); }
  engine::RoutinePtr Run();

 private:
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<ILifeRequestsService> _lifeRequestsService;
  GAME_INJECT(BaseAsyncCommand, _facebookManager, _lifeRequestsService)
};

GAME_TYPE_NAME(FacebookLivesRequestCommand, "FacebookLivesRequestCommand")
GAME_TYPE_NAME(FacebookAskLivesCommand, "FacebookAskLivesCommand")
GAME_TYPE_NAME(FacebookSendLivesCommand, "FacebookSendLivesCommand")
GAME_TYPE_NAME(FacebookConsumeLivesCommand, "FacebookConsumeLivesCommand")
GAME_TYPE_NAME(FacebookRemoveLivesCommand, "FacebookRemoveLivesCommand")
GAME_TYPE_NAME(FacebookRefreshInboxCommand, "FacebookRefreshInboxCommand")
