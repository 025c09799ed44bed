/*
 * Queues game server calls, keeps them in the preferences between runs and sends them from a
 * coroutine loop. Request appends a container to the queue in cachedData_; ProcessLoop discards
 * timed-out entries and lets SendBackendCalls work from the front, where a processed call is
 * removed. Changes to the queue set isDirty_, and Flush, run by a timer and by application events,
 * writes it out. Initialize has to come before Request, because it replaces cachedData_ with the
 * loaded queue and starts both loops. The loops share alive_ with the object, so they can tell
 * when it is gone.
 */
#include "economy/backend/backend.h"

#include <mutex>

#include "economy/backend/backend_call_types.h"
#include "economy/backend/merge_backend_calls_command.h"
#include "economy/backend/merge_call.h"
#include "economy/backend/utc_date_time.h"
#include "engine/core/application.h"
#include "engine/core/coroutine.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/yield_instruction.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"
#include "foundation/device/device_id.h"
#include "foundation/json/json.h"
#include "foundation/json/s_token.h"
#include "foundation/json/s_token_reader.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/network/network_helper.h"

namespace {
// The shift gives 4 * 1,048,576 = 4,194,304 bytes; PrepareRequest sets it as the limit for an
// answer's body.
constexpr std::size_t MaxAnswerBytes = std::size_t{4} << 20;
}  // namespace

void Backend::CachedData::Describe(JsonFields<CachedData>& f) {
  f.Field("BackendCallContainers", &CachedData::BackendCallContainers);
}

Backend::Backend() : Backend(DefaultStoreName) {}

Backend::Backend(std::string storeName)
    : PrefStoreKey(storeName.empty() ? std::string(DefaultStoreName) : std::move(storeName)),
      settings_(BackendSettings::FromBuildAndEnvironment()),
      cachedData_(std::make_shared<CachedData>()),
      WaitForRetryPeriod(std::make_shared<engine::WaitForSeconds>(WaitForRetrySeconds)) {}

// Each loop holds its own copy of this shared flag, so it can still read it after the object is
// destroyed and stop before touching any member.
Backend::~Backend() { *alive_ = false; }

// Used for both writing and reading the queue, so the two sides agree on the type names. The
// entries hold their calls through the BackendCall base, and the stored type name tells the reader
// which concrete class to build.
const JsonSerializerSettings& Backend::StoredQueueSettings() {
  static const JsonSerializerSettings settings = [] {
    JsonSerializerSettings s;
    s.TypeNameHandling = TypeNameHandling::All;
    s.TypeRegistry = BackendCallTypes::Registry();
    return s;
  }();
  return settings;
}

namespace {
// The stored queue's text around its entries: what an empty queue writes, split where
// its list of entries would go.
struct QueueFrame {
  std::string before, after;
};

// Serialises an empty queue once and keeps the two halves for the whole run, so the frame follows
// the serialiser's own layout instead of a handwritten copy of it.
const QueueFrame& StoredQueueFrame() {
  static const QueueFrame frame = [] {
    std::string text;
    {
      JsonTextWriter writer(text);
      auto serializer = StoredModels::SerializerFor(&Backend::StoredQueueSettings());
      writer.SetFormatting(serializer->GetFormatting());
      Backend::CachedData empty;
      serializer->Serialize(writer, ConstJsonRef(&JsonTypeOf<Backend::CachedData>(), &empty));
    }
    // The cut falls between the brackets: a text ending in "[]}" gives a first half ending in "["
    // and a second half "]}", so entries can be placed in between.
    const std::size_t at = text.rfind("[]");
    if (at == std::string::npos) throw engine::InvalidOperationException("The stored queue has no list of entries");
    return QueueFrame{text.substr(0, at + 1), text.substr(at + 1)};
  }();
  return frame;
}
}  // namespace

