/*
 * Checks round descriptions from the plain model up to the command that assembles a chosen round.
 * Scenario and mission tests compare models with tables of expected values, so a changed rule
 * needs its row changed as well. Tests that depend on features or events build a world with named
 * features, set the active events, and pass both on directly or through the injector. Tests that
 * predict a random roll save the shared generator's state, peek at the next number and rewind, so
 * the code under test draws that same number.
 */
#include <gtest/gtest.h>

#include "engine/platform/random.h"
#include "engine/runtime/exceptions.h"
#include "round/model/create_game_configuration_command.h"
#include "round/model/game_configuration_builder.h"
#include "round/model/game_scenario.h"
#include "round/model/lucky_game_helper.h"
#include "round/model/tests/round_model_fixture.h"

namespace {

using Scenario = GameScenario::ScenarioType;
using Colors = IngameUsedGemColors;
using Diamonds = IngameDiamondTypes;

// Turns the boosts into names in list order, so a failed comparison prints readable text. The
// model's list must not be null.
std::vector<std::string> Names(const GameConfigurationModel& model) {
  std::vector<std::string> names;
  for (const BoostType& boost : *model.EnabledBoosts()) names.push_back(boost.ToString());
  return names;
}

TEST(GameConfigurationTest, the_id_is_the_mode_name_and_the_short_constructor_fills_the_defaults) {
  const std::pair<GameMode, const char*> modes[] = {
      {GameMode::Normal, "Normal"},           {GameMode::DiamondsAsGold, "DiamondsAsGold"},
      {GameMode::GoldDrop, "GoldDrop"},       {GameMode::GemsAsCoins, "GemsAsCoins"},
      {GameMode::CollectAllColors, "CollectAllColors"}, {GameMode::PushPanic, "PushPanic"},
      {GameMode::BiggestGroup, "BiggestGroup"}, {GameMode::CollectGoldDust, "CollectGoldDust"},
      {GameMode::Grinding, "Grinding"},
  };
  // Counts up with the rows, so the table must stay in enum order; this pins the numbers 0 to 8.
  int expectedValue = 0;
  for (auto [mode, name] : modes) {
    EXPECT_EQ(static_cast<int>(mode), expectedValue++);
    // The diamond set and both flags differ from None and false, which shows that they are carried
    // over and not defaulted.
    GameConfigurationModel model(mode, BoostType::BuildEmptyBoosts(), Diamonds::MagicDiamond, true, true);
    EXPECT_EQ(model.Id(), name);
    EXPECT_EQ(model.Mode(), mode);
    EXPECT_EQ(model.GetTournamentMode(), TournamentMode::Weekly);
    EXPECT_EQ(model.EnabledGemColors(), Colors::All);
    EXPECT_EQ(model.EnabledDiamondTypes(), Diamonds::MagicDiamond);
    // Joined with ||, so a single flag that is on fails the check.
    EXPECT_FALSE(model.FireModeAvailable() || model.LuckyGemAvailable() || model.MoreLuckyEventActive() ||
                 model.IsLuckyGame());
    EXPECT_TRUE(model.EnableLastHurrayOutro() && model.IsTutorialEnabled());
    EXPECT_EQ(model.TeamBattleBlueTeamScore(), 0);
    EXPECT_EQ(model.TeamBattleRedTeamScore(), 0);
  }
  // The constructor itself refuses a null list; an empty list is the way to say "no boosts".
  EXPECT_THROW(GameConfigurationModel(GameMode::Normal, nullptr, Diamonds::None, false, false),
               engine::ArgumentNullException);
}

TEST(GameConfigurationTest, ensure_consistency_keeps_the_last_three_boosts_in_choice_order) {
  // One more than the limit of three, so exactly the oldest choice, MysticBomb, has to go.
  auto four = std::make_shared<std::vector<BoostType>>(std::vector<BoostType>{
      BoostType::MysticBomb(), BoostType::TimeBonus(), BoostType::MightySplash(), BoostType::BlackHole()});
  GameConfigurationModel trimmed(GameMode::Normal, four, Diamonds::None, false, false);
  trimmed.EnsureConsistency();
  EXPECT_EQ(trimmed.EnabledBoosts().get(), four.get());  // trimmed in place: the list is shared
  EXPECT_EQ(Names(trimmed), (std::vector<std::string>{"TimeBonus", "ColorSplashMightySplash", "BlackHole"}));

  // Below the limit nothing is removed, and the order is kept as chosen.
  auto two = std::make_shared<std::vector<BoostType>>(
      std::vector<BoostType>{BoostType::SuperCube(), BoostType::TimeBonus()});
  GameConfigurationModel kept(GameMode::Normal, two, Diamonds::None, false, false);
  kept.EnsureConsistency();
  EXPECT_EQ(Names(kept), (std::vector<std::string>{"SuperCube", "TimeBonus"}));

  // A null list is fine here because this scenario uses the base boosts instead.
  auto dev = GameScenario::CreateGameConfigurationForScenario(Scenario::DevCustom, nullptr, false, false, false);
  // The factory leaves all five in place; only the consistency call below cuts the list.
  EXPECT_EQ(dev->EnabledBoosts()->size(), 5u);
  dev->EnsureConsistency();
  // Five minus three drops the first two, MysticBomb and TimeBonus.
  EXPECT_EQ(Names(*dev), (std::vector<std::string>{"ColorSplash", "BlackHole", "SuperCube"}));
}

TEST(GameConfigurationTest, scenario_descriptions_follow_their_table) {
  struct Row {
    Scenario scenario;
    GameMode mode;
    Colors colors;
    // True when the model must hold the very list that the caller passed.
    bool givenBoosts;
    Diamonds diamonds;
    bool fire, lucky, moreLucky, lastHurray, tutorial;
  };
  const Colors mid = Colors::YellowBluePurpleRed;
  // Every flag argument is given as true, so "given" shows as on.
  const Row rows[] = {
      {Scenario::Minimal, GameMode::Normal, Colors::All, false, Diamonds::None, false, false, false, false, false},
      {Scenario::Normal, GameMode::Normal, Colors::All, true, Diamonds::AllNormal, true, true, true, true, false},
      {Scenario::DiamondsAsGold, GameMode::DiamondsAsGold, mid, false, Diamonds::GoldDiamond, false, false, false,
       true, false},
      {Scenario::GoldDrop, GameMode::GoldDrop, mid, false, Diamonds::None, true, false, false, true, false},
      {Scenario::GemsAsCoins, GameMode::GemsAsCoins, mid, false, Diamonds::AllNormal, true, false, false, true,
       false},
      {Scenario::CollectAllColors, GameMode::CollectAllColors, mid, false, Diamonds::AllNormal, false, false, false,
       true, false},
      {Scenario::PushPanic, GameMode::PushPanic, Colors::YellowBlueRed, false, Diamonds::None, true, false, false,
       true, false},
      {Scenario::BiggestGroup, GameMode::BiggestGroup, mid, false, Diamonds::None, true, false, false, true, false},
      {Scenario::CollectGoldDust, GameMode::CollectGoldDust, mid, false, Diamonds::AllNormal, true, false, false,
       true, false},
      {Scenario::Grinding, GameMode::Grinding, Colors::All, false, Diamonds::None, true, false, false, true, false},
      {Scenario::Tutorial, GameMode::Normal, Colors::All, false, Diamonds::None, false, false, false, false, true},
      {static_cast<Scenario>(42), GameMode::Normal, Colors::All, false, Diamonds::None, false, false, false, false,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.scenario));
    // A list with one boost makes both outcomes visible: passed through, it is the same object;
    // ignored, the model's list is empty.
    auto given = std::make_shared<std::vector<BoostType>>(std::vector<BoostType>{BoostType::TimeBonus()});
    auto model = GameScenario::CreateGameConfigurationForScenario(row.scenario, given, true, true, true);
    EXPECT_EQ(model->Mode(), row.mode);
    // The id must match the registered name of the mode, not that of the scenario: Minimal and
    // Tutorial both give "Normal".
    EXPECT_EQ(model->Id(), engine::EnumName(row.mode));
    EXPECT_EQ(model->EnabledGemColors(), row.colors);
    // Compares the pointer test with the expected bool, so a list that is passed on by mistake
    // fails as well.
    EXPECT_EQ(model->EnabledBoosts().get() == given.get(), row.givenBoosts);
    if (!row.givenBoosts) {
      EXPECT_TRUE(model->EnabledBoosts()->empty());
    }
    EXPECT_EQ(model->EnabledDiamondTypes(), row.diamonds);
    EXPECT_EQ(model->FireModeAvailable(), row.fire);
    EXPECT_EQ(model->LuckyGemAvailable(), row.lucky);
    EXPECT_EQ(model->MoreLuckyEventActive(), row.moreLucky);
    EXPECT_EQ(model->EnableLastHurrayOutro(), row.lastHurray);
    EXPECT_EQ(model->IsTutorialEnabled(), row.tutorial);
    EXPECT_EQ(model->GetTournamentMode(), TournamentMode::Weekly);
    EXPECT_FALSE(model->IsLuckyGame());
  }
  // The counterpart to the table, where all flags were true: Normal must also follow the caller
  // when they are false.
  auto normalOff = GameScenario::CreateGameConfigurationForScenario(Scenario::Normal, BoostType::BuildEmptyBoosts(),
                                                                    false, false, false);
  EXPECT_FALSE(normalOff->LuckyGemAvailable() || normalOff->MoreLuckyEventActive() ||
               normalOff->EnableLastHurrayOutro());
}

