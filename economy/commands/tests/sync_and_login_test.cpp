#include "economy/commands/login_commands.h"
#include "economy/commands/synchronize_commands.h"

#include "economy/commands/tests/economy_fixture.h"
#include "economy/commands/tests/setup_answers.h"
#include "engine/core/coroutine.h"

using namespace economy_testing;

namespace {
// The order in which the synchronisation asked for things.
struct Journal {
  std::vector<std::string> lines;
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

std::shared_ptr<engine::RoutineHandle> Finished(Foundation::CoroutineRunner& runner) {
  return runner.StartRoutine([]() -> engine::Coroutine { co_return; }().Share());
}

// One body for three model types. The name tells their journal lines apart, and journal and runner
// must be set before the first refresh, since both are used without a check.
template <class Base>
struct RecordingTournament : Base {
  std::shared_ptr<Journal> journal;
  std::string name;
  // False by default, which is enough to keep the weekly model from being refreshed; the league
  // and the battle are refreshed all the same.
  bool meets = false;
  Foundation::CoroutineRunner* runner = nullptr;
  bool MeetsMinimumRequirements() const override { return meets; }
  std::shared_ptr<engine::RoutineHandle> RefreshModelFromBackend(float, TimeoutBehaviourType) override {
    journal->lines.push_back("refresh " + name);
    return Finished(*runner);
  }
};

struct Promotions : IPromotionManager {
  std::shared_ptr<Journal> journal;
  bool available = true;
  void Initialize() override {}
  void CheckForEnqueuablePromotionForTrigger(PromoTrigger trigger) override {
    journal->lines.push_back("promotion trigger " + std::string(engine::EnumName(trigger)));
  }
  // A null handle means there is nothing to wait for; the synchronisation has to carry on to the
  // promotion trigger regardless.
  std::shared_ptr<engine::RoutineHandle> RefreshFromBackend() override {
    journal->lines.push_back("refresh promotions");
    return nullptr;
  }
  bool IsPromotionAvailable() const override { return available; }
};

struct ViewModels : ViewModelController {
  std::shared_ptr<Journal> journal;
  void UpdateAll(bool animated) override { journal->lines.push_back(animated ? "view models animated" : "view models"); }
};

// A test scripts the outcome through loginAs, canceled and hangs before the login starts. The
// result can be read afterwards through LastLoginResult(), which stays empty as long as no login
// has ended.
struct SocialLogin : SocialStandIn {
  std::shared_ptr<Journal> journal;
  Foundation::CoroutineRunner* runner = nullptr;
  std::string loginAs;  // empty: the login does not log in
  bool canceled = false;
  bool hangs = false;
  std::optional<FacebookLoginResult> last;
  std::shared_ptr<engine::RoutineHandle> Login() override {
    journal->lines.push_back("login");
    // Never ends, and leaves before the user id and the result are written, so the caller sees no
    // report at all. The lambda captures nothing on purpose: the closure is gone after this
    // statement, while the coroutine lives on.
    if (hangs) return runner->StartRoutine([]() -> engine::Coroutine {
      for (;;) co_yield nullptr;
    }().Share());
    // An empty loginAs also clears an earlier user id, so a failed login leaves nobody logged in.
    userId = loginAs;
    last = FacebookLoginResult{!loginAs.empty(), canceled};
    return Finished(*runner);
  }
  std::optional<FacebookLoginResult> LastLoginResult() const override { return last; }
  void Logout() override {
    journal->lines.push_back("logout");
    userId.clear();
  }
  // Hands back the routine itself, not a running handle, so the caller has to start it. The one
  // yield makes the load last beyond its first step, which is why pictures and inbox come late in
  // the journal.
  engine::RoutinePtr LoadMainUserData() override {
    journal->lines.push_back("social data");
    return []() -> engine::Coroutine { co_yield nullptr; }().Share();
  }
  std::shared_ptr<engine::RoutineHandle> LoadProfilePictures() override {
    journal->lines.push_back("pictures");
    return nullptr;
  }
  void LoadInbox() override { journal->lines.push_back("inbox"); }
};

// Login() only counts and fires no signal. The test dispatches the service's report itself and so
// decides when and how the step ends.
struct Integration : IFacebookIntegrationService {
  bool loggedIn = false;
  int logins = 0, logouts = 0;
  ::LoginState LoginState() const override { return loggedIn ? ::LoginState::LoggedIn : ::LoginState::LoggedOut; }
  void Login() override { ++logins; }
  void Logout() override { ++logouts; }
};

struct InputLock : IBlockInputEngine {
  int locks = 0;
  std::vector<std::shared_ptr<BlockInputToken>> held;
  std::shared_ptr<BlockInputToken> LockInput(const std::string& cause) override {
    EXPECT_EQ(cause, "facebook login");
    ++locks;
    held.push_back(std::make_shared<BlockInputToken>());
    return held.back();
  }
  // Removes the token by identity, so input stays blocked until every token handed out has come
  // back. An unknown token changes nothing.
  void UnlockInput(const std::shared_ptr<BlockInputToken>& token) override {
    held.erase(std::remove(held.begin(), held.end(), token), held.end());
  }
  void LockInputOneFrame() override {}
  bool IsBlocked() const override { return !held.empty(); }
};

struct Pending : IPendingNotifications {
  int displays = 0;
  void Initialize() override {}
  bool CanDisplayNotifications() const override { return true; }
  std::shared_ptr<engine::RoutineHandle> DisplayNotifications() override {
    ++displays;
    return nullptr;
  }
};

struct SyncTest : EconomyTest {
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::shared_ptr<RecordingTournament<WeeklyTournament>> weeklyModel =
      std::make_shared<RecordingTournament<WeeklyTournament>>();
  std::shared_ptr<RecordingTournament<GlobalTournamentModel>> leagueModel =
      std::make_shared<RecordingTournament<GlobalTournamentModel>>();
  std::shared_ptr<RecordingTournament<TeamBattleModel>> battleModel =
      std::make_shared<RecordingTournament<TeamBattleModel>>();
  std::shared_ptr<Promotions> promotions = std::make_shared<Promotions>();
  std::shared_ptr<ViewModels> viewModels = std::make_shared<ViewModels>();
  std::shared_ptr<SocialLogin> socialLogin = std::make_shared<SocialLogin>();
  std::shared_ptr<Integration> integration = std::make_shared<Integration>();
  std::shared_ptr<InputLock> input = std::make_shared<InputLock>();
  std::shared_ptr<Pending> pending = std::make_shared<Pending>();
  std::shared_ptr<GameSynchronizationTracker> tracker = std::make_shared<GameSynchronizationTracker>();
  std::shared_ptr<SynchronizeBackend> sync = std::make_shared<SynchronizeBackend>();

