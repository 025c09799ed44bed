#pragma once
// The game server client: one ordered, persisted queue of calls, sent strictly one after
// another as signed JSON POSTs while online, folded into one merge call by every request
// made while offline. Main thread only; its loops run on the injected runner.
//
//   auto wait = backend->Request(call, TimeoutBehaviourType::KeepInQueue);
//   co_yield wait;
//   if (!call->IsError()) Use(call->ParseResponse());
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "economy/backend/backend_call_container.h"
#include "economy/backend/backend_settings.h"
#include "economy/backend/backend_signature.h"
#include "engine/core/routine.h"
#include "engine/core/subscription.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/inject.h"
#include "foundation/persistence/common_serializer.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/services/app_version_service.h"

namespace engine {
class HttpClient;
class HttpRequest;
class WaitForSeconds;
}  // namespace engine

class Backend final : public IBackend, public Injection::Injectable {
 public:
  static constexpr const char* DefaultStoreName = "BackendCalls";
  static constexpr const char* DeviceIdKey = "qmu_device_id";
  static constexpr float WaitForRetrySeconds = 5.0f;
  static constexpr float SaveIntervalSeconds = 1.0f;
  static constexpr double RequestTimeoutSeconds = 3.0;
  static constexpr std::int32_t FormatVersion = 1;

  struct CachedData : CommonSerializer<CachedData> {
    ::BackendCallContainers BackendCallContainers;
    static void Describe(JsonFields<CachedData>& f);
    // Writes what Save(storeName, &StoredQueueSettings()) writes, byte for byte, in one
    // pass: each entry's kept text is copied, only entries without one are serialised.
    // False when the store could not be written.
    bool SaveQueue(const std::string& storeName) const;
  };

  Backend();
  explicit Backend(std::string storeName);
  ~Backend() override;

  const std::string PrefStoreKey;

  void Initialize() override;
  std::string GetDeviceId() override;
  std::string GetUserId() override;

  // Queues the call; the routine ends when it was processed (answered, merged,
  // discarded) or, unless Wait, when it timed out.
  engine::RoutinePtr Request(std::shared_ptr<BackendCall> call,
                             TimeoutBehaviourType behaviour = TimeoutBehaviourType::Wait);
  // Writes the queue now when it changed (pause, focus loss, quit, soft restart).
  void Flush();

  void SetSettings(BackendSettings settings) { settings_ = std::move(settings); }
  const BackendSettings& settings() const { return settings_; }
  // The client the requests go through (made on Initialize unless given).
  void SetHttpClient(std::shared_ptr<engine::HttpClient> client) { http_ = std::move(client); }

  const BackendCallContainers& Queue() const { return cachedData_->BackendCallContainers; }
  std::size_t QueueCount() const { return cachedData_->BackendCallContainers.size(); }
  // "Backend calls #: " and the count, then the queue's text form, to the console.
  void PrintQueueForDebug() const;
  bool IsDirty() const { return isDirty_; }

  // The stored queue's serialiser settings: "$type" on every object and list, names
  // only from the closed registry of this game's calls.
  static const JsonSerializerSettings& StoredQueueSettings();
  // The queue read back from the store; an entry that cannot be read (unknown "$type",
  // a malformed call) is dropped with a logged error, the rest is kept in order.
  static std::unique_ptr<CachedData> LoadQueue(const std::string& storeName);
  // The same from the stored data text; none when the text is not a queue at all.
  static std::unique_ptr<CachedData> ParseQueue(std::string_view dataText);

  // The request as it goes out (the ids are set on the call first).
  std::shared_ptr<engine::HttpRequest> PrepareRequest(BackendCallContainer& container);
  std::string GetRequestUrl(const BackendCallContainer& container, const std::string& userId,
                            const std::string& body);
  std::string ClientInfo() const;
  void PrepareRequestHeaders(engine::HttpRequest& request) const;

 private:
  engine::RoutinePtr ProcessLoop();
  engine::RoutinePtr SaveProcess();
  engine::RoutinePtr SendBackendCalls(std::shared_ptr<CachedData> queue);
  void DiscardTimeouts(BackendCallContainers& queue);
  void RemoveBackendCall(BackendCallContainers& queue, std::size_t index);
  void ProcessResponse(BackendCall& call, const engine::HttpRequest& request);
  void ProcessMockedResponse(BackendCall& call);
  void AfterProcessed(BackendCall& call);
  void RunMerge();

  friend struct BackendLoops;

  BackendSettings settings_;
  std::shared_ptr<CachedData> cachedData_;
  bool isDirty_ = false;
  std::shared_ptr<BackendCallContainer> inFlight_;
  std::shared_ptr<engine::HttpClient> http_;
  // One wait object serves every retry pause.
  std::shared_ptr<engine::WaitForSeconds> WaitForRetryPeriod;
  BackendCanonicalStringProvider canonical_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::Subscription onPause_, onFocus_, onQuit_;

  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<Foundation::CoroutineRunner> _coroutineRunner;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<AppVersionService> _versionService;
  GAME_INJECT(Injection::Injectable, _commandFactory, _coroutineRunner, _facebookManager, _versionService)
};

GAME_TYPE_NAME(Backend, "Backend")
