// The score result screen on the manual stepper, in both formats: its labels, the
// timeline's stages and hooks, the speed-up and its reset, and its small effects. With
// GAME_META_SHOTS naming a folder, mid-timeline screenshots are written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/time.h"
#include "engine/platform/network_reachability.h"
#include "engine/render/renderer.h"
#include "meta/score_result/score_result_root.h"
#include "meta/score_result/score_result_screen.h"
#include "meta/score_result/show_score_result_async_command.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

using menu_testing::MenuFixture;

// Varies only the tournament mode; the other settings are the same for every round here.
std::shared_ptr<GameConfigurationModel> Round(TournamentMode mode) {
  return std::make_shared<GameConfigurationModel>(mode, GameMode::Normal, IngameUsedGemColors::All,
                                                  std::make_shared<std::vector<BoostType>>(), IngameDiamondTypes::None,
                                                  true, false, false, true, false, false, 0, 0);
}

// Lets a test choose the battle's bonus through a plain field, which the command reads through the
// virtual getter when it opens the screen.
struct BonusBattle : menu_testing::Battle {
  float bonus = 0.f;
  float GetMainPlayerCharmAndTeamBonus() const override { return bonus; }
};

// Triple beats double instead of multiplying with it, so both together still give x3. The time
// flag doubles whatever applies: 3 * 2 = 6, 2 * 2 = 4, and 2 on its own. With no flag set the text
// is empty.
TEST(ScoreResultRules, ExperienceMultiplierTable) {
  struct Row {
    bool triple, dbl, time;
    const char* text;
  };
  for (const Row& r : {Row{true, false, true, "x6"}, Row{true, true, true, "x6"}, Row{false, true, true, "x4"},
                       Row{true, true, false, "x3"}, Row{false, true, false, "x2"}, Row{false, false, true, "x2"},
                       Row{false, false, false, ""}}) {
    SCOPED_TRACE(std::string(r.text) + (r.triple ? " triple" : "") + (r.dbl ? " double" : "") + (r.time ? " time" : ""));
    EXPECT_EQ(ScoreResultRoot::ExperienceMultiplierText(r.triple, r.dbl, r.time), r.text);
  }
}

// 57 coins giving 11 icons and 4 giving none fit one icon for every full five coins. Small amounts
// may therefore fly no icon at all, and large amounts of experience stop at twelve.
TEST(ScoreResultRules, FlyingIconsAndTheBattleBonus) {
  EXPECT_EQ(ScoreResultRoot::CoinIcons(57), 11);
  EXPECT_EQ(ScoreResultRoot::CoinIcons(4), 0);
  EXPECT_EQ(ScoreResultRoot::ExperienceIcons(300), 12);  // the cap
  EXPECT_EQ(ScoreResultRoot::ExperienceIcons(9), 0);
  EXPECT_EQ(ShowScoreResultAsyncCommand::TeamBattleBonusPercent(0.126f), 13);
  EXPECT_EQ(ShowScoreResultAsyncCommand::TeamBattleBonusPercent(0.f), 0);
}

// Each test runs once per format, the parameter being true for landscape. The fake reachability
// source is in force for as long as the fixture lives.
struct ScoreResultTest : ::testing::TestWithParam<bool>, MenuFixture {
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  engine::Renderer renderer{1};
  std::shared_ptr<BonusBattle> bonusBattle = std::make_shared<BonusBattle>();
  std::shared_ptr<IngameStatisticsModel> stats = std::make_shared<IngameStatisticsModel>();
  engine::Ref<EffectManager> effects;

