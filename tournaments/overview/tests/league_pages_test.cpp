// The league page and its popups on the real league model against the loopback game server.
#include <gtest/gtest.h>

#include "shell/localization/country_localization_service.h"
#include "tournaments/overview/tests/pages_fixture.h"

namespace {

using tournament_screens_testing::TournamentPagesTest;
using GtState = GameGlobalTournamentModel::GtState;

// Flattens the table into one string per row, such as "#1 Ann 1,200 R", where the trailing R means
// the rewards button is active. A row without a cell is skipped, so it shows up as a shorter list
// rather than a crash.
std::vector<std::string> LeagueRows(GlobalTournamentRoot& page) {
  std::vector<std::string> rows;
  for (int row = 0; row < page._tableView->rowCount(); ++row)
    if (auto* cell = page.CellForRow(row))
      rows.push_back(cell->_rankLabel->text + " " + cell->_nameLabel->text + " " + cell->_scoreLabel->text +
                     (cell->_rewardsInfoButton->gameObject().activeSelf() ? " R" : ""));
  return rows;
}

// Dereferences the lookup directly, so it may be asked only for leagues that have a mapping.
const GlobalTournamentLeagueDataMappings::LeagueDataMapping& Mapping(GlobalTournamentLeague league) {
  return *GlobalTournamentLeagueDataMappings::Generated()->GetLeagueDataMapping(league);
}

// One page stays open while the league goes from locked to qualification to active, so every check
// after a refresh also proves that the live page rebuilds itself. The player's 800 lies between
// the opponents' 1200 and 300, which puts the own row second.
TEST_F(TournamentPagesTest, TheLeaguePageShowsEachStatesViewAndPosesTheLeague) {
  Script([](auto& p) {
    p.leaguePlaced = false;
    p.leagueScore = 800;
    p.leagueOpponents = {{"friend-1", 1200, "FR", "av2"}, {"friend-2", 300, "XX", "default"}};
  });
  StartPages();
  SetLevel(12);  // the league unlocks at 15
  auto page = OpenPage<GlobalTournamentRoot>(TournamentMode::GlobalTournament);
  ASSERT_TRUE(page);
  EXPECT_TRUE(ActiveInWorld(page->_lockedView));
  EXPECT_FALSE(ActiveInWorld(page->_tableContainer));
  // The text is formatted with the unlock level, 15, and not with the player's level, 12.
  EXPECT_EQ(page->_lockedText->text, L::Format("gt_locked_description_qmu", {15}));
  EXPECT_FALSE(page->_leaguesInfoButton->interactable);
  EXPECT_EQ(page->_leagueImage->sprite, Mapping(GlobalTournamentLeague::Bronze).LeagueImage);  // frame 0

  SetLevel(20);
  ASSERT_TRUE(Refresh(*gt));
  // The refresh changes the model; these frames give the open page time to follow before its views
  // are read.
  world.StepFrames(5, 1.0 / 60.0);
  ASSERT_EQ(gt->GetState(), GtState::NeedsQualification);
  EXPECT_TRUE(ActiveInWorld(page->_qualificationView));
  EXPECT_FALSE(ActiveInWorld(page->_lockedView));
  EXPECT_FALSE(ActiveInWorld(page->_tableContainer));
  // Both flags stay set to the end of the test. The false here and the true in the active state
  // therefore differ by league state, not by video supply.
  videos->ready = videoLimits->available = true;
  EXPECT_FALSE(page->AreVideoAdsAvailable());

  // Only the placement changes; score and opponents from the first script stay as they were.
  Script([](auto& p) { p.leaguePlaced = true; });
  ASSERT_TRUE(Refresh(*gt));
  world.StepFrames(5, 1.0 / 60.0);
  ASSERT_EQ(gt->GetState(), GtState::Active);
  EXPECT_TRUE(ActiveInWorld(page->_tableContainer));
  EXPECT_FALSE(ActiveInWorld(page->_qualificationView));
  EXPECT_TRUE(page->_leaguesInfoButton->interactable);
  EXPECT_EQ(page->_leagueImage->sprite, Mapping(GlobalTournamentLeague::Silver).LeagueImage);
  EXPECT_EQ(page->_leagueNameLabel->text, Mapping(GlobalTournamentLeague::Silver).GetLeagueName());
  // The league image is already right while nothing plays, so the page has to set the pose itself
  // and not rely on an animation reaching it.
  EXPECT_FALSE(page->_leagueAnimation->isPlaying());
  // The silver table pays two places: the third row has no rewards button.
  EXPECT_EQ(LeagueRows(*page), (std::vector<std::string>{"#1 Ann 1,200 R", "#2 " + L::Format("label_you") + " 800 R",
                                                         "#3 Bob 300"}));
  // Rows count from zero: row 0 is Ann, row 1 the player and row 2 Bob. The pointers are checked
  // together before any of them is read.
  auto* first = page->CellForRow(0);
  auto* own = page->CellForRow(1);
  auto* third = page->CellForRow(2);
  ASSERT_TRUE(first && own && third);
  EXPECT_EQ(first->_rankLabel->color, first->_goldMaterial);
  EXPECT_EQ(third->_rankLabel->color, third->_bronzeMaterial);
  EXPECT_EQ(first->gameObject().name(), "GtPlayer_friend-1");
  // The flag and avatar come from the scripted "FR" and "av2", so these two checks cover the path
  // from server strings to sprites.
  EXPECT_EQ(first->_flagImage->sprite, GlobalTournamentFlags::Generated()->Find("FR")->FlagSprite);
  EXPECT_EQ(first->_avatarImage->image->sprite,
            GlobalTournamentAvatarMapping::Generated()->GetEntry(ProfileImage::Avatar2)->Sprite);
  EXPECT_EQ(own->_cellBackground->sprite, page->CellSprites->GetCellSpriteMapping(TournamentCellType::MainPlayer2)->CellBgImage);
  EXPECT_TRUE(first->_rewardImage->gameObject().activeSelf());
  EXPECT_TRUE(page->AreVideoAdsAvailable());  // offered only while the league runs
}

// Being offline blocks only a player who still has to qualify. A placed player may start a round
// offline, and an unplaced one who is online gets the qualification round.
TEST_F(TournamentPagesTest, TheLeaguePlayRuleFollowsStateAndNetwork) {
  StartPages();
  // The last field is read only when boost selection opens, so its value in the first case, which
  // ends in the popup, has no effect.
  struct Case {
    bool placed;
    bool online;
    bool expectPopup;
    bool expectQualification;
  };
  const Case cases[] = {{false, false, true, false}, {false, true, false, true}, {true, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.placed) + " online " + std::to_string(c.online));
    // An earlier case may have left the network off. The refresh and the page opening need it on,
    // so each case starts online.
    SetOnline(true);
    Script([&](auto& p) { p.leaguePlaced = c.placed; });
    ASSERT_TRUE(Refresh(*gt));
    auto shown = Open(TournamentMode::GlobalTournament);
    auto page = WaitFor<GlobalTournamentRoot>();
    ASSERT_TRUE(page);
    // The network is switched only once the page is open, so that the play press is the step that
    // meets the offline state.
    SetOnline(c.online);
    page->OnPlayPressed();
    world.StepFrames(60, 1.0 / 60.0);
    // The popup and boost selection exclude each other: exactly one must exist after the press.
    EXPECT_EQ(SceneRoot::HasInstance<PopupRoot>(), c.expectPopup);
    EXPECT_EQ(SceneRoot::HasInstance<BoostSelectionRoot>(), !c.expectPopup);
    if (auto popup = SceneRoot::GetInstance<PopupRoot>()) {
      EXPECT_EQ(popup->_bodyText->text, L::Format("Label_NoInternetConnection"));
      ASSERT_TRUE(Close(popup));
    }
    if (auto boosts = SceneRoot::GetInstance<BoostSelectionRoot>()) {
      EXPECT_EQ(boosts->isQualificationRound(), c.expectQualification);
      ASSERT_TRUE(Close(boosts));
    }
    // Waits for the opening call to finish as well; otherwise the next case could pick up this
    // page instead of its own.
    page->OnCloseButtonPressed();
    ASSERT_TRUE(WaitGone([&] { return shown->IsDone(); }));
  }
}

