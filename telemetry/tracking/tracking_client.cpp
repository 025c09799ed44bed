/*
 * Wires the parts of the client together in the order they depend on each other: the tracker
 * first, then the base parameters and the session tracker as parameter providers, then the
 * periodic sender. The session tracker and the periodic sender are also registered for life-cycle
 * events. The accessors create their object on first use, and the constructor relies on this to
 * make the first two.
 */
#include "telemetry/tracking/tracking_client.h"

#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "telemetry/tracking/tracking_life_cycle_dispatcher.h"

namespace Zintu::Services::Tracking {

namespace {
std::string DataFolder(const std::string& name) {
  const std::string app = engine::DataFolders::ApplicationDataPath();
  std::string folder = app.empty() ? name : app + "/" + name;
  engine::CreateDirectory(folder);
  return folder;
}
}  // namespace

TrackingClient::TrackingClient(const std::string& hostName, std::shared_ptr<ITrackingSender> sender,
                               const std::string& dataFolderName, TrackingConfiguration& configuration,
                               CoroutinesHost host)
    : persistentDataPath(DataFolder(dataFolderName)),
      _sender(std::move(sender)),
      _configuration(configuration),
      _coroutinesHost(std::move(host)) {
  _tracker = std::make_unique<Tracker>(hostName, _sender, _configuration);
  // Called only to create the object; without it the next line would add a null provider, which
  // the tracker skips, and events would lack the base parameters.
  baseParameters();
  _configuration.parameterProviders.push_back(_baseParameters);
  SessionTracker& session = sessionTracker();
  // Init comes before the two registrations, so no event or life-cycle call reaches a session
  // tracker that has not been given its folder.
  session.Init(persistentDataPath);
  _configuration.parameterProviders.push_back(_sessionTracker);
  TrackingLifeCycleDispatcher::AddReceiver(_sessionTracker);
  // 4 minutes * 60 gives a pass every 240 seconds.
  _periodicSender = std::make_shared<PeriodicSender>(
      engine::TimeSpan::FromSeconds(PeriodicSendMinutes * 60), _sender, _coroutinesHost);
  TrackingLifeCycleDispatcher::AddReceiver(_periodicSender);
}

BaseParameters& TrackingClient::baseParameters() {
  if (!_baseParameters) _baseParameters = std::make_shared<BaseParameters>();
  return *_baseParameters;
}

SessionTracker& TrackingClient::sessionTracker() {
  if (!_sessionTracker) _sessionTracker = std::make_shared<SessionTracker>(*_tracker, _configuration, _coroutinesHost);
  return *_sessionTracker;
}

RoundTracker& TrackingClient::roundTracker() {
  // Made only when first asked for, and registered neither as a provider nor as a receiver.
  if (!_roundTracker) _roundTracker = std::make_shared<RoundTracker>(*_tracker, _coroutinesHost);
  return *_roundTracker;
}

}  // namespace Zintu::Services::Tracking
