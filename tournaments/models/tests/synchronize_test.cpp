/*
 * Runs SynchronizeBackend once, as a start-up does, and checks that one run reaches the game
 * set-up, the weekly scores, the league and the battle in that order. The set-up answer is
 * replaced by a handler, while the fixture's server answers the other paths from its scripted
 * player.
 */
#include <gtest/gtest.h>

#include "economy/commands/synchronize_commands.h"
#include "economy/commands/tests/setup_answers.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "shell/neighbours/tracking.h"
#include "shell/neighbours/view_model_controller.h"
#include "tournaments/models/tests/tournament_fixture.h"

namespace {
using tournament_models_testing::TournamentModelsTest;

struct Promotions : IPromotionManager {
  void Initialize() override {}
  void CheckForEnqueuablePromotionForTrigger(PromoTrigger) override {}
};

// The full synchronisation of a start-up against the loopback server, on the real models.
TEST_F(TournamentModelsTest, the_full_synchronisation_refreshes_the_three_models) {
  auto sync = std::make_shared<SynchronizeBackend>();
  injector.Bind<IPromotionManager>(std::make_shared<Promotions>());
  injector.Bind<ViewModelController>(std::make_shared<ViewModelController>());
  injector.Bind<GameSynchronizationTracker>(std::make_shared<GameSynchronizationTracker>());
  // Tracking is bound to a null pointer: the type has a binding, but no object stands behind it.
  injector.Bind<ITracking>(std::shared_ptr<ITracking>());
  injector.Bind<SynchronizeBackend>(sync);
  server.SetHandler("/game/setup", [](const game_testing::GameRequest&) {
    economy_testing::SetupAnswer answer;
    // Matches the level StartModels gives the player, so the set-up answer does not lower it below
    // what the modes need.
    answer.level = 20;
    return game_testing::GameAnswer{200, answer.Text()};
  });
  StartModels();
  auto run = runner->StartRoutine(sync->Run(false, TimeoutBehaviourType::Wait));
  ASSERT_TRUE(StepUntilDone(run));
  EXPECT_TRUE(sync->Successful);
  auto paths = Paths();
  const std::vector<std::string> order{"/game/setup", "/game/tournament_scores", "/gt/setup", "/tb/setup"};
  auto at = paths.begin();
  for (const auto& path : order) {
    // Each search goes on from the previous match, so the paths must appear in this order, though
    // other requests may lie between them.
    at = std::find(at, paths.end(), path);
    ASSERT_NE(at, paths.end()) << path;
  }
  // The set-up's end of the week reached the weekly model; the others hold the server's state.
  EXPECT_EQ(wt->GetEndOfTournamentDate(), engine::DateTime::FromUnixSeconds(t0 + 3600));
  EXPECT_EQ(wt->GetOpponentsCount(), 2);
  EXPECT_EQ(gt->GetState(), GameGlobalTournamentModel::GtState::Active);
  EXPECT_EQ(tb->GetState(), TeamBattleModel::State::Active);
}

}  // namespace
