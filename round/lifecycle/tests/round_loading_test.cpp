/*
 * Checks how a round description becomes a running round, and what a restart or a scene change
 * does to it. The first test hands a config straight to the level builder. The others start a load
 * or a restart and step the world until the returned operation is done, since the work finishes
 * over later frames. Outcomes are then read from the recorded starts, the shared boost list, the
 * log and the scene root.
 */
#include <gtest/gtest.h>

#include "engine/core/find_objects.h"
#include "engine/ui/label.h"
#include "round/lifecycle/round_level_builder.h"
#include "round/lifecycle/testing/round_fixture.h"
#include "round/score/score_view_handler.h"

namespace {

// The boosts are copied into a list of their own, so trimming it leaves the caller's vector alone.
// The lucky argument sets the lucky game, the last switch, and not the lucky gem, which stays off.
std::shared_ptr<GameConfigurationModel> WithBoosts(std::vector<BoostType> boosts, bool lucky = false,
                                                   bool fireMode = true) {
  return std::make_shared<GameConfigurationModel>(
      TournamentMode::Weekly, GameMode::Normal, IngameUsedGemColors::All, std::make_shared<std::vector<BoostType>>(boosts),
      IngameDiamondTypes(), fireMode, false, false, false, false, lucky, 0, 0);
}

TEST(RoundLevelTest, the_spawning_set_weighs_the_colours_and_the_keys_follow_the_round) {
  struct Row {
    bool lucky, fireMode;
    std::vector<int> weights;
  };
  // Both switches flip between the rows. The lucky round cuts the last two colours from 10 to 3,
  // so the weights add up to 36 instead of 50.
  for (const Row& r : {Row{false, true, {10, 10, 10, 10, 10}}, Row{true, false, {10, 10, 10, 3, 3}}}) {
    LevelConfigModel config;
    config.ConfigureWithGameConfiguration(WithBoosts({}, r.lucky, r.fireMode), false);
    auto level = RoundLevelBuilder::BuildLevel(config);
    ASSERT_EQ(level->spawningSets.size(), 1u);
    std::vector<int> weights;
    std::vector<std::string> colours;
    for (const auto& e : level->spawningSets[0]->entries) {
      weights.push_back(e.weight);
      colours.push_back(e.configuration);
      EXPECT_EQ(e.definition, "o");
      EXPECT_EQ(e.max, -1);
    }
    EXPECT_EQ(weights, r.weights);
    EXPECT_EQ(colours, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(level->width, 7);
    EXPECT_EQ(level->height, 8);
    EXPECT_TRUE(level->active);
    // With fire mode off the key is left out rather than set to another value, so its value is
    // looked up only when the key is expected.
    EXPECT_EQ(level->additionalConfig->count("FireModeAvailable"), r.fireMode ? 1u : 0u);
    if (r.fireMode) {
      EXPECT_EQ(level->additionalConfig->at("FireModeAvailable"), "True");
    }
  }
}

struct RoundLoadingTest : ::testing::Test, RoundFixture {};

// Four boosts exceed the limit of three, so the first chosen, the bomb, goes. The recorded start
// already shows three, which puts the trimming before the report, and the caller's own list is the
// one shortened.
TEST_F(RoundLoadingTest, four_boosts_load_as_the_last_three_before_the_start_is_reported) {
  const BoostType bomb = BoostType::MysticBomb(), time = BoostType::TimeBonus(), colour = BoostType::ColorSplash(),
                  hole = BoostType::BlackHole();
  auto configuration = WithBoosts({bomb, time, colour, hole});
  auto load = Load(configuration);
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  ASSERT_EQ(settlement->starts.size(), 1u);
  EXPECT_EQ(settlement->starts[0].boosts, (std::vector<BoostType>{time, colour, hole}));
  EXPECT_EQ(*configuration->EnabledBoosts(), (std::vector<BoostType>{time, colour, hole}));
}

TEST_F(RoundLoadingTest, a_restart_counts_a_full_boost_round_drops_every_depleted_boost_and_loads_the_same_description) {
  const BoostType bomb = BoostType::MysticBomb(), time = BoostType::TimeBonus(), colour = BoostType::ColorSplash();
  player->boosts[BoostBaseType::MysticBomb].amount = 0;
  player->boosts[BoostBaseType::TimeBonus].amount = 0;
  player->boosts[BoostBaseType::ColorSplash].amount = 2;
  auto configuration = WithBoosts({bomb, time, colour});
  auto restart = fx->factory.Get<RestartIngameAsyncCommand>()->ExecuteAsync(configuration);
  // No frame has been stepped yet, so the mission entry and the removals must happen inside the
  // ExecuteAsync call itself. The full round is counted from the three boosts it began with,
  // although only one survives the removal.
  EXPECT_EQ(missions->tracked, (std::vector<std::pair<MissionType, int>>{{MissionType::MissionBoostUseFull, 1}}));
  EXPECT_EQ(*configuration->EnabledBoosts(), std::vector<BoostType>{colour});
  int removals = 0;
  for (const auto& e : fx->world.log().Entries()) removals += e.message.find("Removing depleted boost: ") != std::string::npos;
  EXPECT_EQ(removals, 2);
  ASSERT_TRUE(fx->world.StepUntil([&] { return restart->IsDone(); }, 120));
  ASSERT_EQ(settlement->starts.size(), 1u);
  EXPECT_EQ(settlement->starts[0].boosts, std::vector<BoostType>{colour});
  // Compares pointers: the root must hold this very object, not an equal copy.
  EXPECT_EQ(SceneRoot::GetInstance<IngameRoot>()->ConfigurationModel(), configuration);
}

TEST_F(RoundLoadingTest, without_a_description_the_root_loads_the_basic_round_with_a_warning) {
  auto load = Load(nullptr);
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  auto root = SceneRoot::GetInstance<IngameRoot>();
  ASSERT_TRUE(root);
  ASSERT_TRUE(root->ConfigurationModel());
  bool warned = false;
  for (const auto& e : fx->world.log().Entries())
    warned |= e.message.find("No game configuration found - load default one.") != std::string::npos;
  EXPECT_TRUE(warned);
  // Falling back to the basic round may warn, but must not log an exception on the way.
  EXPECT_EQ(fx->world.log().Count(engine::LogType::Exception), 0u);
}

TEST_F(RoundLoadingTest, unloading_the_round_scene_clears_the_board_objects) {
  auto load = Load(WithBoosts({}));
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  // Held weakly, since a strong pointer here would keep the flow alive and expired() could not
  // become true.
  std::weak_ptr<QuillowmereFlow> flow = Injector::Get<QuillowmereFlow>();
  engine::SceneManager::RegisterScene("Menu", [](engine::Scene) { engine::GameObject::Create("Menu"); });
  engine::SceneManager::LoadScene("Menu");
  fx->world.StepFrames(3);
  EXPECT_FALSE(SceneRoot::HasInstance<IngameRoot>());
  EXPECT_TRUE(flow.expired());
}

}  // namespace

namespace {

TEST_F(RoundLoadingTest, the_score_fits_its_box_on_one_line_for_any_score_a_round_reaches) {
  auto load = Load(WithBoosts({}));
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  auto handler = engine::FindObjectOfType<ScoreViewHandler>(true);
  ASSERT_TRUE(handler);
  for (const char* score : {"0", "4,320", "112,820", "999,999", "9,999,999"}) {
    for (auto& label : handler->gameObject().GetComponentsInChildren<engine::Label>(true)) {
      SCOPED_TRACE(score);
      label->text = score;
      const engine::TextLayout& layout = label->Rebuild();
      // Both checks are needed: wrapped text can fit its box on two lines, and a single line can
      // still run past the edge.
      EXPECT_EQ(layout.lineCount(), 1) << label->gameObject().parent()->name();
      EXPECT_FALSE(layout.overflowed()) << label->gameObject().parent()->name();
    }
  }
}

}  // namespace
