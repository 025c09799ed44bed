/*
 * Serves a configuration document from a persisted or a bundled source, and updates the persisted
 * one from the network. StartFetch wraps the FetchBody coroutine, which calls back into the
 * service twice: BuildFetchRequest before sending, and HandleAnswer once the send has ended.
 * HandleAnswer checks the answer and passes it to Persist, which merges it and writes the
 * persisted source. GetLatestJson records the hash of what it read in _currentHash, and AbTests
 * and PersonalizationString pick their source by that hash, so they depend on GetLatestJson having
 * run.
 */
#include "platform_client/config/vyx_config_service.h"

#include "engine/runtime/exceptions.h"
#include "foundation/utilities/log.h"
#include "platform_client/authentication/vyx.h"
#include "foundation/routines/single_step_routines.h"
#include "platform_client/key_value/coroutine_result_routine.h"
#include "platform_client/requests/vyx_assert.h"
#include "platform_client/requests/vyx_request_factory.h"

#ifndef GAME_VYX_CONFIG_HASHING_KEY
#define GAME_VYX_CONFIG_HASHING_KEY ""
#endif

namespace {

VyxConfigFetchResult Failed(std::exception_ptr error) { return {FetchResult::Failed, std::move(error)}; }

// A missing header raises, and FetchBody turns that into a Failed result. HandleAnswer calls this
// before Persist, so an answer without a content hash or A/B string stores nothing.
std::string RequiredHeader(const VyxResponse& response, std::string_view name) {
  auto value = response.Headers.Get(name);
  if (!value) throw engine::KeyNotFoundException("[VyxConfigService] The answer has no header " + std::string(name));
  return *value;
}

// The sender is a shared pointer taken by value, so the coroutine frame keeps it alive; self is a
// plain pointer and gets no such hold. Errors go into result because C++ does not allow co_yield
// inside a catch handler, and the co_yield at the end hands out success and failure alike.
engine::Coroutine FetchBody(VyxConfigService* self, std::shared_ptr<IVyxNetworking> networking, bool authenticated,
                            std::int32_t timeout) {
  VyxConfigFetchResult result;
  VyxResponseRoutine send;
  try {
    send = networking->Send(self->BuildFetchRequest(authenticated, timeout));
  } catch (...) {
    result = Failed(std::current_exception());
  }
  std::shared_ptr<VyxResponse> response;
  // The loop ends only through its breaks: on an error, or when the send has no more steps. Values
  // yielded before the answer are passed on to whoever drives this routine.
  while (send) {
    bool more = false;
    try {
      more = send->MoveNext();
    } catch (...) {
      result = Failed(std::current_exception());
      break;
    }
    if (!more) {
      response = send->TypedCurrent();
      break;
    }
    if (send->TypedCurrent()) continue;  // the answer: the send ends at the next step
    co_yield send->Current();
  }
  // A send that ended without an answer leaves response null and still goes to HandleAnswer, which
  // reports it as an invalid response.
  if (result.result != FetchResult::Failed) {
    try {
      self->HandleAnswer(authenticated, response.get(), result);
    } catch (...) {
      result = Failed(std::current_exception());
    }
  }
  co_yield engine::Value::Plain(std::move(result));
}

// Unlike FetchBody, this raises on a missing answer, a status other than 200 or a missing body,
// instead of yielding a result that carries the error.
engine::Coroutine AbTestConfigBody(std::shared_ptr<IVyxNetworking> networking, std::shared_ptr<VyxRequest> request) {
  VyxResponseRoutine send = networking->Send(std::move(request));
  std::shared_ptr<VyxResponse> response;
  VYX_AWAIT_RESPONSE(send, response);
  if (!response || response->StatusCode != 200 || !response->BodyString)
    throw engine::InvalidOperationException("[VyxConfigService] The A/B configuration could not be fetched");
  AbTestConfig config = JSON::Deserialize<AbTestConfig>(*response->BodyString);
  co_yield engine::Value::Plain(std::move(config));
}

}  // namespace

const std::string& VyxConfigService::HASHING_KEY() {
  static const std::string key = GAME_VYX_CONFIG_HASHING_KEY;
  return key;
}

VyxConfigService::VyxConfigService(std::shared_ptr<IVyxNetworking> networking, std::string gameId,
                                   std::string trackingId, std::string configVersion, std::string publicKey)
    : VyxConfigService(std::move(networking), std::move(gameId), std::move(trackingId), std::move(configVersion),
                       std::move(publicKey), nullptr, VyxConfigValidation::Instance()) {}

