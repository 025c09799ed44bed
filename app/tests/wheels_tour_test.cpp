// The wheels on the real application, in portrait and landscape: a player the loopback
// game server knows at level 20 (both wheels open) with one wooden ticket opens the wheel from the navigation bar, spins the ticket into the wooden
// jackpot, then looks at the diamond wheel and its jackpot information. With
// GAME_SHOTS_DIR set, every step's screenshot is written there.
#include <gtest/gtest.h>

#include "app/tests/loopback_tour.h"

std::vector<TourStep> WheelsRoute();

namespace {

struct WheelsTourTest : LoopbackTourHosts, ::testing::TestWithParam<bool> {
  WheelsTourTest() { AnswerSetupAtLevel(server, 20); }

  void Play(const std::vector<TourStep>& route) { PlayTourInOrientation(GetParam(), route); }
};

TEST_P(WheelsTourTest, the_wheel_tab_spins_the_wooden_wheel_to_its_jackpot_and_shows_the_diamond_wheel) { Play(WheelsRoute()); }

INSTANTIATE_TEST_SUITE_P(Orientations, WheelsTourTest, ::testing::Values(false, true),
                         [](const auto& info) { return OrientationName(info.param); });

}  // namespace
