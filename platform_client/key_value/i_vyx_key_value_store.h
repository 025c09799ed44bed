#pragma once
// The service platform's key-value store: one JSON value per user in named buckets, with
// conditional writes that hand a conflict to the caller's merge handler. Each write and
// read is a routine whose last value is its result; transport errors end it with their
// exception.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/routines/typed_routine.h"
#include "platform_client/key_value/vyx_merge_operation.h"
#include "platform_client/key_value/vyx_results.h"

using VyxWriteRoutine = TypedRoutinePtr<VyxWriteResult>;
using VyxReadRoutine = TypedRoutinePtr<VyxReadResult>;

class IVyxKeyValueStore {
 public:
  virtual ~IVyxKeyValueStore() = default;
  // The JSON text is the bucket's value as it is.
  virtual VyxWriteRoutine WriteJsonToBucket(const std::string& bucket, std::optional<std::string> json,
                                            std::int32_t formatVersion, VyxMergeHandler mergeHandler,
                                            std::optional<std::string> etag) = 0;
  // The text is stored as a JSON string.
  virtual VyxWriteRoutine WriteToBucket(const std::string& bucket, std::optional<std::string> value,
                                        std::int32_t formatVersion, VyxMergeHandler mergeHandler,
                                        std::optional<std::string> etag) = 0;
  // The own user's bucket when no user id is given.
  virtual VyxReadRoutine ReadFromBucket(const std::string& bucket, std::optional<std::string> platformUserId,
                                        std::int32_t timeoutSeconds) = 0;
  virtual void ClearRequestCache() = 0;
};