VyxConfigService::VyxConfigService(std::shared_ptr<IVyxNetworking> networking, std::string gameId,
                                   std::string trackingId, std::string configVersion, std::string publicKey,
                                   std::shared_ptr<IVyxStorage> storage,
                                   std::shared_ptr<IVyxConfigValidation> validator)
    : VyxConfigService(std::move(networking), std::move(gameId), std::move(trackingId), std::move(configVersion),
                       std::move(publicKey), std::move(storage), std::move(validator),
                       std::make_shared<DefaultVyxConfigMergeStrategy>()) {}

VyxConfigService::VyxConfigService(std::shared_ptr<IVyxNetworking> networking, std::string gameId,
                                   std::string trackingId, std::string configVersion, std::string publicKey,
                                   std::shared_ptr<IVyxStorage> storage,
                                   std::shared_ptr<IVyxConfigValidation> validator,
                                   std::shared_ptr<IVyxConfigMergeStrategy> mergeStrategy)
    : _networking(std::move(networking)),
      _gameId(std::move(gameId)),
      _trackingId(std::move(trackingId)),
      _configVersion(std::move(configVersion)),
      _publicKey(std::move(publicKey)),
      _validator(std::move(validator)),
      _mergeStrategy(std::move(mergeStrategy)) {
  Assert::That(!_gameId.empty(), "[VyxConfigService] Configure - vyxId not provided");
  Assert::That(!_configVersion.empty(), "[VyxConfigService] Configure - configVersion not provided");
  // Null collaborators are replaced here, so HandleAnswer and Persist can use them without a null
  // check.
  if (!_validator) _validator = VyxConfigValidation::Instance();
  if (!_mergeStrategy) _mergeStrategy = std::make_shared<DefaultVyxConfigMergeStrategy>();
  _persistentSource = std::make_unique<PersistentSource>(_configVersion, std::move(storage), HASHING_KEY());
  _bundledSource = std::make_unique<BundledSource>();
}

// The bundled source is read in bundled-only mode or when the persisted read gives nothing. This
// is the one place that sets _currentHash, and a state without a hash sets it to empty.
std::string VyxConfigService::GetLatestJson() {
  std::optional<PersistedConfigData> state;
  if (!_bundledOnly) state = _persistentSource->Read();
  if (!state) state = _bundledSource->Read();
  _currentHash = state->hash.value_or(std::string());
  const std::string json = state->json.value_or(std::string());
  Utilities::Log::Info("switched to " + state->abTests.value_or(std::string()) + "|" + json);
  return json;
}

// The persisted source counts as current only while its hash equals the one GetLatestJson
// recorded. An empty _currentHash, as before the first GetLatestJson, selects the bundled source.
IReadableConfigSource& VyxConfigService::CurrentSource() const {
  const auto& persisted = _persistentSource->Hash();
  if (!_currentHash.empty() && persisted && *persisted == _currentHash) return *_persistentSource;
  return *_bundledSource;
}

// Persist applies the same test, a persisted hash that is present and not empty, to pick the state
// it patches. Change both together: otherwise the hash sent could name one state while the partial
// answer is merged over the other.
std::string VyxConfigService::LatestHash() const {
  if (const auto& persisted = _persistentSource->Hash(); persisted && !persisted->empty()) return *persisted;
  return _bundledSource->Hash().value_or(std::string());
}

std::string VyxConfigService::AbTests() const { return CurrentSource().AbTests().value_or(std::string()); }

std::string VyxConfigService::PersonalizationString() const {
  return CurrentSource().PersonalizationString().value_or(std::string());
}

VyxConfigFetchRoutine VyxConfigService::Fetch(std::int32_t timeoutSeconds) { return StartFetch(false, timeoutSeconds); }

VyxConfigFetchRoutine VyxConfigService::FetchAuthenticated(std::int32_t timeoutSeconds) {
  return StartFetch(true, timeoutSeconds);
}

// Bundled-only mode is tested first and sends nothing: the caller gets a default Result. A running
// fetch is handed out whichever kind was asked for, so FetchAuthenticated during a plain Fetch
// returns the plain one. A completed one stays in _runningFetch until a later call replaces it.
VyxConfigFetchRoutine VyxConfigService::StartFetch(bool authenticated, std::int32_t timeoutSeconds) {
  if (_bundledOnly) return std::make_shared<YieldFactoryRoutine<Result>>([] { return Result{}; });
  if (_runningFetch && !_runningFetch->IsCompleted()) return _runningFetch;
  auto body = std::make_shared<CoroutineResultRoutine<Result>>(FetchBody(this, _networking, authenticated, timeoutSeconds));
  // The body catches everything; the handler only keeps a stray error off the default one.
  _runningFetch = std::make_shared<Future<Result>>(body, [](std::exception_ptr) {});
  return _runningFetch;
}

