#include "economy/backend/round_calls.h"
#include "economy/commands/end_of_round_update_command.h"
#include "economy/commands/finish_game.h"
#include "economy/commands/round_settlement_service.h"
#include "economy/commands/tests/economy_fixture.h"
#include "economy/player/round_transactions.h"

using namespace economy_testing;

namespace {
struct LeagueModel : GlobalTournamentModel {
  bool needsQualification = false;
  std::vector<std::int32_t> qualificationScores, highscores;
  std::shared_ptr<Backend> backend;
  bool NeedsQualificationBeforeEoR() const override { return needsQualification; }
  // Returns a handle the caller can wait on until the queued call is through. It uses backend and
  // runner without a check; both are null until the fixture's constructor fills them in.
  std::shared_ptr<engine::RoutineHandle> RequestQualification(std::int32_t score) override {
    qualificationScores.push_back(score);
    // Stands for the qualification call: one more call through the same queue.
    auto call = std::make_shared<GameSetupCall>();
    return runner->StartRoutine(backend->Request(call, TimeoutBehaviourType::Wait));
  }
  void SetHighscore(std::int32_t score) override { highscores.push_back(score); }
  Foundation::CoroutineRunner* runner = nullptr;
};

struct TeamBattle : TeamBattleModel {
  State state = State::Active;
  State GetState() const override { return state; }
  std::string BattleId() const override { return "battle-7"; }
};

struct TeamBattleUpdates : TeamBattleEndOfRoundUpdates {
  std::vector<std::string> battles;
  void UpdateFromEoRCall(const TeamBattleResponse& answer) override { battles.push_back(answer.BattleId); }
};

struct RoundFinishTest : EconomyTest {
  std::shared_ptr<LeagueModel> leagueModel = std::make_shared<LeagueModel>();
  std::shared_ptr<TeamBattle> battle = std::make_shared<TeamBattle>();
  std::shared_ptr<TeamBattleUpdates> battleUpdates = std::make_shared<TeamBattleUpdates>();
  std::shared_ptr<TemporalNotificationData> temporal = std::make_shared<TemporalNotificationData>();
  std::shared_ptr<IPromotionManager> promotions;

  struct Promotions : IPromotionManager {
    std::vector<PromoTrigger> triggers;
    void Initialize() override {}
    void CheckForEnqueuablePromotionForTrigger(PromoTrigger trigger) override { triggers.push_back(trigger); }
  };
  std::shared_ptr<Promotions> promos = std::make_shared<Promotions>();

  RoundFinishTest() {
    leagueModel->backend = backend;
    leagueModel->runner = runner;
    injector.Bind<GlobalTournamentModel>(leagueModel);
    injector.Bind<TeamBattleModel>(battle);
    injector.Bind<TeamBattleEndOfRoundUpdates>(battleUpdates);
    injector.Bind<TemporalNotificationData>(temporal);
    injector.Bind<IPromotionManager>(promos);
    injector.Bind<IRoundSettlement>(std::make_shared<RoundSettlement>());
    Start();
  }

  // Puts device and server on the same level with the same experience. If only one side were
  // changed, an answer carrying the server's numbers could undo the local ones and blur the checks
  // that follow.
  void SetPlayer(std::int32_t level) {
    UpdateFromGameStateTransaction::GameState state;
    state.Level = level;
    state.Experience = ExperienceCalculator::CalculateXpNeededForLevel(level);
    // The starting stock behind the later sums, such as 350 coins after a special reward of 250.
    // It is set on the device only; the server's player keeps its own coins.
    state.Coins = 100;
    Apply<UpdateFromGameStateTransaction>(state, "test");
    auto serverPlayer = server.Player();
    serverPlayer.level = level;
    serverPlayer.xp = *state.Experience;
    server.SetPlayer(serverPlayer);
  }

  static std::shared_ptr<IngameStatisticsModel> Round(TournamentMode mode, GameMode game, std::int32_t score,
                                                      std::size_t boosts = 0) {
    auto list = std::make_shared<std::vector<BoostType>>();
    for (std::size_t i = 0; i < boosts; ++i) list->push_back(BoostType::TimeBonus());
    auto model = std::make_shared<IngameStatisticsModel>();
    model->GameConfigurationModel = std::make_shared<GameConfigurationModel>(
        mode, game, IngameUsedGemColors::All, list, IngameDiamondTypes::AllNormal, true, true, false, true, false,
        false, 0, 0);
    model->Score = score;
    model->GemsRemoved = {{EntityColor::Blue, 40}, {EntityColor::Red, 30}};
    return model;
  }

