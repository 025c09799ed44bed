// The team battle page, the charm popups and watcher, the result and jackpot popups on the
// real battle model against the loopback game server.
#include <gtest/gtest.h>

#include "shell/modals/load_modal_scene_command.h"
#include "tournaments/overview/tests/pages_fixture.h"
#include "tournaments/team_battle/charm_upgrade_watcher.h"

namespace {

using tournament_screens_testing::TournamentPagesTest;
using Color = TeamBattleTeam::Color;
using State = TeamBattleModel::State;

// Gives the player rows from top to bottom as "name score bonus", such as "Ann 101 +5%". A row
// whose cell is of another type is left out.
std::vector<std::string> BattleRows(engine::TableView& table) {
  std::vector<std::string> rows;
  for (int row = 0; row < table.rowCount(); ++row)
    if (auto* cell = dynamic_cast<TeamBattlePlayerCellController*>(table.GetCellAtRow(row)))
      rows.push_back(cell->_userNameTxt->text + " " + cell->_userScoreTxt->text + " " + cell->_bonusTxt->text);
  return rows;
}

// The charm counts come in the order round, boost, daily and default to 0: User("me", 20, 1, 0, 1)
// has one round and one daily charm.
TeamBattleResponse::User User(std::string id, std::int64_t score, std::int32_t round = 0, std::int32_t boost = 0,
                              std::int32_t daily = 0) {
  TeamBattleResponse::User user;
  user.UserId = std::move(id);
  user.Score = score;
  user.RoundCharmCount = round;
  user.BoostCharmCount = boost;
  user.DailyCharmCount = daily;
  return user;
}

// A running battle's answer (the rig's clock starts at 1767225600).
TeamBattleResponse Running(std::vector<TeamBattleResponse::User> blue, std::vector<TeamBattleResponse::User> red) {
  TeamBattleResponse answer;
  answer.BattleId = "battle-1";
  answer.RemainingTime = 3600;
  // Must name the same moment as RemainingTime: 3600 seconds after the rig's clock starts.
  answer.EndOfTournamentDateTime = engine::DateTime::FromUnixSeconds(1767225600 + 3600);
  answer.TeamPlayers[Color::Blue] = std::move(blue);
  answer.TeamPlayers[Color::Red] = std::move(red);
  return answer;
}

TEST_F(TournamentPagesTest, TheBattlePageShowsTheLockedAndQualificationPanels) {
  StartPages();
  SetLevel(8);  // the battle unlocks at 10
  auto page = OpenPage<TeamBattleRoot>(TournamentMode::TeamBattle);
  ASSERT_TRUE(page);
  EXPECT_TRUE(ActiveInWorld(page->_stateLockedBecauseLevel));
  EXPECT_EQ(page->_lockedUnlockAtLevelText->text, L::Format("tb_locked_description_qmu", {10}));
  EXPECT_FALSE(ActiveInWorld(page->_stateActive));

  // Level 20 is past the unlock level, so the level lock no longer stands in front of the missing
  // login.
  SetLevel(20);
  friends->user.clear();  // logged out: only the login is missing
  // The user is a plain field that tells nobody about a change, so the page is asked by hand to
  // read the state again.
  page->OnModelChanged();
  EXPECT_TRUE(ActiveInWorld(page->_stateLockedBecauseFacebook));
  EXPECT_FALSE(ActiveInWorld(page->_stateLockedBecauseLevel));
  EXPECT_TRUE(ActiveInWorld(page->_loginToFacebookButton));  // portrait

  friends->user = "me";
  page->OnModelChanged();
  // The presses below only lead to a qualification round from this state, so the test stops here
  // if it is another.
  ASSERT_EQ(tb->GetState(), State::NeedsQualification);
  EXPECT_TRUE(ActiveInWorld(page->_stateNeedsQualification));
  EXPECT_FALSE(ActiveInWorld(page->_loginToFacebookButton));
  // Qualifying offline: the connection popup; online: the qualification round.
  for (bool online : {false, true}) {
    // Offline comes first, and its popup is closed before the next press, so it can't be mistaken
    // for an answer to the online one.
    SetOnline(online);
    page->OnPlayPressed();
    world.StepFrames(60, 1.0 / 60.0);
    EXPECT_EQ(SceneRoot::HasInstance<PopupRoot>(), !online);
    if (auto popup = SceneRoot::GetInstance<PopupRoot>()) {
      ASSERT_TRUE(Close(popup));
    }
    if (auto boosts = SceneRoot::GetInstance<BoostSelectionRoot>()) {
      // Would fail if the boost selection came up offline: the round may open only with a
      // connection.
      EXPECT_TRUE(online && boosts->isQualificationRound());
      ASSERT_TRUE(Close(boosts));
    }
  }
}

TEST_F(TournamentPagesTest, TheBattlePageShowsTheOwnTeamSwitchesTeamsAndCountsUpFromWhatItShowedLast) {
  Script([](auto& p) {
    p.battleScore = 100;
    p.battleRoundCount = 3;  // the round charm maxed: +20% and a team bonus of 5%
    p.blueUsers = {{"friend-1", 101}};
    p.redUsers = {{"rival", 90, 1, 2, 2}};
  });
  StartPages();
  ASSERT_TRUE(Refresh(*tb));
  auto shown = Open(TournamentMode::TeamBattle);
  auto page = WaitFor<TeamBattleRoot>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->State(), TeamBattleRoot::ViewState::ActiveBlue);  // the player's team
  EXPECT_TRUE(ActiveInWorld(page->_stateBlue));
  EXPECT_FALSE(ActiveInWorld(page->_stateRed));
  EXPECT_FALSE(page->_blueTeamButton->interactable);
  // The blue side has 101 and 100, and its score reads 101: the best member's score counts here,
  // not the sum.
  EXPECT_EQ(page->_blueTeamScoreTxt->text, "101");
  EXPECT_EQ(page->_redTeamScoreTxt->text, "90");
  // The leading marker is moved by giving it a new parent, the position object of the team in
  // front.
  EXPECT_EQ(&page->_leadingObj->transform().parent()->gameObject(), &page->_leadingObjPositionBlue->gameObject());
  EXPECT_TRUE(page->_leadingObj->activeSelf());
  // Ann has no charms of her own and shows only the team's 5%. The player's 20% from the round
  // charm and the same 5% make 25%.
  EXPECT_EQ(BattleRows(*page->_playerBlueTableView),
            (std::vector<std::string>{"Ann 101 +5%", L::Format("label_you") + " 100 +25%"}));
  auto* own = dynamic_cast<TeamBattlePlayerCellController*>(page->_playerBlueTableView->GetCellAtRow(1));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->_cellBackground->sprite, own->_assetMapping->Mapping.BgImage);  // the main player's look
  // The scripted count of 3 is the top of the round charm, shown as level 2 with a full bar, as
  // there is no further goal to fill it for.
  EXPECT_EQ(own->_roundCharm->_quanitityTxt->text, "2");
  EXPECT_FLOAT_EQ(own->_roundCharm->_imageProgress->fillAmount, 1.f);
  EXPECT_EQ(own->gameObject().name(), "TbPlayer_me");
  EXPECT_EQ(page->_jackpotGoldQuantityTxt->text, L::FormatNumber(tb->CalculateTotalJackpot().Gold));

  page->OnTeamButtonPressed(Color::Red);
  // A few frames for the red table to build its rows, which are read just below.
  world.StepFrames(5, 1.0 / 60.0);
  EXPECT_EQ(page->State(), TeamBattleRoot::ViewState::ActiveRed);
  EXPECT_TRUE(ActiveInWorld(page->_stateRed));
  EXPECT_FALSE(page->_redTeamButton->interactable);
  EXPECT_TRUE(page->_blueTeamButton->interactable);
  auto* rival = dynamic_cast<TeamBattlePlayerCellController*>(page->_playerRedTableView->GetCellAtRow(0));
  ASSERT_TRUE(rival);
  EXPECT_EQ(rival->_cellBackground->sprite, rival->_assetMapping->Mapping.RedBgImg);
  EXPECT_EQ(rival->_userScoreTxt->text, "90");
  // The page has to close completely, because the second half checks what a new page takes over
  // from the one before.
  page->OnCloseButtonPressed();
  ASSERT_TRUE(WaitGone([&] { return shown->IsDone(); }));

  // The rival scores: the next page counts from the remembered 90 to 400 over a second.
  Script([](auto& p) { p.redUsers = {{"rival", 400, 3, 2, 2}}; });  // a round charm level more
  ASSERT_TRUE(Refresh(*tb));
  // Copied before the next page opens, as the value is static and that page replaces it with the
  // new jackpot.
  const auto jackpotBefore = TeamBattleRoot::_previousJackpot;
  Open(TournamentMode::TeamBattle);
  auto again = WaitFor<TeamBattleRoot>(300);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->State(), TeamBattleRoot::ViewState::ActiveBlue);  // a new page starts from the own team
  // WaitFor steps another 30 frames once the page is there, about half of the one-second count, so
  // the label must still be on its way.
  EXPECT_NE(again->_redTeamScoreTxt->text, "400");  // still counting
  // 70 more frames carry the count past its full second.
  world.StepFrames(70, 1.0 / 60.0);
  EXPECT_EQ(again->_redTeamScoreTxt->text, "400");
  // Red now leads with 400 against 101, so the marker hangs under the red position.
  EXPECT_EQ(&again->_leadingObj->transform().parent()->gameObject(), &again->_leadingObjPositionRed->gameObject());
  ASSERT_TRUE(jackpotBefore);
  // The rival's new charm level raises the jackpot, and the label must have reached the higher
  // amount by now.
  EXPECT_GT(tb->CalculateTotalJackpot().Gold, jackpotBefore->Gold);
  EXPECT_EQ(again->_jackpotGoldQuantityTxt->text, L::FormatNumber(tb->CalculateTotalJackpot().Gold));
}