// Works in two passes: the first makes sure that every container has its text and adds up the
// size, the second joins the texts inside the frame. A false result means the flush failed, and
// the caller must keep the queue marked as changed.
bool Backend::CachedData::SaveQueue(const std::string& storeName) const {
  const QueueFrame& frame = StoredQueueFrame();
  std::unique_ptr<JsonSerializer> serializer;
  std::size_t size = frame.before.size() + frame.after.size();
  for (const auto& container : BackendCallContainers) {
    if (container->StoredText().empty()) {
      if (!serializer) serializer = StoredModels::SerializerFor(&StoredQueueSettings());
      std::string text;
      {
        JsonTextWriter writer(text);
        writer.SetFormatting(serializer->GetFormatting());
        // The entry is serialised as the shared pointer type that the list holds, so that its text
        // matches what the whole list would have written for it.
        serializer->Serialize(writer, ConstJsonRef(&JsonTypeOf<std::shared_ptr<BackendCallContainer>>(), &container));
      }
      // The text stays with the container, so later saves only copy it. Whoever changes a call's
      // described members must call ForgetStoredText, as PrepareRequest does, or the old text is
      // saved again.
      container->KeepStoredText(std::move(text));
    }
    // The extra one is for the comma. Three texts of 100 characters add 303 to the frame while 302
    // are used, so the reserve is always enough for the join.
    size += container->StoredText().size() + 1;
  }
  std::string data;
  data.reserve(size);
  data += frame.before;
  bool first = true;
  for (const auto& container : BackendCallContainers) {
    if (!first) data += ',';
    first = false;
    data += container->StoredText();
  }
  data += frame.after;
  auto& prefs = engine::PlayerPrefs::Instance();
  prefs.SetString(StoredModels::Key(storeName), VersionedData::Serialize(data, FormatVersion()));
  if (!StoredModels::Flush(storeName, "save")) return false;
  ZynDebug::Log("[STORAGE] saved: " + storeName);
  return true;
}

// Never returns null. A missing envelope, another format version or absent data gives an empty
// queue without an error; only data of the right version that ParseQueue rejects is logged and
// handed to KeepUnreadable.
std::unique_ptr<Backend::CachedData> Backend::LoadQueue(const std::string& storeName) {
  auto envelope = StoredModels::ReadEnvelope(storeName);
  if (!envelope || envelope->FormatVersion() != FormatVersion || !envelope->Data()) return std::make_unique<CachedData>();
  auto data = ParseQueue(*envelope->Data());
  if (data) return data;
  ZynDebug::LogError("Data Loading", "[BACKEND] Stored call queue unreadable: " + storeName);
  StoredModels::KeepUnreadable(storeName);
  return std::make_unique<CachedData>();
}

// Null means that the text has no list of entries at all. A bad entry inside a proper list costs
// only itself: with three entries and an unreadable second one, the result holds the first and
// third in that order.
std::unique_ptr<Backend::CachedData> Backend::ParseQueue(std::string_view dataText) {
  // Declared outside the try block because values points into this tree, which must live until the
  // last entry has been read.
  decltype(JSON::Deserialize(dataText)) tree;
  JSONArray* values = nullptr;
  try {  // text that is not the queue's object (a bare number, say) reads as unreadable
    tree = JSON::Deserialize(dataText);
    JSONNode* list = tree ? tree->GetNode("BackendCallContainers") : nullptr;
    values = list ? list->GetCollection("$values") : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!values) return nullptr;
  auto data = std::make_unique<CachedData>();
  auto serializer = StoredModels::SerializerFor(&StoredQueueSettings());
  for (int i = 0; i < values->Count(); ++i) {
    try {
      // Each entry is read straight from the parsed tree: no second text, no second parse.
      std::shared_ptr<BackendCallContainer> container;
      if (const auto* token = dynamic_cast<const SToken*>(values->At(i))) {
        STokenReader reader(token);
        container = serializer->Deserialize<std::shared_ptr<BackendCallContainer>>(reader);
      } else {
        std::string text = JSON::Serialize(values->At(i));
        JsonTextReader reader(text);
        container = serializer->Deserialize<std::shared_ptr<BackendCallContainer>>(reader);
      }
      // The sending loop dereferences Call without a check, so a container without one must not
      // enter the queue. The throw lands in the catch below and drops just this entry.
      if (!container || !container->Call) throw JsonSerializationException("Stored call container without a call");
      data->BackendCallContainers.push_back(std::move(container));
    } catch (const std::exception& error) {
      ZynDebug::LogError("Data Loading", std::string("[BACKEND] Stored call dropped: ") + error.what());
    }
  }
  return data;
}

