/*
 * Event calls pass straight to the tracker and hand back its routine, which the caller has to
 * start for the send pass to run. Events and periodic passes go through the same sender. The
 * configuration is only referenced, so its owner must keep it alive longer than the client.
 */
#pragma once
// The analytics client that Tracking::Init makes: the tracker, the base parameters, the
// session and round trackers and the periodic sender, over one sender.
#include <memory>
#include <string>

#include "telemetry/tracking/base_parameters.h"
#include "telemetry/tracking/coroutines_host.h"
#include "telemetry/tracking/periodic_sender.h"
#include "telemetry/tracking/round_tracker.h"
#include "telemetry/tracking/session_tracker.h"
#include "telemetry/tracking/tracker.h"
#include "telemetry/tracking/tracking_configuration.h"
#include "telemetry/tracking/tracking_sender.h"

namespace Zintu::Services::Tracking {

class TrackingClient {
 public:
  static constexpr double PeriodicSendMinutes = 4;

  TrackingClient(const std::string& hostName, std::shared_ptr<ITrackingSender> sender, const std::string& dataFolderName,
                 TrackingConfiguration& configuration, CoroutinesHost host);

  engine::RoutinePtr Track(const std::string& callName, ParameterMap data) { return _tracker->Track(callName, std::move(data)); }
  engine::RoutinePtr TrackOnce(const std::string& callName, ParameterMap data) {
    return _tracker->TrackOnce(callName, std::move(data));
  }
  void MarkAsSent(const std::string& callName) { _tracker->MarkAsSent(callName); }

  // Declared first, so the folder exists before any other member is built.
  const std::string persistentDataPath;
  Tracker& tracker() { return *_tracker; }
  BaseParameters& baseParameters();
  SessionTracker& sessionTracker();
  RoundTracker& roundTracker();
  ITrackingSender& sender() { return *_sender; }

 private:
  std::shared_ptr<ITrackingSender> _sender;
  TrackingConfiguration& _configuration;
  CoroutinesHost _coroutinesHost;
  // The session and round trackers are built with a reference to this object. It is declared
  // before them, so the client releases its hold on them first.
  std::unique_ptr<Tracker> _tracker;
  std::shared_ptr<BaseParameters> _baseParameters;
  // Shared because the configuration's provider list and the life-cycle dispatcher are given this
  // pointer too.
  std::shared_ptr<SessionTracker> _sessionTracker;
  std::shared_ptr<RoundTracker> _roundTracker;
  std::shared_ptr<PeriodicSender> _periodicSender;
};

}  // namespace Zintu::Services::Tracking
