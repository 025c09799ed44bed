/*
 * Keeps the advertising id and its listeners in one shared state and fills it from the native
 * helper. Awake starts the fetch, Update polls for the answer, and the answer is stored and then
 * handed to the listeners.
 */
#include "telemetry/tracking/android_ad_id.h"

#include "engine/core/game_object.h"
#include "foundation/utilities/log.h"
#include "sdk/tracking_plugins/tracking_plugins.h"

namespace Zintu::Services::Tracking {

namespace {
struct AdIdState {
  std::optional<std::string> adId;
  std::vector<AndroidAdId::AdIdReciever> handlers;
};
AdIdState& State() {
  static AdIdState state;
  return state;
}
}  // namespace

const std::optional<std::string>& AndroidAdId::adId() { return State().adId; }
void AndroidAdId::SetAdId(std::string id) { State().adId = std::move(id); }
std::vector<AndroidAdId::AdIdReciever>& AndroidAdId::AdIdRecieved() { return State().handlers; }
void AndroidAdId::ResetForTests() { State() = AdIdState{}; }

void AndroidAdIdReceiver::Awake() {
  Utilities::Log::Info("TRACKING: RETRIEVING GOOGLE AD ID");
  try {
    sdk::AndroidAdIdPlugin::fetchAdId(gameObject().name());
    // Reached only if the fetch did not throw; after a failure Update never polls.
    waiting_ = true;
  } catch (const std::exception& error) {
    Utilities::Log::Error(std::string(error.what()));
  }
}

void AndroidAdIdReceiver::Update() {
  // True only for the update that takes the answer, which is what updateWasIdle reports.
  answered_ = false;
  if (!waiting_) return;
  auto answer = sdk::AndroidAdIdPlugin::TakeAnswer(gameObject().name());
  if (!answer) return;
  answered_ = true;
  waiting_ = false;
  OnReceivedAndroidAdId(*answer);
}

void AndroidAdIdReceiver::OnReceivedAndroidAdId(const std::optional<std::string>& adId) {
  if (!adId) {
    Utilities::Log::Error("FAILED TO RETRIEVE GOOGLE AD ID");
    return;
  }
  Utilities::Log::Info("RETRIEVED GOOGLE AD ID");  // the id itself is never logged
  // Stored before the handlers run, so a handler that calls adId() already sees the new id.
  AndroidAdId::SetAdId(*adId);
  for (auto& handler : AndroidAdId::AdIdRecieved())
    if (handler) handler(*adId);
}

}  // namespace Zintu::Services::Tracking