TEST_F(TournamentPagesTest, TheRowsBonusRoundsToEvenAndTheOverviewFloorsInSinglePrecision) {
  EXPECT_EQ(TeamBattlePlayerCellController::BonusText(0.f, 0.53f), "+53%");
  // The two fractions are added before rounding: 0.05 and 0.2 give 25.
  EXPECT_EQ(TeamBattlePlayerCellController::BonusText(0.05f, 0.2f), "+25%");
  // 0.125 is exact in binary, so 12.5 is a true tie; rounding half up would give 13.
  EXPECT_EQ(TeamBattlePlayerCellController::BonusText(0.f, 0.125f), "+12%");  // 12.5: to even
  auto settings = std::make_shared<TeamBattleConfiguration>();
  settings->InitializeWithJson(R"({"charm_levels": {
      "round_charm": [{"Goal": 5, "Bonus": 0.1}, {"Goal": 15, "Bonus": 0.2}],
      "boost_charm": [{"Goal": 10, "Bonus": 0.1}],
      "daily_charm": [{"Goal": 1, "Bonus": 0.53}]},
      "rewards": {"base": {"gold": 10, "coins": 1000}, "increase": {"gold": 1, "coins": 100}}})");
  // The 7 is measured against the round goals 5 and 15, which makes level 1 of 2. The 1 meets the
  // only daily goal, so the daily charm is at its top.
  auto player = std::make_shared<TeamBattlePlayer>(std::nullopt, 7, 0, 1, 0);
  player->_configuration = settings;
  // Made without a game object, which is enough for the calculation called here.
  TeamBattlePlayerCellController cell;
  cell._player = player;
  const auto overview = cell.GetCharmsOverviewConfiguration();
  // The row shows the same 0.53 as +53% above. The two screens convert the fraction differently,
  // so one shared helper would change one of them.
  EXPECT_EQ(overview.DailyCharm.ScoreBonus, 52);  // 0.53f x 100 is just below 53
  EXPECT_EQ(overview.RoundCharm.Level, 1);
  EXPECT_EQ(overview.RoundCharm.MaxLevel, 2);
  EXPECT_EQ(overview.RoundCharm.ProgressCurrent, 2);  // 7 - 5 of 15 - 5
  EXPECT_EQ(overview.RoundCharm.ProgressGoal, 10);
  // The team bonus counts the charms at their top: one of three here.
  EXPECT_EQ(overview.TeamBonusCharm.Level, 1);  // the daily charm is maxed
  EXPECT_EQ(overview.TeamBonusCharm.ProgressGoal, 3);

  StartPages();
  // The rows come in the order daily, round, boost, team bonus. The five numbers are level, top
  // level, progress, goal and bonus, so the first row must read 2/3, 2/5 and +15%.
  factory.Get<ShowCharmsOverviewAsyncCommand>()->ExecuteAsync(
      {{2, 3, 2, 5, 15}, {0, 2, 0, 10, 0}, overview.BoostCharm, overview.TeamBonusCharm});
  auto popup = WaitFor<CharmsOverviewRoot>();
  ASSERT_TRUE(popup);
  auto& daily = *popup->_dailyCharmRowController;
  EXPECT_EQ(daily._charmLevelText->text, "2/3");
  EXPECT_EQ(daily._progressText->text, "2/5");
  EXPECT_EQ(daily._scoreBonusText->text, "+15%");
  EXPECT_TRUE(daily._progressSliderFillArea->activeSelf());
  EXPECT_FLOAT_EQ(daily._progressSlider->maxValue, 5.f);
  EXPECT_EQ(popup->_roundCharmRowController->_progressText->text, "0/10");
  // With no progress the fill is switched off altogether, not just drawn with zero length.
  EXPECT_FALSE(popup->_roundCharmRowController->_progressSliderFillArea->activeSelf());
  ASSERT_TRUE(Close(popup));
}