  // The handle may be dropped when a test needs only the local settlement, since that is done
  // before ExecuteAsync() returns.
  std::shared_ptr<engine::RoutineHandle> FinishNormal(std::shared_ptr<IngameStatisticsModel> model) {
    return factory.Get<FinishNormalGameAsyncCommand>()->ExecuteAsync(std::move(model));
  }
};
}  // namespace

TEST_F(RoundFinishTest, score_bonus_rounds_in_single_precision_then_to_tens_halves_to_even) {
  struct Case {
    std::int32_t score;
    float bonus;
    std::int32_t expected;
  };
  // 1234 with 5 percent gives 1295.7, so 129.57 tens round to 1300. 1285 is 128.5 tens and 1295 is
  // 129.5 tens; both halves go to the even neighbour, 128 and 130, which gives 1280 and 1300.
  // Rounding halves up would turn 1285 into 1290.
  for (const Case& c : {Case{1234, 0.05f, 1300}, Case{1285, 0.0f, 1280}, Case{1295, 0.0f, 1300},
                        Case{0, 0.45f, 0}, Case{1000000, 0.09f, 1090000}})
    EXPECT_EQ(FinishNormalGame::ScoreWithLevelBonus(c.score, c.bonus), c.expected) << c.score;
}

TEST_F(RoundFinishTest, normal_round_settles_locally_loads_the_menu_and_then_takes_the_weekly_answer) {
  SetPlayer(4);
  std::int64_t xpBefore = player->Experience();
  // Three boosts are what the full boost mission entry below answers to, and the dissolved counts
  // give the round its boost kinds for the BoostRound achievement.
  auto model = Round(TournamentMode::Weekly, GameMode::Normal, 100000, 3);
  model->TimeDissolved = 1;
  model->BombsDissolved = 2;
  model->ColorsDissolved = 1;
  auto handle = FinishNormal(model);
  // The local settlement is done in the first step.
  EXPECT_FLOAT_EQ(model->ScoreLevelBonus, 0.06f);
  EXPECT_EQ(model->ScoreWithLevelBonus, 106000);
  EXPECT_GT(model->BaseExperience, 0);
  EXPECT_GT(model->ObtainedCoins, 0);
  EXPECT_EQ(player->Coins().Amount(), 100 + model->ObtainedCoins);
  EXPECT_EQ(player->Experience(), xpBefore + model->TotalExperience());
  EXPECT_EQ(funnel->steps, std::vector<std::string>{"end 4"});
  // Compared as a whole list, so the order and the absence of other entries count too. The score
  // mission gets the score with the bonus, not the raw 100000.
  EXPECT_EQ(missions->tracked, (std::vector<std::pair<MissionType, int>>{
                                   {MissionType::MissionBoostUseFull, 1},
                                   {MissionType::MissionPlayScore, 106000},
                                   {MissionType::MissionCoinsEarn, model->ObtainedCoins},
                                   {MissionType::MissionXpEarn, static_cast<int>(model->TotalExperience())}}));
  EXPECT_EQ(missions->roundsEnded, 1);
  EXPECT_EQ(temporal->EndOfRoundStatistics, model);
  EXPECT_EQ(temporal->SpecialMissionEndOfRoundStatistics, nullptr);
  EXPECT_EQ(mainMenu->mainScreenLoads, 1);
  EXPECT_EQ(achievements->unlocked, std::vector<std::string>{"BoostRound"});
  EXPECT_EQ(promos->triggers, std::vector<PromoTrigger>{PromoTrigger::AfterOneRound});

  ASSERT_TRUE(StepUntilQueueEmpty());
  EXPECT_EQ(Paths(), std::vector<std::string>{"/game/eor"});
  EXPECT_EQ(player->WeekHighscore(), 106000);
  // The same sum as before the answer: taking over the answer must not add the round's experience
  // a second time.
  EXPECT_EQ(player->Experience(), xpBefore + model->TotalExperience());
  EXPECT_TRUE(StepUntil([&] { return telemetry->Has("EoR Weekly"); }));
}