  SyncTest() {
    weeklyModel->name = "weekly";
    leagueModel->name = "league";
    battleModel->name = "battle";
    // The list holds the addresses of the four runner members, so that the loop sets the members
    // themselves and not copies of them.
    for (auto* r : {&weeklyModel->runner, &leagueModel->runner, &battleModel->runner, &socialLogin->runner}) *r = runner;
    weeklyModel->journal = leagueModel->journal = battleModel->journal = promotions->journal = viewModels->journal =
        socialLogin->journal = journal;
    injector.Bind<WeeklyTournamentModel>(weeklyModel);
    injector.Bind<GlobalTournamentModel>(leagueModel);
    injector.Bind<TeamBattleModel>(battleModel);
    injector.Bind<IPromotionManager>(promotions);
    injector.Bind<ViewModelController>(viewModels);
    injector.Bind<IFacebookManager>(socialLogin);
    injector.Bind<IFacebookIntegrationService>(integration);
    injector.Bind<IBlockInputEngine>(input);
    injector.Bind<IPendingNotifications>(pending);
    // Bound to a null pointer, as is ITracking below: the type has a binding, but there is no
    // object behind it.
    injector.Bind<ModalSceneManager>(std::shared_ptr<ModalSceneManager>());
    injector.Bind<GameSynchronizationTracker>(tracker);
    injector.Bind<ITracking>(std::shared_ptr<ITracking>());
    injector.Bind<ISynchronizeBackendOperation>(sync);
    Start();
    // Answers set-up calls with the default SetupAnswer, whose level 12 is how later checks
    // recognise that the set-up was taken over.
    server.SetHandler("/game/setup", [](const game_testing::GameRequest&) {
      return game_testing::GameAnswer{200, SetupAnswer{}.Text()};
    });
  }
  std::shared_ptr<engine::RoutineHandle> Synchronize(bool fbLogin) {
    return factory.Get<SynchronizeBackendAsyncCommand>()->ExecuteAsync(fbLogin, TimeoutBehaviourType::DiscardFromQueue);
  }
};
}  // namespace

TEST_F(SyncTest, full_synchronisation_runs_its_steps_in_order) {
  socialLogin->userId = "fb-1";
  weeklyModel->meets = true;
  // The command can be done while the paying user call is still queued, so the queue is emptied
  // before the paths are compared.
  ASSERT_TRUE(StepUntilDone(Synchronize(false)));
  ASSERT_TRUE(StepUntilQueueEmpty());
  EXPECT_TRUE(sync->Successful);
  EXPECT_EQ(player->Level(), 12);
  EXPECT_EQ(journal->lines,
            (std::vector<std::string>{"view models", "refresh weekly", "refresh league", "refresh battle",
                                      "social data", "refresh promotions", "promotion trigger AfterLogin",
                                      // the social data load runs on by itself
                                      "pictures", "inbox"}));
  EXPECT_EQ(events->refreshes, 1);
  EXPECT_TRUE(tracker->LatestBackendSynchronizationUTCDateTime.has_value());
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/game/setup", "/transactions/paying_user"}));
}

TEST_F(SyncTest, weekly_tournament_out_of_reach_is_not_refreshed) {
  ASSERT_TRUE(StepUntilDone(Synchronize(false)));
  EXPECT_FALSE(journal->Has("refresh weekly"));
  EXPECT_TRUE(journal->Has("refresh league"));
  EXPECT_TRUE(journal->Has("refresh battle"));
  EXPECT_FALSE(journal->Has("social data"));
}

TEST_F(SyncTest, failed_setup_only_starts_the_social_data) {
  socialLogin->userId = "fb-1";
  server.SetFault("/game/setup", game_testing::GameFault{503, "{}"});
  ASSERT_TRUE(StepUntilDone(Synchronize(false)));
  // The social data load is not waited for by the failed command; these frames let it get to its
  // pictures and inbox.
  world.StepFrames(5);
  EXPECT_FALSE(sync->Successful);
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"social data", "pictures", "inbox"}));
  EXPECT_FALSE(tracker->LatestBackendSynchronizationUTCDateTime.has_value());
}

