#pragma once
// Makes the asset bundle manager on request (the board asks its features for one).
#include <memory>

#include "foundation/bundles/iasset_bundle_manager.h"
#include "foundation/routines/typed_routine.h"

class IAssetBundleManagerFactory {
 public:
  virtual ~IAssetBundleManagerFactory() = default;
  // A routine that yields the manager.
  virtual TypedRoutinePtr<std::shared_ptr<IAssetBundleManager>> CreateManager() = 0;
};
