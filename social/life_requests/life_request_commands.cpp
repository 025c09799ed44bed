/*
 * Runs the life-request roads as coroutines, where a step that fails ends the road before the
 * steps that depend on it. Asking and sending share one road: the backend prepares a digest, the
 * life-requests service sends it, the backend is told, then missions and the weekly model are
 * updated. Accepting starts the deletion, has the backend accept, and only then sends responses
 * and grants lives. Service results arrive through signals, so a road that needs one subscribes
 * first and then yields each frame until a shared flag is set.
 */
#include "social/life_requests/life_request_commands.h"

#include <algorithm>

#include "economy/player/reward_transactions.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/log.h"
#include "foundation/commands/command_factory.h"
#include "foundation/network/network_helper.h"
#include "meta/rewards/reward_type_localizer.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/neighbours/achievement_commands.h"
#include "shell/popups/popup_commands.h"

namespace {
bool LoggedIn(const std::shared_ptr<IFacebookManager>& manager) { return manager && manager->IsLoggedIn(); }
}  // namespace

// ---- ask and send

std::shared_ptr<engine::RoutineHandle> FacebookLivesRequestCommand::ExecuteAsync(std::vector<std::string> userIds) {
  return StartCoroutine(Run(std::move(userIds)));
}

engine::RoutinePtr FacebookLivesRequestCommand::Run(std::vector<std::string> userIds) {
  // The command and the ids are parameters, not captures: a coroutine keeps its parameters in its
  // own frame, while captures would stay in the lambda object, which is gone once this return
  // statement ends. Holding self also keeps the command alive while the road is suspended.
  return [](std::shared_ptr<FacebookLivesRequestCommand> self, std::vector<std::string> ids) -> engine::Coroutine {
    const LivesRequestRoad road = self->road_;
    if (!LoggedIn(self->_facebookManager)) {
      engine::Log::Warning(road.notLoggedInWarning);
      co_return;
    }
    if (!NetworkHelper::IsOnline()) {
      self->commandFactory()->Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
      co_return;
    }
    // The ids are copied here, not moved, because the report to the backend after the send needs
    // them again.
    auto prepare = std::make_shared<PrepareItemCall>(road.action, ids);
    auto prepared = self->_backend->Request(prepare, TimeoutBehaviourType::DiscardFromQueue);
    co_yield prepared;
    if (prepare->IsError()) co_return;
    std::vector<PrepareItemCall::FbData> entries;
    try {
      entries = prepare->ParseResponse();
    } catch (const std::exception& error) {
      engine::Log::Warning(std::string("Unreadable prepare answer: ") + error.what());
      co_return;
    }
    if (entries.empty()) {
      if (road.emptyPrepareIsError)
        engine::Log::Error(EmptyPrepareAnswer);
      else
        engine::Log::Warning(EmptyPrepareAnswer);
      co_return;
    }
    // A digest that does not parse ends the road here with its exception.
    const FacebookAppRequestData data = FacebookAppRequestData::FromBackendString(entries.front().Digest);
    // The flag is shared with the listener and the command is held weakly, so a result that comes
    // after the road was dropped writes to live memory and does not keep the command alive.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<FacebookLivesRequestCommand> weak = self;
    Callback<ILifeRequestsService::SendRequestResult> listener(
        [weak, answered](const ILifeRequestsService::SendRequestResult& result) {
          if (auto command = weak.lock()) command->Result = result;
          *answered = true;
        });
    // Subscribing comes before sending: a result raised during the send call itself would
    // otherwise be missed, and the loop below would never end.
    self->_lifeRequestsService->SendLifeRequestsResultSignal.AddListenerOnce(listener);
    // To the server's recipients, not the chosen ones; later entries are not used.
    self->_lifeRequestsService->SendLifeRequests(road.type, data, entries.front().Recipients);
    while (!*answered) co_yield nullptr;
    if (!self->Result.IsSuccess) co_return;

    // The report names the friends chosen, not the server's recipients. For ids 7 and 9 an ask
    // passes {7, 9} and an empty list, a send passes an empty list and {7, 9}.
    auto sent = road.ask ? std::make_shared<SentItemCall>(ids, std::vector<std::string>{})
                         : std::make_shared<SentItemCall>(std::vector<std::string>{}, ids);
    auto reported = self->_backend->Request(sent, TimeoutBehaviourType::KeepInQueue);
    co_yield reported;
    if (sent->IsError()) co_return;
    if (self->_missionsManager) {
      // One step for the whole call, however many friends were chosen.
      self->_missionsManager->ProgressTracker().TrackProgress(MissionType::MissionLivesAsk, 1);
      self->_missionsManager->SaveIfDirty();
    }
    // The weekly answer carries the per-friend cooldowns the friend selector reads.
    if (self->_weeklyModel) {
      // Yielded, so the command ends only after the refresh. A null handle is skipped.
      auto refresh = self->_weeklyModel->RefreshModelFromBackend(0.f, TimeoutBehaviourType::KeepInQueue);
      if (refresh) co_yield refresh;
    }
  }(std::static_pointer_cast<FacebookLivesRequestCommand>(shared_from_this()), std::move(userIds))
             .Share();
}