TEST(GameConfigurationTest, scenario_queries_and_implemented_modes) {
  // Runs one past DevCustom (11), so 12 covers a number without a name.
  for (int s = 0; s <= 12; ++s) {
    const auto scenario = static_cast<Scenario>(s);
    SCOPED_TRACE(s);
    // Normal, and everything from DevCustom up.
    const bool open = s == 1 || s >= 11;
    EXPECT_EQ(GameScenario::CanChangeBoostsInScenario(scenario), open);
    EXPECT_EQ(GameScenario::CanChangeDiamondsInScenario(scenario), open);
    // Minimal, Grinding and Tutorial keep their switches fixed.
    const bool fixedSwitches = s == 0 || s == 9 || s == 10;
    EXPECT_EQ(GameScenario::CanChangeFireModeInScenario(scenario), !fixedSwitches);
    EXPECT_EQ(GameScenario::CanChangeLuckyGemInScenario(scenario), !fixedSwitches);
    // Stricter than the boosts query: Normal may not change its colours.
    EXPECT_EQ(GameScenario::CanChangeGemColorsInScenario(scenario), s >= 11);
  }
  // Indexed by the mode number; the false entries are GoldDrop, CollectAllColors, PushPanic,
  // BiggestGroup and Grinding.
  const bool implemented[] = {true, true, false, true, false, false, false, true, false};
  for (int m = 0; m <= 8; ++m) EXPECT_EQ(GameScenario::IsGameModeImplemented(static_cast<GameMode>(m)), implemented[m]);
  // One past Grinding: a number that is not listed counts as implemented.
  EXPECT_TRUE(GameScenario::IsGameModeImplemented(static_cast<GameMode>(9)));
}

