#pragma once
// The remote configuration service: the latest document (a persisted fetched state, else
// the defaults in the app's resources), fetches of what changed, the A/B configuration
// and the forced A/B string. Fetch routines yield one Result as their last value.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "foundation/routines/typed_routine.h"
#include "platform_client/config/ab_test_config.h"
#include "platform_client/config/fetch_result.h"

struct VyxConfigFetchResult {
  FetchResult result = FetchResult::Unchanged;
  std::exception_ptr exception;
};

using VyxConfigFetchRoutine = TypedRoutinePtr<VyxConfigFetchResult>;
using AbTestConfigRoutine = TypedRoutinePtr<AbTestConfig>;

class IVyxConfigService {
 public:
  virtual ~IVyxConfigService() = default;
  virtual std::string GetLatestJson() = 0;
  virtual VyxConfigFetchRoutine Fetch(std::int32_t timeoutSeconds) = 0;
  virtual VyxConfigFetchRoutine FetchAuthenticated(std::int32_t timeoutSeconds) = 0;
  virtual void ClearConfigCache() = 0;
  virtual bool BundledOnly() const = 0;
  virtual void SetBundledOnly(bool bundledOnly) = 0;
  virtual AbTestConfigRoutine GetAbTestConfig() = 0;
  virtual void ForceAbTests(std::string abString) = 0;
  virtual std::string AbTests() const = 0;
  virtual std::string PersonalizationString() const = 0;
};

// The typed form: the latest document read into T (keys map to T's fields).
template <class T>
class ITypedVyxConfigService : public virtual IVyxConfigService {
 public:
  virtual T GetLatest() = 0;
};
