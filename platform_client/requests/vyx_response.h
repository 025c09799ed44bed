#pragma once
// The answer to a service platform request. A header the answer lacks reads as none.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_headers.h"
#include "foundation/json/json.h"
#include "foundation/json/json_node.h"

class VyxResponse {
 public:
  static constexpr std::string_view HEADER_ETAG = "ETag";

  VyxResponse(std::optional<std::string> body, int statusCode);
  // A response standing for an error: the error its only entry, no body, status 400
  // (a server error's own status when it carries one).
  explicit VyxResponse(std::exception_ptr error);

  int StatusCode = 0;
  std::optional<std::string> BodyString;
  engine::HttpHeaders Headers;
  std::optional<std::string> ContentType;      // "Content-Type", verbatim
  std::optional<std::string> Signature;        // "X-VYX-SIGNATURE"
  std::optional<std::string> SignatureConfig;  // "X-VYX-Config-Signature"
  std::optional<std::string> SignatureAlgo;    // "X-VYX-Config-Signature-Algo"
  std::optional<std::string> Timestamp;        // "X-VYX-DATE", as sent
  std::vector<std::exception_ptr> Exceptions;

  std::optional<std::string> ETag() const { return Headers.Get(HEADER_ETAG); }
  // Status 400 or more, or errors attached.
  bool HasError() const { return StatusCode >= 400 || !Exceptions.empty(); }
  // The body as a JSON object, or none when it is empty, not JSON or not an object.
  std::unique_ptr<JSONNode> ParseBody() const;
  // The body read as a T, or T's default on any failure.
  template <class T>
  T ParseBody() const {
    if (!BodyString || BodyString->empty()) return T{};
    try {
      return JSON::Deserialize<T>(*BodyString);
    } catch (...) {
      return T{};
    }
  }
};