// The request is built during this call, so an error in building it reaches the caller directly.
// Neither _runningFetch nor bundled-only mode plays a part here.
AbTestConfigRoutine VyxConfigService::GetAbTestConfig() {
  return std::make_shared<CoroutineResultRoutine<AbTestConfig>>(
      AbTestConfigBody(_networking, VyxRequestFactory::ConfigService::CreateAbTestConfigRequest(_configVersion, _gameId)));
}

// The latest hash and the forced strings are read at this moment, not when the fetch was asked for
// by the caller. The forced personalization string goes only into the authenticated request, which
// takes the user context in place of _gameId.
std::shared_ptr<VyxRequest> VyxConfigService::BuildFetchRequest(bool authenticated, std::int32_t timeoutSeconds) {
  if (!_networking) throw engine::InvalidOperationException("[VyxConfigService] No request sender");
  if (!authenticated)
    return VyxRequestFactory::ConfigService::CreateFetchConfigRequest(LatestHash(), _gameId, _trackingId,
                                                                      _configVersion, _forcedAbString, timeoutSeconds);
  IVyxAuthentication* authentication = VYX::Authentication();
  if (!authentication) throw engine::InvalidOperationException("[VyxConfigService] The service platform is not set up");
  return VyxRequestFactory::ConfigService::CreateFetchAuthenticatedConfigRequest(
      authentication->GetUserContext(), LatestHash(), _trackingId, _configVersion, _forcedAbString,
      _forcedPersonalizationString, timeoutSeconds);
}

void VyxConfigService::HandleAnswer(bool authenticated, const VyxResponse* response, Result& result) {
  const std::optional<std::string> body = response ? response->BodyString : std::nullopt;
  Utilities::Log::Info("response: " + body.value_or(std::string()));
  bool valid = response && response->StatusCode == 200 && body && !body->empty() && !response->HasError();
  if (valid && !authenticated)
    valid = _validator->VerifyVYXResponse(body, response->SignatureConfig, response->SignatureAlgo, _publicKey);
  if (!valid) {
    result = Failed(std::make_exception_ptr(engine::Exception("[VyxConfigService] Invalid response")));
    return;
  }
  std::string hash = RequiredHeader(*response, HEADER_CONTENT_HASH);
  std::string abString = RequiredHeader(*response, HEADER_AB_STRING);
  std::optional<std::string> personalization = response->Headers.Get(HEADER_PERSONALIZATION_STRING);
  Utilities::Log::Info("[VyxConfigService] Fetch result: " + *body);
  Persist(*body, std::move(hash), std::move(abString), std::move(personalization));
  // An answer of "{}" has by now been persisted with its hash and strings, but result keeps its
  // default value.
  if (*body != "{}") result.result = FetchResult::Success;
}

void VyxConfigService::Persist(const std::string& body, std::string hash, std::string abString,
                               std::optional<std::string> personalizationString) {
  // The answer patches the state whose hash was sent: the persisted copy once it has a
  // hash (also when an earlier fetch of this run wrote it), else the defaults. This is
  // the current source whenever GetLatestJson ran since the last write, and never older.
  const auto& persistedHash = _persistentSource->Hash();
  IReadableConfigSource& source = persistedHash && !persistedHash->empty()
                                      ? static_cast<IReadableConfigSource&>(*_persistentSource)
                                      : static_cast<IReadableConfigSource&>(*_bundledSource);
  std::optional<PersistedConfigData> current = source.Read();
  Assert::That(current.has_value() && current->json.has_value(), "[VyxConfigService] Current config data is null.");
  // Only the JSON carries over from the current state. The other fields come from the answer
  // alone, so an answer without a personalization string drops the stored one. Merge runs before
  // Write, so the persisted state is untouched when it raises.
  PersistedConfigData merged;
  merged.json = _mergeStrategy->Merge(*current->json, body);
  merged.hash = std::move(hash);
  merged.abTests = std::move(abString);
  merged.personalizationString = std::move(personalizationString);
  _persistentSource->Write(merged);
}
