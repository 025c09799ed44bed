/*
 * Builds the requests for sign-in, configuration, social links and bucket storage, without sending
 * them. Each builder goes through Make for the method, path, identity, time-out and flags, then
 * adds a JSON body or a content hash header where the call needs one. Nothing is signed here: the
 * flag only marks the request, and the sender later adds the id, content type and signature. Ids
 * and bucket names are escaped as single path segments, so a slash inside one cannot add a level
 * to the path.
 */
#include "platform_client/requests/vyx_request_factory.h"

#include "engine/runtime/format.h"
#include "foundation/json/json.h"
#include "foundation/json/s_array.h"
#include "foundation/json/s_object.h"
#include "foundation/json/s_value.h"
#include "foundation/utilities/log.h"
#include "platform_client/requests/path_segment.h"

namespace {

// Protocol and host keep VyxRequest's defaults, which the sender later maps to its own hosts. A
// null context is allowed and means that no id header is added by the sender.
VyxRequestFactory::Request Make(HttpMethod method, std::string path, std::shared_ptr<UserContext> context,
                                std::int32_t timeout, bool signed_, bool asBytes) {
  auto request = std::make_shared<VyxRequest>();
  request->Method = method;
  request->Path = std::move(path);
  request->UserContext = std::move(context);
  request->TimeoutInSeconds = timeout;
  request->UseSignature = signed_;
  request->SendAsBytes = asBytes;
  return request;
}

// Makes one element per text, in the given order; an empty list gives an array with no elements.
std::unique_ptr<SArray> TextArray(const std::vector<std::string>& texts) {
  auto array = std::make_unique<SArray>();
  for (const auto& text : texts) array->Add(std::make_unique<SValue>(text));
  return array;
}

// An empty hash adds no header at all. Call it once per request, since Headers.Add throws on a
// repeated name.
void AddContentHash(VyxRequest& request, const std::string& contentHash) {
  if (contentHash.empty()) return;
  Utilities::Log::Info("fetch with hash: " + contentHash);
  request.Headers.Add(std::string(VyxRequestFactory::HEADER_CONTENT_HASH), contentHash);
}

}  // namespace

// Unsigned, yet it carries the context, which is what makes the sender add the id header. Without
// a body it gets no Content-Type header.
VyxRequestFactory::Request VyxRequestFactory::Authentication::CreateSignInRequest(Context userContext,
                                                                                  std::int32_t timeout) {
  return Make(HttpMethod::POST, "/devices", std::move(userContext), timeout, false, false);
}

// The access token travels in the body and not in the path, so it does not appear in the URL that
// the sender logs.
VyxRequestFactory::Request VyxRequestFactory::Authentication::CreateFacebookSignInRequest(
    Context userContext, const std::string& socialUserId, const std::string& accessToken, std::int32_t timeout) {
  auto request = Make(HttpMethod::PUT, engine::Format("/devices/facebook/{0}", EscapePathSegment(socialUserId)), std::move(userContext),
                      timeout, false, false);
  SObject body;
  body.Add("token", std::make_unique<SValue>(accessToken));
  request->Body = JSON::Serialize(static_cast<const JSONNode&>(body));
  return request;
}

VyxRequestFactory::Request VyxRequestFactory::Authentication::CreateNewUserRequest(Context userContext) {
  auto request =
      Make(HttpMethod::POST, "/users", std::move(userContext), VyxRequest::REQUEST_TIMEOUT_DEFAULT, true, true);
  // An empty JSON object and not a missing body: the sender adds the JSON content type only when
  // the body is non-empty.
  request->Body = "{}";
  return request;
}

// Needs no signed-in user: the context is null and the signature flag off, so the sender adds
// neither id nor signature.
VyxRequestFactory::Request VyxRequestFactory::ConfigService::CreateFetchConfigRequest(
    const std::string& contentHash, const std::string& gameId, const std::string& trackingId,
    const std::string& configVersion, const std::string& forcedAbString, std::int32_t timeout) {
  // The path has the version before the tracking id, the reverse of the parameter order: game "g",
  // tracking id "t" and version "7" give "/config/v2/patched/g/7/t". The query part is left out
  // when there is no forced string.
  std::string path = engine::Format("/config/v2/patched/{0}/{1}/{2}{3}", EscapePathSegment(gameId),
                                    EscapePathSegment(configVersion), EscapePathSegment(trackingId),
                                    forcedAbString.empty() ? std::string() : "?ab_string=" + forcedAbString);
  auto request = Make(HttpMethod::GET, std::move(path), nullptr, timeout, false, false);
  AddContentHash(*request, contentHash);
  return request;
}

