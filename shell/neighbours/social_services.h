#pragma once
// The social layer's inbox of life requests and its cache of pictures that arrive at run
// time, as the menu reads them; social implements both. On their own: no inbox loaded, no
// picture cached.
#include <cstdint>
#include <memory>
#include <span>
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
  virtual void Initialize() {}
  // Whether the id has a picture in memory or on disk.
  virtual bool HasSprite(const std::string& /*imageId*/) const { return false; }
  // The picture of that id (profile pictures: "fb_" + user id), or none.
  virtual std::shared_ptr<const engine::Sprite> GetSprite(const std::string& /*imageId*/) { return nullptr; }
  virtual void AddImageData(const std::string& /*imageId*/, std::span<const std::uint8_t> /*bytes*/) {}
  // Sent with the id whose picture was written.
  Signal<std::string> CacheUpdatedForIdSignal;
};

GAME_TYPE_NAME(ILifeRequestsInboxDataReadonly, "ILifeRequestsInboxDataReadonly")
GAME_TYPE_NAME(ILifeRequestsService, "ILifeRequestsService")
GAME_TYPE_NAME(IImageCacheService, "IImageCacheService")
