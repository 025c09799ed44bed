#pragma once
// The social layer's life requests between friends and its cache of pictures that arrive
// at run time, as the menu, the inbox and the friend selector use them; social implements
// both. On their own: no inbox loaded, no picture cached.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"
#include "shell/neighbours/facebook_app_request_data.h"
#include "shell/neighbours/life_request_type.h"

// One received life request: its data, Facebook's id of the app request and the sender.
struct LifeRequest {
  FacebookAppRequestData data;
  std::string appRequestId;
  std::optional<std::string> senderFacebookUserId;
  LifeRequest() = default;
  LifeRequest(FacebookAppRequestData d, std::string id, std::optional<std::string> sender)
      : data(std::move(d)), appRequestId(std::move(id)), senderFacebookUserId(std::move(sender)) {}
};
// Requests are shared objects: the inbox removes one by identity.
using LifeRequestPtr = std::shared_ptr<const LifeRequest>;
using LifeRequestList = std::vector<LifeRequestPtr>;

class ILifeRequestsInboxDataReadonly {
 public:
  virtual ~ILifeRequestsInboxDataReadonly() = default;
  virtual const ::LifeRequestList& LifeRequestList() const = 0;
  virtual bool HasRequests() const = 0;
};

// The received requests in order; empty when made.
class LifeRequestsInboxData : public ILifeRequestsInboxDataReadonly {
 public:
  const ::LifeRequestList& LifeRequestList() const override { return requests_; }
  bool HasRequests() const override { return !requests_.empty(); }
  void AddLifeRequest(LifeRequestPtr request) { requests_.push_back(std::move(request)); }
  // Takes out that very object, not an equal one.
  void RemoveLifeRequest(const LifeRequestPtr& request) {
    auto found = std::find(requests_.begin(), requests_.end(), request);
    if (found != requests_.end()) requests_.erase(found);
  }
  // Whether a listed request has the same action and the same sender.
  bool ContainsSameRequest(const LifeRequest& request) const {
    return std::any_of(requests_.begin(), requests_.end(), [&](const LifeRequestPtr& listed) {
      return listed->data.Action == request.data.Action && listed->senderFacebookUserId == request.senderFacebookUserId;
    });
  }

 private:
  ::LifeRequestList requests_;
};

// The life requests between friends; social implements it. On its own no inbox is loaded,
// nothing is deleted, and a send fails at once (so nobody waits for it).
class ILifeRequestsService {
 public:
  struct ConsumeRequestResult {
    bool isSuccess = false;
    LifeRequestPtr lifeRequest;
  };
  struct SendRequestResult {
    bool IsSuccess = false;
    ::LifeRequestType LifeRequestType = ::LifeRequestType::None;
    std::optional<std::vector<std::string>> Recipients;
    std::string RequestId;
  };

  virtual ~ILifeRequestsService() = default;
  // Reads the received app requests; ends with RefreshInboxCompleteSignal.
  virtual void RefreshInbox() {}
  Signal<> RefreshInboxCompleteSignal;
  // The inbox received from friends; none before the first refresh finished.
  virtual const ILifeRequestsInboxDataReadonly* InboxData() const { return nullptr; }
  // Deletes each request on the social network, all at once.
  virtual void ConsumeLifeRequest(const ::LifeRequestList& /*requests*/) {}
  // Deletes the inbox requests of that action from those senders, one at a time.
  virtual void ConsumeAllRequestsOfTypeForUsers(FacebookAppRequestData::ActionType /*action*/,
                                                const std::vector<std::string>& /*userIds*/) {}
  Signal<LifeRequestPtr> ConsumeLifeRequestStartedSignal;
  Signal<ConsumeRequestResult> ConsumeLifeRequestResultSignal;
  // Sends app requests in batches; ends with SendLifeRequestsResultSignal.
  virtual void SendLifeRequests(::LifeRequestType type, const FacebookAppRequestData& /*data*/,
                                const std::vector<std::string>& /*userIds*/) {
    SendLifeRequestsResultSignal.Dispatch(SendRequestResult{false, type, std::nullopt, {}});
  }
  Signal<SendRequestResult> SendLifeRequestsResultSignal;
  // Makes the inbox current and dispatches RefreshInboxCompleteSignal.
  virtual void FinishRefreshInbox(std::shared_ptr<LifeRequestsInboxData> /*inbox*/) {
    RefreshInboxCompleteSignal.Dispatch();
  }
};

class IImageCacheService {
 public:
  virtual ~IImageCacheService() = default;
  virtual void Initialize() {}
  // Whether the id has a picture in memory or on disk.
  virtual bool HasSprite(const std::string& /*imageId*/) const { return false; }
  // The picture of that id (profile pictures: "fb_" + user id), or none.
  virtual std::shared_ptr<const engine::Sprite> GetSprite(const std::string& /*imageId*/) { return nullptr; }
  virtual void AddImageData(const std::string& /*imageId*/, std::span<const std::uint8_t> /*bytes*/) {}
  // Sent with the id whose picture was written.
  Signal<std::string> CacheUpdatedForIdSignal;
};

GAME_TYPE_NAME(LifeRequest, "LifeRequest")
GAME_TYPE_NAME(LifeRequestsInboxData, "LifeRequestsInboxData")
GAME_TYPE_NAME(ILifeRequestsInboxDataReadonly, "ILifeRequestsInboxDataReadonly")
GAME_TYPE_NAME(ILifeRequestsService, "ILifeRequestsService")
GAME_TYPE_NAME(IImageCacheService, "IImageCacheService")
