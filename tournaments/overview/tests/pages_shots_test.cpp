// The league and team battle pages and popups in both formats. With GAME_SHOTS_DIR set,
// each is written there as a screenshot.
#include <gtest/gtest.h>

#include "shell/modals/load_modal_scene_command.h"
#include "tournaments/overview/tests/pages_fixture.h"

namespace {

using tournament_screens_testing::TournamentPagesTest;
using Color = TeamBattleTeam::Color;

// The parameter picks the format, true for landscape and false for portrait, so each test body
// runs once in both.
struct PagesShotsTest : TournamentPagesTest, ::testing::WithParamInterface<bool> {
  // Returns null without a shot if the root never appears; Close then answers false and the
  // surrounding assertion fails.
  template <class Root>
  engine::Ref<Root> ShowAndShot(const std::string& name) {
    auto root = WaitFor<Root>();
    if (root) Shot(name);
    return root;
  }
};

// Takes one page through its three states, then opens its popups on top. The scores place the
// player's 800 third of five, so the table shot has rows above and below the own one.
TEST_P(PagesShotsTest, LeagueStatesAndPopups) {
  // Set before the screens start, so that the scenes open in the requested format from the
  // beginning.
  SetFormat(GetParam());
  Script([](auto& p) {
    p.leaguePlaced = false;
    p.leagueScore = 800;
    p.leagueOpponents = {{"friend-1", 15400, "FR", "av2"}, {"friend-2", 1200, "JP", "av5"}, {"o-3", 300, "BR", "av1"},
                         {"o-4", 120, "US", "av4"}};
  });
  StartPages();
  SetLevel(12);
  Open(TournamentMode::GlobalTournament);
  auto page = WaitFor<GlobalTournamentRoot>();
  ASSERT_TRUE(page);
  Shot("league-locked");
  SetLevel(20);
  ASSERT_TRUE(Refresh(*gt));
  world.StepFrames(10, 1.0 / 60.0);
  Shot("league-qualification");
  Script([](auto& p) { p.leaguePlaced = true; });
  ASSERT_TRUE(Refresh(*gt));
  // Half a second of frames before the table is captured.
  world.StepFrames(30, 1.0 / 60.0);
  EXPECT_TRUE(page->_tableContainer->activeInHierarchy());
  Shot("league-active");

  page->ShowTournamentRewardsInfo();
  ASSERT_TRUE(Close(ShowAndShot<GTRewardsInfoRoot>("league-rewards-info")));
  page->ShowPlayerInfo(gt->MainPlayerGtModel());
  auto profile = WaitFor<GtUserProfileRoot>();
  ASSERT_TRUE(profile);
  // Opens the list directly on the control, without a click, and checks that it is expanded so the
  // shot cannot show a closed dropdown.
  profile->_flagsDropdownControl->Show();
  world.StepFrames(10, 1.0 / 60.0);
  EXPECT_TRUE(profile->_flagsDropdownControl->IsExpanded());
  Shot("league-profile-dropdown");
  // The list is folded and given a few frames before the profile itself closes.
  profile->_flagsDropdownControl->Hide();
  world.StepFrames(5, 1.0 / 60.0);
  ASSERT_TRUE(Close(profile));

  // First place in an ended league leads to the promoted version of the result popup.
  Script([](auto& p) {
    p.leagueEnded = true;
    p.leagueFinalRank = 1;
  });
  ASSERT_TRUE(Refresh(*gt));
  auto run = runner->StartRoutine(factory.Get<ShowGtEndOfTournamentAsyncCommand>()->Run());
  ASSERT_TRUE(Close(ShowAndShot<GTEndOfTournamentRoot>("league-result-promoted")));
}

TEST_P(PagesShotsTest, TeamBattleTeamsCharmsResultsAndJackpot) {
  SetFormat(GetParam());
  Script([](auto& p) {
    p.battleScore = 1800;
    p.battleRoundCount = 3;
    p.battleDailyCount = 1;
    p.blueUsers = {{"friend-1", 2400, 1, 2, 1}, {"friend-2", 900}};
    p.redUsers = {{"rival", 2100, 1, 2, 2}, {"r-2", 1500, 3, 6, 2}, {"r-3", 400}};
  });
  // Adds a friend record for the same id as the first red user, giving that user a name and
  // initial.
  friends->others.insert_or_assign("rival", {"rival", "Rita", "Rita", "R"});
  StartPages();
  ASSERT_TRUE(Refresh(*tb));
  Open(TournamentMode::TeamBattle);
  auto page = WaitFor<TeamBattleRoot>();
  ASSERT_TRUE(page);
  world.StepFrames(30, 1.0 / 60.0);
  Shot("team-battle-blue");
  page->OnTeamButtonPressed(Color::Red);
  world.StepFrames(30, 1.0 / 60.0);
  Shot("team-battle-red");

  // The cast gives null both for a missing cell and for one of another type. Row 1 is the second
  // row, so the red script needs at least two users.
  auto* row = dynamic_cast<TeamBattlePlayerCellController*>(page->_playerRedTableView->GetCellAtRow(1));
  ASSERT_TRUE(row);
  row->OnCellInteraction();
  ASSERT_TRUE(Close(ShowAndShot<CharmsOverviewRoot>("charms-overview")));
  CharmsUpgradeRoot::Configuration upgrade{TeamBattleCharm::Round, battleSettings->Charm(TeamBattleCharm::Round), 0, 1};
  factory.Get<ShowCharmUpgradeAsyncCommand>()->ExecuteAsync(upgrade);
  // Passes its own limit of 300 in place of the default wait.
  auto charm = WaitFor<CharmsUpgradeRoot>(300);
  ASSERT_TRUE(charm);
  // At 60 frames a second this is 2.5 seconds, so the shot shows the popup well after it opened.
  world.StepFrames(150, 1.0 / 60.0);
  Shot("charm-upgrade");
  ASSERT_TRUE(Close(charm));
  page->OnJackpotBarButtonPressed();
  ASSERT_TRUE(Close(ShowAndShot<JackpotInfoRoot>("jackpot-info")));

  // Only the winning colour and the won flag differ between the passes; scores and jackpots stay
  // the same, so the two shots can be compared directly.
  for (bool won : {true, false}) {
    TeamBattleTournamentResults results;
    results.TeamScores = {{Color::Blue, 2400}, {Color::Red, 2100}};
    results.WinningTeamColor = won ? Color::Blue : Color::Red;
    results.HasMainPlayerWon = won;
    results.TotalJackpot = {17, 1700};
    results.UserJackpot = {5, 700};
    auto load = factory.Get<LoadModalSceneCommand<TbEndOfTournamentRoot>>();
    // The load is driven by hand because the results are made up here: the scene is loaded first,
    // then configured, and only then shown, so it never appears without data.
    ASSERT_TRUE(StepUntilDone(load->ExecuteAsync(engine::LoadSceneMode::Additive)));
    auto root = load->LoadedSceneRoot();
    ASSERT_TRUE(root);
    root->Configure(results);
    auto handle = runner->StartRoutine(load->ShowModal(true));
    world.StepFrames(40, 1.0 / 60.0);
    Shot(won ? "team-battle-won" : "team-battle-lost");
    root->OnCloseButtonPressed();
    // Waits for the modal to finish, so the second pass does not load its scene over the first.
    ASSERT_TRUE(WaitGone([&] { return handle->IsDone(); }));
  }
}

// The lambda turns the flag into a readable suffix for the test name.
INSTANTIATE_TEST_SUITE_P(Formats, PagesShotsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

}  // namespace
