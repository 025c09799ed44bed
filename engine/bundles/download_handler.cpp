/*
 * Turns the bytes of a finished transfer into a handler's result. The bundle handler first tries
 * the shared cache, and on a miss the network body arrives through Complete. Both paths meet in
 * Open, which checks the bytes, may store them, and leaves either a bundle or an error text.
 */
#include "engine/bundles/download_handler.h"

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/bundle_cache.h"
#include "engine/net/http_request.h"
#include "engine/platform/crc32.h"

namespace engine {

void DownloadHandler::Complete(const HttpRequest& request) {
  const std::string& body = request.body();
  data_.assign(body.begin(), body.end());
  MarkDone();
}

DownloadHandlerAssetBundle::DownloadHandlerAssetBundle(std::string url, std::uint32_t crc)
    : url_(std::move(url)), crc_(crc) {}

DownloadHandlerAssetBundle::DownloadHandlerAssetBundle(std::string url, Hash128 hash, std::uint32_t crc)
    : url_(std::move(url)), hash_(hash), crc_(crc) {}

bool DownloadHandlerAssetBundle::TryCompleteWithoutNetwork() {
  if (!hash_.isValid()) return false;
  auto cached = BundleCache::Shared().Load(url_, hash_);
  if (!cached) return false;
  servedFromCache_ = true;
  Open(std::move(*cached), false);
  return true;
}

void DownloadHandlerAssetBundle::Complete(const HttpRequest& request) {
  DownloadHandler::Complete(request);
  // A protocol error is let through, so its body is judged by the same index check as a successful
  // one.
  if (request.result() != HttpResult::Success && request.result() != HttpResult::ProtocolError) {
    error_ = request.error().empty() ? std::string("The download failed") : request.error();
    MarkDone();
    return;
  }
  Open(data_, true);
}

void DownloadHandlerAssetBundle::Open(std::vector<std::uint8_t> bytes, bool store) {
  try {
    if (crc_ != 0 && Crc32(bytes) != crc_) throw BundleFormatException("The bundle's CRC does not match.");
    BundleIndex::Read(bytes);
    // Storing follows both checks, so bytes that fail either never enter the cache, and precedes
    // the move that gives them away.
    if (store && hash_.isValid()) BundleCache::Shared().Store(url_, hash_, bytes);
    bundle_ = AssetBundle::LoadFromMemory(std::move(bytes));
  } catch (const Exception& e) {
    error_ = e.Message();
    bundle_.reset();
  }
  MarkDone();
}

}  // namespace engine
