/*
 * Starts bundle downloads and routes their progress to listeners. StartDownload puts a fresh
 * listener list in the table under the bundle's name, then chains one attempt per address.
 * Reporters find the list by name at each report, so listeners attached later through
 * TryMonitorProgress are reached too. The table is shared state that the reporters hold only
 * weakly.
 */
#include "platform_client/asset_bundles/download_service.h"

#include "engine/bundles/bundle_cache.h"
#include "engine/runtime/exceptions.h"
#include "foundation/routines/coroutines.h"

namespace Zintu::Services::AssetBundleManager {

DownloadService::DownloadService(AssetBundleResolverPtr bundleResolver) : _bundleResolver(std::move(bundleResolver)) {
  if (!_bundleResolver) throw engine::ArgumentNullException("bundleResolver");
}

ProgressCallback DownloadService::ProgressReporter(const std::string& bundleName) {
  return ReporterOf(_progressMonitors, bundleName);
}

ProgressCallback DownloadService::ReporterOf(std::weak_ptr<ListenerTable> table, std::string bundleName) {
  return [table = std::move(table), bundleName = std::move(bundleName)](float progress) {
    auto monitors = table.lock();
    if (!monitors) return;
    auto it = monitors->find(bundleName);
    if (it == monitors->end()) return;
    // Holding the list itself also keeps it alive if a listener starts a new download of the same
    // name, which replaces the table's entry.
    auto listeners = it->second;  // a listener may attach another one
    // The size is read again on each round, so a listener attached during this report still
    // receives it.
    for (std::size_t i = 0; i < listeners->size(); ++i) {
      // Copied because a push_back during the call may move the vector's elements.
      auto callback = (*listeners)[i];
      if (callback) callback(progress);
    }
  };
}

BundleRoutine DownloadService::StartDownload(const BundleInfoPtr& entry, const std::shared_ptr<DownloadMonitor>& monitor,
                                             bool cached) {
  if (!entry) throw engine::ArgumentNullException("entry");
  const std::string name = entry->Name();
  // A new list replaces the one from an earlier download of this name, so listeners attached to
  // that one hear nothing more.
  auto listeners = std::make_shared<Listeners>();
  (*_progressMonitors)[name] = listeners;
  if (DownloadMonitorExtension::HasProgressMonitor(monitor))
    listeners->push_back([monitor, name](float progress) { monitor->OnProgress(name, progress); });

  const std::vector<std::string> urls = _bundleResolver->GetUrlsForAsset(entry, cached);
  if (urls.empty()) throw engine::InvalidOperationException("The resolver gives no address for " + entry->ToString());
  std::weak_ptr<ListenerTable> table = _progressMonitors;
  // Captures values and a weak table but not the service, so a retry can still run after the
  // service is gone.
  auto attempt = [table, entry, name, cached](const std::string& url) -> BundleRoutine {
    if (cached)
      return DownloadHelper::DownloadAssetBundleCached(name, url, entry->Hash128(), entry->CRC(), ReporterOf(table, name));
    // Uncached attempts pass CRC 0 whatever the entry says.
    return DownloadHelper::DownloadAssetBundleUncached(name, url, 0, ReporterOf(table, name));
  };
  // For addresses A, B and C the result is Catch(Catch(A, B), C): B starts when A fails, and C
  // when B has failed too.
  BundleRoutine chain = attempt(urls.front());
  for (std::size_t i = 1; i < urls.size(); ++i)
    chain = Coroutines::Catch(engine::RoutinePtr(chain),
                              [attempt, url = urls[i]](std::exception_ptr) { return attempt(url); });
  return chain;
}

bool DownloadService::TryMonitorProgress(const BundleInfoPtr& entry, const std::shared_ptr<DownloadMonitor>& monitor) {
  if (!DownloadMonitorExtension::HasProgressMonitor(monitor)) return false;
  const std::string name = entry->Name();
  return TryMonitorProgress(entry, [monitor, name](float progress) { monitor->OnProgress(name, progress); });
}

bool DownloadService::TryMonitorProgress(const BundleInfoPtr& entry, ProgressCallback callback) {
  auto it = _progressMonitors->find(entry->Name());
  // Entries stay in the table after a download ends, so finding one means a download was started,
  // not that it is still running.
  if (it == _progressMonitors->end()) return false;
  it->second->push_back(std::move(callback));
  return true;
}

bool DownloadService::IsAssetBundleCached(const BundleInfoPtr& entry) {
  // Asks about the resolver's single cached address, not the whole list that StartDownload walks
  // through.
  return engine::BundleCache::Shared().IsVersionCached(_bundleResolver->GetUrlForAsset(entry, true), entry->Hash128());
}

TypedRoutinePtr<bool> DownloadService::IsAssetBundleCached(const std::string& bundleName) {
  // The step calls back through this, so the service has to stay alive until the routine has
  // finished.
  return Coroutines::ContinueWith<BundleInfoPtr>(_bundleResolver->Resolve(bundleName),
                                                 [this](const BundleInfoPtr& entry) { return IsAssetBundleCached(entry); });
}

}  // namespace Zintu::Services::AssetBundleManager
