// The end-of-tournament results on the real application: a level-twenty player signed in
// to the loopback social network plays in a weekly tournament, a league and a team battle
// on its first launch; by the next one all three have ended on the loopback game server,
// and the main menu's popup queue shows the week's, the league's and the battle's result
// first, in that order, before the player is back on home, each tracked as a "popups" event.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/application_launcher.h"
#include "app/tests/loopback_tour.h"
#include "economy/commands/tests/setup_answers.h"
#include "engine/core/scene_manager.h"
#include "tools/social_server/social_server.h"

std::vector<TourStep> RunningTournamentsFirstLaunch();

namespace {

// Frames until done() holds, for up to 20 s of real time (the loopback servers answer in
// real time, however fast the frames are stepped).
void WaitInRealTime(PlayerTour& t, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < until) {
    t.Wait(0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool SceneLoaded(const std::string& name) { return engine::SceneManager::GetSceneByName(name).IsValid(); }

// Closes a result screen by its button and waits for the next one. A result that came in
// while another was shown waits for its model's next end-of-tournament check (every 30 s
// of game time), so the wait covers more than one check.
TourStep CloseResult(std::string step, std::string button, std::string next) {
  return {std::move(step),
          [button, next](PlayerTour& t) {
            t.Click(button);
            for (int i = 0; i < 700 && !SceneLoaded(next); ++i) {
              t.Wait(0.1);
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            t.WaitFor(next);
          },
          next};
}

std::vector<TourStep> EndedTournamentsRoute() {
  return {{"results-relaunch",
           [](PlayerTour& t) {
             engine::SceneManager::LoadScene(kLauncherScene);
             WaitInRealTime(t, [] { return SceneLoaded("WTEndOfTournament"); });
             t.WaitFor("WTEndOfTournament");
           },
           "WTEndOfTournament"},
          CloseResult("results-week-closed", "CloseButton", "GTEndOfTournament"),
          CloseResult("results-league-closed", "Confirm", "TbEndOfTournament"),
          {"results-battle-closed",
           [](PlayerTour& t) {
             t.Click("Ok");
             t.CloseUntil("NewHome");
           },
           "NewHome"},
          {"results-quit-game", [](PlayerTour& t) { t.CloseWindow(); }, ""}};
}

struct TournamentResultsTourTest : LoopbackTourHosts, ::testing::TestWithParam<bool> {
  social_testing::SocialServer social{false};
  AnalyticsCollector analytics{dataRoot.Path()};
  ScopedVariable graph{"GAME_SOCIAL_GRAPH_URL", social.BaseUrl()};
  ScopedVariable token{"GAME_SOCIAL_ACCESS_TOKEN", "token-me"};

  TournamentResultsTourTest() {
    social_testing::SocialUser me{"1002", "Me Myself", "Me", "Myself"};
    static const char* names[] = {"Anna", "Ben", "Chen", "Dora"};
    for (int i = 0; i < 4; ++i) {
      social_testing::SocialUser user{std::to_string(3001 + i), names[i], names[i], ""};
      social.AddUser(user);
      me.friends.push_back(user.id);
    }
    social.AddUser(me);
    social.AddToken("token-me", me.id);

    game_testing::ServerPlayer player = server.Player();
    player.level = 20;
    player.events.clear();
    player.leagueScore = 1500;
    player.leagueOpponents = {{"3001", 2400, "SE", "av3"}, {"3002", 900, "JP", "default"}};
    player.friendWeekScores = {{"3001", 1200}, {"3003", 600}};
    player.battleScore = 700;
    player.blueUsers = {{"3002", 300}};
    player.redUsers = {{"3004", 400}};
    server.SetPlayer(player);
    server.SetHandler("/game/setup", [](const game_testing::GameRequest&) {
      economy_testing::SetupAnswer answer;
      answer.level = 20;
      answer.applicationSetup = R"({"remaining_challenge_time":"3600"})";
      return game_testing::GameAnswer{200, answer.Text()};
    });
  }

  // Between the launches the week, the league and the battle end on the server.
  void EndTournaments() {
    game_testing::ServerPlayer player = server.Player();
    player.weekEnded = true;
    player.weekResults = {{"3001", 1200}, {"1002", 1000}, {"3003", 600}};
    player.leagueEnded = true;
    player.battleSecondsLeft = 0;
    server.SetPlayer(player);
  }

  // The "popups" events the collector received, as "<name> <ref>", in order.
  std::vector<std::string> Popups() const {
    std::vector<std::string> popups;
    auto value = [](const std::string& target, const std::string& key) {
      const auto at = target.find(key + "=");
      if (at == std::string::npos) return std::string();
      const auto from = at + key.size() + 1;
      return target.substr(from, target.find('&', from) - from);
    };
    for (const auto& target : analytics.collector.Targets())
      if (target.find("/popups/") != std::string::npos)
        popups.push_back(value(target, "popup_name") + " " + value(target, "ref"));
    return popups;
  }
};

TEST_P(TournamentResultsTourTest, a_second_start_with_an_ended_week_league_and_battle_shows_their_results_first) {
  PlayTourInOrientation(GetParam(), RunningTournamentsFirstLaunch());
  if (HasFailure()) return;
  EndTournaments();
  PlayTourInOrientation(GetParam(), EndedTournamentsRoute());
  // The battle's result was claimed from the server on the way.
  int claims = 0;
  for (const auto& request : server.Requests()) claims += request.path == "/tb/claim";
  EXPECT_EQ(claims, 1);
  // Tracked as the queue opened them: no round was played in between, so from the login.
  const auto popups = Popups();
  ASSERT_GE(popups.size(), 3u) << ::testing::PrintToString(popups);
  EXPECT_EQ(std::vector<std::string>(popups.begin(), popups.begin() + 3),
            (std::vector<std::string>{"wt_eot login", "gt_eot login", "tb_eot login"}));
}

INSTANTIATE_TEST_SUITE_P(Orientations, TournamentResultsTourTest, ::testing::Values(false, true),
                         [](const auto& info) { return OrientationName(info.param); });

}  // namespace
