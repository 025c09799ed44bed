/*
 * Checks the payment steps as the tracking rig receives them, along with the saved flow. Each test
 * drives GamePaymentTrackingCalls, flushes with a marker event and then compares the full ordered
 * list of steps, so an unwanted extra step fails it as well as a missing one.
 */
#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "foundation/persistence/common_serializer.h"
#include "telemetry/payment_tracking/game_payment_tracking_calls.h"
#include "../../tracking/tests/tracking_rig.h"

namespace {

using tracking_testing::TrackingRig;

struct PaymentTrackingTest : ::testing::Test {
  TrackingRig rig;
  // Members initialize in order of declaration, so the preferences are reopened after the rig is
  // built; the comma expression merely gives the member a value.
  bool reopened = (engine::PlayerPrefs::ReopenInstance(), true);

  // The "payment_details" steps received as "step/flow", in order.
  std::vector<std::string> Steps(std::size_t count) {
    // Waits for at least the expected count but returns every step received, which lets surplus
    // steps show up in the comparison.
    EXPECT_TRUE(rig.Pump([&] { return rig.TargetsOf("payment_details").size() >= count; }));
    std::vector<std::string> steps;
    for (const auto& target : rig.TargetsOf("payment_details"))
      steps.push_back(TrackingRig::Param(target, "step") + "/" + TrackingRig::Param(target, "flow"));
    return steps;
  }
  // Sends a marker event and waits for it: every earlier event has arrived by then.
  void Flush() {
    Zintu::Services::Tracking::Tracking::Track("marker");
    // The wait is for exactly one marker, so this fits a single call per test.
    ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("marker").size() == 1; }));
  }
};

TEST_F(PaymentTrackingTest, steps_name_the_current_flow_and_nothing_goes_out_without_one) {
  GamePaymentTrackingCalls payments;
  payments.Initialize();
  payments.TrackBuyPressed();  // no shop opened yet
  payments.TrackCancelled();
  payments.TrackOpen(PaymentFlow::Coins);
  payments.TrackOpen(PaymentFlow::Gold);
  payments.TrackBuyPressed();
  payments.TrackCancelled();
  payments.TrackCancelled();  // the flow went with the first
  payments.TrackBuyPressed();
  payments.TrackOpen(PaymentFlow::LevelUpOffer);
  payments.SetCurrentPaymentFlow(std::nullopt);  // a completed purchase
  payments.TrackBuyPressed();
  payments.TrackOpen(PaymentFlow::Sale);
  Flush();
  // Ten steps are attempted and six arrive: the first two, the second cancellation and the two
  // presses after a cleared flow send nothing.
  EXPECT_EQ(Steps(6), (std::vector<std::string>{"openshop/coins", "openshop/gold", "buyclicked/gold",
                                                "storepurchasecancelled/gold", "openshop/levelupoffer",
                                                "openshop/sale"}));
}

TEST_F(PaymentTrackingTest, the_current_flow_survives_a_restart_and_a_cleared_flow_is_stored_as_null) {
  {
    GamePaymentTrackingCalls payments;
    payments.Initialize();
    payments.TrackOpen(PaymentFlow::Sale);
  }
  // Reopening the preferences stands in for a restart, so the next object can learn its flow only
  // through Initialize.
  engine::PlayerPrefs::ReopenInstance();
  GamePaymentTrackingCalls next;
  next.Initialize();
  EXPECT_EQ(next.CurrentPaymentFlow(), PaymentFlow::Sale);
  next.TrackBuyPressed();
  next.SetCurrentPaymentFlow(std::nullopt);
  const std::string stored =
      engine::PlayerPrefs::Instance().GetString(StoredModels::Key(PaymentTrackingCalls::PrefStoreKey));
  // The backslashes are part of the stored text: the model's JSON sits as an escaped string inside
  // an outer JSON document.
  EXPECT_NE(stored.find("{\\\"_currentPaymentFlow\\\":null}"), std::string::npos) << stored;
  engine::PlayerPrefs::ReopenInstance();
  GamePaymentTrackingCalls third;
  third.Initialize();
  EXPECT_EQ(third.CurrentPaymentFlow(), std::nullopt);
  Flush();
  EXPECT_EQ(Steps(2), (std::vector<std::string>{"openshop/sale", "buyclicked/sale"}));
}

}  // namespace