// The command runner must be injected by now, as both loops start on it at the end. Loading comes
// first, so the loops begin with the stored calls.
void Backend::Initialize() {
  cachedData_ = LoadQueue(PrefStoreKey);
  // An older generation's queue may hold calls the server has settled since, and it has
  // no repeat check: sending them again would count them twice. Dropped once per file that
  // fell back: a restart within the run keeps what was queued since.
  static std::mutex droppedMutex;
  static std::string droppedFor;
  auto& prefs = engine::PlayerPrefs::Instance();
  bool drop = false;
  {
    std::lock_guard lock(droppedMutex);
    // A normal load clears the remembered path, so a later fallback of the same file drops its
    // queue again.
    if (!prefs.LoadedPreviousGeneration()) {
      droppedFor.clear();
    } else if (droppedFor != prefs.FilePath()) {
      droppedFor = prefs.FilePath();
      drop = true;
    }
  }
  if (drop && !cachedData_->BackendCallContainers.empty()) {
    ZynDebug::LogError("Data Loading", "[BACKEND] Stored call queue dropped: it comes from the preferences' previous "
                                       "generation (" + std::to_string(cachedData_->BackendCallContainers.size()) +
                                       " calls, any of them may have been answered since)");
    cachedData_ = std::make_unique<CachedData>();
    // Marking the empty queue as changed makes the next Flush overwrite the stored one; otherwise
    // the dropped calls would remain in the preferences.
    isDirty_ = true;
  }
  if (!http_) http_ = std::make_shared<engine::HttpClient>();
  onPause_ = engine::Application::OnPauseChanged([this](bool paused) {
    if (paused) Flush();
  });
  onFocus_ = engine::Application::OnFocusChanged([this](bool focused) {
    if (!focused) Flush();
  });
  onQuit_ = engine::Application::OnQuitting([this] { Flush(); });
  _coroutineRunner->StartRoutine(ProcessLoop());
  _coroutineRunner->StartRoutine(SaveProcess());
}

// The flag is cleared only after a successful write, so a failed save is tried again by the next
// SaveProcess tick or application event.
void Backend::Flush() {
  if (!isDirty_) return;
  try {
    if (cachedData_->SaveQueue(PrefStoreKey)) isDirty_ = false;
  } catch (const std::exception& error) {
    // A queue that cannot be written stays dirty in memory; the loops go on.
    ZynDebug::LogError("[BACKEND] Call queue not saved", error.what());
  }
}

// A stored id always wins. A new one is saved at once, so that later calls and later runs return
// the same id.
std::string Backend::GetDeviceId() {
  auto& prefs = engine::PlayerPrefs::Instance();
  std::string stored = prefs.GetString(DeviceIdKey);
  if (!stored.empty()) return stored;
  std::string id = DeviceId::uniqueIdentifier();
  // The id is the player's account key on the game server: logs (and the error reports
  // they feed) never carry it.
  ZynDebug::Log("[LegacyDataMigration] Generating DeviceId: <device>");
  prefs.SetString(DeviceIdKey, id);
  prefs.Save();
  return id;
}

// The social id takes precedence when there is one. The result can therefore change while calls
// are waiting, which is why PrepareRequest sets the ids again for every send.
std::string Backend::GetUserId() {
  if (_facebookManager) {
    std::string social = _facebookManager->UserId();
    if (!social.empty()) return social;
  }
  return GetDeviceId();
}

