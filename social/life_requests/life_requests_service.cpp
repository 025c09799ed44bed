/*
 * Reads, deletes and sends life requests through asynchronous social SDK calls, with each step
 * started from the answer to the one before. A refresh passes one `gathered` list from page to
 * page and swaps it into `inbox_` at the end. A deletion, confirmed or refused, ends in
 * `OnDeleted`, which signals the result and starts the next entry of `queue_`. A send keeps its
 * progress in a shared `Send` object. Callbacks that use the service hold a weak pointer to
 * `alive_` and do nothing once the service is gone.
 */
#include "social/life_requests/life_requests_service.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "foundation/json/json_node.h"
#include "shell/localization/localization_service.h"
#include "social/life_requests/facebook_api_helper.h"
#include "social/life_requests/received_life_request.h"
#include "telemetry/game_tracking/tracking_calls.h"
#include "telemetry/tracking/tracking.h"

using Zintu::Services::Tracking::Tracking;

// State of one `SendLifeRequests` call, kept alive by the pending callback, so overlapping sends
// do not mix their batches or recipients.
struct LifeRequestsService::Send {
  ::LifeRequestType type = ::LifeRequestType::None;
  std::string title, message, data;
  std::vector<std::vector<std::string>> batches;
  // Index of the next batch to send, already past the one being answered.
  std::size_t next = 0;
  // Recipients the SDK reported back, not the ones asked for.
  std::vector<std::string> delivered;
};

LifeRequestsService::LifeRequestsService() = default;
LifeRequestsService::~LifeRequestsService() { *alive_ = false; }

// ---- the inbox

void LifeRequestsService::RefreshInbox() {
  if (!_sdk) return;
  // Pages fill a fresh list, so readers keep the previous inbox until the refresh finishes.
  auto gathered = std::make_shared<LifeRequestsInboxData>();
  std::weak_ptr<bool> alive = alive_;
  _sdk->GraphRequest(Query, sdk::GraphMethod::Get, [this, alive, gathered](sdk::GraphAnswer answer) {
    if (!alive.expired()) HandleInboxPage(answer, gathered);
  });
}

void LifeRequestsService::HandleInboxPage(const sdk::GraphAnswer& answer,
                                          const std::shared_ptr<LifeRequestsInboxData>& gathered) {
  // A failed page ends the refresh with what earlier pages gave; if it is the first page, the
  // inbox becomes empty.
  if (!answer.error.empty()) {
    FinishRefreshInbox(gathered);
    return;
  }
  std::unique_ptr<JSONNode> result;
  if (answer.resultJson) {
    // Unreadable JSON is treated like a missing result and ends at the check below.
    try {
      result = JSON::Deserialize(std::string_view(*answer.resultJson));
    } catch (const std::exception&) {
      result.reset();
    }
  }
  if (!result || !result->AsDictionary()) return;  // the refresh never finishes: the current inbox stays
  if (JSONArray* data = result->GetCollection("data")) {
    for (JSONNode* entry : *data) {
      auto request = entry ? ParseReceivedLifeRequest(*entry) : std::nullopt;
      if (!request) continue;
      // The match is by action and sender, across all pages so far: a second ask from 1001 on page
      // two is deleted because page one already holds one. The first one read is kept.
      if (gathered->ContainsSameRequest(*request))
        DeleteDuplicate(*request);
      else
        gathered->AddLifeRequest(std::make_shared<LifeRequest>(std::move(*request)));
    }
  }
  std::weak_ptr<bool> alive = alive_;
  auto next = [this, alive, gathered](sdk::GraphAnswer page) {
    if (!alive.expired()) HandleInboxPage(page, gathered);
  };
  // True means another page was requested and its answer carries the refresh on; false means this
  // was the last page.
  if (_sdk && FacebookAPIHelper::RetrieveNextPageOfAPIResult(*_sdk, *result, Query, next)) return;
  FinishRefreshInbox(gathered);
}

void LifeRequestsService::DeleteDuplicate(const LifeRequest& request) {
  _sdk->GraphRequest("/" + request.appRequestId, sdk::GraphMethod::Delete, [](sdk::GraphAnswer answer) {
    if (!answer.error.empty())
      engine::Log::Warning("LifeRequestsService: Failed to delete duplicate requestError: " + answer.error);
  });
}

void LifeRequestsService::FinishRefreshInbox(std::shared_ptr<LifeRequestsInboxData> inbox) {
  // The swap comes before the signal so that listeners see the new inbox. Pointers from
  // `InboxData()` do not keep the old list alive.
  inbox_ = std::move(inbox);
  RefreshInboxCompleteSignal.Dispatch();
}

// ---- consuming

void LifeRequestsService::ConsumeLifeRequest(const ::LifeRequestList& requests) {
  // A copy: a listener may change the caller's list while this runs.
  const ::LifeRequestList list = requests;
  for (const LifeRequestPtr& request : list) {
    if (!request) continue;
    ConsumeLifeRequestStartedSignal.Dispatch(request);
    if (!_sdk || !IsPlainGraphId(request->appRequestId)) {
      // Never put another id into a Graph path; the deletion fails at once.
      OnDeleted(request, _sdk ? "The app request id is not a Graph id" : "No social network");
    } else {
      std::weak_ptr<bool> alive = alive_;
      _sdk->GraphRequest("/" + request->appRequestId, sdk::GraphMethod::Delete,
                         [this, alive, request](sdk::GraphAnswer answer) {
                           if (!alive.expired()) OnDeleted(request, answer.error);
                         });
    }
    // Reported when the deletion is asked for, whatever its outcome.
    if (Tracking::IsInitialized()) {
      Zintu::Services::Tracking::ParameterMap parameters;
      parameters.Set("sender_id", request->senderFacebookUserId.value_or(""));
      Tracking::Track("rqr", std::move(parameters));
    }
  }
}