  // The screen size and saved format are set before the background loads, so they are in place for
  // each scene the test opens. The battle and the effect manager are bound before PostBindings,
  // and the screen is registered before any test opens it.
  void SetUp() override {
    const bool landscape = GetParam();
    input.SetScreenSize(landscape ? 1280 : 720, landscape ? 720 : 1280);
    ScreenFormatDetectionHelper::SetSavedScreenFormat(landscape ? 2 : 1);
    context.Injector.Bind<TeamBattleModel>(bonusBattle);
    auto holder = engine::GameObject::Create("Effects");
    holder->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    effects = holder->AddComponent<EffectManager>();
    context.Injector.BindReference<EffectManager>(*effects);
    context.Injector.PostBindings();
    RegisterScoreResultScreen();
    ASSERT_TRUE(LoadBackground());
    stats->GameConfigurationModel = Round(TournamentMode::Weekly);
    // The scores form the stages the cue runs through: 1000 raw, 1000 * 1.15 = 1150 with the level
    // bonus, and 1300 as the battle's score. Experience adds up to 200 + 10 = 210.
    stats->Score = 1000;
    stats->ScoreLevelBonus = 0.15f;
    stats->ScoreWithLevelBonus = 1150;
    stats->ScoreWithTBCharmAndTeamBonus = 1300;
    stats->ObtainedCoins = 57;
    stats->BaseExperience = 200;
    stats->GainedBonusExperience = 10;
  }
  // The time scale is global, so a test that stops while sped up would otherwise pass its speed on
  // to the next one.
  void TearDown() override { engine::Time::SetTimeScale(1.f); }