TEST(GameConfigurationTest, metagame_diamond_kinds_come_from_features_and_only_given_events) {
  struct Row {
    // Quoted names separated by commas, handed to the world as one text; empty means nothing is
    // unlocked.
    const char* features;
    std::set<RegularEventType> events;
    bool withEvents;
    // A plain number, because most combinations have no enum name.
    int expected;
  };
  // The PlasmaBurst row with three events gives 4 from the feature, 64 from empowered fire and 128
  // from empowered plasma, 196 in all; empowered colour adds no diamond. The last row has events
  // running but does not pass them, so only the features' 2 | 4 = 6 remains.
  const Row rows[] = {
      {"\"MagicDiamond\", \"PlasmaBurst\"", {}, true, 6},
      {"\"MagicDiamond\"", {}, true, 2},
      {"", {RegularEventType::LaserDiamond}, true, 8},
      {"", {RegularEventType::LaserDiamond}, false, 0},
      {"\"PlasmaBurst\"",
       {RegularEventType::EmpoweredFire, RegularEventType::EmpoweredPlasma, RegularEventType::EmpoweredColor},
       true, 4 | 64 | 128},
      {"\"MagicDiamond\", \"PlasmaBurst\"",
       {RegularEventType::LaserDiamond, RegularEventType::EmpoweredFire, RegularEventType::EmpoweredPlasma},
       false, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.features);
    // A new world for each row, so features and events do not leak into the next one.
    RoundModelWorld world(row.features);
    // Set even when the row passes no events model, which proves that running events are ignored
    // then.
    world.events->active = row.events;
    const auto kinds = GameScenario::CreateDiamondTypesAvailableFromMetagame(
        *world.features, row.withEvents ? world.events.get() : nullptr);
    EXPECT_EQ(static_cast<int>(kinds), row.expected);
  }
}

