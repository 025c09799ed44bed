/*
 * Downloads a picture in a coroutine, decodes it to make sure it is one, encodes it again as PNG
 * and stores the bytes in the image cache under the given id. A failed request or decode logs a
 * warning and ends the routine before the cache is touched.
 */
#include "shell/image_cache/load_image_from_url_command.h"

#include <exception>
#include <span>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/log.h"

namespace {
// Pictures larger than this are no picture the game shows.
constexpr std::size_t kMaxPictureBytes = std::size_t{8} << 20;

// Prefers the request's own error text; when that is empty the status code stands in, for example
// "HTTP 404".
std::string ErrorText(const engine::HttpRequest& request) {
  if (!request.error().empty()) return request.error();
  return "HTTP " + std::to_string(request.responseCode());
}
}  // namespace

engine::RoutinePtr LoadImageFromUrlCommand::Run(std::string imageId, std::string url) {
  if (!http_) http_ = std::make_shared<engine::HttpClient>();
  // The lambda captures nothing: its parameters are kept in the coroutine's frame, whereas
  // captures would die with the temporary lambda while the routine is still suspended. The self
  // pointer keeps the command alive until the download ends.
  return [](std::shared_ptr<LoadImageFromUrlCommand> self, std::string imageId, std::string url) -> engine::Coroutine {
    auto request = engine::HttpRequest::Get(url);
    request->SetMaxResponseBytes(kMaxPictureBytes);
    self->http_->Send(request);
    co_yield request;
    if (request->result() != engine::HttpResult::Success) {
      engine::Log::Warning("Url image (" + url + ") loading failed with reason: " + ErrorText(*request));
      co_return;
    }
    std::vector<std::uint8_t> png;
    try {
      const std::string& body = request->body();
      auto texture = engine::PngCodec::Decode(
          std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
      png = engine::PngCodec::Encode(texture);
    } catch (const std::exception& error) {
      engine::Log::Warning("Url image (" + url + ") loading failed with reason: " + error.what());
      co_return;
    }
    if (self->_imageCache) self->_imageCache->AddImageData(imageId, png);
  }(std::static_pointer_cast<LoadImageFromUrlCommand>(shared_from_this()), std::move(imageId), std::move(url))
             .Share();
}
