#pragma once
// Download progress of bundle loads. A monitor without a callback, or no monitor at all,
// means nobody listens.
#include <functional>
#include <memory>
#include <string>

class DownloadMonitor {
 public:
  // Bundle name and progress as a fraction from 0 to 1.
  std::function<void(const std::string& bundleName, float progress)> OnProgress;
};

namespace DownloadMonitorExtension {
inline bool HasProgressMonitor(const DownloadMonitor* monitor) { return monitor && monitor->OnProgress; }
inline bool HasProgressMonitor(const std::shared_ptr<DownloadMonitor>& monitor) {
  return HasProgressMonitor(monitor.get());
}
}  // namespace DownloadMonitorExtension
