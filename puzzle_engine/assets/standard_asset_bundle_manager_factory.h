#pragma once
// The board feature that answers the request for an asset bundle manager factory with the
// standard one: the service layer's set-up for the main manifest, with no active variants.
// Nothing in this game wires it into the dispatcher (the game loads board assets from the
// resources); a board that loads from bundles binds it to hand the bundle loader its manager.
#include <memory>

#include "engine/runtime/type_name.h"
#include "foundation/bundles/iasset_bundle_manager_factory.h"
#include "puzzle_engine/kernel/feature.h"

class StandardAssetBundleManagerFactory : public Feature {
 public:
  class Factory final : public IAssetBundleManagerFactory {
   public:
    // GlobalManifestAssetBundleManagerFactory::SetupManager without variants.
    TypedRoutinePtr<std::shared_ptr<IAssetBundleManager>> CreateManager() override;
  };

  // A new factory on every call.
  virtual std::shared_ptr<IAssetBundleManagerFactory> OnGetAssetBundleManagerFactory();
};

GAME_TYPE_NAME(StandardAssetBundleManagerFactory, "StandardAssetBundleManagerFactory")
