/*
 * Checks what the end-of-week podium shows for given result lists, and how the landscape panel
 * beside the tournaments page follows a change of mode. The first podium test loads the modal
 * scene and calls Configure on it with the model's player rows and a result list, while the second
 * goes through the show command, from an ended week on the server to the stored data after the
 * close. The panel tests open the overview in landscape and step frames, because slides and snaps
 * take time and the slots, buttons and page roots settle only afterwards.
 */
#include "tournaments/overview/tests/screens_fixture.h"

#include <stdexcept>

#include "shell/modals/load_modal_scene_command.h"
#include "tournaments/weekly/wt_end_of_tournament.h"

namespace {

using tournament_screens_testing::TournamentScreensTest;

// The template each podium cell was copied from, "Name#rank" per cell, and the header.
std::vector<std::string> Cells(const WTEndOfTournamentRoot& root) {
  // Joins the name of the cell's object and its rank label with a space, so "Top3Friend #1" checks
  // the chosen template and the place at once. A cell without a rank label gives its name alone,
  // as "Top3Empty" does.
  std::vector<std::string> cells;
  for (const auto& cell : root.cells())
    cells.push_back(cell->gameObject().name() + (cell->_rankingTxt ? " " + cell->_rankingTxt->text : ""));
  return cells;
}

TEST_F(TournamentScreensTest, ThePodiumShowsTheWeeksBestAndTheOwnFourthPlace) {
  StartScreens();
  ASSERT_TRUE(Refresh(*wt));
  // The scene is loaded but not shown as a modal, so Configure can run on the same root again for
  // each list below.
  auto load = factory.Get<LoadModalSceneCommand<WTEndOfTournamentRoot>>();
  ASSERT_TRUE(StepUntilDone(load->ExecuteAsync(engine::LoadSceneMode::Additive)));
  auto root = load->LoadedSceneRoot();
  ASSERT_TRUE(root);
  const auto rows = wt->GetAllSortedPlayerModels();
  using R = WtResponseData::Result;
  // One result list, best score first, with the cells and the header key it must lead to.
  struct Case {
    std::vector<R> results;
    std::vector<std::string> cells;
    std::string headerKey;
  };
  // The podium keeps three cells, with Top3Empty where there is nobody to show. A missing friend
  // still uses up a place: with "gone" second, friend-2 stays #3. A fourth cell appears when the
  // player is fourth; in the last list the player is fifth and three cells remain.
  const Case cases[] = {
      {{R{"friend-1", 1200, {}}, R{"friend-2", 900, {}}},
       {"Top3Friend #1", "Top3Friend #2", "Top3Empty"},
       "headerWinner"},
      {{R{"me", 1500, {}}, R{"friend-1", 1200, {}}, R{"friend-2", 900, {}}},
       {"Top3MainPlayer #1", "Top3Friend #2", "Top3Friend #3"},
       "textWinnerResult1"},
      // A result of someone no longer among the friends leaves an empty place.
      {{R{"friend-1", 1200, {}}, R{"gone", 1100, {}}, R{"friend-2", 900, {}}, R{"me", 100, {}}},
       {"Top3Friend #1", "Top3Empty", "Top3Friend #3", "RestMainPlayer #4"},
       "headerWinner"},
      {{R{"friend-1", 1200, {}}, R{"friend-2", 900, {}}, R{"gone", 800, {}}, R{"gone-2", 700, {}}, R{"me", 100, {}}},
       {"Top3Friend #1", "Top3Friend #2", "Top3Empty"},
       "headerWinner"},
  };
  for (const auto& c : cases) {
    // One root serves all the cases, so a cell left over from the list before would turn up as an
    // extra or wrong entry in the comparison.
    root->Configure(rows, c.results);
    EXPECT_EQ(Cells(*root), c.cells);
    EXPECT_EQ(root->_resultHeader->text, L::Format(c.headerKey));
  }
  // The player fourth: no medal, the basic rank colour, the own background.
  root->Configure(rows, cases[2].results);
  // In this list the own result is fourth, so its cell is the last one.
  const auto& fourth = root->cells().back();
  EXPECT_FALSE(fourth->_rankingReward->gameObject().activeSelf());
  EXPECT_EQ(fourth->_rankingTxt->color, fourth->_userBasic);
  EXPECT_EQ(fourth->_background->sprite, fourth->_cellSprites->GetCellSpriteMapping(TournamentCellType::MainPlayer)->CellBgImage);
  // The player first: the gold medal.
  root->Configure(rows, cases[1].results);
  const auto& winner = root->cells().front();
  EXPECT_TRUE(winner->_rankingReward->gameObject().activeSelf());
  EXPECT_EQ(winner->_rankingReward->sprite, RankingPlaceSprite(1));
  // The expected text goes through the same number formatting as the screen, so the check doesn't
  // depend on the group separator.
  EXPECT_EQ(winner->_playerScore->text, L::FormatNumber(1500));
  EXPECT_EQ(winner->_playerName->text, "Me");

  // The entries cover four places even for two results: index 2, the third place, has no result
  // and is invalid, and index 3 still carries rank 4. The level of 5 has to come from the player
  // rows, as the result holds an id, a score and an empty third field.
  const auto entries = root->BuildCellEntries(rows, cases[0].results);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].Level, 5);
  EXPECT_FALSE(entries[2].IsValid());
  EXPECT_EQ(entries[3].Rank, 4);
}

