/*
 * Drives the session tracker, the round tracker and the life cycle dispatcher through simulated
 * time and application pauses. Advance moves time on and runs frames, which is where delays end
 * and held starts are offered; Pump then waits for the resulting requests. Expectations are read
 * from the delivered addresses, from the trackers' own data or from the error log. The rig must be
 * initialised before a tracker is used through Tracking.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "platform_client/records/service_log_recorder.h"
#include "telemetry/tracking/round_tracker.h"
#include "telemetry/tracking/session_tracker.h"
#include "telemetry/tracking/tracking_life_cycle_dispatcher.h"
#include "tracking_rig.h"

using namespace Zintu::Services::Tracking;
using tracking_testing::TrackingRig;

namespace {

void Pause(bool paused) { engine::Application::NotifyPause(paused); }

TEST(SessionTracker, AwakeComesFirstAndTheSessionStartsAboutTwoSecondsLater) {
  TrackingRig rig;
  // 1.9 s and then 0.2 s more lie on either side of the 2000 ms start delay.
  rig.Advance(1.9);
  ASSERT_TRUE(rig.Pump([&] { return rig.collector.AnsweredCount() >= 1; }));
  EXPECT_EQ(rig.Calls(true), (std::vector<std::string>{"awake"}));
  rig.Advance(0.2);
  ASSERT_TRUE(rig.Pump([&] { return rig.collector.AnsweredCount() >= 4; }));
  EXPECT_EQ(rig.Calls(true), (std::vector<std::string>{"awake", "pgr", "device", "apa"}));
  const auto awake = rig.TargetsOf("awake")[0];
  const auto start = rig.TargetsOf("pgr")[0];
  // No session exists yet at "awake", so "sid" is null and "pt" is the stored total, 0 for a new
  // install; "awake_id" is what ties it to the later "pgr".
  EXPECT_EQ(TrackingRig::Param(awake, "sid"), "null");
  EXPECT_EQ(TrackingRig::Param(awake, "pt"), "0");
  EXPECT_EQ(TrackingRig::Param(start, "awake_id"), TrackingRig::Param(awake, "awake_id"));
  EXPECT_EQ(TrackingRig::Param(awake, "awake_id").size(), 36u);
  EXPECT_EQ(TrackingRig::Param(start, "sid").size(), 32u);
  EXPECT_EQ(TrackingRig::Param(start, "sc"), "1");
  EXPECT_EQ(TrackingRig::Param(rig.TargetsOf("apa")[0], "ref"), "null");
}

TEST(SessionTracker, AHeldStartIsOfferedAboutOnceASecondAndPausesMeanwhileSendNothing) {
  TrackingRig rig(false);
  int offers = 0;
  bool agree = false;
  // The callback may change the map, and its return value decides whether the start goes out. It
  // is set before Init so that no start gets past it.
  Tracking::SetOnSessionStart([&](ParameterMap& data) {
    ++offers;
    data.Set("offer", offers);
    return agree;
  });
  rig.Init();
  rig.Advance(2.1);
  EXPECT_EQ(offers, 1);
  EXPECT_TRUE(Tracking::sessionTracker().HoldsSessionStart());
  Pause(true);
  Pause(false);
  rig.Advance(10);
  // One offer at the end of the start delay plus one a second for 10 s makes about 11; the range
  // allows for frame rounding.
  EXPECT_GE(offers, 10);
  EXPECT_LE(offers, 12);
  agree = true;
  rig.Advance(1.1);
  const int agreedAt = offers;
  rig.Advance(3);
  EXPECT_EQ(offers, agreedAt);
  ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("pgr").size() == 1; }));
  EXPECT_TRUE(rig.TargetsOf("send").empty());
  // The install events follow the first session start even while it is held.
  EXPECT_EQ(rig.Calls(true).back(), "pgr");
  // The same map was offered each time, so it carries the last offer's number.
  EXPECT_EQ(TrackingRig::Param(rig.TargetsOf("pgr")[0], "offer"), std::to_string(agreedAt));
}

TEST(SessionTracker, AResumeWithinSixtySecondsKeepsTheSessionAndALaterOneStartsANewOne) {
  TrackingRig rig;
  rig.Advance(2.1);
  ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("apa").size() == 1; }));
  const std::string firstSid = TrackingRig::Param(rig.TargetsOf("pgr")[0], "sid");
  Pause(true);
  rig.Advance(59, 0.5);
  Pause(false);
  // No new "pgr" is expected here, so an extra event is needed to show which "sid" is current.
  Tracking::Track("probe");
  ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("probe").size() == 1; }));
  EXPECT_EQ(rig.TargetsOf("pgr").size(), 1u);
  EXPECT_EQ(TrackingRig::Param(rig.TargetsOf("probe")[0], "sid"), firstSid);

  Pause(true);
  // 61 s exceeds the limit of 60, so this resume starts session 2, which the earlier pause of 59 s
  // did not.
  rig.Advance(61, 0.5);
  Pause(false);
  ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("pgr").size() == 2; }));
  const std::string second = rig.TargetsOf("pgr")[1];
  EXPECT_NE(TrackingRig::Param(second, "sid"), firstSid);
  EXPECT_EQ(TrackingRig::Param(second, "sc"), "2");
  EXPECT_EQ(rig.TargetsOf("send").size(), 2u);
  // Leaves time for a second "device" or "apa", which a new session must not bring: they belong to
  // the install.
  rig.Pump([] { return false; }, 0.3);
  EXPECT_EQ(rig.TargetsOf("device").size(), 1u);
  EXPECT_EQ(rig.TargetsOf("apa").size(), 1u);
}

TEST(SessionTracker, PlayTimeCountsEachForegroundSecondOnceAndIsKeptAcrossStarts) {
  {
    TrackingRig rig;
    rig.Advance(2.1);  // the session starts
    rig.Advance(10, 0.5);
    Pause(true);  // +10
    rig.Advance(30, 0.5);
    Pause(false);  // within 60 s: the same session goes on
    rig.Advance(5, 0.5);
    Pause(true);  // +5, not the 45 s since the session start
    auto data = Tracking::sessionTracker().GetSessionTrackerData();
    ASSERT_TRUE(data);
    // About 10.1 s have passed at the first pause and count as 10; the 30 s break adds nothing,
    // and the next 5 s make 15.
    EXPECT_EQ(data->totalPlaytimeSeconds, 15);
    EXPECT_EQ(data->sessionCount, 1);
    ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("send").size() == 2; }));
    ASSERT_TRUE(rig.Settle());
    Tracking::ResetForTests();
    rig.collector.ClearRequests();
    // Init on the same data reads back 15 s and one session. "sc" is still 1 because this run
    // hasn't started its own session yet.
    rig.Init();
    ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("awake").size() == 1; }));
    // Before the first session start of a run "pt" is the stored total.
    EXPECT_EQ(TrackingRig::Param(rig.TargetsOf("awake")[0], "pt"), "15");
    EXPECT_EQ(TrackingRig::Param(rig.TargetsOf("awake")[0], "sc"), "1");
  }
}

TEST(RoundTracker, RoundsCarryTheirCountersAndTheDurationLeavesPausesOut) {
  TrackingRig rig;
  auto& rounds = Tracking::roundTracker();
  rounds.StartLifecycle(Tracking::persistentDataPath());
  rounds.TrackStartOfRound(3, "level3");
  // The round has 5 + 5 s in the foreground around a 10 s pause, so its "duration" is 10 and not
  // 20.
  rig.Advance(5, 0.25);
  Pause(true);
  rig.Advance(10, 0.5);
  Pause(false);
  rig.Advance(5, 0.25);
  rounds.TrackEndOfRound(3, "level3", 1200, static_cast<int>(RoundOutcome::RoundWon),
                         ParameterMap{{"mode", std::string("weekly")}});
  rounds.TrackStartOfRound(3, "level3");
  rounds.TrackEndOfRound(3, "level3", 10, static_cast<int>(RoundOutcome::RoundLost));
  ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("eor").size() == 2; }));
  auto sor = rig.TargetsOf("sor");
  auto eor = rig.TargetsOf("eor");
  EXPECT_EQ(TrackingRig::Keys(sor[0]).front(), "round_id");
  EXPECT_EQ(TrackingRig::Param(sor[0], "round_id").size(), 32u);
  EXPECT_EQ(TrackingRig::Param(sor[0], "rlvl"), "3");
  EXPECT_EQ(TrackingRig::Param(sor[0], "rlvln"), "level3");
  EXPECT_EQ(TrackingRig::Param(sor[0], "t_rounds"), "1");
  EXPECT_EQ(TrackingRig::Param(sor[0], "rlvl_rounds"), "1");
  EXPECT_EQ(TrackingRig::Param(sor[1], "rlvl_rounds"), "2");
  EXPECT_EQ(TrackingRig::Keys(eor[0])[0], "mode");
  EXPECT_EQ(TrackingRig::Param(eor[0], "duration"), "10");
  EXPECT_EQ(TrackingRig::Param(eor[0], "score"), "1200");
  EXPECT_EQ(TrackingRig::Param(eor[0], "outcome"), "1");
  EXPECT_EQ(TrackingRig::Param(eor[0], "tw_rounds"), "1");
  // One win and one loss: the won round doesn't raise "t_fails".
  EXPECT_EQ(TrackingRig::Param(eor[1], "t_fails"), "1");
  EXPECT_EQ(TrackingRig::Param(eor[1], "round_id"), TrackingRig::Param(sor[1], "round_id"));
  EXPECT_EQ(rounds.GetRoundData().PlayedRoundsInTotal(), 2);
}

TEST(RoundTracker, EndingARoundThatWasNotStartedLogsAndSendsNothing) {
  TrackingRig rig;
  auto& rounds = Tracking::roundTracker();
  rounds.StartLifecycle(Tracking::persistentDataPath());
  // Round 0 is open under the name "default". Ending 0 as "other" fails, so the number alone is
  // not enough to match a round.
  rounds.TrackStartOfRound(0, "default");
  ServiceLogRecorder log;
  EXPECT_EQ(rounds.TrackEndOfRound(0, "other", 5, 0), nullptr);
  EXPECT_EQ(log.Lines(Utilities::SeverityId::Error),
            (std::vector<std::string>{"Can't end round, round was not started yet for 0, other"}));
}

TEST(TrackingLifeCycleDispatcher, AReceiverAddedAfterTheStartIsWokenAndStartedBeforeItsFirstUpdate) {
  TrackingRig rig;
  rig.Advance(0.1);
  struct Recorder : ILifeCycleReceiver {
    std::vector<std::string> calls;
    void Awake() override { calls.push_back("awake"); }
    void Start() override { calls.push_back("start"); }
    // Updates in a row are recorded once, so the expected list doesn't depend on the number of
    // frames.
    void Update(float) override {
      if (calls.empty() || calls.back() != "update") calls.push_back("update");
    }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  };
  auto late = std::make_shared<Recorder>();
  TrackingLifeCycleDispatcher::AddReceiver(late);
  // AddReceiver calls nothing on the receiver itself; the calls come with the next frames.
  EXPECT_TRUE(late->calls.empty());
  rig.Advance(0.05);
  Pause(true);
  EXPECT_EQ(late->calls, (std::vector<std::string>{"awake", "start", "update", "pause"}));
}

}  // namespace
