// The tournament screens with a social network of friends, in both formats: the weekly page
// with friends, a profile, the podium's layouts and (landscape) the panel. With
// GAME_SHOTS_DIR set, each is written there as a screenshot.
#include "tournaments/overview/tests/screens_fixture.h"

#include "shell/modals/load_modal_scene_command.h"
#include "tournaments/weekly/wt_end_of_tournament.h"
#include "tournaments/weekly/wt_profile_info.h"

namespace {

using tournament_screens_testing::TournamentScreensTest;

// The parameter is the format, true for landscape; the whole test body runs once for each value.
struct ScreensShotsTest : TournamentScreensTest, ::testing::WithParamInterface<bool> {};

TEST_P(ScreensShotsTest, WeeklyWithFriendsProfileAndPodium) {
  // Comes before the screens start, so that the page is laid out for the right format from its
  // first frame.
  SetFormat(GetParam());
  StartScreens();
  friends->friends.insert_or_assign("friend-3", {"friend-3", "Cleo", "Cleo", "C"});
  friends->friends.insert_or_assign("friend-4", {"friend-4", "Dan", "Dan", "D"});
  Script([](auto& p) {
    p.friendWeekScores = {{"friend-1", 1200}, {"friend-2", 900}, {"friend-3", 15400}, {"friend-4", 300}};
    p.friendSendLifeTtl["friend-2"] = 0;
  });
  UpdateFromGameStateTransaction::GameState state;
  state.WeekHighscore = 1000;
  // The own score goes in through a transaction, and the refresh then fetches the friends' scores,
  // both before the page is built.
  Apply<UpdateFromGameStateTransaction>(state, "test");
  ASSERT_TRUE(Refresh(*wt));
  Open(TournamentMode::Weekly);
  auto page = WaitFor<WeeklyTournamentRoot>();
  ASSERT_TRUE(page);
  // The player and four friends make five rows; the footer is the sixth.
  EXPECT_EQ(page->_playersTableView->rowCount(), 6);  // and the footer
  EXPECT_TRUE(page->_sendLivesCell->activeSelf());
  Shot("weekly-with-friends");

  // Row 0 holds the best score, the 15400 of friend-3, so the profile that opens must be Cleo's.
  auto* row = dynamic_cast<WeeklyPlayerCellController*>(page->_playersTableView->GetCellAtRow(0));
  ASSERT_TRUE(row);
  row->OnCellInteraction();
  auto profile = WaitFor<WTProfileInfoRoot>();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->_playerNameTextField->text, "Cleo");
  Shot("weekly-profile");
  profile->OnCloseButtonPressed();
  // The profile has to be gone before the podium loads, or it would still be in the next pictures.
  ASSERT_TRUE(WaitGone([] { return !SceneRoot::HasInstance<WTProfileInfoRoot>(); }));

  using R = WtResponseData::Result;
  // Each entry is a screenshot name with its results, best first. The second adds a cell below the
  // podium, and the third leaves the last place empty.
  const std::pair<const char*, std::vector<R>> layouts[] = {
      {"podium-player-first", {R{"me", 16000, {}}, R{"friend-3", 15400, {}}, R{"friend-1", 1200, {}}}},
      {"podium-player-fourth",
       {R{"friend-3", 15400, {}}, R{"friend-1", 1200, {}}, R{"friend-2", 900, {}}, R{"me", 800, {}}}},
      {"podium-two-results", {R{"friend-3", 15400, {}}, R{"friend-1", 1200, {}}}},
  };
  for (const auto& [name, results] : layouts) {
    auto load = factory.Get<LoadModalSceneCommand<WTEndOfTournamentRoot>>();
    ASSERT_TRUE(StepUntilDone(load->ExecuteAsync(engine::LoadSceneMode::Additive)));
    auto root = load->LoadedSceneRoot();
    ASSERT_TRUE(root);
    // Filled before it is shown, so the opening transition already has the right cells.
    root->Configure(wt->GetAllSortedPlayerModels(), results);
    auto shown = load->ShowModal(true);
    auto handle = runner->StartRoutine(shown);
    // 40 frames, two thirds of a second, let the transition end before the picture is taken.
    world.StepFrames(40, 1.0 / 60.0);
    Shot(name);
    root->OnCloseButtonPressed();
    // The next layout loads a new root, so this one must be closed completely first.
    ASSERT_TRUE(WaitGone([&] { return handle->IsDone(); }));
  }
}

// The last argument turns the value into the end of the test's name, so a failure tells which
// format it was in.
INSTANTIATE_TEST_SUITE_P(Formats, ScreensShotsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

}  // namespace
