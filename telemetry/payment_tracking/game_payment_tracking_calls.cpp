/*
 * Sends payment steps tagged with the flow that was opened last. TrackOpen sets and saves that
 * flow, later steps reuse it, and a cancellation clears it.
 */
#include "telemetry/payment_tracking/game_payment_tracking_calls.h"

#include <cctype>

#include "telemetry/tracking/tracking.h"

using Zintu::Services::Tracking::ParameterMap;
using Zintu::Services::Tracking::Tracking;

namespace {

template <class E>
std::string LowerName(E value) {
  std::string text = engine::EnumToString(value);
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void GamePaymentTrackingCalls::Initialize() {
  try {
    LoadInto(PrefStoreKey);
  } catch (const JsonException&) {
    // Kept aside by the store; no flow.
    _currentPaymentFlow.reset();
  }
}

void GamePaymentTrackingCalls::TrackOpen(PaymentFlow flow) {
  SetCurrentPaymentFlow(flow);
  SendStep(PaymentStep::OpenShop, flow);
}

void GamePaymentTrackingCalls::TrackBuyPressed() { SendStep(PaymentStep::BuyClicked, _currentPaymentFlow); }

void GamePaymentTrackingCalls::TrackCancelled() {
  // The step must go out before the flow is cleared, since SendStep sends nothing without one.
  SendStep(PaymentStep::StorePurchaseCancelled, _currentPaymentFlow);
  SetCurrentPaymentFlow(std::nullopt);
}

void GamePaymentTrackingCalls::SetCurrentPaymentFlow(std::optional<PaymentFlow> flow) {
  _currentPaymentFlow = flow;
  Save(PrefStoreKey, nullptr);
}

void GamePaymentTrackingCalls::SendStep(PaymentStep step, std::optional<PaymentFlow> flow) {
  // Before tracking is initialized the step is dropped, but the flow has already been saved by
  // then.
  if (!flow || !Tracking::IsInitialized()) return;
  Tracking::Track("payment_details", ParameterMap{{"step", LowerName(step)}, {"flow", LowerName(*flow)}});
}
