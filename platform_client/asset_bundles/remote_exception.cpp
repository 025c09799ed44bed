/*
 * Builds the message and fields of a failed request's exception.
 */
#include "platform_client/asset_bundles/remote_exception.h"

namespace Zintu::Services::AssetBundleManager {

namespace {
// 404, "Not Found" and address "u" give "404 - Not Found: u".
std::string WwwMessage(long statusCode, const std::string& errorText, const std::string& url) {
  return std::to_string(statusCode) + " - " + errorText + ": " + url;
}
}  // namespace

// The base is initialised first and copies errorText; the members may move from the parameters
// only afterwards.
WwwErrorException::WwwErrorException(long statusCode, std::string errorText, std::string url)
    : RemoteException(errorText, WwwMessage(statusCode, errorText, url)),
      _origErrorText(std::move(errorText)),
      _statusCode(statusCode),
      _url(std::move(url)) {}

}  // namespace Zintu::Services::AssetBundleManager
