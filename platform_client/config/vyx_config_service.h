#pragma once
// The remote configuration client. The document starts as the defaults in the resource
// folder "VyxConfigService"; a fetch sends the latest content hash and receives only the
// top-level members that changed (or exactly "{}"), which are merged over the state the
// sent hash names and persisted, signed, with the answer's hash and A/B strings. The
// persisted state is what the next GetLatestJson hands out; a fetch never changes the
// current hash. Fetch (unsigned) checks the answer's RSA-SHA256 configuration signature,
// FetchAuthenticated (signed with VYX's sign-in) relies on the answer signature of the
// request layer. A fetch never raises: every failure is Failed with its error, and nothing
// is stored unless the answer passed every check. One fetch runs at a time; asking again
// while it runs hands out the running one. The routines must not outlive the service.
//
// The storage signing key is a build setting (GAME_VYX_CONFIG_HASHING_KEY).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/json/json.h"
#include "foundation/routines/future.h"
#include "platform_client/config/bundled_source.h"
#include "platform_client/config/i_vyx_config_service.h"
#include "platform_client/config/persistent_source.h"
#include "platform_client/config/vyx_config_merge_strategy.h"
#include "platform_client/config/vyx_config_validation.h"
#include "platform_client/requests/ivyx_networking.h"

class VyxConfigService : public virtual IVyxConfigService {
 public:
  using Result = VyxConfigFetchResult;

  static constexpr std::string_view HEADER_CONTENT_HASH = "x-vyx-content-hash";
  static constexpr std::string_view HEADER_AB_STRING = "x-vyx-ab-string";
  static constexpr std::string_view HEADER_PERSONALIZATION_STRING = "x-vyx-personalization-string";
  static const std::string& HASHING_KEY();

  VyxConfigService(std::shared_ptr<IVyxNetworking> networking, std::string gameId, std::string trackingId,
                   std::string configVersion, std::string publicKey);
  VyxConfigService(std::shared_ptr<IVyxNetworking> networking, std::string gameId, std::string trackingId,
                   std::string configVersion, std::string publicKey, std::shared_ptr<IVyxStorage> storage,
                   std::shared_ptr<IVyxConfigValidation> validator);
  VyxConfigService(std::shared_ptr<IVyxNetworking> networking, std::string gameId, std::string trackingId,
                   std::string configVersion, std::string publicKey, std::shared_ptr<IVyxStorage> storage,
                   std::shared_ptr<IVyxConfigValidation> validator,
                   std::shared_ptr<IVyxConfigMergeStrategy> mergeStrategy);

  std::string GetLatestJson() override;
  VyxConfigFetchRoutine Fetch(std::int32_t timeoutSeconds) override;
  VyxConfigFetchRoutine FetchAuthenticated(std::int32_t timeoutSeconds) override;
  void ClearConfigCache() override { _persistentSource->Delete(); }
  bool BundledOnly() const override { return _bundledOnly; }
  void SetBundledOnly(bool bundledOnly) override { _bundledOnly = bundledOnly; }
  AbTestConfigRoutine GetAbTestConfig() override;
  void ForceAbTests(std::string abString) override { _forcedAbString = std::move(abString); }
  void ForcePersonalizationString(std::string value) { _forcedPersonalizationString = std::move(value); }
  std::string AbTests() const override;
  std::string PersonalizationString() const override;

  const std::string& CurrentHash() const { return _currentHash; }
  const std::string& ForcedAbString() const { return _forcedAbString; }
  PersistentSource& Persistent() { return *_persistentSource; }

  // Used by the fetch routine.
  std::shared_ptr<VyxRequest> BuildFetchRequest(bool authenticated, std::int32_t timeoutSeconds);
  void HandleAnswer(bool authenticated, const VyxResponse* response, Result& result);

 private:
  VyxConfigFetchRoutine StartFetch(bool authenticated, std::int32_t timeoutSeconds);
  IReadableConfigSource& CurrentSource() const;
  std::string LatestHash() const;
  void Persist(const std::string& body, std::string hash, std::string abString,
               std::optional<std::string> personalizationString);

  std::shared_ptr<IVyxNetworking> _networking;
  std::string _gameId;
  std::string _trackingId;
  std::string _configVersion;
  std::string _publicKey;
  std::unique_ptr<PersistentSource> _persistentSource;
  std::unique_ptr<BundledSource> _bundledSource;
  std::shared_ptr<IVyxConfigValidation> _validator;
  std::shared_ptr<IVyxConfigMergeStrategy> _mergeStrategy;
  std::string _currentHash;
  std::string _forcedAbString;
  std::string _forcedPersonalizationString;
  std::shared_ptr<Future<Result>> _runningFetch;
  bool _bundledOnly = false;
};

// The document read into T.
template <class T>
class TypedVyxConfigService final : public VyxConfigService, public ITypedVyxConfigService<T> {
 public:
  TypedVyxConfigService(std::shared_ptr<IVyxNetworking> networking, std::string gameId, std::string trackingId,
                        std::string configVersion, std::string publicKey)
      : VyxConfigService(std::move(networking), std::move(gameId), std::move(trackingId), std::move(configVersion),
                         std::move(publicKey)) {}

  T GetLatest() override { return JSON::Deserialize<T>(GetLatestJson()); }
};