TEST_F(SyncTest, after_a_social_login_the_setup_is_not_repeated) {
  socialLogin->userId = "fb-1";
  // True says that a login has just loaded the set-up, so /game/setup must not go out again. The
  // social data is asked for twice on this path.
  ASSERT_TRUE(StepUntilDone(Synchronize(true)));
  ASSERT_TRUE(StepUntilQueueEmpty());
  EXPECT_EQ(Paths(), std::vector<std::string>{"/transactions/paying_user"});
  EXPECT_EQ(std::count(journal->lines.begin(), journal->lines.end(), "social data"), 2);
}

TEST_F(SyncTest, paying_user_answer_is_stored_and_an_error_keeps_the_flag) {
  server.SetHandler("/transactions/paying_user", [](const game_testing::GameRequest&) {
    return game_testing::GameAnswer{200, R"({"result":true})"};
  });
  ASSERT_TRUE(StepUntilDone(factory.Get<UpdateIsPayingUserAsyncCommand>()->ExecuteAsync()));
  EXPECT_TRUE(player->IsPayingUser());
  server.SetFault("/transactions/paying_user", game_testing::GameFault{500, "{}"});
  ASSERT_TRUE(StepUntilDone(factory.Get<UpdateIsPayingUserAsyncCommand>()->ExecuteAsync()));
  EXPECT_TRUE(player->IsPayingUser());
  EXPECT_TRUE(Logged("Error calling /transaction/paying_user: "));
}

TEST_F(SyncTest, login_merges_the_device_player_sets_it_up_and_synchronises) {
  socialLogin->loginAs = "fb-42";
  auto login = factory.Get<PerformFacebookLoginProcessAsyncCommand>();
  auto handle = login->ExecuteAsync(TimeoutBehaviourType::DiscardFromQueue);
  EXPECT_TRUE(input->IsBlocked());
  ASSERT_TRUE(StepUntilDone(handle));
  EXPECT_TRUE(login->Successful);
  EXPECT_FALSE(input->IsBlocked());
  EXPECT_EQ(mainMenu->hudUpdates, 1);
  EXPECT_EQ(pending->displays, 1);
  // The login ends without waiting for the synchronisation it starts, so the third request may
  // need further frames.
  ASSERT_TRUE(StepUntil([&] { return server.RequestCount() >= 3; }));
  auto requests = server.Requests();
  EXPECT_EQ(requests[0].path, "/ios/merge_accounts");
  EXPECT_NE(requests[0].body.find("\"user_id\":\"fb-42\""), std::string::npos);
  EXPECT_NE(requests[0].body.find("\"local_user_id\":\"" + backend->GetDeviceId() + "\""), std::string::npos);
  EXPECT_EQ(requests[1].path, "/game/setup");
  // The synchronisation after the login runs no second set-up.
  EXPECT_EQ(requests[2].path, "/transactions/paying_user");
  EXPECT_EQ(player->Level(), 12);
}

