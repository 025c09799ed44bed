/*
 * Drives the tournament overview, the weekly page and its popups from outside: the tests press
 * handlers directly, change the fixture's fake services or the game state, step frames, and then
 * read the widgets. Every test starts the screens first, then opens the overview and waits for the
 * root it needs, because pages load over several frames. Leaderboard data reaches the page through
 * a refresh of the weekly tournament, while level changes go through a game state transaction.
 * Roots and cells are looked up again or asserted before use, since closing and rebuilding replace
 * them.
 */
#include "tournaments/overview/tests/screens_fixture.h"

#include "economy/player/round_transactions.h"
#include "engine/ui/scroll_rect.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "tournaments/screens/tournament_art.h"
#include "tournaments/weekly/wt_end_of_tournament.h"
#include "tournaments/weekly/wt_profile_info.h"

namespace {

using tournament_screens_testing::TournamentScreensTest;

// A button that is not set counts as hidden, and so does one whose parent is inactive, because the
// whole hierarchy is asked and not just the button itself.
bool Shown(const engine::Ref<engine::Button>& button) { return button && button->gameObject().activeInHierarchy(); }

// Three openings in a row share the remembered mode, so their order matters: the first has nothing
// to remember, the second sets team battle, and the third relies on it.
TEST_F(TournamentScreensTest, TheOverviewRemembersTheModeAndShowsArrowsAndPlayPerPage) {
  StartScreens();
  // ModeIcon hands out the same cached sprite for a mode on each call, so comparing pointers is
  // enough to tell which icon an arrow shows.
  auto icon = [](int mode) { return TournamentArt::ModeIcon(static_cast<TournamentMode>(mode)); };

  auto first = Open(std::nullopt);
  auto overview = WaitFor<AllTournamentsRoot>();
  ASSERT_TRUE(overview);
  EXPECT_EQ(overview->CurrentTournamentMode(), TournamentMode::Weekly);
  ASSERT_TRUE(overview->roots[AllTournamentsRoot::WT_PAGE]);
  EXPECT_EQ(ITournamentOverview::Find(), overview.Get());
  EXPECT_TRUE(Shown(overview->PlayButton));  // the weekly page always offers play
  // The arrows wrap around three modes. Weekly is 0, so left is (0 + 2) % 3 = 2 and right is (0 +
  // 1) % 3 = 1.
  EXPECT_EQ(overview->NavLeftImage->sprite, icon(2));
  EXPECT_EQ(overview->NavRightImage->sprite, icon(1));
  overview->roots[0]->OnCloseButtonPressed();
  // The first opening has to end before the next one starts, or the following wait could meet the
  // overview that is still closing.
  ASSERT_TRUE(WaitGone([&] { return first->IsDone(); }));

  // The team battle page loads into its slot; a signed-in level-20 player may play.
  auto second = Open(TournamentMode::TeamBattle);
  overview = WaitFor<AllTournamentsRoot>();
  ASSERT_TRUE(overview);
  EXPECT_EQ(overview->CurrentTournamentMode(), TournamentMode::TeamBattle);
  EXPECT_EQ(overview->Page(), AllTournamentsRoot::TB_PAGE);
  EXPECT_TRUE(overview->roots[AllTournamentsRoot::TB_PAGE].As<TeamBattleRoot>());
  EXPECT_TRUE(Shown(overview->PlayButton));
  // Team battle is mode 2, so left is (2 + 2) % 3 = 1 and right wraps to (2 + 1) % 3 = 0.
  EXPECT_EQ(overview->NavLeftImage->sprite, icon(1));
  EXPECT_EQ(overview->NavRightImage->sprite, icon(0));
  // Leaving by the overview's back button has to end the opening routine just as the page's own
  // close button did above.
  overview->OnBackButton();
  ASSERT_TRUE(WaitGone([&] { return second->IsDone(); }));

  // Without a mode: the last one shown, also after closing; the right arrow goes on to the
  // weekly page (mode order wraps), which is then remembered.
  auto third = Open(std::nullopt);
  overview = WaitFor<AllTournamentsRoot>();
  ASSERT_TRUE(overview);
  EXPECT_EQ(overview->CurrentTournamentMode(), TournamentMode::TeamBattle);
  overview->OnNextButtonPressed();
  // One second of frames lets the move to the next page finish; the mode is read only after that.
  world.StepFrames(60, 1.0 / 60.0);
  EXPECT_EQ(overview->CurrentTournamentMode(), TournamentMode::Weekly);
  EXPECT_EQ(AllTournamentsRoot::LastActiveTournamentMode(), TournamentMode::Weekly);
  EXPECT_TRUE(Shown(overview->PlayButton));
}

// Separates what the buttons show from the selected mode: the buttons follow the scroll position
// at once, while the mode stays put during the slide.
TEST_F(TournamentScreensTest, ThePlayButtonAndArrowsFollowASlideBeforeTheSnap) {
  StartScreens();
  auto icon = [](int mode) { return TournamentArt::ModeIcon(static_cast<TournamentMode>(mode)); };
  Open(TournamentMode::Weekly);
  auto overview = WaitFor<AllTournamentsRoot>();
  // The weekly page must be loaded before sliding, because the play button is expected only for a
  // page that exists.
  ASSERT_TRUE(overview && overview->roots[AllTournamentsRoot::WT_PAGE]);
  ASSERT_TRUE(Shown(overview->PlayButton));
  engine::ScrollRect& pager = *overview->_pagination->scrollRect;
  // Positions as the pager reports them (1 is the centred page): past halfway the
  // neighbour's buttons show, whose page has not loaded yet (so no play); back again, the
  // weekly page's. Nothing has snapped.
  struct Slide {
    float normalized;
    // The mode whose arrows and play button are expected at this position, not the selected mode.
    int shownMode;
    bool play;
  };
  // With three pages, the position times 2 gives the page: 0.8 is 1.6, nearest to the right
  // neighbour (mode 1), 0.55 is 1.1 and 0.45 is 0.9, both the centre (mode 0), and 0.2 is 0.4, the
  // left neighbour (mode 2).
  for (const Slide slide : {Slide{0.8f, 1, false}, Slide{0.55f, 0, true}, Slide{0.2f, 2, false}, Slide{0.45f, 0, true}}) {
    pager.SetHorizontalNormalizedPosition(slide.normalized);
    world.Step();
    EXPECT_EQ(Shown(overview->PlayButton), slide.play) << slide.normalized;
    EXPECT_EQ(overview->NavLeftImage->sprite, icon((slide.shownMode + 2) % 3)) << slide.normalized;
    EXPECT_EQ(overview->NavRightImage->sprite, icon((slide.shownMode + 1) % 3)) << slide.normalized;
    EXPECT_EQ(overview->CurrentTournamentMode(), TournamentMode::Weekly);
  }
}

// Follows one open page through three states: only the own row, the refreshed leaderboard, and a
// changed leaderboard. The page is never reopened, so each new row order must come from a rebuild.
TEST_F(TournamentScreensTest, TheWeeklyPageIsFilledByARefreshAndRebuiltOnAChange) {
  StartScreens();
  UpdateFromGameStateTransaction::GameState state;
  // The own score lies between Ann's 1,200 and Bob's 900, so the own row lands in the middle once
  // the friends arrive.
  state.WeekHighscore = 1000;
  Apply<UpdateFromGameStateTransaction>(state, "test");
  Open(TournamentMode::Weekly);
  auto page = WaitFor<WeeklyTournamentRoot>();
  ASSERT_TRUE(page);
  EXPECT_EQ(Rows(*page), (std::vector<std::string>{"#1 Me 1,000"}));  // nothing cached yet: the own row

  ASSERT_TRUE(Refresh(*wt));
  world.StepFrames(5, 1.0 / 60.0);
  EXPECT_EQ(Rows(*page), (std::vector<std::string>{"#1 Ann 1,200", "#2 Me 1,000", "#3 Bob 900"}));
  // The cast yields null when the row has no live cell or one of another type, which is why the
  // three rows are asserted before they are read.
  auto cell = [&](int row) { return dynamic_cast<WeeklyPlayerCellController*>(page->_playersTableView->GetCellAtRow(row)); };
  ASSERT_TRUE(cell(0) && cell(1) && cell(2));
  EXPECT_EQ(cell(0)->_rankingTxt->color, cell(0)->_userGold);
  EXPECT_EQ(cell(1)->_rankingTxt->color, cell(1)->_userSilver);
  EXPECT_EQ(cell(2)->_rankingTxt->color, cell(2)->_userBronze);
  // Rows count from 0 and ranks from 1, so row 0 carries the sprite for place 1.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(cell(row)->_rankingReward->sprite, RankingPlaceSprite(row + 1));
  // The own row takes the main player variant of its rank, here 2, while Ann in first place gets
  // the ordinary variant for rank 1.
  EXPECT_EQ(cell(1)->_cellBackground->sprite,
            page->CellSprites->GetCellSpriteMapping(TournamentCellType::MainPlayer2)->CellBgImage);
  EXPECT_EQ(cell(0)->_cellBackground->sprite,
            page->CellSprites->GetCellSpriteMapping(TournamentCellType::Player1)->CellBgImage);
  EXPECT_EQ(cell(0)->_userLvlTxt->text, "5");
  EXPECT_EQ(cell(0)->gameObject().name(), "Player_friend-1");
  EXPECT_EQ(*cell(0)->_userImageCache->ImageId(), "fb_friend-1");
  EXPECT_FALSE(page->_sendLivesCell->activeSelf());  // every friend waits an hour
  EXPECT_FALSE(page->BlueprintFacebookCell->gameObject().activeSelf());

  // A friend beats everyone and another can receive a life again.
  Script([](auto& p) {
    // Bob jumps from 900 to 5,000 and takes first place, which pushes Ann to second and the own
    // row to third.
    p.friendWeekScores["friend-2"] = 5000;
    // A remaining wait of 0 means a life can be sent again; one such friend is enough to bring up
    // the cell.
    p.friendSendLifeTtl["friend-1"] = 0;
  });
  ASSERT_TRUE(Refresh(*wt));
  world.StepFrames(5, 1.0 / 60.0);
  EXPECT_EQ(Rows(*page), (std::vector<std::string>{"#1 Bob 5,000", "#2 Ann 1,200", "#3 Me 1,000"}));
  EXPECT_TRUE(page->_sendLivesCell->activeSelf());
  // Only friends in the leaderboard count.
  friends->friends.clear();
  friends->friends.insert_or_assign("friend-2", {"friend-2", "Bob", "Bob", "B"});
  page->UpdateLivesSendCell();
  EXPECT_FALSE(page->_sendLivesCell->activeSelf());
}

TEST_F(TournamentScreensTest, LoggedOutThePageShowsTheOwnRowAndTheLoginCell) {
  StartScreens();
  // The user is cleared before opening so that the very first build of the page already sees a
  // logged-out player.
  friends->user.clear();
  Open(TournamentMode::Weekly);
  auto page = WaitFor<WeeklyTournamentRoot>();
  ASSERT_TRUE(page);
  const auto rows = Rows(*page);
  ASSERT_EQ(rows.size(), 1u);
  // Searching backwards from position 0 is a prefix test: rank and label are fixed, while the
  // score after them may be anything.
  EXPECT_EQ(rows[0].rfind("#1 " + L::Format("label_you") + " ", 0), 0u) << rows[0];
  auto* own = dynamic_cast<WeeklyPlayerCellController*>(page->_playersTableView->GetCellAtRow(0));
  EXPECT_EQ(own->_cellBackground->sprite,
            page->CellSprites->GetCellSpriteMapping(TournamentCellType::MainPlayer1)->CellBgImage);
  EXPECT_TRUE(page->BlueprintFacebookCell->gameObject().activeSelf());
  EXPECT_FALSE(page->_sendLivesCell->activeSelf());
  // Videos stay hidden below the feature's level, even when one is ready.
  videoLimits->available = true;
  page->RebuildView();
  EXPECT_EQ(page->BlueprintAdCell->gameObject().activeSelf(), features->IsUnlocked(GameFeature::VideoAds));
  // Makes the comparison above count: with the feature unlocked, the cell really had to be
  // visible, so hiding it later at level 2 is a true change.
  ASSERT_TRUE(features->IsUnlocked(GameFeature::VideoAds));  // level 20
  UpdateFromGameStateTransaction::GameState low;
  low.Level = 2;
  Apply<UpdateFromGameStateTransaction>(low, "test");
  page->RebuildView();
  EXPECT_FALSE(page->BlueprintAdCell->gameObject().activeSelf());  // locked by level
  // Without an ads SDK the video fails at once and grants nothing.
  engine::LogCapture adsLog;
  page->OnWatchAdPressed();
  // A few frames give the callback time to arrive before the log is searched.
  world.StepFrames(3, 1.0 / 60.0);
  bool aborted = false;
  for (const auto& entry : adsLog.Entries()) aborted |= entry.message.find("Ads callback: Aborted") != std::string::npos;
  EXPECT_TRUE(aborted);
  // Logging in from the cell: offline it asks for a connection, online it runs the login.
  SetOnline(false);
  page->OnFacebookLoginPressed();
  world.StepFrames(5, 1.0 / 60.0);
  EXPECT_EQ(login->runs, 0);
  SetOnline(true);
  page->OnFacebookLoginPressed();
  world.StepFrames(5, 1.0 / 60.0);
  // Exactly one run also shows that the press made offline was dropped and not kept for later.
  EXPECT_EQ(login->runs, 1);
}

// The cell depends on two things, the availability flag and an announcement that makes the page
// look at it, so the test changes them one at a time.
TEST_F(TournamentScreensTest, TheVideoCellFollowsTheAdsServiceInitialisedAndOffersAvailable) {
  StartScreens();
  Open(TournamentMode::Weekly);
  auto page = WaitFor<WeeklyTournamentRoot>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(features->IsUnlocked(GameFeature::VideoAds));
  auto cellShown = [&] { return page->BlueprintAdCell->gameObject().activeSelf(); };
  videoLimits->available = false;
  page->RebuildView();
  ASSERT_FALSE(cellShown());
  // A video became ready: only the states that can bring one show the cell.
  videoLimits->available = true;
  // The flag is already true here, yet Idle must not bring up the cell; the next announcement does
  // so with the same flag.
  videos->Announce(VideoAdsState::Idle);
  EXPECT_FALSE(cellShown());
  videos->Announce(VideoAdsState::OffersAvailable);
  EXPECT_TRUE(cellShown());
  videoLimits->available = false;
  // The initialised signal makes the page check again as well, and with the flag now false the
  // cell disappears.
  videos->initialised.Dispatch();
  EXPECT_FALSE(cellShown());
  // A closed page no longer listens.
  page->OnCloseButtonPressed();
  ASSERT_TRUE(WaitGone([&] { return !SceneRoot::GetInstance<WeeklyTournamentRoot>(); }));
  EXPECT_FALSE(videos->updated.HasListener());
  EXPECT_FALSE(videos->initialised.HasListener());
  // Announcing after the page is gone must pass without reaching it.
  videos->Announce(VideoAdsState::OffersAvailable);
}

TEST_F(TournamentScreensTest, PlayOpensBoostSelectionOnceUnlockedElseStartsTheRoundAndStopsTaps) {
  StartScreens();
  Open(TournamentMode::Weekly);
  auto page = WaitFor<WeeklyTournamentRoot>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(features->IsUnlocked(GameFeature::BoostSelection));
  // Play is pressed on the overview here and on the page itself further down, so both ways in are
  // covered.
  SceneRoot::GetInstance<AllTournamentsRoot>()->OnPlayPressed();
  auto selection = WaitFor<BoostSelectionRoot>();
  ASSERT_TRUE(selection);
  EXPECT_EQ(selection->tournamentMode(), TournamentMode::Weekly);
  // While boost selection is open the page must stay usable, because the player can close the
  // popup and return to it.
  EXPECT_TRUE(page->_canvasGroup->interactable);
  selection->OnCloseButtonPressed();
  ASSERT_TRUE(WaitGone([] { return !SceneRoot::HasInstance<BoostSelectionRoot>(); }));

  // Below boost selection's level: the boosts-locked round starts at once and the page
  // takes no second tap.
  UpdateFromGameStateTransaction::GameState state;
  state.Level = 2;
  Apply<UpdateFromGameStateTransaction>(state, "test");
  ASSERT_FALSE(features->IsUnlocked(GameFeature::BoostSelection));
  page->OnPlayPressed();
  // Read before any frame is stepped: taps must be blocked within the press itself, or a quick
  // second tap could start another round.
  EXPECT_FALSE(page->_canvasGroup->interactable);
  world.StepFrames(30, 1.0 / 60.0);
  EXPECT_FALSE(SceneRoot::HasInstance<BoostSelectionRoot>());
}

TEST_F(TournamentScreensTest, ARowOpensItsProfileWithLevelHighscoreAndMedals) {
  StartScreens();
  // The refresh comes before opening, so the first build already has the friends and row 0 is Ann.
  ASSERT_TRUE(Refresh(*wt));
  Open(TournamentMode::Weekly);
  auto page = WaitFor<WeeklyTournamentRoot>();
  ASSERT_TRUE(page);
  auto* ann = dynamic_cast<WeeklyPlayerCellController*>(page->_playersTableView->GetCellAtRow(0));
  ASSERT_TRUE(ann);
  ann->OnCellInteraction();
  auto profile = WaitFor<WTProfileInfoRoot>();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->_playerNameTextField->text, "Ann");
  EXPECT_EQ(profile->_levelTextField->text, "5");
  EXPECT_EQ(profile->_goldMedalCountTextField->text, "x1");
  EXPECT_EQ(profile->_silverMedalCountTextField->text, "x0");

  // Only a silver count; a row without a user record has no name.
  WtResponseData::BackendPlayerData row;
  row.Level = 7;
  row.AllTimeHighscore = 123456;
  // Only the silver award is present, with a count of 4; the kinds that are absent have to read x0
  // and not stay at the values from Ann's profile.
  row.Awards = {{"medal2", 4}};
  profile->Configure(std::make_shared<GameWeeklyTournamentPlayerModel>(std::nullopt, row), nullptr);
  EXPECT_EQ(profile->_playerNameTextField->text, "");
  EXPECT_EQ(profile->_allTimeHighscoreTextField->text, L::FormatNumber(123456));
  EXPECT_EQ((std::vector<std::string>{profile->_goldMedalCountTextField->text, profile->_silverMedalCountTextField->text,
                                      profile->_bronzeMedalCountTextField->text}),
            (std::vector<std::string>{"x0", "x4", "x0"}));
  EXPECT_EQ(WTProfileInfoRoot::ConvertMedalCountToString(std::nullopt), "x0");
}

}  // namespace