engine::RoutinePtr Backend::Request(std::shared_ptr<BackendCall> call, TimeoutBehaviourType behaviour) {
  auto container = std::make_shared<BackendCallContainer>(std::move(call), behaviour);
  cachedData_->BackendCallContainers.push_back(container);
  // The new call is already in the queue here, so it takes part in the merge. The local container
  // pointer keeps the returned wait valid even when the merge removes the container from the
  // queue.
  if (NetworkHelper::IsOffline()) RunMerge();
  isDirty_ = true;
  return container->WaitTillProcessedOrTimeout();
}

void Backend::RunMerge() {
  auto command = _commandFactory->Get<MergeBackendCallsCommand>();
  auto& queue = cachedData_->BackendCallContainers;
  // The call in flight stays first and out of the merge: it must not reach the server
  // both as itself and inside the merge call.
  std::shared_ptr<BackendCallContainer> held;
  if (inFlight_ && !queue.empty() && queue.front() == inFlight_) {
    held = queue.front();
    queue.erase(queue.begin());
  }
  BackendCallContainers merged = command->RunMergeCalls(queue);
  if (held) merged.insert(merged.begin(), held);
  // The result is moved into the same vector object. A suspended SendBackendCalls holds a
  // reference to that vector, so replacing cachedData_ here instead would leave it working on the
  // old queue.
  queue = std::move(merged);
}

std::string Backend::ClientInfo() const {
  Versioning::Version version = _versionService ? _versionService->CurrentVersion() : Versioning::Version();
  return BackendClientInfo::Format(version.major, version.minor, version.build);
}

// The timestamp that goes into the signed text is also the one in the address, and the body must
// be exactly the text that is posted, or the signature would not belong to the request.
std::string Backend::GetRequestUrl(const BackendCallContainer& container, const std::string& userId,
                                   const std::string& body) {
  std::string timestamp = BackendCanonicalStringProvider::GetUnixTimestamp(UnixSecondsOf(container.SendTimestamp));
  const std::string& canonical = canonical_.GetCanonicalString(timestamp, userId, body);
  std::string signature = BackendSignatureProvider::GenerateRequestSignature(settings_.Key, canonical);
  return BackendRequestAddress::Format(settings_.BaseUrl, container.Call->BasePath(), timestamp, signature);
}

std::shared_ptr<engine::HttpRequest> Backend::PrepareRequest(BackendCallContainer& container) {
  BackendCall& call = *container.Call;
  std::string userId = GetUserId();
  std::string deviceId = GetDeviceId();
  // The ids are part of the call's stored text, so a change makes that text stale. A call that has
  // never been sent has no ids yet and also takes this path.
  if (call.UserId != userId || call.DeviceId != deviceId) container.ForgetStoredText();
  call.UserId = userId;
  call.DeviceId = std::move(deviceId);
  // The body is built after the ids are set, since it contains them, and before the address, since
  // the signature covers it. It is moved into the request only once both uses are done.
  std::string body = container.ConvertCallToJson();
  std::string url = GetRequestUrl(container, userId, body);
  ZynDebug::Log("[Backend] Request " + call.BasePath());
  auto request = engine::HttpRequest::Post(std::move(url), std::move(body), "application/json");
  PrepareRequestHeaders(*request);
  request->SetTimeout(RequestTimeoutSeconds);
  request->SetRedirectLimit(0);
  request->SetMaxResponseBytes(MaxAnswerBytes);
  return request;
}

void Backend::PrepareRequestHeaders(engine::HttpRequest& request) const {
  std::string info = ClientInfo();
  request.SetRequestHeader("QM-Client-Info", info);
  request.SetRequestHeader("User-Agent", info);
  request.SetRequestHeader("Content-Type", "application/json");
}

void Backend::PrintQueueForDebug() const {
  engine::Log::Info("Backend calls #: " + std::to_string(QueueCount()));
  engine::Log::Info(ToString(Queue()));
}

