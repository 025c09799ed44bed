/*
 * Keeps one record per bundle name and drives loading: a name is resolved to a record, the bundle
 * is downloaded, its dependencies are loaded the same way, and the caller waits until the whole
 * graph is in memory. Records hold load state, while the bundle objects live in the shared
 * AssetBundleCache. The first caller marks a record and runs its download chain; later ones only
 * wait. The wait reads _dependencies, filled by the chain, to tell loaded from fully loaded. The
 * manager must be owned by a shared_ptr, since its routines keep it alive.
 */
#include "platform_client/bundle_manager/asset_bundle_manager.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/coroutines_start.h"
#include "foundation/routines/routine_value.h"
#include "platform_client/asset_bundles/asset_bundle_cache.h"
#include "platform_client/bundle_manager/asset_bundle_loader.h"

namespace Zintu::Services::AssetBundleManager {

// ---- The record --------------------------------------------------------------------------

class AssetBundleManager::AssetBundleRef final : public IAssetBundleRef {
 public:
  // The manager is held weakly because its table owns the records; a strong pointer back would be
  // a cycle that frees neither.
  AssetBundleRef(std::weak_ptr<AssetBundleManager> manager, BundleInfoPtr bundleInfo)
      : _manager(std::move(manager)), _bundleInfo(std::move(bundleInfo)) {}

  // Looked up afresh on each call, so IsLoaded turns false by itself when the bundle leaves the
  // cache.
  std::shared_ptr<engine::AssetBundle> AssetBundle() const override {
    return AssetBundleCache::GetInstance().GetBundle(_bundleInfo->Name());
  }
  bool IsLoaded() const override { return AssetBundle() != nullptr; }
  // Can be true together with IsLoaded: the bundle is in memory but its dependencies are still on
  // their way, and MarkLoadEnded has not run yet.
  bool IsLoading() const override { return _loadingWasStarted && !_loadingFailed; }
  bool HasLoadingFailed() const override { return _loadingFailed; }
  // A failed record does not need loading, because its started flag stays set. Only
  // PrepareToRetryFailedDownload makes it loadable again, so callers do not repeat a failing
  // download on their own.
  bool NeedsLoading() const override { return !IsLoaded() && !_loadingWasStarted; }
  std::exception_ptr FailedReason() const override { return _exception; }
  const BundleInfoPtr& BundleInfo() const override { return _bundleInfo; }
  const std::string& BundleURI() const override { return _bundleURI; }

  void MarkLoading() override { _loadingWasStarted = true; }
  void MarkLoadingFailed(std::exception_ptr exception) override {
    _loadingFailed = true;
    _exception = std::move(exception);
  }
  // The chain ended with the bundle in memory: should the bundle leave memory later, the
  // record needs loading again instead of counting as loading for ever.
  void MarkLoadEnded() {
    // A recorded failure keeps its flags, so that waiting callers can still find it.
    if (!_loadingFailed) _loadingWasStarted = false;
  }
  void PrepareToRetryFailedDownload() override {
    // Clearing the flags of a running load would make NeedsLoading true and let a second download
    // start beside the first.
    if (IsLoaded() || IsLoading()) return;
    _loadingFailed = false;
    _loadingWasStarted = false;
    _exception = nullptr;
  }
  void Dispose() override {
    // The false keeps objects already loaded from the bundle. Once the manager is gone this does
    // nothing.
    if (auto manager = _manager.lock()) manager->UnloadAssetBundle(_bundleInfo->Name(), false);
  }
  std::string ToString() const override {
    // The mask keeps 31 bits, so the number is never negative: a hash ending in 0xFFFFFFFF gives
    // 2147483647.
    const auto identity = static_cast<std::int32_t>(std::hash<const void*>{}(this) & 0x7FFFFFFF);
    return engine::Format("[AssetBundleRef:{0} AssetBundle={1}, Loaded={2}]", identity, _bundleInfo->Name(),
                          std::string(IsLoaded() ? "True" : "False"));
  }

