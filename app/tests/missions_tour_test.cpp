// The missions on the real application, in portrait and landscape: a player the loopback
// game server knows at level 20 (missions open) plays a normal round whose end completes a
// mission, finds it completed on the missions screen (navigation bar), pays for another,
// and with five points plays the special-mission round from the screen; the menu then
// shows its reward and the points are taken. With GAME_SHOTS_DIR set, every step's
// screenshot is written there.
#include <gtest/gtest.h>

#include "app/tests/loopback_tour.h"

std::vector<TourStep> MissionsRoute();

namespace {

struct MissionsTourTest : LoopbackTourHosts, ::testing::TestWithParam<bool> {
  // No ad ever fills: whether the simulated interstitial is ready when the round ends would
  // otherwise depend on how long the round took in real time, and the queue would show it.
  ScopedVariable ads{"GAME_ADS_SIMULATION", "outcome=nofill"};
  MissionsTourTest() { AnswerSetupAtLevel(server, 20); }

  void Play(const std::vector<TourStep>& route) { PlayTourInOrientation(GetParam(), route); }
};

TEST_P(MissionsTourTest, a_round_completes_a_mission_and_the_screen_plays_the_special_round) { Play(MissionsRoute()); }

INSTANTIATE_TEST_SUITE_P(Orientations, MissionsTourTest, ::testing::Values(false, true),
                         [](const auto& info) { return OrientationName(info.param); });

}  // namespace