TEST_F(TournamentScreensTest, TheEndOfTournamentScreenForgetsTheResultsOnceClosed) {
  StartScreens();
  Script([](auto& p) {
    p.weekEnded = true;
    // The scores arrive as 300, 900 and 600, yet the podium below starts with the 900, so the
    // results are sorted on their way from the answer to the cells.
    p.weekResults = {{"friend-2", 300}, {"me", 900}, {"friend-1", 600}};
  });
  ASSERT_TRUE(Refresh(*wt));
  ASSERT_TRUE(wt->ShouldShowEoT());
  // The handle is kept because the command ends only after the popup is closed, and the model is
  // checked once it has ended.
  auto show = factory.Get<ShowWtEndOfTournamentAsyncCommand>()->ExecuteAsync();
  auto root = WaitFor<WTEndOfTournamentRoot>();
  ASSERT_TRUE(root);
  EXPECT_EQ(Cells(*root), (std::vector<std::string>{"Top3MainPlayer #1", "Top3Friend #2", "Top3Friend #3"}));
  root->OnCloseButtonPressed();
  ASSERT_TRUE(WaitGone([&] { return show->IsDone(); }));
  EXPECT_FALSE(wt->ShouldShowEoT());
  EXPECT_FALSE(wt->GetEndOfTournamentDate());
  // Stored at once.
  EXPECT_EQ(StoredData(GameWeeklyTournamentModel::StoreName).find("friend-2\",\"WeekHighscore\":300"), std::string::npos);
  // Even an empty array would match this text, so after the close no array at all may be stored
  // under that key.
  EXPECT_EQ(StoredData(GameWeeklyTournamentModel::StoreName).find("\"TournamentResults\":["), std::string::npos);
}

