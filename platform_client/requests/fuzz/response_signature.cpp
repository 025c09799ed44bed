// Arbitrary answers (a raw header block, a blank line, a body) go through the response
// building and the answer-signature check of a signed request: they are accepted or
// refused with VyxInvalidSignatureException, never anything worse.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/http_client.h"
#include "engine/runtime/int_parse.h"
#include "platform_client/requests/vyx_exceptions.h"
#include "platform_client/requests/vyx_networking_loom_web_request.h"
#include "platform_client/requests/vyx_signing_handler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::HttpClient client(nullptr);
  static VyxNetworkingLoomWebRequest sender("fuzz-game", client, VyxHosts{"api.test", "v4.test"});
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto split = text.find("\r\n\r\n");
  std::string_view head = text.substr(0, split);
  std::string body(split == std::string_view::npos ? std::string_view() : text.substr(split + 4));

  engine::HttpHeaders headers;
  int status = 200;
  bool first = true;
  while (!head.empty()) {
    auto end = head.find('\n');
    auto line = head.substr(0, end == std::string_view::npos ? head.size() : end + 1);
    if (first && line.rfind("HTTP/", 0) == 0 && line.size() >= 12) {
      std::int32_t code = 0;
      if (engine::TryParseInt32(line.substr(9, 3), code)) status = code;
    }
    first = false;
    headers.ParseLine(line);
    head.remove_prefix(line.size());
  }
  auto response = VyxNetworkingLoomWebRequest::ResponseFrom(status, body, headers);

  VyxRequest request;
  request.Method = HttpMethod::POST;
  request.Path = "/users";
  request.Body = "{}";
  request.UseSignature = true;
  request.UserContext = std::make_shared<UserContext>("user", "device", "password");
  request.Signature = "c2lnbmF0dXJl";
  (void)VyxSigningHandler::BuildSignedResponseString(*response, *request.Signature);
  try {
    sender.ValidateResponseSignature(request, *response);
  } catch (const VyxInvalidSignatureException&) {
  }
  // The correctly signed form of the same answer is accepted.
  response->Signature = VyxSigningHandler::BuildSignature(
      "password", VyxSigningHandler::BuildSignedResponseString(*response, *request.Signature));
  sender.ValidateResponseSignature(request, *response);
  (void)response->ParseBody();
  (void)response->HasError();
  return 0;
}
