/*
 * Appends each request to one process-wide list, tagged with its kind and with only the fields
 * that kind uses filled in. There is no locking, so calls must not overlap.
 */
#include "sdk/attribution/attribution_sdk.h"

namespace sdk {
namespace {

struct State {
  std::vector<Attribution::Call> calls;
  bool started = false;
};

// Built on first use, so it is ready however early the first call comes.
State& TheState() {
  static State state;
  return state;
}

}  // namespace

void Attribution::AddSessionCallbackParameter(const std::string& key, const std::string& value) {
  TheState().calls.push_back({.kind = Call::Kind::SessionCallbackParameter, .key = key, .value = value});
}

void Attribution::AddSessionPartnerParameter(const std::string& key, const std::string& value) {
  TheState().calls.push_back({.kind = Call::Kind::SessionPartnerParameter, .key = key, .value = value});
}

void Attribution::Start(const Config& config) {
  TheState().calls.push_back({.kind = Call::Kind::Start, .config = config});
  TheState().started = true;
}

void Attribution::TrackEvent(const Event& event) {
  TheState().calls.push_back({.kind = Call::Kind::TrackEvent, .event = event});
}

bool Attribution::IsStarted() { return TheState().started; }

// Refers to the live list: later calls extend it and Reset empties it.
const std::vector<Attribution::Call>& Attribution::Calls() { return TheState().calls; }

void Attribution::Reset() { TheState() = State{}; }

}  // namespace sdk
