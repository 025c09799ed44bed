#pragma once
// The manifest that was last loaded successfully, so that a failed download may fall back
// to it while the app version has not changed.
#include <optional>
#include <string>

namespace Zintu::Services::AssetBundleManager {

struct LastManifestInfo {
  std::string version;
  std::string url;
  std::optional<std::string> md5;
};

class FallbackInfo {
 public:
  std::string ClientVersion;
  std::optional<LastManifestInfo> LastManifest;

  // The client version equals the last loaded manifest's version.
  bool IsFallbackAllowed() const { return LastManifest && LastManifest->version == ClientVersion; }
  // The last manifest becomes this address and MD5 with the current client version.
  void Update(std::string url, std::optional<std::string> md5) {
    LastManifest = LastManifestInfo{ClientVersion, std::move(url), std::move(md5)};
  }
};

}  // namespace Zintu::Services::AssetBundleManager
