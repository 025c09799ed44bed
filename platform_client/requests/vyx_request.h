#pragma once
// One call of the service platform: made by a builder of VyxRequestFactory, completed
// and signed by the sender, used for one send (with at most one resend on the fallback
// host, which keeps its headers and signature).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/date_time.h"
#include "platform_client/requests/http_method.h"
#include "platform_client/requests/user_context.h"
#include "platform_client/requests/vyx_headers.h"

#ifndef GAME_VYX_API_HOST
#define GAME_VYX_API_HOST "api.vyx.example"
#endif
#ifndef GAME_VYX_FALLBACK_HOST
#define GAME_VYX_FALLBACK_HOST "api-ipv4.vyx.example"
#endif

class VyxRequest {
 public:
  static constexpr std::int32_t REQUEST_TIMEOUT_DEFAULT = 60;
  static constexpr std::string_view REQUEST_PROTOCOL_DEFAULT = "https";
  // The platform's API host and its IPv4 fallback: settings of the build.
  static constexpr std::string_view REQUEST_HOST_DEFAULT = GAME_VYX_API_HOST;
  static constexpr std::string_view REQUEST_HOST_IPV4 = GAME_VYX_FALLBACK_HOST;

  // The signing date defaults to now on the UTC clock.
  VyxRequest();

  std::int32_t Retries = 0;  // carried, not acted on
  // Both the connect and the read time-out; 0 or less means none.
  std::int32_t TimeoutInSeconds = REQUEST_TIMEOUT_DEFAULT;
  std::string Protocol{REQUEST_PROTOCOL_DEFAULT};
  std::string Host{REQUEST_HOST_DEFAULT};
  std::optional<std::string> Path;  // with any query string
  std::optional<std::string> ETag;
  bool UseSignature = false;
  std::optional<std::string> Signature;  // set by signing
  bool IsUriEscaped = false;             // signed in its unescaped form
  HttpMethod Method = HttpMethod::GET;
  VyxHeaders Headers;
  std::optional<std::string> Body;
  engine::DateTime Timestamp;
  bool IsForceReload = false;  // carried, not acted on
  bool SendAsBytes = false;
  std::shared_ptr<::UserContext> UserContext;

  // protocol "://" host path
  std::string Url() const;
};
