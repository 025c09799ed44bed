#pragma once
// The key-value store over the service platform: conditional writes (If-Match with the
// given or the cached ETag; a conflict answer goes through the merge handler and the
// merged data is written again with the conflict's ETag, at most MaxMergeRetries times),
// conditional reads (If-None-Match with the cached ETag; another user's bucket always
// fresh) and reads by social ids. Every request is signed with the sign-in's current
// user context. The routines must not outlive the store.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform_client/authentication/i_vyx_authentication.h"
#include "platform_client/key_value/i_vyx_key_value_store.h"
#include "platform_client/key_value/vyx_key_value_store_data.h"
#include "platform_client/request_cache/i_request_cache.h"
#include "platform_client/requests/ivyx_networking.h"

using VyxFbDataRoutine = TypedRoutinePtr<std::optional<std::vector<VyxKeyValueStoreFbData>>>;

class VyxKeyValueStore : public IVyxKeyValueStore {
 public:
  static constexpr std::int32_t WRITE_TIMEOUT = 60;
  static constexpr std::string_view ENFORCE_FRESH = "enforce_fresh";
  static constexpr const char* CACHE_DATABASE = "qpxcache.3.db";
  // Conflicts merged and written again before a write gives up.
  static constexpr int MaxMergeRetries = 3;

  // No cache means VYX's request cache on "qpxcache.3.db".
  VyxKeyValueStore(std::shared_ptr<IVyxNetworking> networking, std::shared_ptr<IVyxAuthentication> authentication,
                   std::shared_ptr<IRequestCache> requestCache = nullptr);

  VyxWriteRoutine WriteJsonToBucket(const std::string& bucket, std::optional<std::string> json,
                                    std::int32_t formatVersion, VyxMergeHandler mergeHandler,
                                    std::optional<std::string> etag) override;
  VyxWriteRoutine WriteToBucket(const std::string& bucket, std::optional<std::string> value,
                                std::int32_t formatVersion, VyxMergeHandler mergeHandler,
                                std::optional<std::string> etag) override;
  VyxWriteRoutine WriteJsonToBucket(const std::string& bucket, std::optional<std::string> json,
                                    std::int32_t formatVersion, VyxMergeOperationHandler mergeHandler,
                                    std::optional<std::string> etag);
  VyxWriteRoutine WriteToBucket(const std::string& bucket, std::optional<std::string> value,
                                std::int32_t formatVersion, VyxMergeOperationHandler mergeHandler,
                                std::optional<std::string> etag);
  VyxReadRoutine ReadFromBucket(const std::string& bucket, std::optional<std::string> platformUserId,
                                std::int32_t timeoutSeconds) override;
  // Yields none for an answer that is not the expected list.
  VyxFbDataRoutine ReadFromBucketWithFacebookIds(const std::string& bucket, const std::vector<std::string>& ids);
  void ClearRequestCache() override { _requestCache->Clear(); }

  const std::shared_ptr<IRequestCache>& RequestCache() const { return _requestCache; }

  // The answer of a read by social ids as records, or none when it has another shape.
  static std::optional<std::vector<VyxKeyValueStoreFbData>> ParseFacebookIdsAnswer(std::string_view bucket,
                                                                                   std::string_view body);

 private:
  VyxWriteRoutine Write(const std::string& bucket, std::shared_ptr<IVyxData> data,
                        VyxMergeOperationHandler mergeHandler, std::optional<std::string> etag);

  std::shared_ptr<IVyxAuthentication> _authentication;
  std::shared_ptr<IVyxNetworking> _networking;
  std::shared_ptr<IRequestCache> _requestCache;
};
