#pragma once
// The reference record of one bundle: its resolved entry and how far its load got. Its
// bundle is whatever the process-wide AssetBundleCache holds under the entry's name.
#include <exception>
#include <memory>
#include <string>

#include "engine/bundles/asset_bundle.h"
#include "platform_client/asset_bundles/bundle_info.h"

namespace Zintu::Services::AssetBundleManager {

class IAssetBundleRef {
 public:
  virtual ~IAssetBundleRef() = default;
  virtual std::shared_ptr<engine::AssetBundle> AssetBundle() const = 0;
  // Not loaded and not started.
  virtual bool NeedsLoading() const = 0;
  virtual bool IsLoaded() const = 0;
  // Started and not failed.
  virtual bool IsLoading() const = 0;
  virtual bool HasLoadingFailed() const = 0;
  virtual std::exception_ptr FailedReason() const = 0;
  virtual const BundleInfoPtr& BundleInfo() const = 0;
  virtual const std::string& BundleURI() const = 0;
  virtual void MarkLoadingFailed(std::exception_ptr exception) = 0;
  virtual void MarkLoading() = 0;
  // Back to "needs loading" unless loaded or loading.
  virtual void PrepareToRetryFailedDownload() = 0;
  // Asks the manager to unload this record, keeping loaded objects.
  virtual void Dispose() = 0;
  virtual std::string ToString() const = 0;
};

using BundleRefPtr = std::shared_ptr<IAssetBundleRef>;

}  // namespace Zintu::Services::AssetBundleManager