// Level 15 is exactly the unlock level. The test follows the tutorial from its click area to the
// profile, then checks that the shown flag and the funnel step were recorded.
TEST_F(TournamentPagesTest, TheProfileTutorialRunsOnceOnTheUnlockLevelAndOpensTheOwnProfile) {
  StartPages();
  SetLevel(15);
  ASSERT_TRUE(Refresh(*gt));
  auto shown = Open(TournamentMode::GlobalTournament);
  auto page = WaitFor<GlobalTournamentRoot>();
  ASSERT_TRUE(page && page->_mainPlayerRow);
  ASSERT_TRUE(ShowTutorialAsyncCommand::IsTutorialRunning);
  // The click area is looked up by object name, so renaming that object breaks this test.
  auto click = engine::GameObject::Find("TutorialClickArea");
  ASSERT_TRUE(click);
  click->GetComponent<engine::Button>()->onClick.Invoke();
  auto profile = WaitFor<GtUserProfileRoot>();
  ASSERT_TRUE(profile);
  EXPECT_TRUE(profile->_isMainPlayer);
  EXPECT_TRUE(gt->IsTutorialTapPlayerProfileShown());
  EXPECT_EQ(funnelSteps->steps.back(), "globaltournament_profile");
  ASSERT_TRUE(Close(profile));
  // A rebuild does not start it again.
  gt->ModelChangedSignal.Dispatch();
  // The signal has just announced a change; ten frames leave room for a wrongly restarted tutorial
  // to appear.
  world.StepFrames(10, 1.0 / 60.0);
  EXPECT_FALSE(ShowTutorialAsyncCommand::IsTutorialRunning);
  EXPECT_FALSE(SceneRoot::HasInstance<GtUserProfileRoot>());
}