TEST_F(SyncTest, login_failures_log_out_and_keep_the_device_player) {
  struct Case {
    std::string loginAs;
    bool canceled;
    std::optional<int> mergeStatus;
    bool merges;
  };
  const std::int32_t level = player->Level();
  // The first two cases, cancelled and failed, never reach the merge: no request and no logout.
  // The other two log in, send one merge request and get 400 or 500, after which the social layer
  // must be logged out. In all four the device player keeps its level.
  for (const Case& c : {Case{"", true, std::nullopt, false}, Case{"", false, std::nullopt, false},
                        Case{"fb-1", false, 400, true}, Case{"fb-1", false, 500, true}}) {
    journal->lines.clear();
    socialLogin->loginAs = c.loginAs;
    socialLogin->canceled = c.canceled;
    if (c.mergeStatus) server.SetFault("/ios/merge_accounts", game_testing::GameFault{*c.mergeStatus, "{}"});
    std::size_t before = server.RequestCount();
    auto login = factory.Get<PerformFacebookLoginProcessAsyncCommand>();
    ASSERT_TRUE(StepUntilDone(login->ExecuteAsync(TimeoutBehaviourType::DiscardFromQueue)));
    EXPECT_FALSE(login->Successful);
    EXPECT_FALSE(input->IsBlocked());
    EXPECT_EQ(server.RequestCount(), before + (c.merges ? 1 : 0));
    // Logged in but refused: the social layer is logged out again.
    EXPECT_EQ(journal->Has("logout"), c.merges);
    EXPECT_EQ(player->Level(), level);
  }
  EXPECT_TRUE(Logged("Backend faild to merge a local user '<device>' to fb user'fb-1'"));
}

TEST_F(SyncTest, a_login_that_never_reports_unlocks_input_after_its_time_limit) {
  socialLogin->hangs = true;
  auto login = factory.Get<PerformFacebookLoginProcessAsyncCommand>();
  auto handle = login->ExecuteAsync(TimeoutBehaviourType::DiscardFromQueue);
  world.StepFrames(10);
  EXPECT_TRUE(input->IsBlocked());
  // A single step of one second more than the limit carries the clock past it. The lock, still
  // held after the ten short frames, must then be released although the login itself goes on
  // forever.
  world.Step(PerformFacebookLoginProcessAsyncCommand::LoginTimeoutSeconds + 1);
  ASSERT_TRUE(StepUntilDone(handle));
  EXPECT_FALSE(input->IsBlocked());
  EXPECT_FALSE(login->Successful);
}

TEST_F(SyncTest, login_step_ends_with_the_services_report_or_at_once_when_logged_in) {
  struct Case {
    Signal<>* signal;
    bool successful, canceled;
  };
  for (const Case& c : {Case{&integration->LoginCompleteSignal, true, false},
                        Case{&integration->LoginFailedSignal, false, false},
                        Case{&integration->LoginCancelledSignal, false, true}}) {
    auto step = factory.Get<FacebookLoginAsyncCommand>();
    auto handle = step->ExecuteAsync();
    world.StepFrames(3);
    EXPECT_FALSE(handle->IsDone());
    c.signal->Dispatch();
    ASSERT_TRUE(StepUntilDone(handle));
    EXPECT_EQ(step->LoginResult.Successful, c.successful);
    EXPECT_EQ(step->LoginResult.Canceled, c.canceled);
    // Checked in all three cases, so the step has to drop its listener for completion even when
    // failure or cancelling ended it. A listener left behind would react to the next login.
    EXPECT_FALSE(integration->LoginCompleteSignal.HasListener());
  }
  EXPECT_EQ(integration->logins, 3);

  integration->loggedIn = true;
  auto step = factory.Get<FacebookLoginAsyncCommand>();
  // No frame is stepped: an existing login ends the step inside ExecuteAsync(). The count staying
  // at 3 shows that the service was not asked again.
  EXPECT_TRUE(step->ExecuteAsync()->IsDone());
  EXPECT_TRUE(step->LoginResult.Successful);
  EXPECT_EQ(integration->logins, 3);
}
