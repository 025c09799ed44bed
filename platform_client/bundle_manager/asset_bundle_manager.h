#pragma once
// The asset bundle manager: for a bundle name it asks the resolver for the entry and the
// dependency names, downloads the bundle and then its dependencies (in parallel) once, and
// keeps one record per bundle; assets and scenes then load from the loaded bundles.
//
//   auto manager = std::make_shared<AssetBundleManager>(resolver);
//   auto load = manager->LoadAsset<std::shared_ptr<engine::TextAsset>>("ui", "Texts/Hello.txt", monitor);
//
// One download chain per bundle runs as a future of its own on the routine runner, so it
// runs to its end even when its caller stops waiting; later requests attach their monitor
// to it and poll the record once a frame. A failed record answers with its stored
// exception at once until PrepareToRetryFailedDownloads. The manager logs nothing; its
// callers do. Always owned by a shared_ptr (its routines keep it alive).
//
// Beyond the plain rules: on the current path of the fully-loaded test a bundle already
// visited counts as satisfied (a cycle of loaded bundles is fully loaded); a wait that
// finds a needed dependency unloaded loads it again, and one whose needed dependency has
// failed fails with that dependency's exception, so no wait lasts for ever.
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "foundation/routines/future.h"
#include "platform_client/asset_bundles/download_service.h"
#include "platform_client/asset_bundles/iasset_bundle_resolver.h"
#include "platform_client/bundle_manager/iasset_bundle_manager.h"
#include "platform_client/bundle_manager/iasset_bundle_ref.h"
#include "puzzle_engine/util/ordered_map.h"

namespace Zintu::Services::AssetBundleManager {

class AssetBundleManager final : public IAssetBundleManager, public std::enable_shared_from_this<AssetBundleManager> {
 public:
  using IAssetBundleManager::LoadAsset;
  using IAssetBundleManager::LoadAssetAsync;
  using IAssetBundleManager::LoadAssetSync;

  explicit AssetBundleManager(AssetBundleResolverPtr bundleResolver);

  std::vector<std::string> GetLoadedBundleUrls() override;
  void UnloadAssetBundle(const std::string& bundleName, bool unloadAssets) override;
  TypedRoutinePtr<AssetBundlePtr> LoadAssetBundle(const std::string& bundleName,
                                                  const std::shared_ptr<DownloadMonitor>& monitor) override;
  TypedRoutinePtr<engine::Value> LoadAsset(const AssetType& type, const std::string& bundleName,
                                           const std::string& assetPath,
                                           const std::shared_ptr<DownloadMonitor>& monitor) override;
  TypedRoutinePtr<engine::Value> LoadAssetAsync(const AssetType& type, const std::string& bundleName,
                                                const std::string& assetPath,
                                                const std::shared_ptr<DownloadMonitor>& monitor) override;
  engine::Value LoadAssetSync(const AssetType& type, const std::string& bundleName,
                              const std::string& assetPath) override;
  TypedRoutinePtr<BundledScene> LoadScene(const std::string& bundleName, const std::string& sceneName, bool isAdditive,
                                          const std::shared_ptr<DownloadMonitor>& monitor) override;
  TypedRoutinePtr<bool> PreloadAssetBundle(const std::string& bundleName,
                                           const std::shared_ptr<DownloadMonitor>& monitor) override;
  TypedRoutinePtr<bool> IsBundleCached(const std::string& bundleName) override;
  TypedRoutinePtr<std::vector<std::string>> GetAssetBundleNames(const std::string& bundleName) override;
  TypedRoutinePtr<bool> IsBundleAvailable(const std::string& bundleName) override;
  void PrepareToRetryFailedDownloads() override;
  void Dispose() override;

  const AssetBundleResolverPtr& BundleResolver() const { return _bundleResolver; }
  // The record under the name, or null (diagnostics and tests).
  BundleRefPtr FindBundleRef(const std::string& bundleName) const;

 private:
  class AssetBundleRef;
  using Self = std::shared_ptr<AssetBundleManager>;
  using Monitor = std::shared_ptr<DownloadMonitor>;

  Self SelfPtr();
  TypedRoutinePtr<BundleRefPtr> BundleRefForBundle(const std::string& bundleName);
  BundleRefPtr BundleRefForBundle(const BundleInfoPtr& entry);
  BundleRefPtr CreateBundleRef(const BundleInfoPtr& entry);
  BundleRefPtr GetBundleRef(const std::string& bundleName) const;
  bool TryGetBundleRef(const std::string& bundleName, BundleRefPtr& record) const;
  void AddBundleRef(const std::string& bundleName, BundleRefPtr record);
  void UnloadBundleRef(const std::string& bundleName, bool unloadAssets);
  TypedRoutinePtr<BundleRefPtr> GetAssetBundle(const BundleRefPtr& record, const Monitor& monitor);
  TypedRoutinePtr<BundleRefPtr> StartDownloadIfMissing(const BundleRefPtr& record, const Monitor& monitor);
  TypedRoutinePtr<BundleRefPtr> StartDownloadIfMissing(const std::string& bundleName, const Monitor& monitor);
  TypedRoutinePtr<std::vector<BundleRefPtr>> LoadDependencies(const BundleRefPtr& record, const Monitor& monitor);
  TypedRoutinePtr<std::vector<BundleInfoPtr>> ResolveWithAllDependencies(const std::string& bundleName);
  TypedRoutinePtr<BundleRefPtr> WaitForLoadedAsset(const BundleRefPtr& record, const Monitor& monitor);
  bool IsFullyLoaded(const BundleRefPtr& record) const;
  bool IsFullyLoaded(const std::string& bundleName) const;
  TypedRoutinePtr<BundledScene> LoadSceneAsync(const std::string& sceneName, bool isAdditive);

  // Coroutine bodies; each holds the manager alive while it runs.
  static engine::Coroutine FindRecord(Self self, std::string bundleName);
  static engine::Coroutine StartOrJoin(Self self, BundleRefPtr record, Monitor monitor);
  static engine::Coroutine StartOrJoinByName(Self self, std::string bundleName, Monitor monitor);
  static engine::Coroutine DownloadChain(Self self, BundleRefPtr record, Monitor monitor);
  static engine::Coroutine LoadDependenciesBody(Self self, BundleRefPtr record, Monitor monitor);
  static engine::Coroutine WaitForRecord(Self self, BundleRefPtr record, Monitor monitor);
  static engine::Coroutine DoResolveWithAllDependencies(Self self, std::string bundleName);

  bool IsFullyLoaded(const BundleRefPtr& record, std::vector<std::string>& path) const;
  // The first failure among the dependencies the record needs (recursively), or none.
  std::exception_ptr FailedDependency(const BundleRefPtr& record) const;
  // Starts the load of every needed dependency whose record is gone or needs loading.
  void ReloadMissingDependencies(const BundleRefPtr& record);

  std::map<std::string, std::vector<std::string>> _dependencies;
  OrderedMap<std::string, BundleRefPtr> _bundleRefs;
  std::unique_ptr<DownloadService> _downloadService;
  AssetBundleResolverPtr _bundleResolver;
  // Names of dependency reloads still running, so that a wait starts each one once. Only
  // names: a finished future keeps its routines, which hold the manager.
  std::set<std::string> _reloading;
};

}  // namespace Zintu::Services::AssetBundleManager
