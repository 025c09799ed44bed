// Arbitrary bytes as a life-request data text and as a page of received app requests: the
// text either reads (and then writes back to a text that reads the same) or fails with the
// data text's own exceptions; the page goes through the inbox refresh, which must finish or
// stop without crashing, and lists only requests with plain ids.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log_capture.h"
#include "sdk/social/scripted_social_sdk.h"
#include "social/life_requests/life_requests_service.h"
#include "social/life_requests/received_life_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::LogCapture quiet;
  quiet.Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);

  try {
    FacebookAppRequestData read = FacebookAppRequestData::FromBackendString(text);
    FacebookAppRequestData again =
        FacebookAppRequestData::FromBackendString(FacebookAppRequestData::ToBackendString(read));
    if (read.Amount == -1) read.Amount = 0;  // written as an empty field, read as 0
    if (!(again == read)) std::abort();
  } catch (const engine::ArgumentException&) {
  } catch (const engine::FormatException&) {
  } catch (const engine::OverflowException&) {
  }

  auto sdk = std::make_shared<sdk::ScriptedSocialSdk>();
  sdk->graph[LifeRequestsService::Query] = {"", text, std::nullopt};
  LifeRequestsService service;
  struct Source : Injection::FieldSource {
    std::shared_ptr<sdk::ISocialSdk> sdk;
    std::shared_ptr<void> Resolve(std::type_index, NameFn) override { return sdk; }
  } source;
  source.sdk = sdk;
  Injection::FieldFiller filler(source);
  service.InjectFields(filler);
  service.RefreshInbox();
  // Each page may ask for the next (answered "no route", which finishes the refresh).
  for (int i = 0; i < 4 && sdk->pending() > 0; ++i) sdk->Poll();
  if (const auto* inbox = service.InboxData())
    for (const auto& request : inbox->LifeRequestList())
      if (!IsPlainGraphId(request->appRequestId) || !IsPlainGraphId(request->senderFacebookUserId.value_or("")))
        std::abort();
  return 0;
}
