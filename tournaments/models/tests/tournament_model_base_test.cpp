/*
 * Drives the shared refresh, watcher, notification and opponent-record code of the tournament
 * models through the fixture's scripted server, friends, alerts and popups. The tests start the
 * models first, then change the surroundings (network, login, script, clock) and step the world,
 * because the routines move on when it is stepped. Results are read from counters and logs:
 * requests per address, queued calls, notification entries and popup displays. A local model with
 * a switchable fault covers the path on which the server part throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tournaments/models/tests/tournament_fixture.h"

namespace {
using tournament_models_testing::TournamentModelsTest;

// A weekly model whose server part fails with an exception, or ends after a wait.
class FaultyModel final : public TournamentModelBase<WeeklyTournamentModel> {
 public:
  bool fail = true;
  int saves = 0, internals = 0;
  void SaveCache() override { ++saves; }

 protected:
  // The flag goes in as a coroutine parameter, so its value is copied into the routine's frame
  // when the routine is created. Setting fail later affects the next refresh, not one already
  // running. A capture would live in the temporary lambda and be gone by the time the routine
  // resumes.
  engine::RoutinePtr RefreshModelFromBackendEnumeratorInternal(TimeoutBehaviourType) override {
    ++internals;
    return [](bool fail) -> engine::Coroutine {
      // Yielding before the throw lets the refresh outlive the starting call, so the model really
      // takes its slot before the fault comes.
      co_yield nullptr;
      if (fail) throw std::runtime_error("broken answer");
    }(fail)
                                   .Share();
  }
};

// A second call gets null while the first refresh holds the slot, and the single counted request
// shows that the refused call sent nothing. The later parts take one condition away at a time, so
// each refusal has one known cause.
TEST_F(TournamentModelsTest, refresh_runs_one_at_a_time_and_only_online) {
  StartModels();
  auto first = wt->RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(wt->RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait), nullptr);
  ASSERT_TRUE(StepUntilDone(first));
  EXPECT_EQ(CountOf("/game/tournament_scores"), 1);

  // The slot is free again and the player has friends, so here the refusal can come from the
  // network check alone.
  SetOnline(false);
  EXPECT_FALSE(wt->CanRefreshFromBackend());
  EXPECT_EQ(wt->RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait), nullptr);
  SetOnline(true);

  // The battle needs the social login unless the test group opens it to everyone.
  friends->user = "";
  EXPECT_FALSE(tb->MeetsMinimumRequirements());
  EXPECT_EQ(tb->RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait), nullptr);
  // Joining this test group switches off the login requirement while the user stays logged out,
  // which makes the battle's minimum requirements pass.
  auto section = JSON::Deserialize(R"({"test_configuration":"u_tb_no_facebook_2=b"})");
  abTesting->UpdateFromGameSetupCall(*section);
  EXPECT_FALSE(tb->RequiresFacebook());
  EXPECT_TRUE(tb->MeetsMinimumRequirements());
  EXPECT_TRUE(gt->MeetsMinimumRequirements());  // the league never needs the login
}

// The limit is exclusive: 0.01 does not wait and queues its request at once, while 2 seconds must
// pass in world time first. After 1.0 nothing is queued, and after 1.0 + 1.1 = 2.1 the request has
// gone out.
TEST_F(TournamentModelsTest, a_delay_above_a_hundredth_is_waited_in_scaled_time) {
  StartModels();
  auto now = wt->RefreshModelFromBackend(0.01f, TimeoutBehaviourType::Wait);
  EXPECT_EQ(backend->QueueCount(), 1u);  // the internal routine ran inside the call
  ASSERT_TRUE(StepUntilDone(now));
  // The queue must be drained first, or the zero counts below could not be tied to the second
  // refresh.
  ASSERT_TRUE(StepUntilQueueEmpty());
  auto later = wt->RefreshModelFromBackend(2.f, TimeoutBehaviourType::Wait);
  EXPECT_EQ(backend->QueueCount(), 0u);
  world.Step(1.0);
  EXPECT_EQ(backend->QueueCount(), 0u);
  world.Step(1.1);
  // One request was counted for the first refresh. The second may still be queued or already be
  // counted, and the sum is 2 either way.
  EXPECT_EQ(backend->QueueCount() + CountOf("/game/tournament_scores"), 2u);
  ASSERT_TRUE(StepUntilDone(later));
}

// The slot must come free without the routine reaching its last line, otherwise one broken answer
// would block refreshing for good. A second refresh that succeeds proves it.
TEST_F(TournamentModelsTest, a_refresh_that_faults_still_frees_the_slot) {
  StartModels();
  auto model = std::make_shared<FaultyModel>();
  // Initialize starts the watcher on the injected runner, so injection has to come first.
  injector.Inject(*model);
  model->Initialize();
  auto handle = model->RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait);
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(model->IsRefreshing());
  world.StepFrames(3);
  EXPECT_TRUE(handle->IsDone());
  EXPECT_FALSE(model->IsRefreshing());
  model->fail = false;
  auto next = model->RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait);
  ASSERT_NE(next, nullptr);
  world.StepFrames(3);
  EXPECT_TRUE(next->IsDone());
  // Both server parts ran, but the fault ended the first refresh before it could save.
  EXPECT_EQ(model->internals, 2);
  EXPECT_EQ(model->saves, 1);  // the finished one saved
}

// The old notification is cancelled in all cases, and a new one is scheduled only if the end minus
// 18000 seconds lies after now. An end 18000 seconds away would fire exactly now and is left out,
// while 18001 gives t0 + 1.
TEST_F(TournamentModelsTest, the_end_soon_notification_is_replaced_for_the_current_end) {
  StartModels();
  struct Case {
    std::optional<std::int64_t> endIn;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {std::nullopt, {"cancel 3"}},
      {17999, {"cancel 3"}},
      {-60, {"cancel 3"}},
      {18000, {"cancel 3"}},
      {18001, {"cancel 3", "schedule 3 at " + std::to_string(t0 + 1)}},
  };
  for (const auto& c : cases) {
    alerts->log.clear();
    // Clearing the results also forgets the end, which produces the case without one.
    if (c.endIn)
      wt->UpdateEndOfTournamentTime(engine::DateTime::FromUnixSeconds(t0 + *c.endIn));
    else
      wt->ClearTournamentResults();
    wt->UpdateLocalNotifications();
    EXPECT_EQ(alerts->log, c.log) << (c.endIn ? *c.endIn : -1);
  }
  // Every refresh renews it; the league and the battle use their own types.
  alerts->log.clear();
  ASSERT_TRUE(Refresh(*gt));
  ASSERT_TRUE(Refresh(*tb));
  EXPECT_EQ(alerts->log, (std::vector<std::string>{"cancel 4", "schedule 4 at " + std::to_string(t0 + 86400 - 18000),
                                                   "cancel 5", "schedule 5 at " + std::to_string(t0 + 86400 - 18000)}));
  EXPECT_THROW(LocalNotifications::GetTypeFromTournament(TournamentMode::Count), engine::ArgumentOutOfRangeException);
}

// A pass comes 30 seconds after the previous one finished, and its refresh waits another second,
// so 31.5 seconds cover both. Passes that merely offer waiting results need no such second, hence
// 30.5 further down.
TEST_F(TournamentModelsTest, the_watcher_refreshes_an_ended_week_until_results_come_then_offers_the_popups) {
  StartModels();
  wt->UpdateEndOfTournamentTime(engine::DateTime::FromUnixSeconds(t0 - 1));
  // Offline: the passes find nothing to do.
  SetOnline(false);
  Pump(65);
  EXPECT_EQ(CountOf("/game/tournament_scores"), 0);
  SetOnline(true);
  Pump(31.5);
  ASSERT_TRUE(StepUntil([&] { return CountOf("/game/tournament_scores") == 1 && !wt->IsRefreshing(); }));
  EXPECT_EQ(popups->displays, 0);  // no results yet

  Script([](auto& p) {
    p.weekEnded = true;
    p.weekResults = {{"friend-1", 600}};
  });
  Pump(31.5);
  ASSERT_TRUE(StepUntil([&] { return CountOf("/game/tournament_scores") == 2 && !wt->IsRefreshing(); }));
  // The watcher resumes after the refresh it waits for, so it gets two more frames to offer the
  // results.
  world.StepFrames(2);
  EXPECT_EQ(popups->displays, 1);
  // With the result waiting, each pass offers the queue again without asking the server.
  popups->canDisplay = false;
  Pump(30.5);
  EXPECT_EQ(popups->displays, 1);
  popups->canDisplay = true;
  Pump(30.5);
  EXPECT_EQ(popups->displays, 2);
  EXPECT_EQ(CountOf("/game/tournament_scores"), 2);
}

// The four entries take the four paths: a record the manager already has, one it can load, one it
// cannot find, and a player without a record. The last is skipped, and the first needs no load, so
// two ids remain in the load log.
TEST_F(TournamentModelsTest, opponents_records_are_completed_one_by_one) {
  StartModels();
  friends->loadable["known-later"] = FacebookUserData("known-later", "Cy", "Cy", "");
  auto known = std::make_shared<Player>();
  known->FacebookUserData = FacebookUserData("friend-1", "", "", "");
  auto later = std::make_shared<Player>();
  later->FacebookUserData = FacebookUserData("known-later", "", "", "");
  auto lost = std::make_shared<Player>();
  lost->FacebookUserData = FacebookUserData("nobody", "", "", "");
  auto none = std::make_shared<Player>();
  int changes = 0;
  gt->ModelChangedSignal.AddListener(Callback<>([&] { ++changes; }));

  gt->LoadFacebookOpponentsData({});
  EXPECT_EQ(changes, 1);  // an empty list signals once and loads nothing
  EXPECT_TRUE(friends->loads.empty());

  std::vector<std::shared_ptr<Player>> players{known, later, lost, none};
  gt->LoadFacebookOpponentsData(players);
  players.clear();  // the routine works on its own copy
  world.StepFrames(5);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(known->FacebookUserData->Name, "Ann");
  EXPECT_EQ(later->FacebookUserData->Name, "Cy");
  EXPECT_EQ(lost->FacebookUserData->Name, "Zevedbody");  // kept as it was
  EXPECT_EQ(friends->loads, (std::vector<std::string>{"known-later", "nobody"}));
  EXPECT_TRUE(Logged("[Model] FB info could not be loaded for nobody"));
}

}  // namespace
