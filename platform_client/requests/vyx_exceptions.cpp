/*
 * Composes the messages of the service layer's exceptions and names HTTP statuses. The
 * constructors build the message in the base class initialiser and keep the raw details in members
 * for handlers to read. The status table serves both the server exception's message and other
 * callers, who get an empty name for a status it does not list.
 */
#include "platform_client/requests/vyx_exceptions.h"

#include "engine/runtime/format.h"

namespace {
// A null pointer gives an empty message, so wrapping no error at all is still possible.
std::string MessageOf(const std::exception_ptr& e) { return e ? engine::ExceptionMessage(e) : std::string(); }

// 503 becomes "ServiceUnavailable"; a status without a name falls back to its digits, so 599
// becomes "599" and 0 becomes "0".
std::string StatusText(int statusCode) {
  std::string_view name = HttpStatusCodeName(statusCode);
  return name.empty() ? std::to_string(statusCode) : std::string(name);
}
}  // namespace

// The base is initialised before original_, so MessageOf reads the pointer before std::move
// empties it.
VyxNetworkingRequestFailedException::VyxNetworkingRequestFailedException(std::exception_ptr original)
    : engine::Exception(MessageOf(original)), original_(std::move(original)) {}

// Passes text, not an exception, to the base, so OriginalException() stays null here. Status 503
// reads "Server returned status code: ServiceUnavailable".
VyxServerException::VyxServerException(int statusCode)
    : VyxNetworkingRequestFailedException(engine::Format("Server returned status code: {0}", StatusText(statusCode))),
      statusCode_(statusCode) {}

// The message is built from fileName before the member initialiser moves it away. Content and
// failed signature stay out of the message and are reached through their getters only.
VyxInvalidSignatureException::VyxInvalidSignatureException(std::string fileName, std::string content,
                                                           std::string failedSignature)
    : engine::Exception("The expected signature was invalid. " + fileName),
      fileName_(std::move(fileName)),
      content_(std::move(content)),
      failedSignature_(std::move(failedSignature)) {}

VyxConfigNotFoundException::VyxConfigNotFoundException(const std::string& configName)
    : engine::Exception(engine::Format(
          "The configuration {0} could not be loaded. It either does not exist, or the local version has an invalid "
          "signature",
          configName)) {}

// The views point at string literals, so callers may keep them for as long as they like.
std::string_view HttpStatusCodeName(int statusCode) {
  switch (statusCode) {
    case 100:
      return "Continue";
    case 101:
      return "SwitchingProtocols";
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 203:
      return "NonAuthoritativeInformation";
    case 204:
      return "NoContent";
    case 205:
      return "ResetContent";
    case 206:
      return "PartialContent";
    case 300:
      return "MultipleChoices";
    case 301:
      return "MovedPermanently";
    case 302:
      return "Found";
    case 303:
      return "SeeOther";
    case 304:
      return "NotModified";
    case 305:
      return "UseProxy";
    case 307:
      return "TemporaryRedirect";
    case 308:
      return "PermanentRedirect";
    case 400:
      return "BadRequest";
    case 401:
      return "Unauthorized";
    case 402:
      return "PaymentRequired";
    case 403:
      return "Forbidden";
    case 404:
      return "NotFound";
    case 405:
      return "MethodNotAllowed";
    case 406:
      return "NotAcceptable";
    case 407:
      return "ProxyAuthenticationRequired";
    case 408:
      return "RequestTimeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "LengthRequired";
    case 412:
      return "PreconditionFailed";
    case 413:
      return "RequestEntityTooLarge";
    case 414:
      return "RequestUriTooLong";
    case 415:
      return "UnsupportedMediaType";
    case 416:
      return "RequestedRangeNotSatisfiable";
    case 417:
      return "ExpectationFailed";
    case 426:
      return "UpgradeRequired";
    case 428:
      return "PreconditionRequired";
    case 429:
      return "TooManyRequests";
    case 500:
      return "InternalServerError";
    case 501:
      return "NotImplemented";
    case 502:
      return "BadGateway";
    case 503:
      return "ServiceUnavailable";
    case 504:
      return "GatewayTimeout";
    case 505:
      return "HttpVersionNotSupported";
    case 506:
      return "VariantAlsoNegotiates";
    case 507:
      return "InsufficientStorage";
    case 508:
      return "LoopDetected";
    case 510:
      return "NotExtended";
    case 511:
      return "NetworkAuthenticationRequired";
    default:
      // Unlisted numbers, including 0 and negative ones, end here; callers test for empty and
      // print the number instead.
      return "";
  }
}