 private:
  std::weak_ptr<AssetBundleManager> _manager;
  bool _loadingFailed = false;
  bool _loadingWasStarted = false;
  std::exception_ptr _exception;
  BundleInfoPtr _bundleInfo;
  std::string _bundleURI;
};

// The coroutines here yield only named values (GCC 12 and temporaries in co_yield).
namespace {

void IgnoreFault(std::exception_ptr) {}

template <class T>
TypedRoutinePtr<T> ChainOf(engine::Coroutine body) {
  return Coroutines::Cast<T>(std::move(body).Share());
}

}  // namespace

// ---- Construction and records ----------------------------------------------------------

AssetBundleManager::AssetBundleManager(AssetBundleResolverPtr bundleResolver)
    : _downloadService(std::make_unique<DownloadService>(bundleResolver)), _bundleResolver(std::move(bundleResolver)) {}

AssetBundleManager::Self AssetBundleManager::SelfPtr() {
  // The lock is empty for a manager on the stack or still in its constructor. Throwing here keeps
  // a routine from starting on an object that nobody keeps alive.
  auto self = weak_from_this().lock();
  if (!self) throw engine::InvalidOperationException("An asset bundle manager must be owned by a shared_ptr.");
  return self;
}

BundleRefPtr AssetBundleManager::FindBundleRef(const std::string& bundleName) const { return GetBundleRef(bundleName); }

BundleRefPtr AssetBundleManager::GetBundleRef(const std::string& bundleName) const {
  const BundleRefPtr* found = _bundleRefs.Find(bundleName);
  return found ? *found : nullptr;
}

// On a miss the output is set to null, overwriting what the caller had in it.
bool AssetBundleManager::TryGetBundleRef(const std::string& bundleName, BundleRefPtr& record) const {
  record = GetBundleRef(bundleName);
  return record != nullptr;
}

void AssetBundleManager::AddBundleRef(const std::string& bundleName, BundleRefPtr record) {
  _bundleRefs.Set(bundleName, std::move(record));
}

BundleRefPtr AssetBundleManager::CreateBundleRef(const BundleInfoPtr& entry) {
  return std::make_shared<AssetBundleRef>(weak_from_this(), entry);
}

// Gets or creates: callers that ask for the same name share one record, which is what lets them
// join one download.
BundleRefPtr AssetBundleManager::BundleRefForBundle(const BundleInfoPtr& entry) {
  if (!entry) throw engine::ArgumentNullException("bundleInfo");
  BundleRefPtr record;
  // An existing record wins and keeps its first bundle info, even when the entry passed in now
  // differs.
  if (TryGetBundleRef(entry->Name(), record)) return record;
  record = CreateBundleRef(entry);
  AddBundleRef(entry->Name(), record);
  return record;
}

// The manager comes in as a shared pointer by value, so the coroutine's frame keeps it alive
// between steps. The other routines taking a Self do the same.
engine::Coroutine AssetBundleManager::FindRecord(Self self, std::string bundleName) {
  TypedRoutinePtr<BundleInfoPtr> resolve = self->_bundleResolver->Resolve(bundleName);
  // Yielding a routine hands it to whoever drives this one, and its result may be read only after
  // the yield returns. This three-line pattern repeats in the routines below; the named variable
  // is the form the yield needs.
  engine::RoutinePtr step = resolve;
  co_yield step;
  BundleRefPtr record = self->BundleRefForBundle(resolve->TypedCurrent());
  engine::Value result = RoutineValue::From(record);
  co_yield result;
}

TypedRoutinePtr<BundleRefPtr> AssetBundleManager::BundleRefForBundle(const std::string& bundleName) {
  return ChainOf<BundleRefPtr>(FindRecord(SelfPtr(), bundleName));
}

void AssetBundleManager::UnloadBundleRef(const std::string& bundleName, bool unloadAssets) {
  BundleRefPtr record;
  // An unknown name returns before the cache is touched, so a bundle that this manager has no
  // record of stays loaded.
  if (!TryGetBundleRef(bundleName, record)) return;
  const std::string name = record->BundleInfo()->Name();
  // The local pointer keeps the record alive past its removal, which matters when the call came
  // from that record's own Dispose. Bundles that depend on this one stop being fully loaded, as
  // the lookup of its record now fails.
  _bundleRefs.Remove(name);
  AssetBundleCache::GetInstance().Unload(name, unloadAssets);
}

// ---- Loading a record --------------------------------------------------------------------

TypedRoutinePtr<BundleRefPtr> AssetBundleManager::GetAssetBundle(const BundleRefPtr& record, const Monitor& monitor) {
  return StartDownloadIfMissing(record, monitor);
}

TypedRoutinePtr<BundleRefPtr> AssetBundleManager::StartDownloadIfMissing(const BundleRefPtr& record,
                                                                         const Monitor& monitor) {
  return ChainOf<BundleRefPtr>(StartOrJoin(SelfPtr(), record, monitor));
}

TypedRoutinePtr<BundleRefPtr> AssetBundleManager::StartDownloadIfMissing(const std::string& bundleName,
                                                                         const Monitor& monitor) {
  return ChainOf<BundleRefPtr>(StartOrJoinByName(SelfPtr(), bundleName, monitor));
}

engine::Coroutine AssetBundleManager::StartOrJoinByName(Self self, std::string bundleName, Monitor monitor) {
  TypedRoutinePtr<BundleRefPtr> find = self->BundleRefForBundle(bundleName);
  engine::RoutinePtr findStep = find;
  co_yield findStep;
  TypedRoutinePtr<BundleRefPtr> load = self->StartDownloadIfMissing(find->TypedCurrent(), monitor);
  engine::RoutinePtr loadStep = load;
  // Nothing is yielded after this step, so the nested routine's value stands as the result of this
  // one.
  co_yield loadStep;
}

engine::Coroutine AssetBundleManager::StartOrJoin(Self self, BundleRefPtr record, Monitor monitor) {
  // This branch also takes failed records: they start nothing here, and the wait below rethrows
  // their stored failure.
  if (!record->NeedsLoading()) {
    self->_downloadService->TryMonitorProgress(record->BundleInfo(), monitor);
  } else {
    // Marked with no yield since the test above, so a second caller finds NeedsLoading false and
    // joins instead of downloading again.
    record->MarkLoading();
    TypedRoutinePtr<BundleRefPtr> chain = ChainOf<BundleRefPtr>(DownloadChain(self, record, monitor));
    std::weak_ptr<IAssetBundleRef> failing = record;
    // The chain runs as a future with a fault handler so that a failure lands on the record, where
    // the callers who only joined will find it too. The handler holds the record weakly and does
    // not prolong its life.
    auto future = Coroutines::Start<BundleRefPtr>(chain, [failing](std::exception_ptr exception) {
      if (auto failed = failing.lock()) failed->MarkLoadingFailed(exception);
    });
    TypedRoutinePtr<BundleRefPtr> awaitChain = future->Await();
    engine::RoutinePtr chainStep = awaitChain;
    co_yield chainStep;
  }
  // Both branches end here, so the caller who started the load and those who joined it are
  // released by the same test.
  TypedRoutinePtr<BundleRefPtr> wait = self->WaitForLoadedAsset(record, monitor);
  engine::RoutinePtr waitStep = wait;
  co_yield waitStep;
}

engine::Coroutine AssetBundleManager::DownloadChain(Self self, BundleRefPtr record, Monitor monitor) {
  BundleRoutine download = self->_downloadService->StartDownload(record->BundleInfo(), monitor, true);
  engine::RoutinePtr downloadStep = download;
  co_yield downloadStep;
  // Dependencies are asked for after the bundle itself has arrived, which is why a record can be
  // loaded without being fully loaded.
  TypedRoutinePtr<std::vector<BundleRefPtr>> dependencies = self->LoadDependencies(record, monitor);
  engine::RoutinePtr dependencyStep = dependencies;
  co_yield dependencyStep;
  // Reached only when the download and the dependencies both succeeded; a fault leaves the routine
  // earlier. The cast is needed because MarkLoadEnded belongs to the concrete record class.
  if (auto own = std::dynamic_pointer_cast<AssetBundleRef>(record)) own->MarkLoadEnded();
  engine::Value result = RoutineValue::From(record);
  co_yield result;
}

TypedRoutinePtr<std::vector<BundleRefPtr>> AssetBundleManager::LoadDependencies(const BundleRefPtr& record,
                                                                                const Monitor& monitor) {
  return ChainOf<std::vector<BundleRefPtr>>(LoadDependenciesBody(SelfPtr(), record, monitor));
}

engine::Coroutine AssetBundleManager::LoadDependenciesBody(Self self, BundleRefPtr record, Monitor monitor) {
  const std::string name = record->BundleInfo()->Name();
  TypedRoutinePtr<BundleNames> lookup = self->_bundleResolver->GetDependencies(name);
  engine::RoutinePtr lookupStep = lookup;
  co_yield lookupStep;
  const BundleNames names = lookup->TypedCurrent();
  std::vector<BundleRefPtr> records;
  if (!names.empty()) {
    // Stored before the loads begin, so IsFullyLoaded says no until they arrive; a name without an
    // entry counts as having no dependencies.
    self->_dependencies[name] = names;
    FutureList<BundleRefPtr> futures;
    futures.reserve(names.size());
    // Each load is started before any is awaited, so they progress side by side. A dependency
    // shared with another bundle joins the load already running on its record.
    for (const auto& dependency : names)
      futures.push_back(Coroutines::Start<BundleRefPtr>(self->StartDownloadIfMissing(dependency, monitor), IgnoreFault));
    TypedRoutinePtr<ResultList<BundleRefPtr>> all = Coroutines::Await(futures);
    engine::RoutinePtr allStep = all;
    co_yield allStep;
    records = *all->TypedCurrent();
  }
  // A bundle without dependencies skips the block above and yields an empty list.
  engine::Value result = RoutineValue::From(records);
  co_yield result;
}

TypedRoutinePtr<BundleRefPtr> AssetBundleManager::WaitForLoadedAsset(const BundleRefPtr& record,
                                                                     const Monitor& monitor) {
  return ChainOf<BundleRefPtr>(WaitForRecord(SelfPtr(), record, monitor));
}

// Polls the record once per step until one of its states ends the wait. The order counts:
// completeness is tested first, then failure, then a lost bundle, and only a record that is loaded
// but incomplete has its dependencies looked at.
engine::Coroutine AssetBundleManager::WaitForRecord(Self self, BundleRefPtr record, Monitor monitor) {
  while (true) {
    if (self->IsFullyLoaded(record)) {
      // A caller whose bundle was there from the start also gets this closing 1.0, even if it saw
      // no download progress.
      if (DownloadMonitorExtension::HasProgressMonitor(monitor)) monitor->OnProgress(record->BundleInfo()->Name(), 1.f);
      engine::Value result = RoutineValue::From(record);
      co_yield result;
      co_return;
    }
    if (record->HasLoadingFailed()) {
      // The stored exception itself is rethrown, so each waiting caller sees the original type and
      // message; the general text below serves a failure without a reason.
      if (auto reason = record->FailedReason()) std::rethrow_exception(reason);
      throw engine::Exception("Could not load asset bundle: " + record->BundleInfo()->ToString());
    }
    if (record->NeedsLoading()) {
      // Its bundle left memory while we waited: load it again.
      TypedRoutinePtr<BundleRefPtr> again = self->StartDownloadIfMissing(record, monitor);
      engine::RoutinePtr againStep = again;
      co_yield againStep;
      // The nested load has already waited for the full graph, so going round the loop again would
      // add nothing.
      co_return;
    }
    // The bundle is here but the graph is not complete. A failed dependency has to end the wait,
    // or the loop would go on for ever; one that has left memory is loaded again.
    if (record->IsLoaded()) {
      if (auto failed = self->FailedDependency(record)) std::rethrow_exception(failed);
      self->ReloadMissingDependencies(record);
    }
    // Gives the driver a step in which the downloads can move on.
    co_yield nullptr;
  }
}

// ---- Fully loaded ------------------------------------------------------------------------

bool AssetBundleManager::IsFullyLoaded(const std::string& bundleName) const {
  BundleRefPtr record;
  // A name without a record is simply not loaded; no record is made by asking.
  return TryGetBundleRef(bundleName, record) && IsFullyLoaded(record);
}

bool AssetBundleManager::IsFullyLoaded(const BundleRefPtr& record) const {
  std::vector<std::string> path;
  return IsFullyLoaded(record, path);
}

// Walks the dependencies depth first, with path holding the names from the start down to the
// record under test. If A needs B and B needs A, testing A meets A again below B and accepts it,
// so A is complete as soon as both bundles are in memory.
bool AssetBundleManager::IsFullyLoaded(const BundleRefPtr& record, std::vector<std::string>& path) const {
  if (!record->IsLoaded()) return false;
  const std::string& name = record->BundleInfo()->Name();
  // A bundle already on this path is being tested further up: a cycle adds nothing.
  if (std::find(path.begin(), path.end(), name) != path.end()) return true;
  auto dependencies = _dependencies.find(name);
  if (dependencies == _dependencies.end()) return true;
  path.push_back(name);
  bool all = true;
  for (const auto& dependency : dependencies->second) {
    BundleRefPtr needed;
    // A dependency without a record counts as missing, so unloading one makes its dependents
    // incomplete.
    if (!TryGetBundleRef(dependency, needed) || !IsFullyLoaded(needed, path)) {
      all = false;
      break;
    }
  }
  // Popped so that path holds only the ancestors of the record under test. If A needs B and C and
  // both need D, D is tested under B and again under C and not mistaken for a cycle.
  path.pop_back();
  return all;
}

// Searches below the record, depth first in the listed order, and returns the first failure, or
// null when there is none. The record's own failure is not looked at; WaitForRecord has tested it
// before.
std::exception_ptr AssetBundleManager::FailedDependency(const BundleRefPtr& record) const {
  std::set<std::string> visited;
  std::function<std::exception_ptr(const std::string&)> walk = [&](const std::string& name) -> std::exception_ptr {
    // Unlike the path in IsFullyLoaded, this set is never popped: one look at a bundle is enough
    // to find its failure, and cycles end here too.
    if (!visited.insert(name).second) return nullptr;
    auto dependencies = _dependencies.find(name);
    if (dependencies == _dependencies.end()) return nullptr;
    for (const auto& dependency : dependencies->second) {
      BundleRefPtr needed;
      // No record is not a failure; ReloadMissingDependencies deals with that case.
      if (!TryGetBundleRef(dependency, needed)) continue;
      if (needed->HasLoadingFailed()) {
        if (auto reason = needed->FailedReason()) return reason;
        return std::make_exception_ptr(
            engine::Exception("Could not load asset bundle: " + needed->BundleInfo()->ToString()));
      }
      // Goes deeper only through dependencies in memory. One still loading is left for a later
      // poll.
      if (needed->IsLoaded())
        if (auto reason = walk(dependency)) return reason;
    }
    return nullptr;
  };
  return walk(record->BundleInfo()->Name());
}

void AssetBundleManager::ReloadMissingDependencies(const BundleRefPtr& record) {
  std::set<std::string> visited;
  // Names are gathered first and loaded after the walk, so a load that begins at once cannot
  // change the tables while they are being read.
  std::vector<std::string> missing;
  std::function<void(const std::string&)> walk = [&](const std::string& name) {
    if (!visited.insert(name).second) return;
    auto dependencies = _dependencies.find(name);
    if (dependencies == _dependencies.end()) return;
    for (const auto& dependency : dependencies->second) {
      BundleRefPtr needed;
      if (!TryGetBundleRef(dependency, needed) || needed->NeedsLoading())
        missing.push_back(dependency);
      else if (needed->IsLoaded())
        walk(dependency);
    }
  };
  walk(record->BundleInfo()->Name());
  std::weak_ptr<AssetBundleManager> weak = weak_from_this();
  for (const auto& name : missing) {
    // WaitForRecord comes here on each poll, so a name whose reload is still running must be
    // skipped, or every step would start another routine for it.
    if (!_reloading.insert(name).second) continue;
    // Finally erases the name after success and failure alike, so a dependency that is lost again
    // later can be reloaded again.
    auto reload = Coroutines::Finally(StartDownloadIfMissing(name, nullptr), [weak, name] {
      if (auto manager = weak.lock()) manager->_reloading.erase(name);
    });
    // The fault needs no handling here: a failed download marks its record, and FailedDependency
    // finds it on a later poll.
    Coroutines::Start<BundleRefPtr>(reload, IgnoreFault);
  }
}

// ---- Public operations -------------------------------------------------------------------

std::vector<std::string> AssetBundleManager::GetLoadedBundleUrls() {
  std::vector<std::string> urls;
  urls.reserve(_bundleRefs.Count());
  // Covers each record in the table, including one whose bundle is still loading.
  for (const auto& [name, record] : _bundleRefs) urls.push_back(_bundleResolver->GetUrlForAsset(record->BundleInfo(), true));
  return urls;
}

void AssetBundleManager::UnloadAssetBundle(const std::string& bundleName, bool unloadAssets) {
  UnloadBundleRef(bundleName, unloadAssets);
}

TypedRoutinePtr<AssetBundlePtr> AssetBundleManager::LoadAssetBundle(const std::string& bundleName,
                                                                    const Monitor& monitor) {
  // The lambda captures nothing and gets its data as value parameters, which are kept in the
  // coroutine's frame. Captures would live in the lambda object, which is gone when this method
  // returns and before the routine has finished. The bodies below follow the same rule.
  auto body = [](Self self, std::string bundleName, Monitor monitor) -> engine::Coroutine {
    TypedRoutinePtr<BundleRefPtr> find = self->BundleRefForBundle(bundleName);
    engine::RoutinePtr findStep = find;
    co_yield findStep;
    // Held through the load, so the record can still be asked for its bundle even if it has been
    // taken out of the table meanwhile.
    const BundleRefPtr record = find->TypedCurrent();
    TypedRoutinePtr<BundleRefPtr> load = self->StartDownloadIfMissing(record, monitor);
    engine::RoutinePtr loadStep = load;
    co_yield loadStep;
    engine::Value bundle = RoutineValue::From(record->AssetBundle());
    co_yield bundle;
  };
  return ChainOf<AssetBundlePtr>(body(SelfPtr(), bundleName, monitor));
}

TypedRoutinePtr<engine::Value> AssetBundleManager::LoadAsset(const AssetType& type, const std::string& bundleName,
                                                             const std::string& assetPath, const Monitor& monitor) {
  auto body = [](Self self, AssetType type, std::string bundleName, std::string assetPath,
                 Monitor monitor) -> engine::Coroutine {
    TypedRoutinePtr<BundleRefPtr> find = self->BundleRefForBundle(bundleName);
    engine::RoutinePtr findStep = find;
    co_yield findStep;
    const BundleRefPtr record = find->TypedCurrent();
    // With everything in memory the asset is loaded synchronously and yielded without polling;
    // LoadAssetAsync uses the polled request in both cases.
    if (self->IsFullyLoaded(record)) {
      engine::Value asset = AssetBundleLoader::LoadAssetSync(type, record->AssetBundle(), assetPath);
      co_yield asset;
      co_return;
    }
    TypedRoutinePtr<BundleRefPtr> load = self->StartDownloadIfMissing(record, monitor);
    engine::RoutinePtr loadStep = load;
    co_yield loadStep;
    TypedRoutinePtr<engine::Value> asset = AssetBundleLoader::LoadAssetAsync(type, record->AssetBundle(), assetPath);
    engine::RoutinePtr assetStep = asset;
    co_yield assetStep;
  };
  return ChainOf<engine::Value>(body(SelfPtr(), type, bundleName, assetPath, monitor));
}

TypedRoutinePtr<engine::Value> AssetBundleManager::LoadAssetAsync(const AssetType& type, const std::string& bundleName,
                                                                  const std::string& assetPath,
                                                                  const Monitor& monitor) {
  auto body = [](Self self, AssetType type, std::string bundleName, std::string assetPath,
                 Monitor monitor) -> engine::Coroutine {
    TypedRoutinePtr<BundleRefPtr> find = self->BundleRefForBundle(bundleName);
    engine::RoutinePtr findStep = find;
    co_yield findStep;
    const BundleRefPtr record = find->TypedCurrent();
    // A complete record skips the load step. Any other goes through StartDownloadIfMissing, which
    // starts or joins as the record's state asks.
    if (!self->IsFullyLoaded(record)) {
      TypedRoutinePtr<BundleRefPtr> load = self->StartDownloadIfMissing(record, monitor);
      engine::RoutinePtr loadStep = load;
      co_yield loadStep;
    }
    TypedRoutinePtr<engine::Value> asset = AssetBundleLoader::LoadAssetAsync(type, record->AssetBundle(), assetPath);
    engine::RoutinePtr assetStep = asset;
    co_yield assetStep;
  };
  return ChainOf<engine::Value>(body(SelfPtr(), type, bundleName, assetPath, monitor));
}

engine::Value AssetBundleManager::LoadAssetSync(const AssetType& type, const std::string& bundleName,
                                                const std::string& assetPath) {
  BundleRefPtr record;
  // Never starts a load: an unknown name and a bundle with a missing dependency both end in the
  // exception, so the bundle has to be loaded beforehand.
  if (!TryGetBundleRef(bundleName, record) || !IsFullyLoaded(record))
    throw AssetBundleNotLoadedException(bundleName, assetPath);
  return AssetBundleLoader::LoadAssetSync(type, record->AssetBundle(), assetPath);
}

TypedRoutinePtr<BundledScene> AssetBundleManager::LoadSceneAsync(const std::string& sceneName, bool isAdditive) {
  // The manager's records are not consulted. The scene is searched by name among the bundles in
  // memory, so its bundle must be loaded first, as LoadScene does.
  return AssetBundleLoader::LoadSceneAsync(sceneName, isAdditive);
}

TypedRoutinePtr<BundledScene> AssetBundleManager::LoadScene(const std::string& bundleName, const std::string& sceneName,
                                                            bool isAdditive, const Monitor& monitor) {
  auto body = [](Self self, std::string bundleName, std::string sceneName, bool isAdditive,
                 Monitor monitor) -> engine::Coroutine {
    TypedRoutinePtr<BundleRefPtr> find = self->BundleRefForBundle(bundleName);
    engine::RoutinePtr findStep = find;
    co_yield findStep;
    const BundleRefPtr record = find->TypedCurrent();
    if (!self->IsFullyLoaded(record)) {
      TypedRoutinePtr<BundleRefPtr> load = self->StartDownloadIfMissing(record, monitor);
      engine::RoutinePtr loadStep = load;
      co_yield loadStep;
    }
    // The bundle name has done its work by now: it made sure the bundle is in memory, and the
    // scene is found by its own name.
    TypedRoutinePtr<BundledScene> scene = self->LoadSceneAsync(sceneName, isAdditive);
    engine::RoutinePtr sceneStep = scene;
    co_yield sceneStep;
  };
  return ChainOf<BundledScene>(body(SelfPtr(), bundleName, sceneName, isAdditive, monitor));
}

TypedRoutinePtr<bool> AssetBundleManager::PreloadAssetBundle(const std::string& bundleName, const Monitor& monitor) {
  auto body = [](Self self, std::string bundleName, Monitor monitor) -> engine::Coroutine {
    TypedRoutinePtr<BundleRefPtr> find = self->BundleRefForBundle(bundleName);
    engine::RoutinePtr findStep = find;
    co_yield findStep;
    const BundleRefPtr record = find->TypedCurrent();
    TypedRoutinePtr<BundleRefPtr> load = self->StartDownloadIfMissing(record, monitor);
    engine::RoutinePtr loadStep = load;
    co_yield loadStep;
    // The answer tells whether the bundle is in the download cache after loading, not whether the
    // load worked; a failed load has already ended the routine with its exception.
    const bool cached = self->_downloadService->IsAssetBundleCached(record->BundleInfo());
    co_yield cached;
  };
  return ChainOf<bool>(body(SelfPtr(), bundleName, monitor));
}

TypedRoutinePtr<bool> AssetBundleManager::IsBundleCached(const std::string& bundleName) {
  Self self = SelfPtr();
  // Resolving alone makes no record and starts no download. The captured pointer keeps the manager
  // alive until the answer is there.
  return Coroutines::ContinueWith<BundleInfoPtr>(_bundleResolver->Resolve(bundleName), [self](const BundleInfoPtr& entry) {
    return self->_downloadService->IsAssetBundleCached(entry);
  });
}

TypedRoutinePtr<std::vector<std::string>> AssetBundleManager::GetAssetBundleNames(const std::string& bundleName) {
  // Listing the names really loads the bundle and its dependencies, and they stay loaded
  // afterwards. A null bundle gives an empty list.
  return Coroutines::ContinueWith<AssetBundlePtr>(LoadAssetBundle(bundleName, nullptr), [](const AssetBundlePtr& bundle) {
    return bundle ? bundle->GetAllAssetNames() : std::vector<std::string>{};
  });
}

TypedRoutinePtr<std::vector<BundleInfoPtr>> AssetBundleManager::ResolveWithAllDependencies(
    const std::string& bundleName) {
  return ChainOf<std::vector<BundleInfoPtr>>(DoResolveWithAllDependencies(SelfPtr(), bundleName));
}

// Works in two passes without loading bundles: the first collects names with a stack, the second
// resolves them to entries. The last name pushed is taken first, so for A needing B and C the
// order is A, C, B.
engine::Coroutine AssetBundleManager::DoResolveWithAllDependencies(Self self, std::string bundleName) {
  std::vector<std::string> toVisit{bundleName};
  std::vector<std::string> visited;
  std::vector<BundleInfoPtr> entries;
  while (!toVisit.empty()) {
    const std::string name = toVisit.back();
    toVisit.pop_back();
    TypedRoutinePtr<BundleNames> lookup = self->_bundleResolver->GetDependencies(name);
    engine::RoutinePtr lookupStep = lookup;
    co_yield lookupStep;
    // Noted before its dependencies are examined, so a bundle that lists itself, or a cycle that
    // leads back to it, is not pushed again and the loop ends.
    visited.push_back(name);
    for (const auto& dependency : lookup->TypedCurrent())
      if (std::find(visited.begin(), visited.end(), dependency) == visited.end()) toVisit.push_back(dependency);
  }
  // Entries follow the visiting order, with the requested bundle first.
  for (const auto& name : visited) {
    TypedRoutinePtr<BundleInfoPtr> resolve = self->_bundleResolver->Resolve(name);
    engine::RoutinePtr resolveStep = resolve;
    co_yield resolveStep;
    entries.push_back(resolve->TypedCurrent());
  }
  engine::Value result = RoutineValue::From(entries);
  co_yield result;
}

TypedRoutinePtr<bool> AssetBundleManager::IsBundleAvailable(const std::string& bundleName) {
  Self self = SelfPtr();
  return Coroutines::ContinueWith<std::vector<BundleInfoPtr>>(
      ResolveWithAllDependencies(bundleName), [self](const std::vector<BundleInfoPtr>& entries) {
        return std::all_of(entries.begin(), entries.end(), [&](const BundleInfoPtr& entry) {
          // Means that the URL does not begin with "http", which also covers "https". Such a
          // bundle needs no network and counts as available; a remote one must already be in the
          // download cache. A single remote entry that is not cached makes the whole answer false.
          return self->_bundleResolver->GetUrlForAsset(entry, true).rfind("http", 0) != 0 ||
                 self->_downloadService->IsAssetBundleCached(entry);
        });
      });
}

void AssetBundleManager::PrepareToRetryFailedDownloads() {
  // Only resets the state; the next request for a bundle starts its download.
  for (const auto& [name, record] : _bundleRefs) record->PrepareToRetryFailedDownload();
}

void AssetBundleManager::Dispose() {
  // Routines still running keep their own pointers to their records, so emptying the table does
  // not destroy a record in use.
  _bundleRefs.Clear();
  // Clear takes no names, so it is not limited to the bundles this manager had records for.
  AssetBundleCache::Clear();
}

}  // namespace Zintu::Services::AssetBundleManager