TEST_F(TournamentPagesTest, ACharmUpgradeIsDueOnlyForANewLevelBelowTheTopAndItsPopupCountsAndClosesItself) {
  StartPages();
  // These goals are handed to the check and the popup directly, so the results don't depend on the
  // settings the battle model uses.
  auto goals = std::make_shared<TeamBattleConfiguration>();
  goals->InitializeWithJson(R"({"charm_levels": {
      "round_charm": [{"Goal": 5, "Bonus": 0.05}, {"Goal": 15, "Bonus": 0.1}, {"Goal": 30, "Bonus": 0.15}],
      "boost_charm": [{"Goal": 5, "Bonus": 0.05}, {"Goal": 15, "Bonus": 0.1}, {"Goal": 30, "Bonus": 0.15}],
      "daily_charm": [{"Goal": 5, "Bonus": 0.05}, {"Goal": 15, "Bonus": 0.1}, {"Goal": 30, "Bonus": 0.15}]},
      "rewards": {"base": {"gold": 10, "coins": 1000}, "increase": {"gold": 1, "coins": 100}}})");
  // The charm count seen last, the count now, and whether the upgrade popup is due between them.
  struct Case {
    int previous, current;
    bool due;
  };
  // The level is the number of goals reached out of 5, 15 and 30. From 4 to 6 passes the 5, and 25
  // to 40 passes the 30, so both are due. 35 is already at the top, and 6 to 14 stays on level 1.
  for (const Case& c : {Case{4, 6, true}, Case{35, 40, false}, Case{25, 40, true}, Case{6, 6, false}, Case{6, 14, false}}) {
    tb->UpdateFromEoRCall(Running({User("me", 10, c.current)}, {User("r", 5)}));
    // Only the round count is filled in, which is enough as the check is asked about that charm
    // alone.
    const CharmCounts previous{{TeamBattleCharm::Round, c.previous}};
    EXPECT_EQ(ShowUpgradedCharmsAsyncCommand::ShouldShowCharmUpgrade(*tb, *goals, TeamBattleCharm::Round, &previous), c.due)
        << c.previous << " to " << c.current;
  }

  // 25 to 40: counted from 25 to the top goal 30, the level label turning from 2 to 3.
  CharmsUpgradeRoot::Configuration upgrade{TeamBattleCharm::Boost, goals->Charm(TeamBattleCharm::Boost), 25, 40};
  auto run = factory.Get<ShowCharmUpgradeAsyncCommand>()->ExecuteAsync(upgrade);
  // Stepped by hand, because the extra half second in WaitFor would already run the popup's timed
  // count.
  for (int i = 0; i < 300 && !SceneRoot::HasInstance<CharmsUpgradeRoot>(); ++i) world.Step(1.0 / 60.0);
  world.StepFrames(2, 1.0 / 60.0);  // configured once its scene is in
  auto popup = SceneRoot::GetInstance<CharmsUpgradeRoot>();
  ASSERT_TRUE(popup);
  // 25 has reached the goals 5 and 15, hence level 2.
  EXPECT_EQ(popup->_charmLevelText->text, "2");
  EXPECT_EQ(popup->_charmImage->sprite, popup->_tbPlayerCellAssetsMappings->Mapping.BoostCharm);
  // The bonus text shows the 15% of the new level from the start, while the level label still has
  // to count up to it.
  EXPECT_EQ(popup->_scoreBonusText->text, L::Format("ui_plus_percentage", {15}));
  world.StepFrames(60, 1.0 / 60.0);  // 1 s: the counter is near 26.7
  // A third of the way from 25 to 30 is done; the label turns only when the goal itself is
  // reached.
  EXPECT_EQ(popup->_charmLevelText->text, "2");
  world.StepFrames(150, 1.0 / 60.0);  // past 3 s: at 30
  EXPECT_EQ(popup->_charmLevelText->text, "3");
  // About 3.5 s in, the count is over, but the command runs on until the popup has closed.
  EXPECT_FALSE(run->IsDone());
  world.StepFrames(150, 1.0 / 60.0);  // past 5.5 s it closes itself
  ASSERT_TRUE(WaitGone([&] { return run->IsDone(); }));
}

