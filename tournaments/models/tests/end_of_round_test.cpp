/*
 * Plays whole rounds through FinishNormalGameAsyncCommand and checks what the league and the team
 * battle hold once the loopback server has answered. Each test scripts the server, refreshes its
 * model, builds a round with Round, hands it to Finish and steps frames until the end-of-round
 * request has been counted and the backend's queue is empty. The computed scores are written back
 * into the shared round object, so the tests compare request bodies and model state with the
 * round's own fields.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/commands/finish_game.h"
#include "economy/commands/round_settlement_service.h"
#include "round/handover/ingame_statistics_model.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "tournaments/models/tests/tournament_fixture.h"

namespace {
using tournament_models_testing::TournamentModelsTest;

struct Promotions : IPromotionManager {
  void Initialize() override {}
  void CheckForEnqueuablePromotionForTrigger(PromoTrigger) override {}
};

// Rounds settled by the economy's end-of-round commands, with the real models.
struct RoundEndTest : TournamentModelsTest {
  // The base fixture's constructor has already run, so these bindings add to its own and are in
  // place before a test body asks the factory for a command.
  RoundEndTest() {
    injector.Bind<TemporalNotificationData>(std::make_shared<TemporalNotificationData>());
    injector.Bind<IPromotionManager>(std::make_shared<Promotions>());
    injector.Bind<IRoundSettlement>(std::make_shared<RoundSettlement>());
  }
  static std::shared_ptr<IngameStatisticsModel> Round(TournamentMode mode, std::int32_t score) {
    auto model = std::make_shared<IngameStatisticsModel>();
    // Mode, score and removed gems are what the tests vary or need; ScoreWithLevelBonus is left
    // unset here because settling the round fills it in.
    model->GameConfigurationModel = std::make_shared<GameConfigurationModel>(
        mode, GameMode::Normal, IngameUsedGemColors::All, std::make_shared<std::vector<BoostType>>(),
        IngameDiamondTypes::AllNormal, true, true, false, true, false, false, 0, 0);
    model->Score = score;
    model->GemsRemoved = {{EntityColor::Blue, 40}};
    return model;
  }
  // Only starts the command: the request leaves over later frames, so a caller has to step the
  // world before it looks at the server.
  void Finish(std::shared_ptr<IngameStatisticsModel> round) {
    factory.Get<FinishNormalGameAsyncCommand>()->ExecuteAsync(std::move(round));
  }
};

TEST_F(RoundEndTest, a_league_round_qualifies_before_its_end_of_round_call_and_keeps_the_answers_score) {
  Script([](auto& p) { p.leaguePlaced = false; });
  StartModels();
  ASSERT_TRUE(Refresh(*gt));
  ASSERT_TRUE(gt->NeedsQualificationBeforeEoR());
  auto round = Round(TournamentMode::GlobalTournament, 1000);
  Finish(round);
  ASSERT_TRUE(StepUntil([&] { return CountOf("/gt/eor") == 1 && backend->Queue().empty(); }));
  // An empty queue says the call is over; this second wait is for the model to have taken over a
  // score.
  ASSERT_TRUE(StepUntil([&] { return gt->MainPlayerGtModel() && gt->MainPlayerGtModel()->Score() > 0; }));
  auto paths = Paths();
  // The refresh has already sent one set-up, so the search starts one past it; otherwise the order
  // check below would pass on the refresh's own request.
  auto qualification = std::find(paths.begin(), paths.end(), "/gt/setup") + 1;  // after the refresh's
  ASSERT_NE(std::find(qualification, paths.end(), "/gt/setup"), paths.end());
  EXPECT_LT(std::find(qualification, paths.end(), "/gt/setup"), std::find(paths.begin(), paths.end(), "/gt/eor"));
  const auto bodies = Bodies("/gt/setup");
  EXPECT_NE(bodies.back().find("\"qualification_score\":" + std::to_string(round->ScoreWithLevelBonus)),
            std::string::npos)
      << bodies.back();
  EXPECT_TRUE(gt->IsQualified());
  EXPECT_EQ(gt->MainPlayerGtModel()->Score(), round->ScoreWithLevelBonus);  // from the "/gt/eor" answer
}

TEST_F(RoundEndTest, a_battle_round_raises_charms_and_highscore_sends_the_total_and_merges_the_answer) {
  Script([](auto& p) { p.redUsers = {{"rival", 10, 0, 0, 0}}; });
  StartModels();
  ASSERT_TRUE(Refresh(*tb));
  ASSERT_EQ(tb->GetState(), TeamBattleModel::State::Active);
  auto round = Round(TournamentMode::TeamBattle, 1000);
  // One dissolved bomb is one kind of boost, so the boost charm rises by 1. That stays below its
  // first goal of 2 and adds no bonus.
  round->BombsDissolved = 1;
  Finish(round);
  // Settled locally first: a round, a day and one boost kind; the bonus of the raised charms.
  EXPECT_EQ(tb->GetMainPlayer()->GetCharmsCount(TeamBattleCharm::Round), 1);
  EXPECT_EQ(tb->GetMainPlayer()->GetCharmsCount(TeamBattleCharm::Daily), 1);
  EXPECT_EQ(tb->GetMainPlayer()->GetCharmsCount(TeamBattleCharm::Boost), 1);
  const std::int32_t total = round->ScoreWithTBCharmAndTeamBonus;
  // Recomputing from the raised charms gives the same total, which holds only if the charms go up
  // before the score is taken. No charm is at its top level, so the team adds nothing and the
  // bonus is 0.1 + 0.05.
  EXPECT_EQ(total, tb->GetTotalScoreWithCharmAndTeamBonus(*round));
  EXPECT_GT(total, round->ScoreWithLevelBonus);  // the round charm's 10 % and the daily's 5 %
  EXPECT_EQ(tb->GetMainPlayer()->Highscore, total);

  ASSERT_TRUE(StepUntil([&] { return CountOf("/tb/eor") == 1 && backend->Queue().empty(); }));
  // A few more frames let the model work through the answer after the queue has emptied.
  world.StepFrames(3);
  EXPECT_NE(BodyOf("/tb/eor").find("\"total_score\":" + std::to_string(total)), std::string::npos);
  // The server's answer is merged: its counts and score are the model's now.
  EXPECT_EQ(tb->GetMainPlayer()->Highscore, total);
  EXPECT_EQ(tb->GetMainPlayer()->GetCharmsCount(TeamBattleCharm::Round), 1);
  EXPECT_EQ(tb->GetTeam(TeamBattleTeam::Color::Red)->Players.size(), 1u);
  EXPECT_EQ(server.Player().battleScore, total);
}

}  // namespace
