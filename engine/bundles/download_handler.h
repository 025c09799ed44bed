#pragma once
// What a WebRequest does with the bytes it receives. The buffer handler keeps them; the
// asset-bundle handler opens them as a bundle (from the on-disk cache when it holds that
// version, storing a downloaded version there).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/hash128.h"

namespace engine {

class AssetBundle;
class HttpRequest;

class DownloadHandler {
 public:
  virtual ~DownloadHandler() = default;
  // Whether the handler has all it will get: the transfer ended and was processed.
  bool isDone() const { return done_; }
  // The bytes received.
  std::span<const std::uint8_t> data() const { return data_; }
  std::string_view text() const { return {reinterpret_cast<const char*>(data_.data()), data_.size()}; }

 protected:
  friend class WebRequest;
  // Before sending: a handler that can answer without the network does so and says true.
  virtual bool TryCompleteWithoutNetwork() { return false; }
  // Once, when the transfer ends (also when it failed).
  virtual void Complete(const HttpRequest& request);

  void MarkDone() { done_ = true; }
  std::vector<std::uint8_t> data_;

 private:
  bool done_ = false;
};

class DownloadHandlerBuffer final : public DownloadHandler {};

class DownloadHandlerAssetBundle final : public DownloadHandler {
 public:
  // Caches nothing.
  DownloadHandlerAssetBundle(std::string url, std::uint32_t crc);
  // Served from and stored into the shared bundle cache under the address and the hash
  // (an invalid hash caches nothing).
  DownloadHandlerAssetBundle(std::string url, Hash128 hash, std::uint32_t crc);

  // The opened bundle, or none (then error() says why).
  const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
  const std::string& error() const { return error_; }
  bool servedFromCache() const { return servedFromCache_; }

 protected:
  bool TryCompleteWithoutNetwork() override;
  void Complete(const HttpRequest& request) override;

 private:
  void Open(std::vector<std::uint8_t> bytes, bool store);

  std::string url_;
  Hash128 hash_;
  std::uint32_t crc_ = 0;
  std::shared_ptr<AssetBundle> bundle_;
  std::string error_;
  bool servedFromCache_ = false;
};

}  // namespace engine