TEST_F(TournamentPagesTest, TheWatcherRemembersCountsWhileActiveAndShowsDueUpgradesDailyRoundBoost) {
  StartPages();
  auto watcher = std::make_shared<GameTeamBattleCharmUpgradeAnimations>();
  injector.Inject(*watcher);
  // Has to come after the injection, which hands the watcher what it depends on.
  watcher->Initialize();
  world.StepFrames(2, 1.0 / 60.0);
  EXPECT_FALSE(watcher->previousCharmCounts());  // no battle yet
  // The first active battle only sets the starting counts, so there is something to remember but
  // nothing to show yet.
  tb->UpdateFromEoRCall(Running({User("me", 10, 0, 0, 0)}, {User("r", 5)}));
  world.StepFrames(2, 1.0 / 60.0);
  ASSERT_TRUE(watcher->previousCharmCounts());
  EXPECT_FALSE(watcher->ShouldAnimate());
  // A round levels the round and daily charms (goals 1 and 1 of the battle settings).
  tb->UpdateFromEoRCall(Running({User("me", 20, 1, 0, 1)}, {User("r", 5)}));
  world.StepFrames(2, 1.0 / 60.0);
  EXPECT_TRUE(watcher->ShouldAnimate());
  auto screens = std::make_shared<TeamBattlePostRoundScreens>();
  // Bound before the screens object is injected, or the watcher could not be handed to it.
  injector.Bind<CharmUpgradeWatch>(watcher);
  injector.Inject(*screens);
  auto run = runner->StartRoutine(screens->TeamBattleCharmUpgrade());
  std::vector<const engine::Sprite*> shownCharms;
  // Two popups are due, first the daily charm and then the round charm. The boost count is
  // unchanged, and the routine ending after the loop shows that no third one follows.
  for (int popups = 0; popups < 2; ++popups) {
    for (int i = 0; i < 400 && !SceneRoot::HasInstance<CharmsUpgradeRoot>(); ++i) world.Step(1.0 / 60.0);
    world.StepFrames(2, 1.0 / 60.0);
    auto popup = SceneRoot::GetInstance<CharmsUpgradeRoot>();
    ASSERT_TRUE(popup);
    shownCharms.push_back(popup->_charmImage->sprite.get());
    const auto& look = popup->_tbPlayerCellAssetsMappings->Mapping;
    EXPECT_EQ(popup->_charmImage->sprite, popups == 0 ? look.DailyCharm : look.RoundCharm);
    // Closed by hand, so the test doesn't sit through the count and the popup's own closing time.
    popup->OnCloseButtonPressed();
    ASSERT_TRUE(WaitGone([] { return !SceneRoot::HasInstance<CharmsUpgradeRoot>(); }));
  }
  ASSERT_TRUE(WaitGone([&] { return run->IsDone(); }));
  // Once shown, the new counts become the remembered ones, so the same upgrade isn't offered a
  // second time.
  EXPECT_EQ(watcher->previousCharmCounts()->at(TeamBattleCharm::Round), 1);
  EXPECT_EQ(watcher->previousCharmCounts()->at(TeamBattleCharm::Daily), 1);
  EXPECT_FALSE(watcher->ShouldAnimate());
  // With nothing due there is no routine at all, so a caller has to expect null.
  EXPECT_EQ(screens->TeamBattleCharmUpgrade(), nullptr);
  // Outside an active battle the counts are forgotten.
  tb->ApplyTournamentResultsAndReset();
  world.StepFrames(2, 1.0 / 60.0);
  EXPECT_FALSE(watcher->previousCharmCounts());
}