TEST(GameConfigurationTest, funnel_and_special_missions_follow_the_features) {
  // PlasmaBurst is left out, so the feature part of the diamonds is 2 alone.
  RoundModelWorld world("\"Firemode\", \"LastHurrah\", \"MagicDiamond\"");
  // Separates the two factories: the funnel must not pick up the laser, while missions that ask
  // for metagame diamonds get 2 | 8 = 10.
  world.events->active = {RegularEventType::LaserDiamond};
  auto funnel = GameScenario::CreateBoostsLockedFunnelGameConfiguration(*world.features);
  EXPECT_EQ(funnel->Mode(), GameMode::Normal);
  EXPECT_EQ(funnel->EnabledDiamondTypes(), Diamonds::MagicDiamond);
  EXPECT_TRUE(funnel->FireModeAvailable() && funnel->EnableLastHurrayOutro());
  // LuckyGem is not among the features, but the funnel passes fixed false values for it anyway.
  EXPECT_FALSE(funnel->LuckyGemAvailable() || funnel->IsTutorialEnabled() || funnel->IsLuckyGame());
  EXPECT_TRUE(funnel->EnabledBoosts()->empty());

  struct Row {
    GameMode mode;
    Colors colors;
    int diamonds;
    bool fire;
  };
  const Colors mid = Colors::YellowBluePurpleRed;
  // Gold diamonds (32) come from the mode itself, not from a feature. CollectAllColors is the one
  // row without fire although the feature is unlocked.
  const Row rows[] = {
      {GameMode::DiamondsAsGold, mid, 32, true},     {GameMode::GoldDrop, mid, 0, true},
      {GameMode::GemsAsCoins, mid, 2 | 8, true},     {GameMode::CollectAllColors, mid, 2 | 8, false},
      {GameMode::PushPanic, Colors::YellowBlueRed, 0, true}, {GameMode::BiggestGroup, mid, 0, true},
      {GameMode::CollectGoldDust, mid, 2 | 8, true}, {GameMode::Grinding, Colors::All, 0, true},
  };
  for (const Row& row : rows) {
    auto model = GameScenario::CreateSpecialMissionGameConfiguration(*world.features, world.events.get(), row.mode);
    SCOPED_TRACE(model->Id());
    EXPECT_EQ(model->Id(), engine::EnumName(row.mode));
    EXPECT_EQ(model->EnabledGemColors(), row.colors);
    EXPECT_EQ(static_cast<int>(model->EnabledDiamondTypes()), row.diamonds);
    EXPECT_EQ(model->FireModeAvailable(), row.fire);
    EXPECT_TRUE(model->EnableLastHurrayOutro());
    EXPECT_FALSE(model->LuckyGemAvailable() || model->MoreLuckyEventActive() || model->IsTutorialEnabled());
  }
  // With nothing unlocked, a mission that follows the fire feature must have it off.
  RoundModelWorld locked;
  EXPECT_FALSE(GameScenario::CreateSpecialMissionGameConfiguration(*locked.features, nullptr, GameMode::GoldDrop)
                   ->FireModeAvailable());
  // This mode asks for metagame diamonds, so it takes the path where the null events model is
  // actually passed on.
  EXPECT_EQ(GameScenario::CreateSpecialMissionGameConfiguration(*locked.features, nullptr, GameMode::CollectGoldDust)
                ->Id(),
            "CollectGoldDust");
  // Normal, the first number past Grinding, and a negative one: both sides of the range 1 to 8.
  for (int bad : {0, 9, -1}) {
    // Caught by hand so that the parameter name and the text can be checked, which EXPECT_THROW
    // alone does not do.
    try {
      GameScenario::CreateSpecialMissionGameConfiguration(*world.features, nullptr, static_cast<GameMode>(bad));
      ADD_FAILURE() << "no error for " << bad;
    } catch (const engine::ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), "specialGameMode");
      // The thrower gives the sentence and the parameter name separately; the exception joins them
      // on a second line.
      EXPECT_EQ(e.Message(), "The specified GameMode is not a special mission type!\nParameter name: specialGameMode");
    }
  }
}

