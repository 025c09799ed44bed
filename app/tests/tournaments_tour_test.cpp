// The league and the team battle on the real application, in portrait and landscape: a
// player the loopback game server knows at level 20, signed in to the loopback social
// network, placed in a running league and on a running team battle with friends, opens
// them from the main menu (on its second launch, signed in from the start). With GAME_SHOTS_DIR set, every step's screenshot is written there.
#include <gtest/gtest.h>

#include "app/tests/loopback_tour.h"
#include "economy/commands/tests/setup_answers.h"
#include "tools/social_server/social_server.h"

std::vector<TourStep> RunningTournamentsFirstLaunch();
std::vector<TourStep> RunningTournamentsRoute();

namespace {

struct TournamentsTourTest : LoopbackTourHosts, ::testing::TestWithParam<bool> {
  social_testing::SocialServer social{false};
  ScopedVariable graph{"GAME_SOCIAL_GRAPH_URL", social.BaseUrl()};
  ScopedVariable token{"GAME_SOCIAL_ACCESS_TOKEN", "token-me"};

  TournamentsTourTest() {
    // The league's opponents and both teams are the player's friends, with pictures.
    social_testing::SocialUser me{"1002", "Me Myself", "Me", "Myself"};
    static const char* names[] = {"Anna", "Ben", "Chen", "Dora", "Emil", "Fay", "Gus", "Hana", "Ivo"};
    for (int i = 0; i < 9; ++i) {
      social_testing::SocialUser user{std::to_string(3001 + i), names[i], names[i], ""};
      user.picture = social_testing::SolidPng(64, 64, static_cast<std::uint8_t>(60 + 20 * i),
                                              static_cast<std::uint8_t>(180 - 15 * i), 150);
      social.AddUser(user);
      me.friends.push_back(user.id);
    }
    social.AddUser(me);
    social.AddToken("token-me", me.id);

    game_testing::ServerPlayer player = server.Player();
    player.level = 20;
    player.events.clear();  // no timed event asks for its tutorial on the way
    player.leagueScore = 1500;
    player.leagueOpponents = {{"3001", 2400, "SE", "av3"}, {"3002", 1800, "US", "av1"},
                              {"3003", 900, "JP", "default"}, {"3004", 300, "BR", "av5"}};
    player.battleScore = 700;
    player.blueUsers = {{"3005", 1200, 2, 1, 1}, {"3006", 400}};
    player.redUsers = {{"3007", 1500, 1, 0, 1}, {"3008", 900}, {"3009", 200}};
    server.SetPlayer(player);
    server.SetHandler("/game/setup", [](const game_testing::GameRequest&) {
      economy_testing::SetupAnswer answer;
      answer.level = 20;
      answer.applicationSetup = R"({"remaining_challenge_time":"3600"})";
      return game_testing::GameAnswer{200, answer.Text()};
    });
  }

  void Play(const std::vector<TourStep>& route) { PlayTourInOrientation(GetParam(), route); }
};

TEST_P(TournamentsTourTest, a_level_twenty_player_finds_the_league_and_the_team_battle_running) {
  Play(RunningTournamentsFirstLaunch());
  if (HasFailure()) return;
  Play(RunningTournamentsRoute());
}

INSTANTIATE_TEST_SUITE_P(Orientations, TournamentsTourTest, ::testing::Values(false, true),
                         [](const auto& info) { return OrientationName(info.param); });

}  // namespace
