/*
 * Registers the assets a level needs and loads them from the engine's resources.
 * OnLevelInitialized collects proxies from the pool, the spawning sets and the objectives;
 * OnLoadAssets then loads what is unfinished and announces the end. The base loader calls back
 * into DoLoadAsync, or into DoLoad for a synchronous load, and stores what they return.
 */
#include "puzzle_engine/assets/resources_loader_feature.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/resources.h"
#include "puzzle_engine/assets/objective_proxies.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/level/level.h"

namespace {

[[maybe_unused]] const bool registered = (BoardTypes::Register<ResourcesLoaderFeature>(), true);

engine::Coroutine LoadAllThenAnnounce(Events* events) {
  // The routine waits here until all loads have ended, so listeners of AssetsLoaded find the
  // proxies finished.
  co_yield AssetLoader::LoadAllAsync();
  if (events) events->AssetsLoaded();
}

engine::Coroutine Nothing() { co_return; }

}  // namespace

void ResourcesLoaderFeature::OnLevelInitialized() {
  for (const auto& entity : *pool)
    if (entity && !entity->type.empty()) RegisterEntityViewAssetProxy(*entity);
  if (round && round->currentLevel) {
    // One entity is reused to learn what each spawning entry would become. Type and blueprint are
    // cleared every time so that names from the previous entry cannot carry over; an entry whose
    // type is still empty after InitItem registers nothing.
    auto scratch = std::make_shared<Entity>();
    for (const auto& set : round->currentLevel->spawningSets) {
      if (!set) continue;
      for (const auto& entry : set->entries) {
        scratch->type.clear();
        scratch->blueprint.clear();
        scratch->definition = entry.definition;
        scratch->configuration = entry.configuration;
        events->InitItem(scratch);
        if (!scratch->type.empty()) RegisterEntityViewAssetProxy(*scratch);
      }
    }
  }
  // Objective icons load with the board; most objectives have no sprite of their own.
  if (round)
    for (const auto& objective : round->objectiveProgress) {
      if (!objective) continue;
      // The flag is set again because LoadLater applies its argument only to a new proxy; one
      // registered earlier keeps its old value.
      ProxyForObjectiveSprite(*objective)->ignoreAssetNotFound(true);
      ProxyForObjectiveEntityTypeSceneNode(*objective)->ignoreAssetNotFound(true);
    }
  // Raised before loading starts, so proxies added by listeners are part of the same LoadAllAsync
  // run.
  events->RegisterAssetProxiesToPreload();
}

engine::RoutinePtr ResourcesLoaderFeature::OnLoadAssets() { return LoadAllThenAnnounce(events).Share(); }

engine::RoutinePtr ResourcesLoaderFeature::OnPreloadAssetBundles(const std::shared_ptr<DownloadMonitor>&) {
  return Nothing().Share();
}

std::any ResourcesLoaderFeature::DoLoad(const IProxy& proxy) {
  switch (proxy.kind()) {
    case AssetKind::SceneNode:
    case AssetKind::Component:
      // Both kinds load the same template by id, without the extension; a component proxy then
      // picks its component from it.
      return proxy.FromSceneNode(engine::Resources::LoadTemplate(proxy.assetId()));
    case AssetKind::Sprite:
      // A sprite with unreadable data counts as missing, so the proxy finishes without an asset
      // and the other loads go on.
      try {
        if (auto sprite = engine::Sprite::Load(proxy.assetId()))
          return std::any(std::shared_ptr<const engine::Sprite>(sprite));
      } catch (const engine::FormatException&) {
      }
      return {};
    case AssetKind::AudioClip:
      // Clips are looked up in the current audio engine's collection; an unknown id gives an empty
      // result.
      if (auto clip = engine::AudioEngine::Current().clips().Find(proxy.assetId())) return std::any(clip);
      return {};
  }
  return {};
}

engine::Coroutine ResourcesLoaderFeature::DoLoadAsync(std::shared_ptr<IProxy> proxy, std::shared_ptr<std::any> result) {
  if (proxy->kind() == AssetKind::SceneNode || proxy->kind() == AssetKind::Component) {
    // The request is yielded first and its asset read only after the routine resumes.
    auto request = engine::Resources::LoadTemplateAsync(proxy->assetId());
    co_yield request;
    *result = proxy->FromSceneNode(request->asset());
  } else {
    co_yield nullptr;  // completes in a later frame, as the engine's own loads do
    *result = DoLoad(*proxy);
  }
}
