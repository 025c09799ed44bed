#pragma once
// Single downloads of the bundle transport, as routines polled once per frame on the
// engine's HTTP client: bundles through the engine's bundle download handler (with or
// without the on-disk bundle cache) and texts (with an optional MD5 check and the text
// cache). Every request is disposed when its routine ends, also when it is abandoned.
//
// A transfer that moves no bytes for StallTimeout seconds fails that attempt as a
// WwwErrorException with status 0, so a hanging host never means an endless wait.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/hash128.h"
#include "engine/bundles/web_request.h"
#include "engine/net/http_client.h"
#include "foundation/routines/typed_routine.h"

namespace engine {
class Runtime;
}

namespace Zintu::Services::AssetBundleManager {

using ProgressCallback = std::function<void(float progress)>;
using BundleRoutine = TypedRoutinePtr<std::shared_ptr<engine::AssetBundle>>;

class DownloadHelper {
 public:
  // While false every bundle download passes CRC 0 (no CRC test), whatever the manifest
  // says. Nothing in the program sets it.
  static inline bool UseCRC = false;
  static constexpr double kDefaultStallTimeout = 60;
  // Answers larger than these fail the attempt, so a server cannot make us buffer without end.
  static constexpr std::size_t kMaxBundleBytes = std::size_t{512} << 20;
  static constexpr std::size_t kMaxTextBytes = std::size_t{32} << 20;

  static BundleRoutine DownloadAssetBundleCached(std::string bundleName, std::string address, engine::Hash128 hash,
                                                 std::uint32_t crc, ProgressCallback progress);
  // The address gets "?" and the current UTC file time unless it holds "?" or starts with
  // "jar:".
  static BundleRoutine DownloadAssetBundleUncached(std::string bundleName, std::string address, std::uint32_t crc,
                                                   ProgressCallback progress);
  static TypedRoutinePtr<std::string> DownloadText(std::string address, std::optional<std::string> md5 = std::nullopt);
  static TypedRoutinePtr<std::string> DownloadTextCached(std::string address, std::string md5);

  // Whether the request is still running; throws WwwErrorException for a failed one
  // (status 500 or above, a negative one, or an error text) and for an MD5 mismatch.
  static bool CheckInProgress(const std::string& address, const engine::WebRequest& request,
                              const std::optional<std::string>& md5);

  // The client the downloads go through: made on first use with the resources folder as
  // its one file root (in-app bundles), and polled by the current world's frame loop.
  static engine::HttpClient& HttpClient();
  // A client of the caller's (polled by the caller); none goes back to the one made here.
  static void SetHttpClient(std::shared_ptr<engine::HttpClient> client);
  static double StallTimeout() { return stallTimeout_; }
  static void SetStallTimeout(double seconds) { stallTimeout_ = seconds; }

  // The address an uncached download fetches.
  static std::string UncachedAddress(const std::string& address);

 private:
  struct ClientSlot {
    std::shared_ptr<engine::HttpClient> client;
    bool own = false;
    engine::Runtime* world = nullptr;
  };
  static ClientSlot& Client();
  static inline double stallTimeout_ = kDefaultStallTimeout;
};

}  // namespace Zintu::Services::AssetBundleManager