void LifeRequestsService::OnDeleted(const LifeRequestPtr& request, const std::string& error) {
  const bool success = error.empty();
  if (success) {
    // Removal goes by pointer, so an equal copy of the request would leave the inbox entry in
    // place.
    if (inbox_) inbox_->RemoveLifeRequest(request);
  } else {
    engine::Log::Warning("LifeRequestsService: Failed to delete requestType: " +
                         std::string(engine::EnumName(request->data.Action)) + ", RequestId: " + request->appRequestId +
                         ", Error: " + error);
  }
  ConsumeLifeRequestResultSignal.Dispatch(ConsumeRequestResult{success, request});
  // Runs after failures too, so one failed deletion does not hold up the rest of the queue.
  ConsumeNextQueued();
}

void LifeRequestsService::ConsumeAllRequestsOfTypeForUsers(FacebookAppRequestData::ActionType action,
                                                           const std::vector<std::string>& userIds) {
  if (!inbox_) return;
  // Only queue here: consuming can remove entries from this same list, which must not change
  // during the loop.
  for (const LifeRequestPtr& request : inbox_->LifeRequestList()) {
    if (request->data.Action != action || !request->senderFacebookUserId) continue;
    if (std::find(userIds.begin(), userIds.end(), *request->senderFacebookUserId) != userIds.end())
      queue_.push_back(request);
  }
  ConsumeNextQueued();
}

void LifeRequestsService::ConsumeNextQueued() {
  if (queue_.empty()) return;
  LifeRequestPtr next = queue_.front();
  // Pop before consuming: a refused id calls `OnDeleted` at once, which re-enters this method and
  // would otherwise find the same request in front.
  queue_.pop_front();
  ConsumeLifeRequest({next});
}

// ---- sending

void LifeRequestsService::SendLifeRequests(::LifeRequestType type, const FacebookAppRequestData& data,
                                           const std::vector<std::string>& userIds) {
  auto send = std::make_shared<Send>();
  send->type = type;
  const bool ask = type == ::LifeRequestType::AskForLife;
  send->title = L::Format(ask ? "header_ask_lives" : "header_send_lives");
  send->message = L::Format(ask ? "ask_for_life_message" : "sent_life_message");
  // With 120 ids the ranges are 0 to 49, 50 to 99 and 100 to 119.
  for (std::size_t i = 0; i < userIds.size(); i += MaxRequestsPerBatch) {
    auto end = userIds.begin() + static_cast<std::ptrdiff_t>(std::min(userIds.size(), i + MaxRequestsPerBatch));
    send->batches.emplace_back(userIds.begin() + static_cast<std::ptrdiff_t>(i), end);
  }
  send->data = FacebookAppRequestData::ToBackendString(data);
  if (send->batches.empty() || !_sdk) {
    // Nobody to send to: fail at once, so that no one waits for a result without end.
    Dispatch(SendRequestResult{false, type, std::nullopt, {}});
    return;
  }
  SendBatch(send);
}

void LifeRequestsService::SendBatch(const std::shared_ptr<Send>& send) {
  std::weak_ptr<bool> alive = alive_;
  // Callers must make sure a batch is left. The index moves on before the call, so `OnBatchAnswer`
  // can compare it with the batch count.
  const std::vector<std::string>& batch = send->batches[send->next++];
  _sdk->AppRequest(send->message, batch, send->data, send->title, [this, alive, send](sdk::AppRequestAnswer answer) {
    if (!alive.expired()) OnBatchAnswer(send, answer);
  });
}

void LifeRequestsService::OnBatchAnswer(const std::shared_ptr<Send>& send, const sdk::AppRequestAnswer& answer) {
  const bool delivered = answer.error.empty() && !answer.cancelled && !answer.recipients.empty();
  if (delivered) send->delivered.insert(send->delivered.end(), answer.recipients.begin(), answer.recipients.end());
  // The first undelivered batch stops the send. If the second of three is cancelled, the third is
  // not sent and the result is a success with the first 50 recipients.
  if (delivered && send->next < send->batches.size()) {
    SendBatch(send);
    return;
  }
  SendRequestResult result;
  result.IsSuccess = !send->delivered.empty();
  result.LifeRequestType = send->type;
  if (!send->delivered.empty()) result.Recipients = send->delivered;
  // The id comes from the last answer only, even if that batch failed.
  result.RequestId = answer.requestId;
  if (result.IsSuccess && Tracking::IsInitialized())
    TrackingCalls::TrackRequestSend(send->type, send->delivered);
  Dispatch(result);
}

void LifeRequestsService::Dispatch(const SendRequestResult& result) { SendLifeRequestsResultSignal.Dispatch(result); }
