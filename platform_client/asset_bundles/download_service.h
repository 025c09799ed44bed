#pragma once
// Downloads one bundle over the ordered addresses its resolver gives, trying the next
// address when one fails, and fans the progress out to every listener of that bundle in
// the order they were attached. Each attempt restarts the reported progress.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/bundles/asset_bundle.h"
#include "foundation/bundles/download_monitor.h"
#include "foundation/routines/typed_routine.h"
#include "platform_client/asset_bundles/download_helper.h"
#include "platform_client/asset_bundles/iasset_bundle_resolver.h"

namespace Zintu::Services::AssetBundleManager {

class DownloadService {
 public:
  explicit DownloadService(AssetBundleResolverPtr bundleResolver);

  // On success the bundle is in AssetBundleCache under the entry's name; when every
  // address failed, the last attempt's exception is the failure.
  BundleRoutine StartDownload(const BundleInfoPtr& entry, const std::shared_ptr<DownloadMonitor>& monitor, bool cached);
  // False without a monitor callback; else the callback form with an adapter.
  bool TryMonitorProgress(const BundleInfoPtr& entry, const std::shared_ptr<DownloadMonitor>& monitor);
  // Appends to the bundle's listeners when a download of it started before.
  bool TryMonitorProgress(const BundleInfoPtr& entry, ProgressCallback callback);
  bool IsAssetBundleCached(const BundleInfoPtr& entry);
  TypedRoutinePtr<bool> IsAssetBundleCached(const std::string& bundleName);
  // Calls every listener of the name's current list in order.
  ProgressCallback ProgressReporter(const std::string& bundleName);

 private:
  using Listeners = std::vector<ProgressCallback>;
  using ListenerTable = std::unordered_map<std::string, std::shared_ptr<Listeners>>;

  static ProgressCallback ReporterOf(std::weak_ptr<ListenerTable> table, std::string bundleName);

  AssetBundleResolverPtr _bundleResolver;
  // Shared with the reporters, so a download that outlives the service reports to nobody.
  std::shared_ptr<ListenerTable> _progressMonitors = std::make_shared<ListenerTable>();
};

}  // namespace Zintu::Services::AssetBundleManager
