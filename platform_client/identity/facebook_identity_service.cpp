/*
 * Links a social account in one coroutine that sends one or two requests. The first asks for the
 * association; a conflict answer lists the users already linked, and the merge handler then gets
 * the own id and the first listed one. The second request sends the merged list with the ETag
 * remembered for the first request's path, and the local user id changes only after that request
 * succeeds. The ETags live in the service, while the rest of the state lives in the coroutine.
 */
#include "platform_client/identity/facebook_identity_service.h"

#include <algorithm>

#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/utilities/log.h"
#include "platform_client/authentication/vyx.h"
#include "platform_client/key_value/coroutine_result_routine.h"
#include "platform_client/requests/vyx_request_factory.h"

namespace {

constexpr const char* kLogTag = "FacebookIdentityService";

bool IsConflict(int status) { return status == 412 || status == 428; }

// The listed ids of a conflict answer, or none when the answer is not that list.
std::optional<std::vector<std::string>> ListedUserIds(const VyxResponse& response) {
  auto node = JSON::Deserialize(response.BodyString.value_or(std::string()));
  if (!node || !node->AsDictionary() || !node->GetCollection("user_ids")) return std::nullopt;
  // The check above shows only that user_ids holds a collection. Reading its entries as strings
  // can still raise, and that counts as no list, so the caller reports an association error.
  try {
    return JSON::Deserialize<IdentityUserIdsResponse>(*response.BodyString).user_ids;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

engine::Coroutine AssociateRoutine(FacebookIdentityService* self, std::shared_ptr<IVyxNetworking> networking,
                                   std::shared_ptr<IVyxAuthentication> authentication, std::string socialUserId,
                                   std::string accessToken, IdentityMergeHandler mergeHandler, std::int32_t timeout) {
  auto context = authentication->GetUserContext();
  const std::string ownId = context ? context->GetUserId() : std::string();
  auto request =
      VyxRequestFactory::Identity::CreateCreateSocialAssociationVyxRequest(context, socialUserId, accessToken, timeout);
  const std::string path = request->Path.value_or(std::string());
  VyxResponseRoutine send = networking->Send(request);
  std::shared_ptr<VyxResponse> response;
  VYX_AWAIT_RESPONSE(send, response);
  if (!response) throw engine::InvalidOperationException("The social association ended without an answer.");
  // This comes before the status is examined, because the update further down is made conditional
  // on the ETag of a conflict answer. An answer with exceptions leaves the cache as it was.
  if (response->Exceptions.empty())
    if (auto etag = response->ETag()) self->RememberEtag(path, *etag);
  if (!IsConflict(response->StatusCode)) {
    co_yield engine::Value::Plain(response->StatusCode == 204 ? IdentityResult::AssociationSuccess
                                                              : IdentityResult::AssociationError);
    co_return;
  }

  const auto listed = ListedUserIds(*response);
  if (!listed || listed->empty()) {
    Utilities::Log::Warning(kLogTag, "a conflict answer without user ids");
    co_yield engine::Value::Plain(IdentityResult::AssociationError);
    co_return;
  }
  // Only the first id is compared: [own, other] ends here as a success, while [other, own] goes on
  // to the merge handler.
  if (listed->front() == ownId) {
    co_yield engine::Value::Plain(IdentityResult::AssociationSuccess);
    co_return;
  }
  if (!mergeHandler) {
    Utilities::Log::Warning(kLogTag, "two platform users for one social account, and no merge handler");
    co_yield engine::Value::Plain(IdentityResult::MergeError);
    co_return;
  }

  // The handler may ask the player: its routine runs over as many frames as it needs.
  TypedRoutinePtr<std::string> choice = mergeHandler(ownId, listed->front());
  std::string keptId;
  if (choice) {
    // Each string the handler yields replaces the one before, and a non-empty final TypedCurrent
    // overrides them all. A null routine leaves keptId empty, which ends below without an update
    // being sent.
    while (choice->MoveNext()) {
      if (const auto* id = choice->Current().As<std::string>()) keptId = *id;
      co_yield choice->Current();
    }
    if (std::string last = choice->TypedCurrent(); !last.empty()) keptId = last;
  }
  if (keptId.empty()) {
    Utilities::Log::Warning(kLogTag, "the merge handler kept no user");
    co_yield engine::Value::Plain(IdentityResult::MergeError);
    co_return;
  }

  // With own id A, listed ids [B, C] and kept id B, the update carries [B, A, C].
  auto update = VyxRequestFactory::Identity::CreateUpdateSocialAssociationVyxRequest(
      context, socialUserId, accessToken, FacebookIdentityService::MergedUserIds(keptId, ownId, *listed), timeout);
  update->ETag = self->CachedEtag(path);
  send = networking->Send(update);
  VYX_AWAIT_RESPONSE(send, response);
  const IdentityResult result =
      response && response->StatusCode == 204 ? IdentityResult::MergeSuccess : IdentityResult::MergeError;
  // The local id follows the platform: it is switched only after a 204, so a refused update leaves
  // the signed-in user as it was. Keeping the own id needs no switch.
  if (result == IdentityResult::MergeSuccess && keptId != ownId) {
    Utilities::Log::Info("Change to new VYX user: " + keptId);
    authentication->UpdateUserId(keptId);
  }
  co_yield engine::Value::Plain(result);
}

}  // namespace

// The aliasing constructor with an empty owner makes a shared_ptr that points at VYX's object
// without owning it, so that object has to outlive the service and its routines. A null pointer
// from VYX stays null and is caught by the check in the other constructor.
FacebookIdentityService::FacebookIdentityService(std::shared_ptr<IVyxNetworking> networking)
    : FacebookIdentityService(std::move(networking),
                              std::shared_ptr<IVyxAuthentication>(std::shared_ptr<IVyxAuthentication>(),
                                                                  VYX::Authentication())) {}

FacebookIdentityService::FacebookIdentityService(std::shared_ptr<IVyxNetworking> networking,
                                                 std::shared_ptr<IVyxAuthentication> authentication)
    : _networking(std::move(networking)), _authentication(std::move(authentication)) {
  if (!_networking) throw engine::ArgumentNullException("networking");
  if (!_authentication) throw engine::ArgumentNullException("authentication");
}

IdentityRoutine FacebookIdentityService::AssociateWithFacebook(const std::string& socialUserId,
                                                               const std::string& accessToken,
                                                               IdentityMergeHandler mergeHandler,
                                                               std::int32_t timeoutSeconds) {
  return std::make_shared<CoroutineResultRoutine<IdentityResult>>(AssociateRoutine(
      this, _networking, _authentication, socialUserId, accessToken, std::move(mergeHandler), timeoutSeconds));
}

std::optional<std::string> FacebookIdentityService::CachedEtag(const std::string& path) const {
  auto it = _etags.find(path);
  if (it == _etags.end()) return std::nullopt;
  return it->second;
}

// The own id is added before the listed ones, so the limit of 50 can cut only the end of the list,
// not the kept or the own id.
std::vector<std::string> FacebookIdentityService::MergedUserIds(const std::string& keptId, const std::string& ownId,
                                                                const std::vector<std::string>& listed) {
  std::vector<std::string> ids{keptId};
  auto add = [&ids](const std::string& id) {
    if (ids.size() < MaxAssociatedUserIds && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  add(ownId);
  for (const auto& id : listed) add(id);
  return ids;
}
