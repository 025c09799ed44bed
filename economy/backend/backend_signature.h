#pragma once
// The signed request address and the client-info header of game server calls.
#include <cstdint>
#include <string>
#include <string_view>

class BackendCanonicalStringProvider {
 public:
  BackendCanonicalStringProvider() { buffer_.reserve(512); }
  // Decimal Unix seconds of the queue time.
  static std::string GetUnixTimestamp(std::int64_t unixSeconds) { return std::to_string(unixSeconds); }
  // timestamp + user id + body; one buffer serves every call.
  const std::string& GetCanonicalString(std::string_view timestamp, std::string_view userId, std::string_view body);

 private:
  std::string buffer_;
};

class BackendSignatureProvider {
 public:
  // HMAC-SHA256 as standard Base64 with "+" -> "-" and "/" -> "_"; the "=" stays.
  static std::string GenerateRequestSignature(std::string_view key, std::string_view canonical);
};

struct BackendRequestAddress {
  static constexpr const char* ApiVersion = "2.2";
  // "{base}{path}?timestamp={t}&signature={s}&api_version=2.2", nothing escaped.
  static std::string Format(std::string_view baseUrl, std::string_view path, std::string_view timestamp,
                            std::string_view signature);
};

struct BackendClientInfo {
  // "\"Quillowmere {0} rv:{1} (iPhone; iPhone OS; de_US; Loom)\"", the quotes included.
  static std::string Format(int major, int minor, int build);
};