// Ann's 700 beats the player's 500, so index 0 of the sorted list is the other player and index 1
// is the own one.
TEST_F(TournamentPagesTest, ProfilesAreEditableOnlyByTheSignedInPlayerWhoseChoiceReachesTheServer) {
  Script([](auto& p) {
    p.leagueScore = 500;
    p.leagueOpponents = {{"friend-1", 700, "FR", "av3"}};
  });
  StartPages();
  ASSERT_TRUE(Refresh(*gt));
  auto players = gt->GetAllSortedPlayerModels();
  ASSERT_EQ(players.size(), 2u);

  // Another player: read-only, nothing sent.
  factory.Get<ShowGtUserProfileAsyncCommand>()->ExecuteAsync(players[0]);
  auto other = WaitFor<GtUserProfileRoot>();
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->_isMainPlayer);
  EXPECT_EQ(other->_nameLabel->text, "Ann");
  EXPECT_FALSE(other->_flagsDropdownControl->interactable);
  EXPECT_FALSE(other->_avatarDropdownControl->interactable);
  EXPECT_FALSE(other->_flagsEditIcon->activeSelf());
  EXPECT_EQ(other->_flagsDropdown->GetSelectedCountryCode(), "FR");
  EXPECT_EQ(other->_avatarDropdown->GetSelectedAvatar(), ProfileImage::Avatar3);
  ASSERT_TRUE(Close(other));
  // A request would go out after the close, so some frames must pass before a count of zero means
  // anything.
  world.StepFrames(10, 1.0 / 60.0);
  EXPECT_EQ(CountOf("/gt/user"), 0);

  // The player: countries sorted by name; the choice goes out through the signed queue.
  factory.Get<ShowGtUserProfileAsyncCommand>()->ExecuteAsync(players[1]);
  auto own = WaitFor<GtUserProfileRoot>();
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->_isMainPlayer);
  EXPECT_TRUE(own->_flagsDropdownControl->interactable);
  EXPECT_TRUE(own->_avatarEditIcon->activeSelf());
  const auto& entries = own->_flagsDropdown->_entries;
  // Compares neighbours by localized name and not by code; equal names are allowed.
  for (std::size_t i = 1; i < entries.size(); ++i)
    EXPECT_LE(CL::GetCountryName(entries[i - 1].CountryCode), CL::GetCountryName(entries[i].CountryCode));
  EXPECT_EQ(own->_flagsDropdown->GetSelectedCountryCode(), "DE");
  // Minus one marks "not found" and is stopped by the assertion below, before it could reach the
  // dropdown as a selection.
  int japan = -1;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].CountryCode == "JP") japan = static_cast<int>(i);
  ASSERT_GE(japan, 0);
  // The dropdown takes a position, not a country code, which is why Japan's place in the sorted
  // entries had to be found first.
  own->_flagsDropdownControl->SetValue(japan);
  own->_avatarDropdownControl->SetValue(5);  // Avatar5
  int changes = 0;
  Callback<> counted([&] { ++changes; });
  // Attached after both selections, so the counter sees only what closing does: two edits must
  // lead to one change signal.
  gt->ModelChangedSignal.AddListener(counted);
  ASSERT_TRUE(Close(own));
  // The callback captures a local counter by reference, so it must be detached before the test
  // returns.
  gt->ModelChangedSignal.RemoveListener(counted);
  EXPECT_EQ(changes, 1);
  // The cached player already carries the new choice here, before the test waits for the request.
  EXPECT_EQ(gt->Cache().MainPlayerModel->BackendUserData.Country, "JP");
  EXPECT_EQ(gt->Cache().MainPlayerModel->BackendUserData.ProfileImage, ProfileImage::Avatar5);
  // Sending is asynchronous, so frames are stepped until exactly one request has arrived.
  ASSERT_TRUE(StepUntil([&] { return CountOf("/gt/user") == 1; }));
  const std::string body = Bodies("/gt/user").front();
  EXPECT_NE(body.find(R"("country":"JP")"), std::string::npos) << body;
  EXPECT_NE(body.find("av5"), std::string::npos) << body;
}

