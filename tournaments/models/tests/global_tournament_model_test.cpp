/*
 * Drives the league model through qualification, a running group, the end of a tournament and the
 * taking of its results. The tests change the scripted server state, call Refresh or
 * RequestQualification, and then check three places: the requests sent, the model's getters and
 * the record read back from PlayerPrefs. Several tests depend on the count and order of
 * "/gt/setup" bodies, since a refresh and a qualification use the same path and differ only in
 * their fields.
 */
#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "tournaments/models/tests/tournament_fixture.h"

namespace {
using tournament_models_testing::TournamentModelsTest;
using GtState = GameGlobalTournamentModel::GtState;
using Result = GameGlobalTournamentModel::Result;

TEST_F(TournamentModelsTest, league_player_qualifies_once_and_then_plays_in_a_group) {
  Script([](auto& p) { p.leaguePlaced = false; });
  StartModels();
  EXPECT_EQ(gt->GetState(), GtState::NeedsQualification);  // a new cache
  ASSERT_TRUE(Refresh(*gt));
  EXPECT_EQ(gt->GetState(), GtState::NeedsQualification);
  EXPECT_EQ(gt->League(), std::nullopt);
  EXPECT_EQ(gt->GetEndOfTournamentDate(), std::nullopt);  // no countdown outside Active
  EXPECT_EQ(gt->GetMainPlayerCurrentRank(), 1);

  // A failed qualification changes nothing; the next request sends again.
  server.SetFault("/gt/setup", game_testing::GameFault{.status = 400, .body = R"({"error":"no"})"});
  // The fault answers just this one request. The routine still runs to its end, so the failure
  // shows in the log and in the unchanged state, not in the handle.
  auto failed = gt->RequestQualification(480);
  ASSERT_TRUE(StepUntilDone(failed));
  EXPECT_TRUE(Logged("Error calling /gt/setup: "));
  EXPECT_TRUE(gt->NeedsQualificationBeforeEoR());

  auto first = gt->RequestQualification(500);
  // While a qualification runs, a second request returns the same handle and its score of 900 is
  // dropped; the body checked below carries 500.
  EXPECT_EQ(gt->RequestQualification(900), first);  // the running one, nothing sent
  ASSERT_TRUE(StepUntilDone(first));
  auto bodies = Bodies("/gt/setup");
  // In order: the refresh, the failed qualification and the successful one. Only the last two ask
  // for a placement, so bodies[0] must have no score.
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_NE(bodies[2].find(R"("place_me":true)"), std::string::npos) << bodies[2];
  EXPECT_NE(bodies[2].find(R"("qualification_score":500)"), std::string::npos) << bodies[2];
  EXPECT_EQ(bodies[0].find("qualification_score"), std::string::npos) << bodies[0];
  EXPECT_TRUE(gt->IsQualified());
  EXPECT_EQ(gt->GetState(), GtState::Active);
  EXPECT_EQ(gt->League(), GlobalTournamentLeague::Silver);
  EXPECT_EQ(gt->LeagueId(), "group-1");
  EXPECT_EQ(gt->MainPlayerGtModel()->Score(), 500);
  EXPECT_EQ(gt->GetEndOfTournamentDate(), engine::DateTime::FromUnixSeconds(t0 + 86400));
  // Stored at once (the qualification raises no signal).
  auto stored = GameGlobalTournamentModel::CachedData::LoadOrCreate(GameGlobalTournamentModel::StoreName, 1, nullptr);
  // Reads a fresh record from the store, so this checks what was saved and not what the model has
  // in memory.
  ASSERT_TRUE(stored->MainPlayerModel);
  EXPECT_EQ(stored->MainPlayerModel->BackendUserData.League, GlobalTournamentLeague::Silver);
}

TEST_F(TournamentModelsTest, league_end_brings_a_placement_results_and_a_promotions_rewards) {
  Script([](auto& p) {
    // The scores 10, 900 and 300 are in no sorted order, so the id check below would fail if the
    // model sorted its kept opponents.
    p.leagueOpponents = {{"o-z", 10}, {"friend-2", 900}, {"o-a", 300}};
    // Gold's first place pays one item here, which lets the reward check further down tell this
    // table from the one of the league just left.
    p.leagueRewards["gold"] = R"([[{"type":"gold","amount":9}]])";
  });
  StartModels();
  ASSERT_TRUE(Refresh(*gt));
  // Opponents in the answer's order; unknown ones get a record of their id.
  std::vector<std::string> ids;
  for (const auto& o : gt->Cache().PlayerModels) ids.push_back(o->FacebookUserData->UserId);
  EXPECT_EQ(ids, (std::vector<std::string>{"o-z", "friend-2", "o-a"}));
  EXPECT_EQ(gt->Cache().PlayerModels[1]->FacebookUserData->Name, "Bob");
  EXPECT_EQ(gt->Cache().PlayerModels[0]->FacebookUserData->Name, "Zevedo-z");
  EXPECT_EQ(CountOf("/gt/setup"), 1);  // nothing ended: no placement

  Script([](auto& p) {
    p.leagueEnded = true;
    p.leagueFinalRank = 1;
  });
  ASSERT_TRUE(Refresh(*gt));
  auto bodies = Bodies("/gt/setup");
  // The second refresh first asks without a placement, learns that the tournament has ended and
  // then sends a third set-up with place_me, which brings the new group.
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_NE(bodies[1].find(R"("place_me":false)"), std::string::npos);
  EXPECT_NE(bodies[2].find(R"("place_me":true)"), std::string::npos);
  EXPECT_EQ(gt->LeagueId(), "group-2");
  EXPECT_EQ(gt->GetState(), GtState::TournamentEndedShowResults);
  EXPECT_TRUE(gt->ShouldShowEoT());
  EXPECT_TRUE(gt->TournamentEnded());
  EXPECT_EQ(gt->GetEndOfTournamentResultStatus(), Result::Promoted);

  // Across a restart, then taken once: the first place of the previous league pays out.
  auto again = std::make_shared<GameGlobalTournamentModel>();
  injector.Inject(*again);
  again->Initialize();
  EXPECT_EQ(again->GetState(), GtState::TournamentEndedShowResults);
  EXPECT_EQ(again->Cache().PlayerModels.size(), 3u);
  auto taken = again->GetAndResetTournamendResults();
  ASSERT_TRUE(taken.Results);
  EXPECT_EQ(taken.Results->PreviousLeagueId, "group-1");
  // Two rewards, where gold's table has one for first place, show that the payout comes from the
  // league the result was earned in and not from the one promoted to.
  ASSERT_EQ(taken.Rewards.size(), 2u);
  EXPECT_EQ(taken.Rewards[1].Type, GlobalTournamentReward::Bomb);
  EXPECT_EQ(again->GetState(), GtState::Active);
  // Taking the results also clears them, so a second call cannot pay out again.
  EXPECT_FALSE(again->GetAndResetTournamendResults().Results);

  // The next answer carries no results any more.
  ASSERT_TRUE(Refresh(*gt));
  EXPECT_EQ(gt->GetState(), GtState::Active);
}

TEST_F(TournamentModelsTest, league_result_rule_and_rewards_of_positions_the_table_lacks) {
  struct Case {
    std::optional<std::int32_t> rank;
    Result result;
  };
  // The cases sit on the edges of the rule: 5 is still promoted and 6 remains, 19 remains and 20
  // is relegated. A missing, zero or negative rank counts as remaining, so an unplaced player is
  // never moved. In the failure message -99 stands for the missing rank.
  const Case cases[] = {{std::nullopt, Result::Remain}, {0, Result::Remain},   {-3, Result::Remain},
                        {1, Result::Promoted},          {5, Result::Promoted}, {6, Result::Remain},
                        {19, Result::Remain},           {20, Result::Relegated}};
  for (const auto& c : cases)
    EXPECT_EQ(GameGlobalTournamentModel::ResultForRanking(c.rank), c.result) << (c.rank ? *c.rank : -99);

  StartModels();
  ASSERT_TRUE(Refresh(*gt));
  const auto& rewards = gt->Rewards();
  EXPECT_TRUE(rewards.HasRewardsForPosition(GlobalTournamentLeague::Silver, 1));
  EXPECT_FALSE(rewards.HasRewardsForPosition(GlobalTournamentLeague::Silver, 2));
  EXPECT_FALSE(rewards.HasRewardsForPosition(GlobalTournamentLeague::Diamond, 0));
  // A position the table lacks gives an empty list and a log line, so callers need not ask
  // HasRewardsForPosition first.
  EXPECT_TRUE(rewards.GetRewardsForPosition(GlobalTournamentLeague::Diamond, 0).empty());
  EXPECT_TRUE(Logged("[GT] No rewards for position 0"));

  // Promoted from a league whose table is short: the results are taken without rewards.
  Script([](auto& p) {
    p.leagueEnded = true;
    // Rank 4 lies within the promoted range, but the silver table has no entry even for position
    // 2, so the list of rewards comes back empty while the results are still handed over.
    p.leagueFinalRank = 4;
  });
  ASSERT_TRUE(Refresh(*gt));
  auto taken = gt->GetAndResetTournamendResults();
  ASSERT_TRUE(taken.Results);
  EXPECT_TRUE(taken.Rewards.empty());
}

TEST_F(TournamentModelsTest, league_sorted_list_is_kept_until_the_model_changes) {
  Script([](auto& p) {
    p.leagueScore = 400;
    p.leagueOpponents = {{"friend-1", 700}, {"friend-2", 100}};
  });
  StartModels();
  ASSERT_TRUE(Refresh(*gt));
  auto sorted = gt->GetAllSortedPlayerModels();
  ASSERT_EQ(sorted.size(), 3u);
  // Sorted by falling score: 700, 400, 100. The player is second, and Rank is numbered from 1.
  EXPECT_EQ(sorted[1]->Score(), 400);
  EXPECT_EQ(sorted[1]->Rank, 2);
  EXPECT_EQ(gt->GetMainPlayerRank(), 2);

  int changes = 0;
  gt->ModelChangedSignal.AddListener(Callback<>([&] { ++changes; }));
  gt->SetHighscoreIfImproved(400);  // equal: nothing
  EXPECT_EQ(changes, 0);
  // Writes the score behind the model's back, so no change signal is raised. The kept list must
  // then still start with 700, which proves that it is not rebuilt on each call.
  std::static_pointer_cast<GameGlobalTournamentPlayerModel>(gt->MainPlayerGtModel())->BackendUserData.Score = 5000;
  EXPECT_EQ(gt->GetAllSortedPlayerModels()[0]->Score(), 700);  // still the kept order
  // Has to beat the 5000 written above, not the original 400, to count as an improvement. The
  // signal it raises is what drops the kept order.
  gt->SetHighscoreIfImproved(6000);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(gt->GetAllSortedPlayerModels()[0]->Score(), 6000);
  EXPECT_EQ(gt->GetMainPlayerRank(), 1);

  gt->UpdateMainPlayerProfile("IT", ProfileImage::Avatar3);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(gt->IsTutorialTapPlayerProfileShown());
  gt->OnTutorialTapPlayerProfileShown();
  auto stored = GameGlobalTournamentModel::CachedData::LoadOrCreate(GameGlobalTournamentModel::StoreName, 1, nullptr);
  EXPECT_TRUE(stored->ShownTutorialTapPlayerProfile);
  EXPECT_EQ(stored->MainPlayerModel->BackendUserData.Country, "IT");
  // Looks at the raw text because the key names are part of the stored format: renaming one would
  // lose that field from records already saved.
  const std::string text = StoredData("GlobalTournamentCachedModel");
  EXPECT_NE(text.find("\"_rewardsConfig\""), std::string::npos);
  EXPECT_NE(text.find("\"WasUnlockedAlready\""), std::string::npos);
}

TEST_F(TournamentModelsTest, a_stored_cache_that_does_not_read_is_kept_aside_and_replaced) {
  // Must be written before StartModels, as Initialize is what loads the record.
  engine::PlayerPrefs::Instance().SetString("qmu_GlobalTournamentCachedModel", "{not a record");
  StartModels();
  EXPECT_EQ(gt->GetState(), GtState::NeedsQualification);
  // The unreadable text is kept unchanged under a second key, so replacing the record loses
  // nothing.
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetString("qmu_GlobalTournamentCachedModel.unreadable"), "{not a record");
}

}  // namespace