TEST_F(RoundFinishTest, coins_wait_for_the_bomb_boost_and_double_during_the_event) {
  events->active = {RegularEventType::DoubleCoins};
  SetPlayer(3);
  // In whole numbers 50000100 / 105 is 476191, a score high enough that missing coins can't be put
  // down to a weak round. Level 3 is what keeps them at 0, even with the event on.
  auto early = Round(TournamentMode::Weekly, GameMode::Normal, 500001 * 100 / 105);
  FinishNormal(early);
  EXPECT_EQ(early->ObtainedCoins, 0);
  EXPECT_EQ(player->Coins().Amount(), 100);

  SetPlayer(4);
  auto plain = Round(TournamentMode::Weekly, GameMode::Normal, 100000);
  // The event has to be off while the plain round is settled and on again before the next one,
  // because the doubling happens inside FinishNormal(), not in Round().
  events->active.clear();
  FinishNormal(plain);
  auto doubled = Round(TournamentMode::Weekly, GameMode::Normal, 100000);
  events->active = {RegularEventType::DoubleCoins};
  FinishNormal(doubled);
  EXPECT_EQ(doubled->ObtainedCoins, 2 * plain->ObtainedCoins);
  // Two boosts are no "full" boost round; no boost kinds, no BoostRound.
  EXPECT_EQ(std::count_if(missions->tracked.begin(), missions->tracked.end(),
                          [](const auto& m) { return m.first == MissionType::MissionBoostUseFull; }),
            0);
}

TEST_F(RoundFinishTest, high_score_achievement_starts_above_half_a_million) {
  SetPlayer(4);
  // Calls the achievement step alone and sets the bonus score by hand: a full settlement rounds it
  // to tens and so could not produce 500001.
  auto exact = Round(TournamentMode::Weekly, GameMode::Normal, 0);
  factory.Get<FinishNormalGame>()->ApplyAchievementTrackingActions(*exact);
  exact->ScoreWithLevelBonus = 500000;
  factory.Get<FinishNormalGame>()->ApplyAchievementTrackingActions(*exact);
  EXPECT_TRUE(achievements->unlocked.empty());
  exact->ScoreWithLevelBonus = 500001;
  factory.Get<FinishNormalGame>()->ApplyAchievementTrackingActions(*exact);
  EXPECT_EQ(achievements->unlocked, std::vector<std::string>{"HighScore"});
}

TEST_F(RoundFinishTest, weekly_refusals_only_warn_and_an_error_resynchronises) {
  SetPlayer(4);
  // Both statuses are taken as refusals: the command ends, stays unsuccessful and logs a line of
  // its own for each, but asks for no new state.
  for (int status : {404, 409}) {
    server.SetFault("/game/eor", game_testing::GameFault{status, "{}"});
    auto command = factory.Get<WtEndOfRoundUpdateCommand>();
    ASSERT_TRUE(StepUntilDone(command->StartCoroutine(command->Run(Round(TournamentMode::Weekly, GameMode::Normal, 10)))));
    EXPECT_FALSE(command->Successful);
  }
  EXPECT_TRUE(Logged("Response code error: The user does not have a highscore record"));
  EXPECT_TRUE(Logged("Response code error: The highscore record update failed"));
  EXPECT_FALSE(telemetry->Has("EoR Weekly"));

  server.SetFault("/game/eor", game_testing::GameFault{500, "{}"});
  auto command = factory.Get<WtEndOfRoundUpdateCommand>();
  ASSERT_TRUE(StepUntilDone(command->StartCoroutine(command->Run(Round(TournamentMode::Weekly, GameMode::Normal, 10)))));
  ASSERT_TRUE(StepUntilQueueEmpty());
  auto paths = Paths();
  EXPECT_EQ(paths.back(), "/game/setup");
  // The list covers the whole test, so a single set-up call also proves that neither 404 nor 409
  // asked for one.
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/game/setup"), 1);
}

TEST_F(RoundFinishTest, league_round_qualifies_first_and_keeps_the_answers_league_score) {
  SetPlayer(15);
  leagueModel->needsQualification = true;
  FinishNormal(Round(TournamentMode::GlobalTournament, GameMode::Normal, 1000));
  ASSERT_TRUE(StepUntil([&] { return !leagueModel->highscores.empty(); }));
  EXPECT_EQ(leagueModel->qualificationScores, std::vector<std::int32_t>{1130});
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/game/setup", "/gt/eor"}));
  EXPECT_EQ(leagueModel->highscores, std::vector<std::int32_t>{1130});
}

