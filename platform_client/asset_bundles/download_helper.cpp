/*
 * Runs bundle and text downloads as coroutines that poll a web request until it and its handler
 * are finished. The public methods wrap these coroutines in typed routines, and they all send
 * through one shared client slot. CheckInProgress is the common gate: it keeps the loops waiting,
 * ends them, or throws for a failed attempt. A finished bundle is registered in AssetBundleCache
 * before it is handed out, and a text can be served from WWWCache without a request.
 */
#include "platform_client/asset_bundles/download_helper.h"

#include "engine/bundles/bundle_cache.h"
#include "engine/core/coroutine.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/routine_value.h"
#include "foundation/utilities/log.h"
#include "foundation/utilities/time.h"
#include "platform_client/asset_bundles/asset_bundle_cache.h"
#include "platform_client/asset_bundles/md5_util.h"
#include "platform_client/asset_bundles/remote_exception.h"
#include "platform_client/asset_bundles/www_cache.h"

namespace Zintu::Services::AssetBundleManager {

// The coroutines here yield only named values: GCC 12 mishandles temporaries inside a
// co_yield expression.
namespace {
// 100-nanosecond ticks from 0001-01-01 to 1601-01-01, where file times start.
constexpr std::int64_t kFileTimeEpochTicks = 504'911'232'000'000'000;

// Disposes the request when the routine ends, however it ends.
struct DisposeOnExit {
  std::shared_ptr<engine::WebRequest> request;
  // The guard is a local of the coroutine, so destroying a suspended coroutine runs this as well
  // as a normal end or an exception.
  ~DisposeOnExit() { request->Dispose(); }
};

std::shared_ptr<engine::WebRequest> Send(std::string address, std::unique_ptr<engine::DownloadHandler> handler,
                                         std::size_t maxBytes) {
  auto request = engine::WebRequest::Get(std::move(address), std::move(handler));
  // Both limits are set before Send so that they hold for the whole transfer.
  request->http().SetStallTimeout(DownloadHelper::StallTimeout());
  request->http().SetMaxResponseBytes(maxBytes);
  request->Send(DownloadHelper::HttpClient());
  return request;
}

engine::Coroutine PollBundle(std::string bundleName, std::string address,
                             std::function<std::unique_ptr<engine::DownloadHandler>()> makeHandler,
                             ProgressCallback progress) {
  // The handler comes from a factory, so it is created, and its log line written, when the
  // coroutine body runs and not when the routine is built.
  DisposeOnExit guard{Send(address, makeHandler(), DownloadHelper::kMaxBundleBytes)};
  const auto& request = guard.request;
  while (DownloadHelper::CheckInProgress(address, *request, std::nullopt)) {
    if (progress) progress(request->downloadProgress());
    co_yield nullptr;
  }
  // The loop reports only while the transfer is unfinished, so the final 1 is sent here. It comes
  // before the bundle is tested, so a listener can see 1 and the attempt can still fail.
  if (progress) progress(1.f);
  // The cast is unchecked: each makeHandler passed to this coroutine must return a
  // DownloadHandlerAssetBundle.
  auto* handler = static_cast<engine::DownloadHandlerAssetBundle*>(request->downloadHandler());
  std::shared_ptr<engine::AssetBundle> bundle = handler->assetBundle();
  // The request's own error text is preferred, and the handler's is used when the request has
  // none.
  if (!bundle) throw AssetBundleLoadException(request->error().empty() ? handler->error() : request->error(), address);
  // Registered before the yield, so whoever waits for the result already finds the bundle in the
  // cache.
  AssetBundleCache::GetInstance().AddBundle(bundleName, bundle);
  engine::Value result = RoutineValue::From(bundle);
  co_yield result;
}

engine::Coroutine PollText(std::string address, std::optional<std::string> md5) {
  Utilities::Log::DebugFormatted("Downloading: {0}", address);
  DisposeOnExit guard{Send(address, std::make_unique<engine::DownloadHandlerBuffer>(), DownloadHelper::kMaxTextBytes)};
  while (DownloadHelper::CheckInProgress(address, *guard.request, md5)) co_yield nullptr;
  // The value must be a std::string, because DownloadText casts the routine's result to that type.
  engine::Value result = RoutineValue::From(std::string(guard.request->downloadHandler()->text()));
  co_yield result;
}

engine::Coroutine CachedText(std::string address, std::string md5) {
  auto cached = WWWCache::Read(address, md5);
  if (cached.HasValue()) {
    engine::Value result = RoutineValue::From(cached.Value());
    co_yield result;
    // Without this return the coroutine would go on to download a text it has already delivered.
    co_return;
  }
  // The MD5 goes along so that PollText checks the answer before yielding it. An empty MD5 turns
  // that check off.
  TypedRoutinePtr<std::string> download = DownloadHelper::DownloadText(address, md5);
  engine::RoutinePtr step = download;
  co_yield step;
  const std::string text = download->TypedCurrent();
  WWWCache::Write(address, text);
  engine::Value result = RoutineValue::From(text);
  co_yield result;
}
}  // namespace

DownloadHelper::ClientSlot& DownloadHelper::Client() {
  static ClientSlot slot;
  return slot;
}

engine::HttpClient& DownloadHelper::HttpClient() {
  auto& slot = Client();
  // The slot is empty on first use and also after SetHttpClient was given null. Both cases build a
  // client here and mark it as own.
  if (!slot.client) {
    slot.client = std::make_shared<engine::HttpClient>(nullptr);
    slot.own = true;
    try {
      slot.client->AddFileRoot(engine::Resources::root().string());
    } catch (const engine::ArgumentException&) {
      // No resources folder: no in-app bundles either.
    }
  }
  // The client made here follows the current world, so a new world keeps polling it.
  engine::Runtime* world = engine::Runtime::Current();
  // A client supplied by the caller has own set to false and is not attached. Repeated calls in
  // the same world do nothing, because the slot remembers the world it was attached to.
  if (slot.own && world != nullptr && world != slot.world) {
    slot.client->AttachTo(*world);
    slot.world = world;
  }
  return *slot.client;
}

void DownloadHelper::SetHttpClient(std::shared_ptr<engine::HttpClient> client) {
  // Replacing the whole slot also clears the remembered world, so a client built here later is
  // attached afresh.
  Client() = ClientSlot{std::move(client), false, nullptr};
}

std::string DownloadHelper::UncachedAddress(const std::string& address) {
  if (address.rfind("jar:", 0) == 0 || address.find('?') != std::string::npos) return address;
  // The difference counts 100-nanosecond ticks since 1601, so one second after that start gives
  // 10000000. A changing number keeps an answer stored for the plain address from being matched.
  return address + "?" + std::to_string(Time::UtcNow().Ticks() - kFileTimeEpochTicks);
}

BundleRoutine DownloadHelper::DownloadAssetBundleCached(std::string bundleName, std::string address,
                                                        engine::Hash128 hash, std::uint32_t crc,
                                                        ProgressCallback progress) {
  // Cleared before the lambda copies it, so the log line and both handler forms use the same
  // value. The flag is read when the method is called, not when the routine runs.
  if (!UseCRC) crc = 0;
  auto makeHandler = [address, hash, crc]() -> std::unique_ptr<engine::DownloadHandler> {
    // The cache lookup serves only the wording of the log line, so it is skipped at other
    // severities.
    if (Utilities::Log::MinSeverity() == Utilities::SeverityId::Debug) {
      bool cached = engine::BundleCache::Shared().IsVersionCached(address, hash);
      Utilities::Log::DebugFormatted(cached ? "Open cached version: {0} crc: {1} hash: {2}"
                                            : "Downloading: {0} crc: {1} hash: {2}",
                                     address, std::to_string(crc), hash.ToString());
    }
    // Without a valid hash there is no version to look up, so the handler gets just the address
    // and the CRC.
    if (hash.isValid()) return std::make_unique<engine::DownloadHandlerAssetBundle>(address, hash, crc);
    return std::make_unique<engine::DownloadHandlerAssetBundle>(address, crc);
  };
  return Coroutines::Cast<std::shared_ptr<engine::AssetBundle>>(
      PollBundle(std::move(bundleName), address, std::move(makeHandler), std::move(progress)).Share());
}

BundleRoutine DownloadHelper::DownloadAssetBundleUncached(std::string bundleName, std::string address,
                                                          std::uint32_t crc, ProgressCallback progress) {
  if (!UseCRC) crc = 0;
  // The appendix is the time the routine starts, when the download begins.
  auto body = [](std::string name, std::string plain, std::uint32_t crc, ProgressCallback progress) -> engine::Coroutine {
    // Computed once and used for the log, the handler and the request, since a second call could
    // give a different number.
    std::string full = UncachedAddress(plain);
    Utilities::Log::DebugFormatted("Downloading: {0} crc: {1}", full, std::to_string(crc));
    auto makeHandler = [full, crc]() -> std::unique_ptr<engine::DownloadHandler> {
      return std::make_unique<engine::DownloadHandlerAssetBundle>(full, crc);
    };
    engine::RoutinePtr poll = PollBundle(std::move(name), full, std::move(makeHandler), std::move(progress)).Share();
    co_yield poll;
  };
  return Coroutines::Cast<std::shared_ptr<engine::AssetBundle>>(
      body(std::move(bundleName), std::move(address), crc, std::move(progress)).Share());
}

TypedRoutinePtr<std::string> DownloadHelper::DownloadText(std::string address, std::optional<std::string> md5) {
  return Coroutines::Cast<std::string>(PollText(std::move(address), std::move(md5)).Share());
}

TypedRoutinePtr<std::string> DownloadHelper::DownloadTextCached(std::string address, std::string md5) {
  return Coroutines::Cast<std::string>(CachedText(std::move(address), std::move(md5)).Share());
}

bool DownloadHelper::CheckInProgress(const std::string& address, const engine::WebRequest& request,
                                     const std::optional<std::string>& md5) {
  const engine::DownloadHandler* handler = request.downloadHandler();
  // While the transfer runs, a handler that has finished, or none at all, ends the wait.
  if (!request.isDone()) return handler && !handler->isDone();
  const long status = request.responseCode();
  const std::string& error = request.error();
  // A 404 without error text passes this test and a 500 does not, so PollBundle still has to test
  // for a missing bundle.
  if (status >= 0 && status <= 499 && error.empty()) {
    if (md5 && !md5->empty() && handler) {
      std::string computed = MD5Util::GetMd5Hash(handler->data());
      // Compared as text, so the expected MD5 must use the same letter case as GetMd5Hash
      // produces.
      if (computed != *md5)
        throw WwwErrorException("MD5 Mismatch: expected='" + *md5 + "' real='" + computed + "'", address);
    }
    // The transfer can be over while the handler is still working on the data, so polling goes on
    // until both are done.
    return handler && !handler->isDone();
  }
  throw WwwErrorException(status, error, address);
}

}  // namespace Zintu::Services::AssetBundleManager
