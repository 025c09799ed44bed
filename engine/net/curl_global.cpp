#include "engine/net/curl_global.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/runtime/exceptions.h"

namespace engine {

void EnsureCurlGlobalInit() {
  static std::once_flag once;
  static CURLcode code = CURLE_OK;
  // Never cleaned up: other threads' handles may outlive any owner we could pick.
  std::call_once(once, [] { code = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (code != CURLE_OK)
    throw InvalidOperationException(std::string("HTTP library set-up failed: ") + curl_easy_strerror(code));
}

}  // namespace engine
