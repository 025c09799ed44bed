/*
 * Produces the texts that sign and address a request. The timestamp, user id and body are joined
 * and signed with the key, and the signature then goes into the address. The address must carry
 * the same timestamp text that was signed, or the signature does not match it.
 */
#include "economy/backend/backend_signature.h"

#include "engine/crypto/base64.h"
#include "engine/crypto/hmac.h"

const std::string& BackendCanonicalStringProvider::GetCanonicalString(std::string_view timestamp,
                                                                      std::string_view userId,
                                                                      std::string_view body) {
  // Clearing keeps the capacity. The returned reference changes with the next call, so use or copy
  // it before then.
  buffer_.clear();
  buffer_.append(timestamp).append(userId).append(body);
  return buffer_;
}

std::string BackendSignatureProvider::GenerateRequestSignature(std::string_view key, std::string_view canonical) {
  std::string text = engine::crypto::Base64Encode(engine::crypto::HmacSha256(key, canonical));
  // A plain "+" in a query is commonly read as a space.
  for (char& c : text) {
    if (c == '+') c = '-';
    else if (c == '/') c = '_';
  }
  return text;
}

std::string BackendRequestAddress::Format(std::string_view baseUrl, std::string_view path, std::string_view timestamp,
                                          std::string_view signature) {
  std::string url;
  // The fixed parts take 38 characters (11 + 11 + 13, and 3 for the version), so 48 avoids a
  // reallocation.
  url.reserve(baseUrl.size() + path.size() + timestamp.size() + signature.size() + 48);
  url.append(baseUrl).append(path).append("?timestamp=").append(timestamp);
  url.append("&signature=").append(signature).append("&api_version=").append(ApiVersion);
  return url;
}

// The build number is used twice: 1, 2, 34 gives "1.2.34" and "rv:34".
std::string BackendClientInfo::Format(int major, int minor, int build) {
  return "\"Quillowmere " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build) +
         " rv:" + std::to_string(build) + " (iPhone; iPhone OS; de_US; Loom)\"";
}