// Calls the internal method with fixed rolls, so no generator is involved.
TEST(LuckyGameTest, the_roll_against_each_rank_band_and_its_boundary) {
  struct Row {
    TournamentMode mode;
    int rank;
    bool qualification;
    float roll;
    bool lucky;
  };
  // Weekly rows test a band at its threshold or just above: 0.1 for ranks 0 and 1, 0.2 for 2 and
  // 3, 0.25 from 4 on. The other tournaments use 0.2 at any rank, as the team battle row with rank
  // 9 shows. The two qualification rows roll 0.0, which would win in every band, so only the
  // qualification can make them false.
  const Row rows[] = {
      {TournamentMode::Weekly, 1, false, 0.1f, true},
      {TournamentMode::Weekly, 1, false, 0.11f, false},
      {TournamentMode::Weekly, 0, false, 0.1f, true},
      {TournamentMode::Weekly, 0, false, 0.15f, false},
      {TournamentMode::Weekly, 2, false, 0.2f, true},
      {TournamentMode::Weekly, 3, false, 0.21f, false},
      {TournamentMode::Weekly, 4, false, 0.25f, true},
      {TournamentMode::Weekly, 50, false, 0.26f, false},
      {TournamentMode::GlobalTournament, 1, false, 0.2f, true},
      {TournamentMode::GlobalTournament, 1, false, 0.21f, false},
      {TournamentMode::TeamBattle, 9, false, 0.2f, true},
      {TournamentMode::GlobalTournament, 1, true, 0.0f, false},
      {TournamentMode::Weekly, 9, true, 0.0f, false},
  };
  for (const Row& row : rows) {
    // The rows have no names, so the trace spells out the inputs to identify a failing one.
    SCOPED_TRACE(::testing::Message() << static_cast<int>(row.mode) << " rank " << row.rank << " roll " << row.roll);
    EXPECT_EQ(LuckyGameHelper::ShouldEnableLuckyGameInternal(row.mode, row.rank, row.qualification, row.roll),
              row.lucky);
  }
  // Exact float comparison works because the same literals are returned without arithmetic.
  EXPECT_EQ(LuckyGameHelper::GetWtThresholdInternal(1), 0.1f);
  EXPECT_EQ(LuckyGameHelper::GetWtThresholdInternal(3), 0.2f);
  EXPECT_EQ(LuckyGameHelper::GetWtThresholdInternal(4), 0.25f);
}

TEST(LuckyGameTest, the_draw_comes_from_the_shared_generator) {
  engine::Random& shared = engine::Random::Shared();
  // Peek and rewind: the number drawn here is the one that the helper draws next.
  const auto saved = shared.GetState();
  const float draw = shared.value();
  shared.SetState(saved);
  // Outside the weekly tournament the threshold is 0.2, so rank 0 has no influence here.
  EXPECT_EQ(LuckyGameHelper::ShouldEnableLuckyGame(TournamentMode::GlobalTournament, 0, false), draw <= 0.2f);
  // Rewinding and drawing once leaves the generator exactly one step on from where the test found
  // it.
  shared.SetState(saved);
  shared.value();
}