  // Starts the command and steps until the root holds its statistics, a sign that it has been
  // configured and its labels can be checked. Tests must change the stats before calling this. A
  // timeout is reported with EXPECT_TRUE because ASSERT_TRUE can't be used in a function that
  // returns a value.
  std::shared_ptr<engine::RoutineHandle> Open() {
    auto shown = Start(factory.Get<ShowScoreResultAsyncCommand>()->Run(stats));
    EXPECT_TRUE(world.StepUntil([] {
      auto root = SceneRoot::GetInstance<ScoreResultCommonRoot>();
      return root && root->IngameStatisticsModel;
    }, 200));
    return shown;
  }
  // Dereferences the scene's instance unchecked, so call it only after Open has succeeded.
  ScoreResultCommonRoot& Root() { return *SceneRoot::GetInstance<ScoreResultCommonRoot>(); }
  bool Active(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
  // Steps until the root's label reads `text`.
  bool LabelReads(const engine::Ref<engine::Label>& label, const std::string& text, int frames = 400) {
    // Polling avoids tying the tests to exact frame numbers; if the text doesn't appear within the
    // limit, the result is false.
    return world.StepUntil([&] { return label && label->text == text; }, frames);
  }
  void Shot(const std::string& name) {
    const char* folder = std::getenv("GAME_META_SHOTS");
    // An unset or empty variable makes this a no-op, so ordinary runs write no files. The format
    // in the file name keeps the two runs of a test from overwriting each other's picture.
    if (!folder || !*folder) return;
    renderer.Render();
    renderer.WritePng(std::filesystem::path(folder) / (name + (GetParam() ? "-landscape.png" : "-portrait.png")));
  }
};

TEST_P(ScoreResultTest, ANormalRoundCountsThroughTheLevelBonusSkipsTheBattleStageAndFliesNothingAfterClose) {
  auto star = engine::GameObject::Create("HudStar");
  // The star is set before the screen opens, so the check after Open shows that opening didn't
  // replace it.
  hud->experienceStar = star->AddComponent<engine::RectTransform>();
  auto shown = Open();
  auto& root = Root();
  EXPECT_EQ(hud->experienceStar.Get(), star->GetComponent<engine::RectTransform>().Get());  // flights go to the HUD
  EXPECT_EQ(root._scoreBonusTxt->text, "15%");
  EXPECT_TRUE(root._coinsContainer->activeSelf());
  EXPECT_FALSE(root._keepPlayingToEarnXpText->activeSelf());
  EXPECT_FALSE(root._expModifierText->gameObject().activeSelf());  // no multiplier
  EXPECT_EQ(root._okButtonText->text, "OK");

  // The cue shows the raw score, then runs to the score with the level bonus.
  ASSERT_TRUE(LabelReads(root._scorePointTxt, "1,000"));
  ASSERT_TRUE(world.StepUntil([&] { return Active(root._scoreBonusContainer); }, 200));
  auto bonus = root._scoreBonusContainer->GetComponent<ScoreBonus>();
  // The level bonus of 0.15 selects this clip; a bonus of zero selects the simple one, as the
  // dismissal test checks.
  EXPECT_EQ(bonus->_bonusAnimationController->clip, bonus->_bonusAnimation);  // with lightning
  world.StepFrames(20);
  Shot("score-result");
  ASSERT_TRUE(LabelReads(root._scorePointTxt, "1,150"));
  // Outside a team battle the reward stage follows at once: the charm stage never comes.
  ASSERT_TRUE(world.StepUntil([&] { return root._rootAnim->IsPlaying("ScoreResultReward"); }, 200));
  EXPECT_FALSE(Active(root._charmBonusContainer));
  EXPECT_FALSE(root._speedUpButton->interactable);
  ASSERT_TRUE(LabelReads(root._rewardCoinsTxt, "57"));
  ASSERT_TRUE(LabelReads(root._rewardExpTxt, "210"));

  root.OnCloseButtonPressed();
  // Closing has to let the command's routine end. A routine can also be done because it failed,
  // hence the separate check for a fault.
  ASSERT_TRUE(RunUntilDone(shown));
  EXPECT_FALSE(shown->IsFaulted());
}

TEST_P(ScoreResultTest, ATeamBattleRoundShowsItsCharmStageAndTheSpeedUpLastsUntilTheRewardStage) {
  stats->GameConfigurationModel = Round(TournamentMode::TeamBattle);
  stats->ObtainedCoins = 0;
  // The fake experience stands in for the base experience of 200 but not for the bonus: the label
  // ends at 50 + 10 = 60.
  stats->FakeExperienceToShow = 50;
  bonusBattle->bonus = 0.126f;
  // The running event supplies the triple and the player's end time, an hour ahead, supplies the
  // time doubling, which makes 3 * 2 = x6. If the end time counted as the plain double, the table
  // would give x3.
  events->running = {RegularEventType::TripleXp};
  player->doubleXpEnd = engine::Clock::UtcNow() + std::chrono::hours{1};
  auto shown = Open();
  auto& root = Root();
  EXPECT_EQ(root._charmBonusTxt->text, "13%");
  EXPECT_EQ(root._expModifierText->text, "x6");
  EXPECT_FALSE(root._coinsContainer->activeSelf());
  EXPECT_TRUE(root._keepPlayingToEarnXpText->activeSelf());

  ASSERT_TRUE(world.StepUntil([&] { return Active(root._charmBonusContainer); }, 300));
  world.StepFrames(20);
  Shot("score-result-team-battle");
  // Invoking the click event also covers the button's wiring, which a direct call to
  // OnSpeedUpPressed would miss.
  root._speedUpButton->onClick.Invoke();
  EXPECT_EQ(engine::Time::timeScale(), ScoreResultCommonRoot::SpeedUpTimeScale);
  EXPECT_FALSE(root._speedUpButton->interactable);
  ASSERT_TRUE(LabelReads(root._scorePointTxt, "1,300"));
  // The reward stage's hook sets the normal speed back and counts the fake experience.
  ASSERT_TRUE(LabelReads(root._rewardExpTxt, "60"));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  root.OnCloseButtonPressed();
  ASSERT_TRUE(RunUntilDone(shown));
}

// Calls the timeline's hooks by hand after the close, as late animation events would. None of them
// may restart the clip or begin counting, so the experience label must still read "0" after 30
// frames.
TEST_P(ScoreResultTest, HooksAfterDismissalDoNothingAndTheDismissalResetsTheSpeed) {
  // Without a level bonus the simple clip is chosen and every lightning effect is disabled.
  stats->ScoreLevelBonus = 0.f;
  auto shown = Open();
  auto& root = Root();
  auto bonus = root._scoreBonusContainer->GetComponent<ScoreBonus>();
  EXPECT_EQ(bonus->_bonusAnimationController->clip, bonus->_simpleBonusAnimation);
  for (auto& effect : bonus->_fxLightningEffects) EXPECT_FALSE(effect->enabled());
  root.OnSpeedUpPressed();
  root.OnCloseButtonPressed();
  // No frame has been stepped since the close, so OnCloseButtonPressed itself must have reset the
  // speed and stopped the timeline.
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(root._rootAnim->isPlaying());
  root.PlayResultReward();
  root.showTeamBattlePart();
  root.AnimateXPAndCoins();
  world.StepFrames(30);
  EXPECT_FALSE(root._rootAnim->isPlaying());
  EXPECT_EQ(root._rewardExpTxt->text, "0");
  ASSERT_TRUE(RunUntilDone(shown));
}

// The generator names the runs "portrait" and "landscape" in the test output in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Formats, ScoreResultTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

}  // namespace
