/*
 * Records each static call as a method name, text arguments and the calling thread in one
 * process-wide list. The public methods only convert their arguments and pass them to Record;
 * readers get copies taken under the same lock.
 */
#include "sdk/error_analytics_plugin/ea_facade.h"

namespace sdk {

namespace {
struct Recording {
  std::mutex lock;
  std::vector<EAFacade::Call> calls;
};
Recording& TheRecording() {
  static Recording recording;
  return recording;
}
}  // namespace

void EAFacade::Record(std::string method, std::vector<std::string> args) {
  auto& recording = TheRecording();
  std::lock_guard guard(recording.lock);
  // The thread id is taken here, in the caller's own thread, which is what lets tests see where a
  // call came from.
  recording.calls.push_back({std::move(method), std::move(args), std::this_thread::get_id()});
}

void EAFacade::initErrorAnalytics(const std::string& gameId, const std::string& userId, const std::string& version,
                                  const std::string& technicalVersion, const std::string& bundleId) {
  Record("initErrorAnalytics", {gameId, userId, version, technicalVersion, bundleId});
}

void EAFacade::setBreadcrumbBufferSize(std::int32_t capacity) {
  Record("setBreadcrumbBufferSize", {std::to_string(capacity)});
}

void EAFacade::setVYXDeviceId(const std::string& deviceId) { Record("setVYXDeviceId", {deviceId}); }
void EAFacade::setVYXUserId(const std::string& userId) { Record("setVYXUserId", {userId}); }
void EAFacade::addBreadcrumb(const std::string& breadcrumb) { Record("addBreadcrumb", {breadcrumb}); }

// Returns a copy, so the caller can walk it without the lock while other threads keep recording.
std::vector<EAFacade::Call> EAFacade::Calls() {
  auto& recording = TheRecording();
  std::lock_guard guard(recording.lock);
  return recording.calls;
}

std::vector<EAFacade::Call> EAFacade::CallsOf(const std::string& method) {
  std::vector<Call> out;
  // Moving the matches out is fine because Calls gave a private copy; the recording keeps its
  // entries.
  for (auto& call : Calls())
    if (call.method == method) out.push_back(std::move(call));
  return out;
}

void EAFacade::Reset() {
  auto& recording = TheRecording();
  std::lock_guard guard(recording.lock);
  recording.calls.clear();
}

}  // namespace sdk
