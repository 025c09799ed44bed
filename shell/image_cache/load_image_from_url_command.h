#pragma once
// Downloads a picture by address into the image cache (promotion pictures). The bytes must
// be a picture the engine decodes within its limits; they are cached as PNG.
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "shell/neighbours/social_services.h"

namespace engine {
class HttpClient;
}

class LoadImageFromUrlCommand : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run(std::string imageId, std::string url);
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::string imageId, std::string url) {
    return StartCoroutine(Run(std::move(imageId), std::move(url)));
  }
  // The client the download goes through; by default one of its own, polled by the world.
  void SetHttpClient(std::shared_ptr<engine::HttpClient> client) { http_ = std::move(client); }

 private:
  std::shared_ptr<engine::HttpClient> http_;
  std::shared_ptr<IImageCacheService> _imageCache;
  GAME_INJECT(BaseAsyncCommand, _imageCache)
};

GAME_TYPE_NAME(LoadImageFromUrlCommand, "LoadImageFromUrlCommand")