// ---- accept

std::vector<AcceptItemCall::AcceptRequest> FacebookConsumeLivesCommand::AcceptList(const LifeRequestList& requests) {
  // Reads every entry without a null check; Run drops null entries before calling this.
  std::vector<AcceptItemCall::AcceptRequest> accepts;
  for (const LifeRequestPtr& request : requests) {
    const auto action = request->data.Action;
    AcceptItemCall::AcceptRequest accept;
    accept.Id = request->appRequestId;
    accept.Sender = request->senderFacebookUserId;
    accept.Digest = FacebookAppRequestData::ToBackendString(request->data);
    // A request that is itself a response is marked as one that can't be responded to, so
    // accepting it doesn't call for another answer.
    accept.CanRespond = action != FacebookAppRequestData::ActionType::SendResponse &&
                        action != FacebookAppRequestData::ActionType::AskResponse;
    accepts.push_back(std::move(accept));
  }
  return accepts;
}

int FacebookConsumeLivesCommand::LivesGranted(const LifeRequestList& requests) {
  // Counts requests, not their amounts: one AskFor, one SendResponse and two AskResponse give 3.
  return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const LifeRequestPtr& request) {
    return request->data.Action != FacebookAppRequestData::ActionType::AskFor;
  }));
}

std::shared_ptr<engine::RoutineHandle> FacebookConsumeLivesCommand::ExecuteAsync(LifeRequestList requests) {
  return StartCoroutine(Run(std::move(requests)));
}

