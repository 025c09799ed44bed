#pragma once
// The analytics entry point. Tracking::Init once at start-up with the collector endpoint
// (host, optional port and path prefix: "collector.example:443/qmua/w"); then
// Tracking::Track(callName, parameters) for each event: the parameters of every provider
// are added, the address "https://{endpoint}/{call}/?k=v&..." is stored in the queue
// "trk_queue/requestQueueData/trackingRequests.sql" under the app data folder at once,
// and a send pass follows on the client's runner. Events stay queued until the collector
// answers with any status (200 or more); a pass also runs every 4 minutes.
//
// A queue or record database that cannot be opened for another reason than damage turns
// telemetry off for the run (events are dropped, the files are left alone).
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "telemetry/tracking/parameter_map.h"
#include "telemetry/tracking/tracking_configuration.h"
#include "telemetry/tracking_core/request_timeouts.h"

namespace engine {
class HttpClient;
}

namespace Zintu::Services::Tracking {

class BaseParameters;
class RoundTracker;
class SessionTracker;
class RequestQueue;
class TrackingClient;

enum class Environment : int { NotSet = -1, Release = 0, CI = 1, Staging = 2, Prototype = 3, AdHoc = 4 };

class Tracking {
 public:
  static constexpr const char* PERSISTENT_DATA_DIRECTORY = "trk";
  static constexpr const char* QueueDirectory = "trk_queue";

  static void Init(const std::string& hostName, engine::Ref<engine::Component> coroutinesHost = {});
  static bool IsInitialized();
  // Whether an open error turned telemetry off for this run.
  static bool IsDisabled();

  static void Track(const std::string& callName, ParameterMap data = {});
  static void TrackOnce(const std::string& callName, ParameterMap data = {});
  static void MarkAsSent(const std::string& callId);
  static bool HasAlreadyTrackedOnce(const std::string& callId);

  static void AddParameterProvider(std::shared_ptr<IParameterProvider> provider);
  static void RemoveParameterProvider(const std::shared_ptr<IParameterProvider>& provider);
  static void CleanUp();

  static std::string Id();
  static Environment environment();
  static void SetEnvironment(Environment environment);
  static std::string persistentDataPath();
  static void SetFacebookUserId(std::optional<std::string> id);
  static void SetVyxUserId(std::optional<std::string> id);
  static void SetAbTestGroups(std::optional<std::string> groups);
  static void SetOnSessionStart(SessionStartCallback callback);
  static void SetOnSessionEnd(std::function<void(ParameterMap&)> callback);

  static RoundTracker& roundTracker();
  static SessionTracker& sessionTracker();
  static BaseParameters& baseParameters();
  static TrackingConfiguration& configuration();
  static TrackingClient& client();
  static RequestQueue* requestQueue();

  // The folder dataDir under the app data folder, created when missing.
  static std::string GetTrackingDirectory(const std::string& dataDir);

  // Set before Init: the HTTP client the requests go through (else one attached to the
  // current world) and the request time-outs.
  static void SetHttpClient(std::shared_ptr<engine::HttpClient> client);
  static std::shared_ptr<engine::HttpClient> httpClient();
  static void SetRequestTimeouts(TrackingCore::Networking::RequestTimeouts timeouts);

  // Back to before Init: closes the queue and the record database, forgets the client,
  // the receivers and the advertising id, and removes the life-cycle node.
  static void ResetForTests();
};

}  // namespace Zintu::Services::Tracking