void Backend::RemoveBackendCall(BackendCallContainers& queue, std::size_t index) {
  queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(index));
  isDirty_ = true;
}

// Runs between sending passes, so it never removes a call in flight. Entries set to Wait are
// skipped; the others are flagged as timed out, and leave the queue only if their container says
// so, while the rest stay and are still sent.
void Backend::DiscardTimeouts(BackendCallContainers& queue) {
  for (std::size_t i = 0; i < queue.size(); ++i) {
    auto& container = *queue[i];
    if (container.TimeoutBehaviour == TimeoutBehaviourType::Wait) continue;
    if (!container.DidTimeout()) continue;
    container.Call->Response().IsTimeout = true;
    if (container.DiscardOnTimeout()) {
      // Marked before removal, because the routine returned by Request ends on the processed state
      // and not on the call's absence from the queue.
      container.MarkAsProcessed();
      RemoveBackendCall(queue, i);
      // The next entry has moved into this slot. At index 0 the unsigned value wraps around, and
      // the loop's increment brings it back to 0.
      --i;
    }
  }
}

// Turns any complete answer into the call's response. A status of 500, for example, keeps its text
// and code but is not parsed as JSON, and the caller still removes the call instead of retrying
// it.
void Backend::ProcessResponse(BackendCall& call, const engine::HttpRequest& request) {
  BackendResponseData response;
  if (!request.error().empty()) response.ErrorDescription = request.error();
  response.ResponseCode = request.responseCode();
  response.Text = request.body();
  ZynDebug::Log("[Backend] Response " + call.BasePath());
  response.TimestampReceivedSecondsSince1970 = RoundedUnixSecondsNow();
  bool httpError = request.responseCode() >= 400 || request.result() != engine::HttpResult::Success;
  if (!response.Text.empty() && !httpError) {
    auto node = JSON::Deserialize(response.Text);
    if (node) response.JsonObject = std::shared_ptr<JSONNode>(std::move(node));
    else engine::Log::Error("[BACKEND] Response not valid json");
  }
  if (httpError)
    ZynDebug::LogWarning("[BACKEND] HttpError " + call.BasePath() + " : " + std::to_string(request.responseCode()),
                         request.error());
  call.SetResponse(std::move(response));
  AfterProcessed(call);
}

// Fills the response from a bundled resource. A missing or unsuitable mock is logged and leaves
// JsonObject unset by this method, yet the caller counts the call as processed either way.
void Backend::ProcessMockedResponse(BackendCall& call) {
  std::string path = call.GetMockPath();
  call.SetResponse(BackendResponseData{});
  engine::Log::Warning("Loading mock from " + path);
  if (auto text = engine::Resources::LoadText(path)) {
    auto node = JSON::Deserialize(*text);
    // Only a dictionary is accepted, because the parse helpers of BackendCall look up members by
    // name in JsonObject.
    if (node && node->AsDictionary()) call.Response().JsonObject = std::shared_ptr<JSONNode>(std::move(node));
    else engine::Log::Error("[Backend] Mock is not a JSON object: " + path);
  } else {
    engine::Log::Error("[Backend] Missing mock for " + call.ClassName());
  }
  call.Response().TimestampReceivedSecondsSince1970 = RoundedUnixSecondsNow();
  AfterProcessed(call);
}

// Has to follow SetResponse, since the command reads the answer from the merge call itself. Other
// kinds of call need no work here.
void Backend::AfterProcessed(BackendCall& call) {
  if (auto* merge = dynamic_cast<MergeCall*>(&call)) {
    _commandFactory->Get<MergeBackendCallsCommand>()->RunUpdateGameStateResponse(*merge);
  }
}

