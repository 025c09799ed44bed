#pragma once
// Turns one event into its address and queues it: the providers add their parameters in
// list order (writing into the event's map), the address is built and stored at once, and
// the returned routine runs the send pass that follows. One-time events are recorded in
// "core-once/<endpoint with every / as _>" so they go out once per install.
#include <memory>
#include <string>

#include "telemetry/persistent_data/persistent_data.h"
#include "telemetry/tracking/parameter_map.h"
#include "telemetry/tracking/tracking_configuration.h"
#include "telemetry/tracking/tracking_records.h"
#include "telemetry/tracking/tracking_sender.h"
#include "telemetry/tracking/url_builder.h"

namespace Zintu::Services::Tracking {

class Tracker {
 public:
  static constexpr const char* TrackOnceDataDirectory = "core-once";

  Tracker(std::string hostName, std::shared_ptr<ITrackingSender> sender, TrackingConfiguration& configuration);
  virtual ~Tracker() = default;

  // Queues the event now; the routine runs the send pass after it.
  virtual engine::RoutinePtr Track(const std::string& callName, ParameterMap data);
  // Nothing when the call name was sent once already; else Track, marked as sent as soon
  // as the event is stored (the send pass follows in the routine).
  virtual engine::RoutinePtr TrackOnce(const std::string& callName, ParameterMap data);
  void MarkAsSent(const std::string& callName);
  bool HasAlreadyTrackedOnce(const std::string& callName) const;

  const Zintu::Tracking::UrlBuilder& urlBuilder() const { return _urlBuilder; }
  // The address the event would get now (providers included), without queueing it.
  std::string BuildUrl(const std::string& callName, ParameterMap& data);

 private:
  std::shared_ptr<ITrackingSender> _sender;
  TrackingConfiguration& _configuration;
  Zintu::Tracking::UrlBuilder _urlBuilder;
  std::unique_ptr<SqlitePersistentData<TrackingCorePersistentData>> _trackOnceData;

 public:
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;
};

}  // namespace Zintu::Services::Tracking