// Ranks 1, 10 and 25 stand for the three outcomes: promoted with rewards, staying without them,
// and relegated. A null additional key means the extra text must be hidden.
TEST_F(TournamentPagesTest, TheLeagueResultPopupShowsEachResultAndTheRewardsInfoItsRows) {
  StartPages();
  struct Case {
    int finalRank;
    const char* title;
    bool rewards;
    const char* additional;
  };
  const Case cases[] = {{1, "gt_congratulations", true, nullptr},
                        {10, "gt_well_done_1", false, "gt_well_done_2"},
                        {25, "gt_relegated", false, "gt_dont_worry"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Script([&](auto& p) {
      p.leagueEnded = true;
      p.leagueFinalRank = c.finalRank;
    });
    ASSERT_TRUE(Refresh(*gt));
    ASSERT_TRUE(gt->ShouldShowEoT());
    // The handle is kept because the command runs on until the popup has closed; its end is
    // awaited further down.
    auto run = runner->StartRoutine(factory.Get<ShowGtEndOfTournamentAsyncCommand>()->Run());
    auto popup = WaitFor<GTEndOfTournamentRoot>();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(gt->ShouldShowEoT());  // consumed as it opened
    EXPECT_EQ(popup->_title->text, L::Format(c.title));
    EXPECT_EQ(popup->_resultHeader->text, L::Format("gt_you_finished_xth", {c.finalRank}));
    EXPECT_EQ(ActiveInWorld(popup->_rewardsArea), c.rewards);
    EXPECT_EQ(ActiveInWorld(popup->_additionalText), c.additional != nullptr);
    if (c.additional) {
      EXPECT_EQ(popup->_additionalText->text, L::Format(c.additional));
    }
    if (c.rewards) {  // silver's first place pays two of the four entries
      int shown = 0;
      // Each active flag adds 0 or 1, so the sum is the number of visible entries.
      for (auto& entry : popup->_rewardEntries) shown += entry->gameObject().activeSelf();
      EXPECT_EQ(shown, 2);
      EXPECT_EQ(popup->_rewardEntries[0]->_quantity->text, "100");
    }
    // Cleared just before closing, so the single "all" that follows can come only from the close.
    counters->updates.clear();
    ASSERT_TRUE(Close(popup));
    EXPECT_EQ(counters->updates, (std::vector<std::string>{"all"}));
    ASSERT_TRUE(WaitGone([&] { return run->IsDone(); }));
    // Puts the league back to running, so that the next case ends it anew and its result is
    // pending again.
    Script([](auto& p) { p.leagueEnded = false; });
    ASSERT_TRUE(Refresh(*gt));
  }

  // Rewards information: one row per paid place; a league without a table shows none.
  using Reward = GlobalTournamentRewards::Reward;
  // The outer list is places and the inner one the rewards of a place: 9 gold for the first and 50
  // coins for the second.
  const std::vector<std::vector<Reward>> table = {{{GlobalTournamentReward::Gold, 9}}, {{GlobalTournamentReward::Coins, 50}}};
  for (const auto& rewards : {table, std::vector<std::vector<Reward>>{}}) {
    factory.Get<ShowGTRewardsInfoAsyncCommand>()->ExecuteAsync(GlobalTournamentLeague::Gold, rewards);
    auto info = WaitFor<GTRewardsInfoRoot>();
    ASSERT_TRUE(info);
    int rows = 0;
    // Counts active rows instead of the list's size, since row objects can exist while hidden.
    for (auto& row : info->_rows) rows += row->gameObject().activeSelf();
    EXPECT_EQ(rows, static_cast<int>(rewards.size()));
    EXPECT_EQ(info->_leagueTitle->text, Mapping(GlobalTournamentLeague::Gold).GetLeagueName());
    if (!rewards.empty()) {
      EXPECT_EQ(info->_rows[1]->_rankLabel->text, "#2");
      EXPECT_EQ(info->_rows[1]->_rankLabel->color, info->_rows[1]->_silverMaterial);
      EXPECT_EQ(info->_rows[0]->_rewardEntries[0]->_icon->sprite, info->_rows[0]->_rewardEntries[0]->_gold);
      // First place has a single reward, so its second entry must be switched off.
      EXPECT_FALSE(info->_rows[0]->_rewardEntries[1]->gameObject().activeSelf());
    }
    ASSERT_TRUE(Close(info));
  }
}

}  // namespace