engine::RoutinePtr FacebookConsumeLivesCommand::Run(LifeRequestList requests) {
  // The list is taken by value: the inbox's own list shrinks as deletions are confirmed.
  std::erase(requests, nullptr);
  return [](std::shared_ptr<FacebookConsumeLivesCommand> self, LifeRequestList list) -> engine::Coroutine {
    if (!LoggedIn(self->_facebookManager)) co_return;
    // Built from the road's own list before the deletion starts, so the accept call has its ids
    // and digests whatever the inbox does next.
    auto accept = std::make_shared<AcceptItemCall>(AcceptList(list));
    // The deletion's result is not awaited here, unlike in the remove road; the accept call
    // follows one frame later.
    self->_lifeRequestsService->ConsumeLifeRequest(list);
    co_yield nullptr;
    auto accepted = self->_backend->Request(accept, TimeoutBehaviourType::Wait);
    co_yield accepted;
    // From here an error or an unreadable answer ends the road with no responses sent, no lives
    // granted and CloseResult still false.
    if (accept->IsError()) co_return;
    AcceptItemCall::AcceptResponse answer;
    try {
      answer = accept->ParseResponse();
    } catch (const std::exception& error) {
      engine::Log::Warning(std::string("Unreadable accept answer: ") + error.what());
      co_return;
    }
    // The responses go out side by side; a digest that does not parse ends the road here.
    for (const auto& response : answer.FbDataList)
      self->_lifeRequestsService->SendLifeRequests(LifeRequestType::SendResponseLife,
                                                   FacebookAppRequestData::FromBackendString(response.Digest),
                                                   response.Recipients);
    // Counted from the accepted list, not from the backend's answer. A list of asks alone gives 0
    // and skips the popup, the grant and the achievement.
    const int lives = LivesGranted(list);
    if (lives > 0) {
      auto popup = self->commandFactory()->Get<ShowRewardPopupAsyncCommand>();
      popup->ExecuteAsync(L::Format("income_got"), RewardTypeLocalizer::GetSubheaderText(RewardType::Lives, lives),
                          RewardList{{RewardType::Lives, lives}}, true, true);
      // The popup's handle is not yielded, so the grant doesn't wait for the player to close it.
      UpdateResourcesAfterFbRequestTransaction grant(RewardType::Lives, lives);
      if (self->_mainPlayer) self->_mainPlayer->ExecuteTransaction(grant);
      if (self->_missionsManager) {
        // Progress grows by the number of lives, so three lives count as 3.
        self->_missionsManager->ProgressTracker().TrackProgress(MissionType::MissionLivesReceive, lives);
        self->_missionsManager->SaveIfDirty();
      }
      self->commandFactory()->Get<UnlockAchievementCommand>()->ExecuteAsync(Achievement::Type::GetLive);
    }
    // Started but not yielded: the command finishes without waiting for the weekly model.
    if (self->_weeklyModel) self->_weeklyModel->RefreshModelFromBackend(2.f, TimeoutBehaviourType::Wait);
    // Also reached when no lives were granted, as after accepting only asks.
    self->CloseResult = true;
  }(std::static_pointer_cast<FacebookConsumeLivesCommand>(shared_from_this()), std::move(requests))
             .Share();
}

// ---- remove and refresh

std::shared_ptr<engine::RoutineHandle> FacebookRemoveLivesCommand::ExecuteAsync(LifeRequestList requests) {
  return StartCoroutine(Run(std::move(requests)));
}

engine::RoutinePtr FacebookRemoveLivesCommand::Run(LifeRequestList requests) {
  std::erase(requests, nullptr);
  return [](std::shared_ptr<FacebookRemoveLivesCommand> self, LifeRequestList list) -> engine::Coroutine {
    // With no login or nothing left to delete, the road goes straight to the refresh without
    // waiting for a signal.
    if (LoggedIn(self->_facebookManager) && !list.empty()) {
      auto answered = std::make_shared<bool>(false);
      // The listener ignores what the result says: success or failure, it ends the wait and the
      // inbox is refreshed.
      Callback<ILifeRequestsService::ConsumeRequestResult> listener(
          [answered](const ILifeRequestsService::ConsumeRequestResult&) { *answered = true; });
      self->_lifeRequestsService->ConsumeLifeRequestResultSignal.AddListenerOnce(listener);
      self->_lifeRequestsService->ConsumeLifeRequest(list);
      while (!*answered) co_yield nullptr;
    }
    self->_lifeRequestsService->RefreshInbox();
  }(std::static_pointer_cast<FacebookRemoveLivesCommand>(shared_from_this()), std::move(requests))
             .Share();
}

engine::RoutinePtr FacebookRefreshInboxCommand::Run() {
  return [](std::shared_ptr<FacebookRefreshInboxCommand> self) -> engine::Coroutine {
    if (LoggedIn(self->_facebookManager)) self->_lifeRequestsService->RefreshInbox();
    // This yield is also what makes the lambda a coroutine; without it the body would be a plain
    // function that returns nothing.
    co_yield nullptr;
  }(std::static_pointer_cast<FacebookRefreshInboxCommand>(shared_from_this()))
             .Share();
}