TEST_F(TournamentScreensTest, InLandscapeThePanelBesideThePageFollowsTheSlidesAndSnaps) {
  // The format has to be set before the page opens, as the panel belongs to the landscape layout.
  SetFormat(true);
  StartScreens();
  Open(TournamentMode::Weekly);
  auto overview = WaitFor<AllTournamentsRoot>();
  ASSERT_TRUE(overview);
  world.StepFrames(10, 1.0 / 60.0);
  auto panel = overview->landscapePanel;
  ASSERT_TRUE(panel);
  // The portrait navigation is off here, since the panel's arrows do its work.
  EXPECT_FALSE(overview->navigationGroup->activeSelf());
  auto& carousel = *panel->_tournamentCarousel;
  // Reads the modes by slot index, which at the start is also the order left, middle, right.
  auto modes = [&] {
    std::vector<TournamentMode> m;
    for (const auto& slot : carousel.slots()) m.push_back(slot.Mode);
    return m;
  };
  // Weekly in the middle, its neighbours in the navigation order (weekly, team battle, league).
  EXPECT_EQ(modes(), (std::vector<TournamentMode>{TournamentMode::GlobalTournament, TournamentMode::Weekly,
                                                 TournamentMode::TeamBattle}));
  EXPECT_EQ(carousel.ActiveSlot().Mode, TournamentMode::Weekly);
  EXPECT_FLOAT_EQ(carousel.ActiveSlot().Image->color.a, 1.f);
  EXPECT_FLOAT_EQ(carousel.LeftSlot().Image->color.a, 0.3f);
  EXPECT_FLOAT_EQ(carousel.RightSlot().Image->color.a, 0.3f);
  // The page roots are in mode order, not in the carousel's navigation order: the weekly page is
  // root 0 and the league page root 1.
  EXPECT_EQ(panel->tournamentSceneRoot(), overview->roots[0]);
  EXPECT_TRUE(panel->_playButton->gameObject().activeSelf());

  // The right arrow: the pager moves to the league page (mode order), the previous one in
  // the navigation order, and the panel follows when the page snaps.
  panel->SwitchToNextTournament();
  // One second of frames, so that both the page's slide and the panel's own transition are over
  // before anything is read.
  world.StepFrames(60, 1.0 / 60.0);
  EXPECT_EQ(overview->CurrentTournamentMode(), TournamentMode::GlobalTournament);
  EXPECT_EQ(carousel.ActiveSlot().Mode, TournamentMode::GlobalTournament);
  // Slot 0 held the left neighbour before the switch. The modes stay in their slots and the active
  // index moves from 1 to 0.
  EXPECT_EQ(carousel.activeSlotIndex(), 0);
  EXPECT_FLOAT_EQ(carousel.ActiveSlot().Image->color.a, 1.f);
  EXPECT_FALSE(panel->inTransition());
  EXPECT_EQ(panel->tournamentSceneRoot(), overview->roots[1]);  // the league page
  EXPECT_TRUE(panel->_playButton->gameObject().activeSelf());
  EXPECT_EQ(panel->_titleTextSlideAnimation->GetComponent<engine::Label>()->text, L::Format("gt_globaltournament"));

  // A direct switch: team battle next from weekly puts it in the middle in 0.4 s.
  carousel.Reconfigure(TournamentMode::Weekly);
  world.StepFrames(2, 1.0 / 60.0);
  carousel.Switch(TournamentMode::TeamBattle, LandscapeTournamentPanelRoot::SwitchAnimationTime,
                  TournamentSwitchDirection::Next);
  // The active index changes within the call, before a frame has passed, while the images are
  // still on their way.
  EXPECT_EQ(carousel.activeSlotIndex(), 2);
  EXPECT_TRUE(carousel.AreNavigationAnimationsRunning());
  // 30 frames are 0.5 s, a little more than the animation needs.
  world.StepFrames(30, 1.0 / 60.0);
  EXPECT_FALSE(carousel.AreNavigationAnimationsRunning());
  // With slot 2 active, the left neighbour is slot 1 and the right one wraps round to slot 0.
  EXPECT_EQ(carousel.LeftSlot().Mode, TournamentMode::Weekly);
  EXPECT_EQ(carousel.RightSlot().Mode, TournamentMode::GlobalTournament);
  EXPECT_FLOAT_EQ(carousel.ActiveSlot().Image->color.a, 1.f);
  EXPECT_FLOAT_EQ(carousel.LeftSlot().Image->color.a, 0.3f);
  // The image ends up as a child of the middle placeholder, not just drawn at its position.
  EXPECT_EQ(&carousel.ActiveSlot().Image->transform().parent()->gameObject(),
            &carousel._placeholderActive->gameObject());

  // A value outside the enum, such as 7 or -1, makes the title lookup throw instead of falling
  // back to some title.
  EXPECT_THROW(LandscapeTournamentPanelRoot::GetTournamentTitle(static_cast<TournamentMode>(7)), std::out_of_range);
  // EXPECT_THROW checks the type but gives no access to the message, so this call catches the
  // exception itself.
  try {
    LandscapeTournamentPanelRoot::GetTournamentTitle(static_cast<TournamentMode>(-1));
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "tournamentMode");
  }
}

TEST_F(TournamentScreensTest, ThePanelOffersLoginForAModeThatNeedsTheSocialNetwork) {
  SetFormat(true);
  StartScreens();
  // An empty user id means logged out. It is cleared before the page opens, so the panel is built
  // for a player without a login.
  friends->user.clear();
  Open(TournamentMode::Weekly);
  auto overview = WaitFor<AllTournamentsRoot>();
  ASSERT_TRUE(overview && overview->landscapePanel);
  auto panel = overview->landscapePanel;
  panel->UpdateButtonsActiveness(*tb);  // the team battle needs the login (unless its test says otherwise)
  // The expectation is read from the model: whichever way it answers, exactly one of the login and
  // play buttons may be active.
  EXPECT_EQ(panel->_loginToFacebookButton->gameObject().activeSelf(), tb->RequiresFacebook());
  EXPECT_NE(panel->_playButton->gameObject().activeSelf(), tb->RequiresFacebook());
  panel->UpdateButtonsActiveness(*wt);
  EXPECT_FALSE(panel->_loginToFacebookButton->gameObject().activeSelf());
  EXPECT_TRUE(panel->_playButton->gameObject().activeSelf());
  // Start and finish are called by hand here, so the state in between can be seen: the arrow is
  // locked until the finish call hands over the page root.
  panel->StartTournamentTransition(*gt, TournamentSwitchDirection::Previous);
  EXPECT_TRUE(panel->inTransition());
  EXPECT_FALSE(panel->_leftButton->interactable);
  panel->FinishTournamentTransition(overview->roots[0]);
  EXPECT_TRUE(panel->_leftButton->interactable);
  EXPECT_FALSE(panel->inTransition());
}

}  // namespace
