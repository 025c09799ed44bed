/*
 * Signs a request by laying its parts out as a fixed text, computing a keyed hash of that text and
 * putting the result in the headers. SignRequest gathers the parts, BuildStringToSign orders them,
 * and BuildSignature hashes them under the user's password. The signature is also kept in the
 * request, because the text for checking an answer ends with it and so ties the answer to its
 * request. There is no shared state; the functions work only on their arguments.
 */
#include "platform_client/requests/vyx_signing_handler.h"

#include "engine/crypto/base64.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/hmac.h"
#include "engine/net/url_escape.h"
#include "engine/runtime/date_format.h"
#include "engine/runtime/format.h"
#include "platform_client/requests/vyx_assert.h"

void VyxSigningHandler::SignRequest(VyxRequest& request, std::string_view vyxId) {
  SignRequest(request, request.Timestamp, vyxId);
}

void VyxSigningHandler::SignRequest(VyxRequest& request, const engine::DateTime& timestamp, std::string_view vyxId) {
  Assert::That(request.UserContext != nullptr, "a signed request needs a user context");
  const std::string body = request.Body.value_or(std::string());
  std::string contentType;
  // The content type is part of the signed text. A body means JSON whatever the method, a DELETE
  // without a body means the form type, and any other request without a body signs an empty line.
  if (!body.empty()) {
    contentType = CONTENT_TYPE_JSON;
  } else if (request.Method == HttpMethod::DELETE) {
    contentType = CONTENT_TYPE_FORM;
    // Set on the request too, so that the header sent agrees with the type that was signed.
    request.Headers.Set("Content-Type", contentType);
  }
  const std::string rawPath = request.Path.value_or(std::string());
  // The signature covers the unescaped path: an escaped "/a%20b" is signed as "/a b". The
  // request's own Path stays as it was.
  const std::string path = request.IsUriEscaped ? engine::UrlUnescape(rawPath) : rawPath;
  const UserContext& user = *request.UserContext;
  const std::string text =
      BuildStringToSign(request.Method, body, contentType, vyxId, user.GetUserId(), path, timestamp);
  std::string signature = BuildSignature(user.GetPassword(), text);
  request.Headers.Add(std::string(HEADER_AUTHORIZATION), BuildAuthorizationHeader(user.GetDeviceId(), signature));
  // Must come from the same timestamp as the signed text, or the two dates would differ.
  request.Headers.Add(std::string(HEADER_DATE), GetVyxDate(timestamp));
  request.Headers.Add(std::string(HEADER_USER_ID), user.GetUserId());
  request.Signature = std::move(signature);
}

std::string VyxSigningHandler::BuildStringToSign(HttpMethod method, std::string_view body, std::string_view contentType,
                                                 std::string_view vyxId, std::string_view userId, std::string_view path,
                                                 const engine::DateTime& timestamp) {
  std::string text;
  text.reserve(160 + path.size());
  text += HttpMethodName(method);
  text += '\n';
  // An empty body has no hash but still keeps its line, so the later lines hold their positions.
  text += GetMD5Hash(body).value_or(std::string());
  text += '\n';
  text += contentType;
  text += "\nx-vyx-date:";
  text += GetVyxDate(timestamp);
  text += "\nx-vyx-id:";
  text += vyxId;
  text += "\nx-vyx-user-id:";
  text += userId;
  text += '\n';
  text += path;
  return text;
}

std::string VyxSigningHandler::BuildSignedResponseString(const VyxResponse& response,
                                                         std::string_view requestSignature) {
  std::string text = std::to_string(response.StatusCode);
  text += '\n';
  text += GetMD5Hash(response.BodyString.value_or(std::string())).value_or(std::string());
  text += '\n';
  text += response.ContentType.value_or(std::string());
  text += "\nx-vyx-date:";
  // The date goes in exactly as received; parsing and reformatting it could change the text and
  // break the comparison.
  text += response.Timestamp.value_or(std::string());
  text += '\n';
  text += requestSignature;
  return text;
}

std::string VyxSigningHandler::BuildSignature(std::string_view password, std::string_view text) {
  // HMAC-SHA1 gives 20 bytes, so the Base64 text is 28 characters long.
  return engine::crypto::Base64Encode(GetHMACSHA1(password, engine::crypto::AsBytes(text)));
}

engine::crypto::Bytes VyxSigningHandler::GetHMACSHA1(std::string_view password, engine::crypto::ByteView bytes) {
  return engine::crypto::HmacSha1(engine::crypto::AsBytes(password), bytes);
}

std::optional<std::string> VyxSigningHandler::GetMD5Hash(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return engine::crypto::Md5Hex(text);
}

std::string VyxSigningHandler::GetVyxDate(const engine::DateTime& timestamp) {
  std::string date = engine::FormatDateTime(timestamp, "r");
  // The "r" format ends in "GMT"; only those three letters are replaced, and no time conversion
  // takes place.
  if (auto at = date.rfind("GMT"); at != std::string::npos) date.replace(at, 3, "-0000");
  return date;
}

std::string VyxSigningHandler::BuildAuthorizationHeader(std::string_view deviceId, std::string_view signature) {
  // Device "d1" with signature "abc=" gives "VYX d1:abc=".
  return engine::Format("VYX {0}:{1}", std::string(deviceId), std::string(signature));
}
