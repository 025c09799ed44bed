#pragma once
// The loader this game uses: assets from the engine's resources (templates registered by
// path, PNG sprites, the audio clip bank), found by asset id; the extension is not used.
// As the dispatcher's loader feature it registers the level's view proxies when the level
// is initialised and loads every registered proxy on the asset-loading event.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/board_features.h"
#include "puzzle_engine/events/events.h"

class ResourcesLoaderFeature : public ResourcesLoader, public AssetLoader {
 public:
  Round* round = nullptr;
  Pool* pool = nullptr;
  Events* events = nullptr;

  ResourcesLoaderFeature() { Activate(typeid(ResourcesLoaderFeature)); }

  void OnLevelInitialized() override;
  // LoadAllAsync, then Events.AssetsLoaded.
  engine::RoutinePtr OnLoadAssets() override;
  engine::RoutinePtr OnPreloadAssetBundles(const std::shared_ptr<DownloadMonitor>& monitor) override;

  engine::Coroutine DoLoadAsync(std::shared_ptr<IProxy> proxy, std::shared_ptr<std::any> result) override;
  std::any DoLoad(const IProxy& proxy) override;

 private:
  GAME_INJECT(ResourcesLoader, round, pool, events)
};

GAME_TYPE_NAME(ResourcesLoaderFeature, "ResourcesLoaderFeature")