TEST_F(RoundFinishTest, team_battle_sends_no_battle_id_while_qualifying_and_resynchronises_on_refusal) {
  SetPlayer(10);
  auto serverPlayer = server.Player();
  serverPlayer.battleId = "battle-7";
  server.SetPlayer(serverPlayer);
  FinishNormal(Round(TournamentMode::TeamBattle, GameMode::Normal, 1000));
  ASSERT_TRUE(StepUntil([&] { return !battleUpdates->battles.empty(); }));
  EXPECT_EQ(battleUpdates->battles, std::vector<std::string>{"battle-7"});
  EXPECT_NE(BodyOf("/tb/eor").find("\"battle_id\":\"battle-7\""), std::string::npos);

  battle->state = TeamBattleModel::State::NeedsQualification;
  auto command = factory.Get<TbEndOfRoundUpdateCommand>();
  // Having no id differs from having an empty one: with nullopt the request leaves the member out
  // altogether, as the search in its body shows.
  EXPECT_EQ(command->GetBattleId(), std::nullopt);
  ASSERT_TRUE(StepUntilDone(command->StartCoroutine(command->Run(Round(TournamentMode::TeamBattle, GameMode::Normal, 5)))));
  EXPECT_FALSE(command->Successful);
  ASSERT_TRUE(StepUntilQueueEmpty());
  auto requests = server.Requests();
  ASSERT_GE(requests.size(), 3u);
  EXPECT_EQ(requests[requests.size() - 2].body.find("battle_id"), std::string::npos);
  EXPECT_EQ(requests.back().path, "/game/setup");
}

TEST_F(RoundFinishTest, special_round_adds_its_rewards_and_reports_them_to_the_missions_call) {
  SetPlayer(12);
  // The raw score of 777 must not count: a special round gets no bonus score and no tracked
  // mission entries, only its fixed rewards of 250 coins and 2 gold.
  auto model = Round(TournamentMode::Weekly, GameMode::GemsAsCoins, 777);
  model->SpecialMissionRewardCoins = 250;
  model->SpecialMissionRewardGold = 2;
  std::int32_t gold = player->Gold().Amount();
  factory.Get<FinishSpecialGameAsyncCommand>()->ExecuteAsync(model);
  EXPECT_EQ(player->Coins().Amount(), 350);
  EXPECT_EQ(player->Gold().Amount(), gold + 2);
  EXPECT_EQ(model->ScoreWithLevelBonus, 0);
  EXPECT_EQ(missions->specialLevels, 1);
  EXPECT_TRUE(missions->tracked.empty());
  EXPECT_EQ(temporal->SpecialMissionEndOfRoundStatistics, model);
  EXPECT_EQ(temporal->EndOfRoundStatistics, nullptr);
  EXPECT_EQ(mainMenu->mainScreenLoads, 1);
  ASSERT_TRUE(StepUntilQueueEmpty());
  EXPECT_EQ(Paths(), std::vector<std::string>{"/missions/eor"});
  EXPECT_NE(BodyOf("/missions/eor").find("\"rewards\":{\"gold\":2,\"coins\":250}"), std::string::npos)
      << BodyOf("/missions/eor");
  EXPECT_TRUE(promos->triggers.empty());
}

TEST_F(RoundFinishTest, offline_round_is_merged_and_settled_when_online_again) {
  SetPlayer(5);
  // Also serves as a snapshot of the server before the round; the last check adds the round's
  // coins to this value, not to the device's 100.
  auto serverPlayer = server.Player();
  serverPlayer.lives = 5;
  server.SetPlayer(serverPlayer);
  Apply<UpdateLivesTransaction>(5);
  SetOnline(false);
  factory.Get<StartOfRoundUpdateCommand>()->ExecuteAsync(TournamentMode::Weekly, nullptr);
  auto model = Round(TournamentMode::Weekly, GameMode::Normal, 50000);
  FinishNormal(model);
  world.StepFrames(30);
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_EQ(player->Lives().Amount(), 4);

  SetOnline(true);
  ASSERT_TRUE(StepUntilQueueEmpty(20));
  auto paths = Paths();
  EXPECT_NE(std::find(paths.begin(), paths.end(), "/ios/merge_gamestate"), paths.end());
  // The round reaches the server through the merge alone. A separate round report on top could
  // count its coins twice.
  EXPECT_EQ(std::find(paths.begin(), paths.end(), "/game/eor"), paths.end());
  // The merged answer holds the server's state after the round.
  EXPECT_EQ(server.Player().lives, 4);
  EXPECT_EQ(player->Lives().Amount(), 4);
  EXPECT_EQ(server.Player().coins, serverPlayer.coins + model->ObtainedCoins);
}

TEST_F(RoundFinishTest, a_new_players_first_round_reaches_level_two_and_loads_the_main_screen) {
  ASSERT_LE(player->Level(), 1);
  auto model = Round(TournamentMode::Weekly, GameMode::Normal, 20000);
  model->GemsRemoved = {{EntityColor::Blue, 30}, {EntityColor::Green, 30}, {EntityColor::Red, 30}};
  ASSERT_TRUE(StepUntilDone(FinishNormal(model)));
  EXPECT_GE(player->Level(), 2);
  EXPECT_EQ(mainMenu->mainScreenLoads, 1);
  EXPECT_EQ(temporal->EndOfRoundStatistics, model);
}