TEST_F(TournamentPagesTest, AnEndedBattleIsClaimedOnRefreshAndItsResultPopupPaysTheShare) {
  Script([](auto& p) {
    p.battleScore = 300;
    p.redUsers = {{"rival", 400, 1, 0, 0}};
    p.jackpotGold = 5;
    p.jackpotCoins = 700;
  });
  StartPages();
  ASSERT_TRUE(Refresh(*tb));
  // The refresh before this one loads the battle while it runs. With no seconds left, the next one
  // finds it over and leads to the claim.
  Script([](auto& p) { p.battleSecondsLeft = 0; });
  ASSERT_TRUE(Refresh(*tb));
  // The answer to the claim may take some more frames after the refresh, so the flag is polled.
  ASSERT_TRUE(StepUntil([&] { return tb->ShouldShowEoT(); }));
  // One claim for one ended battle, however many frames were stepped meanwhile.
  EXPECT_EQ(CountOf("/tb/claim"), 1);
  // Read after the claim but before the popup's command, so the gain checked below can only come
  // from that command.
  const std::int32_t gold = player->Gold().Amount(), coins = player->Coins().Amount();
  // Run hands back a routine that does nothing by itself; the runner has to start it.
  auto run = runner->StartRoutine(factory.Get<ShowTbEndOfTournamentAsyncCommand>()->Run());
  auto popup = WaitFor<TbEndOfTournamentRoot>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(player->Gold().Amount(), gold + 5);  // paid before it shows
  EXPECT_EQ(player->Coins().Amount(), coins + 700);
  // Already cleared while the popup is open, so the same result can't be shown or paid again.
  EXPECT_FALSE(tb->ShouldShowEoT());
  EXPECT_TRUE(popup->_stateWon->activeSelf());
  EXPECT_FALSE(popup->_stateLost->activeSelf());
  EXPECT_EQ(popup->_headerText->text, L::Format("tb_eot_header_won"));
  EXPECT_EQ(popup->_goldRewardText->text, "x5");
  EXPECT_EQ(popup->_coinsRewardText->text, "x700");
  EXPECT_EQ(popup->_redTeamScoreText->text, "400");
  for (auto& effect : popup->_wonEffects) EXPECT_TRUE(effect->activeSelf());
  // Emptied here so that the comparison below sees only the updates caused by closing.
  counters->updates.clear();
  ASSERT_TRUE(Close(popup));
  // The balance was paid before the popup showed, and the counters on screen follow when it
  // closes, coins before gold.
  EXPECT_EQ(counters->updates, (std::vector<std::string>{"Coins", "Gold"}));
  ASSERT_TRUE(WaitGone([&] { return run->IsDone(); }));

  // A lost battle: the loser's layout, the jackpot labels as laid out, nothing paid.
  TeamBattleTournamentResults lost;
  lost.TeamScores = {{Color::Blue, 1200}, {Color::Red, 1500}};
  lost.WinningTeamColor = Color::Red;
  // Loaded without being shown, as only the effect of Configure matters here; no command runs that
  // could pay anything.
  auto load = factory.Get<LoadModalSceneCommand<TbEndOfTournamentRoot>>();
  ASSERT_TRUE(StepUntilDone(load->ExecuteAsync(engine::LoadSceneMode::Additive)));
  auto root = load->LoadedSceneRoot();
  // Read before Configure, to prove that a loss leaves the label as the scene has it.
  const std::string laidOut = root->_jackpotGoldText->text;
  root->Configure(lost);
  EXPECT_TRUE(root->_stateLost->activeSelf());
  EXPECT_FALSE(root->_stateWon->activeSelf());
  EXPECT_FALSE(root->_wonText->gameObject().activeSelf());
  EXPECT_EQ(root->_headerText->text, L::Format("tb_eot_header_loser"));
  EXPECT_EQ(root->_jackpotGoldText->text, laidOut);
  EXPECT_EQ(root->_blueTeamScoreText->text, "1,200");

  // The jackpot information.
  factory.Get<ShowJackpotInfoAsyncCommand>()->ExecuteAsync({17, 1700});
  auto info = WaitFor<JackpotInfoRoot>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->_goldRewardText->text, "x17");
  // Amounts in these popups have an "x" in front and no group separator, unlike the team score
  // "1,200" above.
  EXPECT_EQ(info->_coinsRewardText->text, "x1700");
  // The steps of 1 and 100 are not derived from the amounts passed in, which were only 17 and
  // 1700.
  EXPECT_EQ(info->_goldIncrementText->text, "+1");
  EXPECT_EQ(info->_coinsIncrementText->text, "+100");
}

}  // namespace