// The signed counterpart of CreateFetchConfigRequest: the tracking id and version move from the
// path into the body, and the context identifies the user. It takes no game id.
VyxRequestFactory::Request VyxRequestFactory::ConfigService::CreateFetchAuthenticatedConfigRequest(
    Context userContext, const std::string& contentHash, const std::string& trackingId,
    const std::string& configVersion, const std::string& forcedAbString, const std::string& forcedPersonalizationString,
    std::int32_t timeout) {
  auto request = Make(HttpMethod::POST, "/config/v2/auth/patched", std::move(userContext), timeout, true, true);
  SObject body;
  body.Add("tracking_id", std::make_unique<SValue>(trackingId));
  body.Add("version", std::make_unique<SValue>(configVersion));
  // Empty forced strings leave their keys out altogether, so the body never carries them as empty
  // values.
  if (!forcedAbString.empty()) body.Add("ab_string", std::make_unique<SValue>(forcedAbString));
  if (!forcedPersonalizationString.empty())
    body.Add("personalization_string", std::make_unique<SValue>(forcedPersonalizationString));
  request->Body = JSON::Serialize(static_cast<const JSONNode&>(body));
  // The hash goes into a header here as well, not into the JSON body.
  AddContentHash(*request, contentHash);
  return request;
}

// Here the version comes first in both the parameters and the path, unlike in
// CreateFetchConfigRequest; swapping two string arguments would still compile. Version "7" and
// game "g" give "/ab_config/7/g.json".
VyxRequestFactory::Request VyxRequestFactory::ConfigService::CreateAbTestConfigRequest(const std::string& configVersion,
                                                                                      const std::string& gameId) {
  return Make(HttpMethod::GET, engine::Format("/ab_config/{0}/{1}.json", EscapePathSegment(configVersion), EscapePathSegment(gameId)), nullptr,
              VyxRequest::REQUEST_TIMEOUT_DEFAULT, false, false);
}

// Has the same body as the Facebook sign-in, but it goes to the /social path and is signed, so the
// context should carry the user's password.
VyxRequestFactory::Request VyxRequestFactory::Identity::CreateCreateSocialAssociationVyxRequest(
    Context userContext, const std::string& socialUserId, const std::string& accessToken, std::int32_t timeout) {
  auto request = Make(HttpMethod::PUT, engine::Format("/social/facebook/{0}", EscapePathSegment(socialUserId)), std::move(userContext),
                      timeout, true, false);
  SObject body;
  body.Add("token", std::make_unique<SValue>(accessToken));
  request->Body = JSON::Serialize(static_cast<const JSONNode&>(body));
  return request;
}

// Uses the same method and path as the create request; only the "user_ids" key in the body tells
// the two apart. An empty list is still sent, as an empty array.
VyxRequestFactory::Request VyxRequestFactory::Identity::CreateUpdateSocialAssociationVyxRequest(
    Context userContext, const std::string& socialUserId, const std::string& accessToken,
    const std::vector<std::string>& userIds, std::int32_t timeout) {
  auto request = Make(HttpMethod::PUT, engine::Format("/social/facebook/{0}", EscapePathSegment(socialUserId)), std::move(userContext),
                      timeout, true, false);
  SObject body;
  body.Add("user_ids", TextArray(userIds));
  body.Add("token", std::make_unique<SValue>(accessToken));
  request->Body = JSON::Serialize(static_cast<const JSONNode&>(body));
  return request;
}

// The id in the path comes from the caller and may differ from the context's user, who is the one
// the request is signed for. An ETag set on the result is sent as If-None-Match.
VyxRequestFactory::Request VyxRequestFactory::KeyValueStore::CreateBucketReadRequest(Context userContext,
                                                                                     const std::string& bucket,
                                                                                     const std::string& platformUserId,
                                                                                     std::int32_t timeout) {
  return Make(HttpMethod::GET, engine::Format("/{0}/{1}", EscapePathSegment(bucket), EscapePathSegment(platformUserId)), std::move(userContext), timeout,
              true, false);
}

// Takes no target id, unlike the read: the path is always built from the context's own user id. An
// ETag set on the result is sent as If-Match.
VyxRequestFactory::Request VyxRequestFactory::KeyValueStore::CreateBucketWriteRequest(Context userContext,
                                                                                      const std::string& bucket,
                                                                                      const std::string& data,
                                                                                      std::int32_t timeout) {
  // Copied out beforehand because the call below moves userContext, and the order in which
  // arguments are evaluated is not fixed. A null context gives an empty id.
  const std::string userId = userContext ? userContext->GetUserId() : std::string();
  auto request =
      Make(HttpMethod::PUT, engine::Format("/{0}/{1}", EscapePathSegment(bucket), EscapePathSegment(userId)), std::move(userContext), timeout, true, false);
  // Stored as given, without serializing, so the caller must supply the finished text.
  request->Body = data;
  return request;
}

// A read sent as POST, because the list of ids goes into the body; the path names only the bucket.
// The time-out is fixed at 60 seconds, and the body is sent raw as JSON.
VyxRequestFactory::Request VyxRequestFactory::KeyValueStore::CreateBucketsOfFacebookIdsReadRequest(
    Context userContext, const std::string& bucket, const std::vector<std::string>& socialIds) {
  auto request = Make(HttpMethod::POST, engine::Format("/{0}", EscapePathSegment(bucket)), std::move(userContext), 60, true, true);
  SObject body;
  body.Add("fb_ids", TextArray(socialIds));
  request->Body = JSON::Serialize(static_cast<const JSONNode&>(body));
  return request;
}
