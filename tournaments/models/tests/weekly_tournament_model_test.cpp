/*
 * Follows the weekly model from the server's answer to the ranked rows, the waiting results and
 * the stored record. Refreshes go through the fixture's scripted server, while the player's own
 * score arrives by a game-state transaction and needs no request. Several tests read the store
 * again, through a second model or a direct load, to tell what was saved from what is merely held
 * in memory.
 */
#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "tournaments/models/tests/tournament_fixture.h"

namespace {
using tournament_models_testing::TournamentModelsTest;

// Turns rows into ids in their given order, so one comparison checks order and membership
// together. A row without a record shows as a question mark.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>>& rows) {
  std::vector<std::string> ids;
  for (const auto& r : rows) ids.push_back(r->FacebookUserData ? r->FacebookUserData->UserId : "?");
  return ids;
}

TEST_F(TournamentModelsTest, weekly_refresh_keeps_the_friends_rows_and_ranks_them_with_the_own_row) {
  StartModels();
  UpdateFromGameStateTransaction::GameState state;
  state.WeekHighscore = 1000;
  Apply<UpdateFromGameStateTransaction>(state, "test");
  int changes = 0;
  wt->ModelChangedSignal.AddListener(Callback<>([&] { ++changes; }));

  ASSERT_TRUE(Refresh(*wt));
  // The server lists the player too; that row is dropped, the player model's own row stands in.
  const std::string body = BodyOf("/game/tournament_scores");
  EXPECT_NE(body.find(R"("user_friends_playing":["friend-1","friend-2"])"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("user_total_friends":2)"), std::string::npos) << body;
  ASSERT_EQ(wt->GetOpponentsCount(), 2);
  EXPECT_EQ(wt->GetOpponents()[0]->FacebookUserData->Name, "Ann");
  EXPECT_GE(changes, 2);  // the merge and the base's refresh

  auto rows = wt->GetAllSortedPlayerModels();
  // The scores are 1200, 1000 and 900, so the player's row lands between the two friends.
  EXPECT_EQ(Ids(rows), (std::vector<std::string>{"friend-1", "me", "friend-2"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)]->Rank, i + 1);
  EXPECT_EQ(wt->GetMainPlayerRank(), 2);

  // A raised week highscore shows at once, without a server call.
  const auto calls = server.RequestCount();
  state.WeekHighscore = 5000;
  changes = 0;
  Apply<UpdateFromGameStateTransaction>(state, "test");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(wt->GetMainPlayerRank(), 1);
  EXPECT_EQ(server.RequestCount(), calls);

  // The stored record, and a new run reading it back (with the ranks of the last ranking).
  wt->UpdateEndOfTournamentTime(engine::DateTime::FromUnixSeconds(t0 + 60));
  // The rank query above also wrote ranks into the cached friend rows: 5000, 1200 and 900 gave the
  // friends 2 and 3. Setting the end then saved those rows, which is why a new run finds these
  // ranks before it has ranked anything.
  const std::string stored = StoredData("WeeklyCachedModel");
  // These names are the storage format under which a later run looks for its data, so a renamed
  // member must show up here.
  for (const char* member : {"\"CachedFriendModels\"", "\"FacebookUserData\"", "\"UserId\"", "\"BackendPlayerData\"",
                             "\"user_id\"", "\"week_highscore\"", "\"send_life_ttl\"", "\"Rank\"",
                             "\"TournamentResults\"", "\"EndOfTournament\""})
    EXPECT_NE(stored.find(member), std::string::npos) << member;
  auto again = std::make_shared<GameWeeklyTournamentModel>();
  injector.Inject(*again);
  again->Initialize();
  ASSERT_EQ(again->GetOpponentsCount(), 2);
  EXPECT_EQ(again->GetOpponents()[0]->WeekHighscore(), 1200);
  EXPECT_EQ(again->GetOpponents()[0]->Rank, 2);  // behind the player's raised score
  EXPECT_EQ(again->GetOpponents()[1]->Rank, 3);
}

// With no friends a refresh is refused, yet the leaderboard still holds the player's own row at
// rank 1. Rows with equal scores do not share a rank, since ranks are plain positions.
TEST_F(TournamentModelsTest, weekly_leaderboard_without_friends_or_with_ties) {
  friends->friends.clear();
  StartModels();
  EXPECT_FALSE(wt->CanRefreshFromBackend());
  EXPECT_EQ(wt->RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait), nullptr);
  auto alone = wt->GetAllSortedPlayerModels();
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0]->Rank, 1);

  // Two friends on the player's score: three distinct consecutive ranks.
  friends->friends.clear();
  friends->friends.insert_or_assign("friend-1", {"friend-1", "Ann", "", ""});
  friends->friends.insert_or_assign("friend-2", {"friend-2", "Bob", "", ""});
  Script([](auto& p) { p.friendWeekScores = {{"friend-1", 700}, {"friend-2", 700}}; });
  UpdateFromGameStateTransaction::GameState state;
  state.WeekHighscore = 700;
  Apply<UpdateFromGameStateTransaction>(state, "test");
  ASSERT_TRUE(Refresh(*wt));
  std::vector<int> ranks;
  for (const auto& row : wt->GetAllSortedPlayerModels()) ranks.push_back(row->Rank);
  // Only the ranks are compared, because the sort promises no order among the three rows with 700.
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3}));
}

