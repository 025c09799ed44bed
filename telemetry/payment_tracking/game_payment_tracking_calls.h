#pragma once
// The payment funnel on the analytics client. The current flow is stored as versioned
// JSON under "PaymentTrackingCallsPrefsKey" (format 1, key "_currentPaymentFlow", null
// without a flow) and survives restarts; every step goes out as "payment_details" with
// the step and the flow in lower case, and never without a flow.
#include <optional>

#include "foundation/json/json_fields.h"
#include "foundation/persistence/common_serializer.h"
#include "shell/neighbours/tracking_and_social_services.h"

class GamePaymentTrackingCalls final : public PaymentTrackingCalls,
                                       public CommonSerializer<GamePaymentTrackingCalls> {
 public:
  void Initialize() override;
  void TrackOpen(PaymentFlow flow) override;
  void TrackBuyPressed() override;
  void TrackCancelled() override;
  void SetCurrentPaymentFlow(std::optional<PaymentFlow> flow) override;

  std::optional<PaymentFlow> CurrentPaymentFlow() const { return _currentPaymentFlow; }

  static void Describe(JsonFields<GamePaymentTrackingCalls>& f) {
    f.Field("_currentPaymentFlow", &GamePaymentTrackingCalls::_currentPaymentFlow);
  }

 private:
  static void SendStep(PaymentStep step, std::optional<PaymentFlow> flow);

  std::optional<PaymentFlow> _currentPaymentFlow;
};

GAME_TYPE_NAME(GamePaymentTrackingCalls, "GamePaymentTrackingCalls")
