#pragma once
// The life requests on the social network: the inbox read from "/me/apprequests" page by
// page (a second request of one action from one sender is deleted), consumed requests
// deleted, and app requests sent in batches of at most 50 recipients, one batch after the
// other. All answers arrive on the main thread through the social SDK; sends and consumed
// requests are reported to analytics ("rqs", "rqr") once analytics runs.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "foundation/injection/inject.h"
#include "sdk/social/social_sdk.h"
#include "shell/neighbours/social_services.h"

class LifeRequestsService : public ILifeRequestsService, public Injection::Injectable {
 public:
  static constexpr int MaxRequestsPerBatch = 50;
  static constexpr const char* Query = "/me/apprequests";

  LifeRequestsService();
  ~LifeRequestsService() override;

  void RefreshInbox() override;
  const ILifeRequestsInboxDataReadonly* InboxData() const override { return inbox_.get(); }
  void ConsumeLifeRequest(const ::LifeRequestList& requests) override;
  void ConsumeAllRequestsOfTypeForUsers(FacebookAppRequestData::ActionType action,
                                        const std::vector<std::string>& userIds) override;
  void SendLifeRequests(::LifeRequestType type, const FacebookAppRequestData& data,
                        const std::vector<std::string>& userIds) override;
  void FinishRefreshInbox(std::shared_ptr<LifeRequestsInboxData> inbox) override;

  // Requests waiting to be consumed one at a time.
  std::size_t QueuedCount() const { return queue_.size(); }

 private:
  struct Send;
  void HandleInboxPage(const sdk::GraphAnswer& answer, const std::shared_ptr<LifeRequestsInboxData>& gathered);
  void DeleteDuplicate(const LifeRequest& request);
  void OnDeleted(const LifeRequestPtr& request, const std::string& error);
  void ConsumeNextQueued();
  void SendBatch(const std::shared_ptr<Send>& send);
  void OnBatchAnswer(const std::shared_ptr<Send>& send, const sdk::AppRequestAnswer& answer);
  void Dispatch(const SendRequestResult& result);

  std::shared_ptr<LifeRequestsInboxData> inbox_;
  std::deque<LifeRequestPtr> queue_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::shared_ptr<sdk::ISocialSdk> _sdk;
  GAME_INJECT(Injection::Injectable, _sdk)
};

GAME_TYPE_NAME(LifeRequestsService, "LifeRequestsService")
