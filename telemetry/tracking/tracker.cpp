/*
 * Stores an event first and sends it second: Track builds the address and hands it to the sender
 * within the call, and the routine it returns waits for that step and then for one send pass.
 * One-time events take the same path, guarded by a map of call names that is loaded at
 * construction and written back on each mark.
 */
#include "telemetry/tracking/tracker.h"

#include "engine/core/coroutine.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "foundation/utilities/log.h"
#include "telemetry/tracking/tracking_log.h"

namespace Zintu::Services::Tracking {

namespace {
// The endpoint has to serve as a single file name, so "host:8443/qmua/w" becomes
// "host:8443_qmua_w" and its path prefix does not turn into subfolders.
std::string OnceRecordName(std::string endpoint) {
  for (char& c : endpoint)
    if (c == '/') c = '_';
  return endpoint;
}
}  // namespace

Tracker::Tracker(std::string hostName, std::shared_ptr<ITrackingSender> sender, TrackingConfiguration& configuration)
    : _sender(std::move(sender)), _configuration(configuration), _urlBuilder(hostName) {
  const std::string folder = engine::DataFolders::ApplicationDataPath() + "/" + TrackOnceDataDirectory;
  const std::string path = folder + "/" + OnceRecordName(hostName);
  engine::CreateDirectory(folder);
  if (!engine::FileExists(path)) engine::WriteAllText(path, "");
  _trackOnceData = PersistentData<TrackingCorePersistentData>::Create(path);
  _trackOnceData->Load();
}

std::string Tracker::BuildUrl(const std::string& callName, ParameterMap& data) {
  // By index: a provider may add a provider while it runs.
  for (std::size_t i = 0; i < _configuration.parameterProviders.size(); ++i) {
    // The copied pointer keeps the provider alive even if the list reallocates while it runs. Null
    // entries are skipped.
    auto provider = _configuration.parameterProviders[i];
    if (provider) provider->AddParametersTo(data);
  }
  return _urlBuilder.BuildUrl(callName, data);
}

engine::RoutinePtr Tracker::Track(const std::string& callName, ParameterMap data) {
  const std::string url = BuildUrl(callName, data);
  Utilities::Log::Info("Track " + callName);
  Utilities::Log::Debug("Track " + TrackingLog::Masked(url));
  engine::RoutinePtr queued = _sender->Queue(url);
  // Sender and routine are passed as parameters because a coroutine copies those into its frame.
  // Captures would live in the temporary lambda, which is gone before the routine resumes.
  return [](std::shared_ptr<ITrackingSender> sender, engine::RoutinePtr queued) -> engine::Coroutine {
    if (queued) co_yield queued;
    if (auto pass = sender->ConsumeAll()) co_yield pass;
  }(_sender, std::move(queued))
                                                                        .Share();
}

engine::RoutinePtr Tracker::TrackOnce(const std::string& callName, ParameterMap data) {
  if (HasAlreadyTrackedOnce(callName)) return nullptr;
  engine::RoutinePtr track = Track(callName, std::move(data));
  // Marked once the event is stored, before its send pass: a run killed during the pass
  // must not queue the once-per-install event a second time at the next start.
  MarkAsSent(callName);
  return track;
}

void Tracker::MarkAsSent(const std::string& callName) {
  _trackOnceData->data().TrackedOneTimeCalls[callName] = true;
  _trackOnceData->Write();
}

bool Tracker::HasAlreadyTrackedOnce(const std::string& callName) const {
  // Only the presence of the name counts, not the stored value.
  return _trackOnceData->data().TrackedOneTimeCalls.contains(callName);
}

}  // namespace Zintu::Services::Tracking
