#pragma once
// The social layer's inbox of life requests and its cache of profile pictures, as the menu
// reads them; social implements both. On their own: no inbox loaded, no picture cached.
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"

class ILifeRequestsInboxDataReadonly {
 public:
  virtual ~ILifeRequestsInboxDataReadonly() = default;
  virtual bool HasRequests() const = 0;
  virtual int RequestCount() const = 0;
};

class ILifeRequestsService {
 public:
  virtual ~ILifeRequestsService() = default;
  // The inbox received from friends; none before it was loaded.
  virtual const ILifeRequestsInboxDataReadonly* InboxData() const { return nullptr; }
};

class IImageCacheService {
 public:
  virtual ~IImageCacheService() = default;
  // The cached picture of that image id ("fb_" + user id), or none.
  virtual std::shared_ptr<const engine::Sprite> GetImage(const std::string& /*imageId*/) const { return nullptr; }
  // Sent with the image id whenever a picture arrives or changes.
  Signal<std::string> ImageUpdated;
};

GAME_TYPE_NAME(ILifeRequestsInboxDataReadonly, "ILifeRequestsInboxDataReadonly")
GAME_TYPE_NAME(ILifeRequestsService, "ILifeRequestsService")
GAME_TYPE_NAME(IImageCacheService, "IImageCacheService")
