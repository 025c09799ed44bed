/*
 * Builds the message of a bundle failure from its parts and keeps the parts for callers to read.
 */
#include "foundation/bundles/asset_bundle_exceptions.h"

#include <utility>

// The base class is initialised first, so the message is formatted before the strings are moved
// into the members.
AssetBundleException::AssetBundleException(std::string assetBundle, std::optional<std::string> assetPath,
                                           std::optional<std::string> userInfo)
    : engine::Exception(FormatMessage(assetBundle, assetPath, userInfo)),
      _assetBundle(std::move(assetBundle)),
      _assetPath(std::move(assetPath)),
      _userInfo(std::move(userInfo)) {}

std::string AssetBundleException::FormatMessage(std::string_view assetBundle,
                                                const std::optional<std::string>& assetPath,
                                                const std::optional<std::string>& userInfo) {
  std::string message = "bundle:";
  message += assetBundle;
  // Tests presence, not content: an empty path that was given still adds ", path:".
  if (assetPath) message += ", path:" + *assetPath;
  if (userInfo) message += ", userInfo:" + *userInfo;
  return message;
}
