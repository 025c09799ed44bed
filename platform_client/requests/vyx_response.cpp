/*
 * Builds responses from a received body or from an error, and parses bodies that must be JSON
 * objects.
 */
#include "platform_client/requests/vyx_response.h"

#include "platform_client/requests/vyx_exceptions.h"

VyxResponse::VyxResponse(std::optional<std::string> body, int statusCode)
    : StatusCode(statusCode), BodyString(std::move(body)) {}

VyxResponse::VyxResponse(std::exception_ptr error) : StatusCode(400) {
  // A server error carries the answer's status.
  try {
    // Rethrowing is how the type behind an exception_ptr is read; other types keep status 400.
    if (error) std::rethrow_exception(error);
  } catch (const VyxServerException& e) {
    if (e.StatusCode() > 0) StatusCode = e.StatusCode();
  } catch (...) {
  }
  Exceptions.push_back(std::move(error));
}

std::unique_ptr<JSONNode> VyxResponse::ParseBody() const {
  if (!BodyString || BodyString->empty()) return nullptr;
  auto node = JSON::Deserialize(*BodyString);
  // An array such as [1] parses but gives none.
  if (!node || !node->AsDictionary()) return nullptr;
  return node;
}
