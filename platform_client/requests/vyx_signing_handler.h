#pragma once
// Signing of service platform requests and checking of the answers' signatures:
// Base64 HMAC-SHA1 under the signed-in device's password over a canonical text of
// seven lines (request) or five lines (answer), joined by line feeds.
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/bytes.h"
#include "engine/runtime/date_time.h"
#include "platform_client/requests/http_method.h"
#include "platform_client/requests/vyx_request.h"
#include "platform_client/requests/vyx_response.h"

class VyxSigningHandler {
 public:
  static constexpr std::string_view HEADER_AUTHORIZATION = "Authorization";
  static constexpr std::string_view HEADER_DATE = "X-VYX-DATE";
  static constexpr std::string_view HEADER_USER_ID = "X-VYX-USER-ID";
  static constexpr std::string_view CONTENT_TYPE_JSON = "application/json";
  static constexpr std::string_view CONTENT_TYPE_FORM = "application/x-www-form-urlencoded";

  // Signs with the request's own timestamp: adds "Authorization", "X-VYX-DATE" and
  // "X-VYX-USER-ID" (never replacing) and stores the signature in the request.
  static void SignRequest(VyxRequest& request, std::string_view vyxId);
  static void SignRequest(VyxRequest& request, const engine::DateTime& timestamp, std::string_view vyxId);

  //   method \n md5(body) or "" \n content type \n x-vyx-date:<date> \n x-vyx-id:<id> \n
  //   x-vyx-user-id:<user id> \n path
  static std::string BuildStringToSign(HttpMethod method, std::string_view body, std::string_view contentType,
                                       std::string_view vyxId, std::string_view userId, std::string_view path,
                                       const engine::DateTime& timestamp);
  //   status \n md5(body) or "" \n content type \n x-vyx-date:<answer's date> \n request signature
  static std::string BuildSignedResponseString(const VyxResponse& response, std::string_view requestSignature);

  static std::string BuildSignature(std::string_view password, std::string_view text);
  static engine::crypto::Bytes GetHMACSHA1(std::string_view password, engine::crypto::ByteView bytes);
  // 32 lowercase hex digits of the UTF-8 bytes; none for empty text.
  static std::optional<std::string> GetMD5Hash(std::string_view text);
  // RFC 1123 with invariant names and the zone written "-0000", the value as it is:
  // "Tue, 15 Nov 1994 08:12:31 -0000".
  static std::string GetVyxDate(const engine::DateTime& timestamp);
  static std::string BuildAuthorizationHeader(std::string_view deviceId, std::string_view signature);
  static std::string NewLine(std::string_view text) { return std::string(text) + "\n"; }
};