TEST(CreateGameConfigurationTest, a_chosen_round_carries_features_events_boost_list_and_team_scores) {
  // LuckyGame is missing on purpose: the loop at the end relies on that lock.
  RoundModelWorld world("\"Firemode\", \"LuckyGem\", \"LastHurrah\", \"MagicDiamond\", \"PlasmaBurst\"");
  world.events->active = {RegularEventType::MoreLuckyGems, RegularEventType::LaserDiamond};
  CreateGameConfigurationCommand command;
  // Injection has to come before Execute, which works with the world's features, events and
  // scores.
  world.injector.Inject(command);
  auto boosts = std::make_shared<std::vector<BoostType>>(std::vector<BoostType>{BoostType::BlackHole()});

  auto battle = command.Execute(TournamentMode::TeamBattle, boosts, false);
  EXPECT_EQ(battle->Mode(), GameMode::Normal);
  EXPECT_EQ(battle->GetTournamentMode(), TournamentMode::TeamBattle);
  EXPECT_EQ(battle->EnabledGemColors(), Colors::All);
  // The chosen list is passed on as the same object.
  EXPECT_EQ(battle->EnabledBoosts().get(), boosts.get());
  // Magic, plasma and the running laser event: 2 + 4 + 8 = 14.
  EXPECT_EQ(static_cast<int>(battle->EnabledDiamondTypes()), 2 | 4 | 8);
  EXPECT_TRUE(battle->FireModeAvailable() && battle->LuckyGemAvailable() && battle->MoreLuckyEventActive() &&
              battle->EnableLastHurrayOutro());
  EXPECT_FALSE(battle->IsTutorialEnabled());
  EXPECT_EQ(battle->TeamBattleBlueTeamScore(), 151);  // (100 + 201) / 2 rounded up
  EXPECT_EQ(battle->TeamBattleRedTeamScore(), 7);

  // The same world still has its team scores, so the zeros show that only a team battle takes them
  // over.
  auto weekly = command.Execute(TournamentMode::Weekly, BoostType::BuildEmptyBoosts(), false);
  EXPECT_EQ(weekly->TeamBattleBlueTeamScore(), 0);
  EXPECT_EQ(weekly->TeamBattleRedTeamScore(), 0);

  // With the lucky-game feature locked no roll makes a lucky game.
  for (int i = 0; i < 50; ++i)
    EXPECT_FALSE(command.Execute(TournamentMode::GlobalTournament, BoostType::BuildEmptyBoosts(), false)->IsLuckyGame());
}

TEST(CreateGameConfigurationTest, with_lucky_game_unlocked_the_roll_decides_and_qualification_never_is) {
  // Only the lucky game is unlocked, so the roll alone decides.
  RoundModelWorld world("\"LuckyGame\"");
  // First place has the 0.1 threshold that is compared below.
  world.weekly->rank = 1;
  CreateGameConfigurationCommand command;
  world.injector.Inject(command);
  engine::Random& shared = engine::Random::Shared();
  // Kept apart from the state saved in the loop: this one undoes the whole test at the end.
  const auto saved = shared.GetState();
  int lucky = 0;
  for (int i = 0; i < 400; ++i) {
    // Taken anew in each pass, because the command calls below may move the generator on.
    const auto before = shared.GetState();
    const float draw = shared.value();
    shared.SetState(before);
    const bool isLucky = command.Execute(TournamentMode::Weekly, BoostType::BuildEmptyBoosts(), false)->IsLuckyGame();
    EXPECT_EQ(isLucky, draw <= 0.1f);
    lucky += isLucky;
    // The same call with only the qualification flag changed; it must not be lucky whatever comes
    // up.
    EXPECT_FALSE(command.Execute(TournamentMode::Weekly, BoostType::BuildEmptyBoosts(), true)->IsLuckyGame());
  }
  // Guards against a loop that checked nothing but losses. If the rolls spread evenly between 0
  // and 1, about 40 of the 400 are lucky.
  EXPECT_GT(lucky, 0);
  shared.SetState(saved);
}

TEST(GameConfigurationTest, the_builder_refuses_to_build_without_a_boost_list) {
  RoundModelWorld world;
  auto builder = GameConfigurationBuilder::Create(world.injector);
  // Nothing has set the list yet, so Build meets the null that the model refuses.
  EXPECT_THROW(builder->Build(), engine::ArgumentNullException);
  // Reuses the builder after the failed Build, so a refusal must leave it usable. The setters
  // return the builder, which allows the chain.
  auto model = builder->SetUsedBoosts(BoostType::BuildEmptyBoosts()).SetIsTutorial().Build();
  EXPECT_TRUE(model->IsTutorialEnabled());
  // No tournament was set, so the builder has to default to the weekly one.
  EXPECT_EQ(model->GetTournamentMode(), TournamentMode::Weekly);
}

}  // namespace