TEST_F(TournamentModelsTest, weekly_results_of_an_ended_week_wait_for_a_logged_in_player_until_cleared) {
  StartModels();
  Script([](auto& p) {
    p.weekEnded = true;
    // Given out of order so that the check below proves the sorting. Unlike the score rows, the
    // player's own entry stays in the results.
    p.weekResults = {{"friend-2", 300}, {"me", 900}, {"friend-1", 600}};
  });
  wt->UpdateEndOfTournamentTime(engine::DateTime::FromUnixSeconds(t0 + 3600));
  ASSERT_TRUE(Refresh(*wt));
  ASSERT_TRUE(wt->TournamentResults());
  std::vector<std::int32_t> scores;
  for (const auto& r : *wt->TournamentResults()) scores.push_back(r.WeekHighscore);
  EXPECT_EQ(scores, (std::vector<std::int32_t>{900, 600, 300}));
  EXPECT_TRUE(wt->ShouldShowEoT());
  // Logging out hides the results without dropping them, and they would show again after a login.
  friends->user = "";
  EXPECT_FALSE(wt->ShouldShowEoT());
  friends->user = "me";

  // The refresh never moves the end; clearing forgets results and end, and stores nothing.
  EXPECT_EQ(wt->GetEndOfTournamentDate(), engine::DateTime::FromUnixSeconds(t0 + 3600));
  wt->ClearTournamentResults();
  EXPECT_FALSE(wt->ShouldShowEoT());
  EXPECT_EQ(wt->GetEndOfTournamentDate(), std::nullopt);
  EXPECT_FALSE(wt->TournamentEnded());  // without an end the week counts as running
  // The store still holds the results because clearing changes memory alone. They stay there until
  // something else saves the record.
  auto reread = GameWeeklyTournamentModel::CachedData::LoadOrCreate(GameWeeklyTournamentModel::StoreName, 1, nullptr);
  EXPECT_TRUE(reread->TournamentResults.has_value());

  // An answer without results clears them.
  Script([](auto& p) { p.weekEnded = false; });
  // A successful answer replaces the results even when it brings none, so old ones do not linger.
  ASSERT_TRUE(Refresh(*wt));
  EXPECT_FALSE(wt->TournamentResults().has_value());
}

// A server error ends the model's own part normally, so the shared refresh goes on to save and
// signal. Friends from the earlier refresh survive because the merge is skipped.
TEST_F(TournamentModelsTest, weekly_server_error_keeps_the_cache_but_still_saves_and_signals) {
  StartModels();
  ASSERT_TRUE(Refresh(*wt));
  server.SetFault("/game/tournament_scores", game_testing::GameFault{.status = 400, .body = R"({"error":"no"})"});
  // The first refresh already wrote this key, so it is removed to make its return proof of a
  // second save.
  engine::PlayerPrefs::Instance().DeleteKey("qmu_WeeklyCachedModel");
  int changes = 0;
  wt->ModelChangedSignal.AddListener(Callback<>([&] { ++changes; }));
  ASSERT_TRUE(Refresh(*wt));
  EXPECT_TRUE(Logged("Error getting WT scores: "));
  EXPECT_EQ(wt->GetOpponentsCount(), 2);
  // One signal comes from the shared refresh. The second one, sent after a merge, is missing
  // because nothing was merged.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(engine::PlayerPrefs::Instance().HasKey("qmu_WeeklyCachedModel"));
}

// The comparison is strict: at t0 the week is still running with zero time left, and at t0 + 1 it
// has ended. The end is also stored at once, without a refresh.
TEST_F(TournamentModelsTest, weekly_end_is_anchored_to_the_update_and_ends_only_once_passed) {
  StartModels();
  const auto end = engine::DateTime::FromUnixSeconds(t0);
  wt->UpdateEndOfTournamentTime(end);
  EXPECT_FALSE(wt->TournamentEnded());  // equal to now
  EXPECT_EQ(wt->GetRemainingTime(), engine::TimeSpan());
  engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(t0 + 1)));
  EXPECT_TRUE(wt->TournamentEnded());
  auto stored = GameWeeklyTournamentModel::CachedData::LoadOrCreate(GameWeeklyTournamentModel::StoreName, 1, nullptr);
  EXPECT_EQ(stored->EndOfTournament, end);
}

}  // namespace
