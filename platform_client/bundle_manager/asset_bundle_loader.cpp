/*
 * Loads assets and scenes from engine bundles, at once or by polling. The polled forms yield null
 * until the engine's operation is done and then yield the result as their last value, which
 * Coroutines::Cast gives a type. The closing forms wrap the plain ones and add the unload. Null
 * bundles are refused before a routine is made, so that error comes from the call and not from a
 * later step.
 */
#include "platform_client/bundle_manager/asset_bundle_loader.h"

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "foundation/bundles/asset_bundle_exceptions.h"
#include "foundation/routines/coroutines.h"

namespace Zintu::Services::AssetBundleManager {

// The coroutines here yield only named values (GCC 12 and temporaries in co_yield).
namespace {

// The type is captured by value because an asynchronous request may use the filter after the
// caller's reference is gone.
engine::AssetBundle::AssetFilter FilterOf(const AssetType& type) {
  return [type](const engine::Value& asset) { return type.IsInstance(asset); };
}

void RequireBundle(const std::shared_ptr<engine::AssetBundle>& bundle) {
  if (!bundle) throw engine::ArgumentNullException("bundle");
}

// Asks the bundle after the fact why nothing came: a name it holds means the content did not fit
// the type, otherwise the name is unknown.
[[noreturn]] void ThrowNothingLoaded(const AssetType& type, const engine::AssetBundle& bundle,
                                     const std::string& assetName) {
  if (bundle.Contains(assetName)) throw AssetInvalidContentException(bundle.name(), assetName, type.Name());
  throw AssetNotFoundException(bundle.name(), assetName);
}

// The parameters are values on purpose: they live in the coroutine's frame across the yields,
// where references could dangle.
engine::Coroutine PollAsset(AssetType type, std::shared_ptr<engine::AssetBundle> bundle, std::string assetName) {
  std::shared_ptr<engine::AssetBundleRequest> request = bundle->LoadAssetAsync(assetName, FilterOf(type));
  while (!request->isDone()) co_yield nullptr;
  engine::Value asset = request->asset();
  if (asset.IsNothing()) ThrowNothingLoaded(type, *bundle, assetName);
  co_yield asset;
}

engine::Coroutine PollScene(std::string sceneName, bool isAdditive) {
  const auto mode = isAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single;
  std::shared_ptr<engine::AsyncOperation> operation = engine::AssetBundle::LoadSceneAsync(sceneName, mode);
  // A null operation is how an unknown scene shows up, so it must be tested before the polling
  // loop uses it.
  if (!operation) throw engine::InvalidOperationException("No loaded bundle holds the scene " + sceneName);
  while (!operation->isDone()) co_yield nullptr;
  BundledScene scene{sceneName};
  co_yield scene;
}

}  // namespace

engine::Value AssetBundleLoader::LoadAssetSync(const AssetType& type, const std::shared_ptr<engine::AssetBundle>& bundle,
                                               const std::string& assetName) {
  RequireBundle(bundle);
  // Testing the name first means that an empty result below can only be a matter of content.
  if (!bundle->Contains(assetName)) throw AssetNotFoundException(bundle->name(), assetName);
  engine::Value asset = bundle->LoadAsset(assetName, FilterOf(type));
  if (asset.IsNothing()) throw AssetInvalidContentException(bundle->name(), assetName, type.Name());
  return asset;
}

TypedRoutinePtr<engine::Value> AssetBundleLoader::LoadAssetAsync(const AssetType& type,
                                                                 const std::shared_ptr<engine::AssetBundle>& bundle,
                                                                 const std::string& assetName) {
  RequireBundle(bundle);
  return Coroutines::Cast<engine::Value>(PollAsset(type, bundle, assetName).Share());
}

engine::Value AssetBundleLoader::LoadAssetSyncAndClose(const AssetType& type,
                                                       const std::shared_ptr<engine::AssetBundle>& bundle,
                                                       const std::string& assetName) {
  // Needed before the guard below, whose destructor uses the bundle without a test.
  RequireBundle(bundle);
  // The destructor runs after the return value is made and also when LoadAssetSync throws.
  // Unload(false) leaves the loaded objects usable, so the returned asset survives the closing.
  // Holding a reference is enough, as the parameter outlives this local.
  struct CloseOnExit {
    const std::shared_ptr<engine::AssetBundle>& bundle;
    ~CloseOnExit() { bundle->Unload(false); }
  } close{bundle};
  return LoadAssetSync(type, bundle, assetName);
}

TypedRoutinePtr<engine::Value> AssetBundleLoader::LoadAssetAsyncAndClose(
    const AssetType& type, const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& assetName) {
  RequireBundle(bundle);
  // The callback captures its own shared pointer, so the bundle is still there to be unloaded when
  // the routine ends, whatever the caller has let go of.
  return Coroutines::Finally(LoadAssetAsync(type, bundle, assetName), [bundle] { bundle->Unload(false); });
}

TypedRoutinePtr<BundledScene> AssetBundleLoader::LoadSceneAsync(const std::string& sceneName, bool isAdditive) {
  return Coroutines::Cast<BundledScene>(PollScene(sceneName, isAdditive).Share());
}

BundledScene AssetBundleLoader::LoadSceneSync(const std::string& sceneName, bool isAdditive) {
  const auto mode = isAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single;
  // The synchronous form reports an unknown scene by false, where the polled form gets a null
  // operation.
  if (!engine::AssetBundle::LoadScene(sceneName, mode))
    throw engine::InvalidOperationException("No loaded bundle holds the scene " + sceneName);
  return BundledScene{sceneName};
}

}  // namespace Zintu::Services::AssetBundleManager
