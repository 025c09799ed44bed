/*
 * Static entry points over one shared state object. Init builds the chain of request queue, sender
 * and client; event calls then go through the client, and the routines they return are started on
 * the coroutines host. The configuration is created on first use, so providers and session
 * callbacks can be registered before Init. When the chain cannot be built, the run is marked
 * disabled and the event calls return early.
 */
#include "telemetry/tracking/tracking.h"

#include "engine/core/find_objects.h"
#include "engine/core/object.h"
#include "engine/net/http_client.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "foundation/device/bundle.h"
#include "foundation/device/device_id.h"
#include "foundation/utilities/log.h"
#include "telemetry/persistent_data/sqlite_persistent_data_store.h"
#include "telemetry/tracking/android_ad_id.h"
#include "telemetry/tracking/device_statics.h"
#include "telemetry/tracking/request_queue.h"
#include "telemetry/tracking/sender.h"
#include "telemetry/tracking/tracking_client.h"
#include "telemetry/tracking/tracking_consumer.h"
#include "telemetry/tracking/tracking_life_cycle_dispatcher.h"

namespace Zintu::Services::Tracking {

namespace {
struct TrackingState {
  bool initialized = false;
  // Set only when Init fails to build the chain, and cleared only by ResetForTests.
  bool disabled = false;
  std::shared_ptr<RequestQueue> requestQueue;
  std::unique_ptr<TrackingClient> trackingClient;
  engine::Ref<engine::GameObject> lifeCycle;
  Environment environment = Environment::NotSet;
  std::unique_ptr<TrackingConfiguration> configuration;
  CoroutinesHost coroutinesHost;
  std::shared_ptr<engine::HttpClient> http;
  TrackingCore::Networking::RequestTimeouts timeouts;
};

// Built on the first call, so the setters that come before Init already have a state to write to.
TrackingState& State() {
  static TrackingState state;
  return state;
}

// Throws before Init and also in a disabled run, because a failed Init drops the client. The event
// methods therefore test the disabled flag before they come here.
TrackingClient& RequireClient() {
  auto& state = State();
  if (!state.trackingClient) throw engine::InvalidOperationException("Tracking is not initialized");
  return *state.trackingClient;
}
}  // namespace

// Takes effect once: a later call returns at once, even with another host name.
void Tracking::Init(const std::string& hostName, engine::Ref<engine::Component> coroutinesHost) {
  auto& state = State();
  if (state.initialized) return;
  Utilities::Log::Info("Initializing tracking with endpoint " + hostName);
  Bundle::Init();
  state.lifeCycle = {};
  // A dispatcher that already exists is reused, so that a second node does not deliver the same
  // life-cycle events. A new one must survive scene loads, hence DontDestroyOnLoad.
  if (auto found = engine::FindObjectOfType<TrackingLifeCycleDispatcher>()) state.lifeCycle = found->gameObjectRef();
  if (!state.lifeCycle) {
    state.lifeCycle = engine::GameObject::Create(TrackingLifeCycleDispatcher::NodeName);
    state.lifeCycle->AddComponent<TrackingLifeCycleDispatcher>();
    engine::Object::DontDestroyOnLoad(state.lifeCycle.Get());
  }
  state.coroutinesHost = CoroutinesHost(std::move(coroutinesHost));
  // A client given through SetHttpClient earlier is kept.
  if (!state.http) state.http = std::make_shared<engine::HttpClient>();
  try {
    // The database is opened before the client is made, because the client's tracker loads its
    // SQLite-backed once-record while it is being constructed.
    Zintu::Services::Tracking::SqlitePersistentDataStore::InitializeDB();
    state.requestQueue = std::make_shared<RequestQueue>(GetTrackingDirectory(QueueDirectory));
    auto reporter = std::make_shared<TrackingLoomWebRequestReporter>(state.http, state.timeouts);
    auto sender = std::make_shared<Sender>(state.requestQueue, std::make_shared<TrackingConsumer>(reporter));
    state.trackingClient = std::make_unique<TrackingClient>(hostName, sender, PERSISTENT_DATA_DIRECTORY,
                                                            configuration(), state.coroutinesHost);
  } catch (const std::exception& error) {
    // The queue may already exist when the client's constructor throws, so both are released and
    // no half-built chain remains. The state still counts as initialized afterwards, so Init is
    // not tried again in this run.
    Utilities::Log::Error(std::string("Tracking is off for this run: ") + error.what());
    state.trackingClient.reset();
    state.requestQueue.reset();
    state.disabled = true;
  }
  state.initialized = true;
}

bool Tracking::IsInitialized() { return State().initialized; }
bool Tracking::IsDisabled() { return State().disabled; }

void Tracking::Track(const std::string& callName, ParameterMap data) {
  if (State().disabled) return;
  // The event is handed to the queue inside the client's Track; Start only runs the routine with
  // the send pass that follows.
  State().coroutinesHost.Start(RequireClient().Track(callName, std::move(data)));
}

void Tracking::TrackOnce(const std::string& callName, ParameterMap data) {
  if (State().disabled) return;
  State().coroutinesHost.Start(RequireClient().TrackOnce(callName, std::move(data)));
}

void Tracking::MarkAsSent(const std::string& callId) {
  if (State().disabled) return;
  RequireClient().MarkAsSent(callId);
}

bool Tracking::HasAlreadyTrackedOnce(const std::string& callId) {
  // A disabled run answers true, so a caller that asks before sending a one-time event treats it
  // as done and skips it.
  if (State().disabled) return true;
  return RequireClient().tracker().HasAlreadyTrackedOnce(callId);
}

void Tracking::AddParameterProvider(std::shared_ptr<IParameterProvider> provider) {
  // Providers run in list order. Those added before Init come ahead of the base parameters and the
  // session tracker, which the client's constructor appends; those added later come after them.
  configuration().parameterProviders.push_back(std::move(provider));
}

void Tracking::RemoveParameterProvider(const std::shared_ptr<IParameterProvider>& provider) {
  auto& list = configuration().parameterProviders;
  for (auto it = list.begin(); it != list.end(); ++it) {
    // Compares pointers, not contents, and removes the first match only: a provider added twice
    // stays in the list once. The return must follow the erase directly, as the iterator is no
    // longer valid.
    if (*it == provider) {
      list.erase(it);
      return;
    }
  }
  Utilities::Log::Error("TRACKING : FAILED TO REMOVE PARAMETER PROVIDER -> NOT FOUND");
}

void Tracking::CleanUp() {
  // Does nothing before Init or in a disabled run, where there is no queue. The queue object
  // itself stays in the state after it is closed.
  if (State().requestQueue) State().requestQueue->Close();
}

std::string Tracking::Id() { return DeviceId::uniqueIdentifier(); }
Environment Tracking::environment() { return State().environment; }
void Tracking::SetEnvironment(Environment environment) { State().environment = environment; }
std::string Tracking::persistentDataPath() { return RequireClient().persistentDataPath; }

void Tracking::SetFacebookUserId(std::optional<std::string> id) { baseParameters().facebookUserId = std::move(id); }
void Tracking::SetVyxUserId(std::optional<std::string> id) { baseParameters().vyxUserId = std::move(id); }
void Tracking::SetAbTestGroups(std::optional<std::string> groups) { baseParameters().abTestGroups = std::move(groups); }
void Tracking::SetOnSessionStart(SessionStartCallback callback) { configuration().onSessionStart = std::move(callback); }
void Tracking::SetOnSessionEnd(std::function<void(ParameterMap&)> callback) {
  configuration().onSessionEnd = std::move(callback);
}

RoundTracker& Tracking::roundTracker() { return RequireClient().roundTracker(); }
SessionTracker& Tracking::sessionTracker() { return RequireClient().sessionTracker(); }
BaseParameters& Tracking::baseParameters() { return RequireClient().baseParameters(); }
TrackingClient& Tracking::client() { return RequireClient(); }
// Gives null when there is no queue, unlike the accessors above, which throw without a client.
RequestQueue* Tracking::requestQueue() { return State().requestQueue.get(); }

// The client keeps a reference to this object, so it must not be replaced while a client exists.
TrackingConfiguration& Tracking::configuration() {
  auto& state = State();
  if (!state.configuration) state.configuration = std::make_unique<TrackingConfiguration>();
  return *state.configuration;
}

std::string Tracking::GetTrackingDirectory(const std::string& dataDir) {
  const std::string app = engine::DataFolders::ApplicationDataPath();
  // With the app folder "/data/app", "trk_queue" gives "/data/app/trk_queue". An empty app folder
  // leaves the name relative to the working directory.
  std::string folder = app.empty() ? dataDir : app + "/" + dataDir;
  engine::CreateDirectory(folder);
  return folder;
}

void Tracking::SetHttpClient(std::shared_ptr<engine::HttpClient> client) { State().http = std::move(client); }
std::shared_ptr<engine::HttpClient> Tracking::httpClient() { return State().http; }
void Tracking::SetRequestTimeouts(TrackingCore::Networking::RequestTimeouts timeouts) { State().timeouts = timeouts; }

void Tracking::ResetForTests() {
  auto& state = State();
  CleanUp();
  // Destroyed at once rather than later, so that the search in the next Init cannot find the old
  // node.
  if (state.lifeCycle) engine::Object::DestroyImmediate(state.lifeCycle.Get());
  TrackingLifeCycleDispatcher::ResetShared();
  // The client refers to the configuration, so it is released before the assignment below frees
  // that. The assignment also drops the HTTP client and the time-outs, which have to be set again
  // before the next Init.
  state.trackingClient.reset();
  state.requestQueue.reset();
  state = TrackingState{};
  SqlitePersistentDataStore::Close();
  AndroidAdId::ResetForTests();
  Statistics::ResetForTests();
}

}  // namespace Zintu::Services::Tracking