engine::RoutinePtr Backend::ProcessLoop() {
  // The object and the flag are passed as parameters because a coroutine copies those into its
  // frame; captures would belong to the temporary lambda, which is gone after the first
  // suspension.
  return [](Backend* self, std::shared_ptr<bool> alive) -> engine::Coroutine {
    // Waits while there is nothing to send, as a wait rather than a step every frame.
    auto nothingToSend = [self, alive] { return *alive && self->cachedData_->BackendCallContainers.empty(); };
    engine::RoutinePtr untilCalls = std::make_shared<engine::WaitWhile>(nothingToSend);
    while (*alive) {
      // Gives up a frame on each round, so a pass that finishes at once cannot keep the loop
      // spinning.
      co_yield nullptr;
      if (!*alive) break;
      if (self->cachedData_->BackendCallContainers.empty()) {
        co_yield untilCalls;
        if (!*alive) break;
      }
      self->DiscardTimeouts(self->cachedData_->BackendCallContainers);
      // The pass receives shared ownership of the queue data, so its reference stays valid even if
      // cachedData_ is replaced or the object is destroyed while the pass is suspended.
      engine::RoutinePtr pass = self->SendBackendCalls(self->cachedData_);
      co_yield pass;
    }
  }(this, alive_)
                 .Share();
}

engine::RoutinePtr Backend::SendBackendCalls(std::shared_ptr<CachedData> data) {
  return [](Backend* self, std::shared_ptr<bool> alive, std::shared_ptr<CachedData> data) -> engine::Coroutine {
    const bool online = NetworkHelper::IsOnline();
    // Stays 0 for the whole pass: a processed call is removed and the next one moves to the front,
    // while an unprocessed one ends the pass. This keeps the calls in order, as no call overtakes
    // one that still waits.
    std::size_t index = 0;
    auto& queue = data->BackendCallContainers;
    while (*alive && index < queue.size()) {
      std::shared_ptr<BackendCallContainer> container = queue[index];
      BackendCall& call = *container->Call;
      if (online && call.ShouldMock()) {
        self->ProcessMockedResponse(call);
        container->MarkAsProcessed();
      } else if (online && !call.ShouldFakeTimeout() && self->settings_.Usable()) {
        auto request = self->PrepareRequest(*container);
        // Set before the wait so that RunMerge can recognise the call and hold it back while its
        // answer is pending.
        self->inFlight_ = container;
        self->http_->Send(request);
        co_yield request;
        if (!*alive) co_return;
        // Cleared whatever the result was, so that a call kept for a retry can be folded into a
        // later merge.
        self->inFlight_.reset();
        auto result = request->result();
        // Only a complete status and body is an answer; anything else keeps the call for a retry.
        if (result != engine::HttpResult::Success && result != engine::HttpResult::ProtocolError) {
          ZynDebug::Log("[Backend] Network Error: " + request->error());
        } else {
          self->ProcessResponse(call, *request);
          container->MarkAsProcessed();
        }
      }
      if (container->IsProcessed()) {
        // The merge may have rebuilt the queue meanwhile; remove this container wherever it is.
        for (std::size_t i = 0; i < queue.size(); ++i) {
          if (queue[i] == container) {
            self->RemoveBackendCall(queue, i);
            break;
          }
        }
        continue;
      }
      // Reached when offline, on a faked timeout, with unusable settings or after a network
      // failure. The pass waits 5 seconds and ends, so timeouts that fall due during the pause are
      // handled only by the next round of ProcessLoop.
      co_yield self->WaitForRetryPeriod;
      break;
    }
  }(this, alive_, std::move(data))
                 .Share();
}

// Looks once a second, so several changes within that second cost one write, and an unchanged
// queue costs none because Flush returns at once.
engine::RoutinePtr Backend::SaveProcess() {
  return [](Backend* self, std::shared_ptr<bool> alive) -> engine::Coroutine {
    auto wait = std::make_shared<engine::WaitForSeconds>(SaveIntervalSeconds);
    while (*alive) {
      co_yield wait;
      if (!*alive) break;
      self->Flush();
    }
  }(this, alive_)
                 .Share();
}
