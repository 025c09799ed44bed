// The level-up and feature-unlocked screens on the manual stepper, in both formats: their
// bonuses and buttons per level, the menu lock, the announced feature's entry, and the
// funnel round that starts only once the screen has gone. With GAME_META_SHOTS naming a
// folder, their screenshots are written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/network_reachability.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "meta/progress_screens/feature_unlocked_root.h"
#include "meta/progress_screens/level_up_root.h"
#include "meta/progress_screens/level_up_unlocked_features.h"
#include "meta/progress_screens/progress_screens.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

using menu_testing::MenuFixture;

TEST(LevelUpUnlockedFeatures, EveryAnnouncedFeatureHasAnEntryWithTextsAndAPicture) {
  // The text checks below compare formatted strings with their keys, so the localization has to be
  // loaded first.
  LocalizationService::Instance().Initialize();
  auto features = LevelUpUnlockedFeatures::Generated();
  for (const auto& e : engine::EnumTable<GameFeature>::entries) {
    const int value = static_cast<int>(e.value);
    const auto* entry = features->GetEntry(e.value);
    SCOPED_TRACE(std::string(e.name));
    // The same range that Generated uses; features outside it must have no entry at all, not an
    // empty one.
    if (value < 1 || value > 99) {
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    // ASSERT rather than EXPECT, since the following lines dereference the entry.
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->Sprite);
    // A text equal to its own key counts as missing.
    EXPECT_NE(L::Format(entry->TitleKey), entry->TitleKey);  // shipped in English
    EXPECT_NE(L::Format(entry->DescriptionKey), entry->DescriptionKey);
  }
}

struct ProgressScreensTest : ::testing::TestWithParam<bool>, MenuFixture {
  // Replaces the reachability source for the lifetime of each test, so the result does not depend
  // on the machine's network.
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  engine::Renderer renderer{1};
  engine::Ref<EffectManager> effects;

  void SetUp() override {
    // The parameter chooses the format: true gives 1280 by 720 and saved format 2, false gives 720
    // by 1280 and saved format 1. Size and saved format are set before any scene is built.
    const bool landscape = GetParam();
    input.SetScreenSize(landscape ? 1280 : 720, landscape ? 720 : 1280);
    ScreenFormatDetectionHelper::SetSavedScreenFormat(landscape ? 2 : 1);
    auto holder = engine::GameObject::Create("Effects");
    effects = holder->AddComponent<EffectManager>();
    // LevelUpRoot has the effect manager injected, so it is bound before a screen is loaded.
    context.Injector.BindReference<EffectManager>(*effects);
    context.Injector.PostBindings();
    RegisterProgressScreens();
    ASSERT_TRUE(LoadBackground());
  }
  template <class Root>
  engine::Ref<Root> Shown(const std::shared_ptr<engine::RoutineHandle>& run) {
    // Steps at most 300 times until the screen is fully shown and accepts input. It also stops
    // when the routine ends, so a load that fails does not use up all the steps; the returned
    // reference may then be empty, and callers have to check it.
    EXPECT_TRUE(world.StepUntil([&] {
      auto root = SceneRoot::GetInstance<Root>();
      return (root && root->TransitionState() == SceneTransition::Show && root->_canvasGroup->interactable) ||
             run->IsDone();
    }, 300));
    return SceneRoot::GetInstance<Root>();
  }
  // Searches the whole log for the loading message. Once a round has started this stays true for
  // the rest of the test, so checks that expect false must come before any step that starts one.
  bool FunnelRoundStarted() {
    for (const auto& m : world.log().Messages(engine::LogType::Log))
      if (m.find("[UI] Loading: Loading") != std::string::npos) return true;
    return false;
  }
  void Shot(const std::string& name) {
    // Without the variable, or with an empty one, no screenshot is made and no extra frames are
    // stepped.
    const char* folder = std::getenv("GAME_META_SHOTS");
    if (!folder || !*folder) return;
    world.StepFrames(40);  // the show transition's fade
    renderer.Render();
    renderer.WritePng(std::filesystem::path(folder) / (name + (GetParam() ? "-landscape.png" : "-portrait.png")));
  }
};

TEST_P(ProgressScreensTest, LevelUpShowsTheLevelsBonusesAndButtonWithTheMenuUnlocked) {
  struct Case {
    int level;
    const char* bonus;  // empty: no bonus container
    const char* gold;   // empty: no gold container
    const char* button;
  };
  // Covers the combinations: levels 10 and 50 have both bonuses, level 3 only the score bonus,
  // level 1 neither. The caption follows the gold, so it is "Collect" for the first two and "OK"
  // for the others.
  for (const Case& c : {Case{10, "+ 11%", "+1", "Collect"}, Case{50, "+ 30%", "+3", "Collect"}, Case{3, "+ 5%", "", "OK"},
                        Case{1, "", "", "OK"}}) {
    SCOPED_TRACE(c.level);
    auto run = Start(ShowLevelUpScreen(&factory, features, c.level));
    auto root = Shown<LevelUpRoot>(run);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->LevelNumberText->text, std::to_string(c.level));
    EXPECT_EQ(root->XpBonusContainer->activeSelf(), *c.bonus != '\0');
    if (*c.bonus) {
      EXPECT_EQ(root->XpBonusText->text, c.bonus);
    }
    EXPECT_EQ(root->GoldBonusContainer->activeSelf(), *c.gold != '\0');
    if (*c.gold) {
      EXPECT_EQ(root->GoldBonusText->text, c.gold);
    }
    EXPECT_EQ(root->ButtonText->text, c.button);
    EXPECT_FALSE(root->_showPlayButton);
    // The prefix comes from Configure, the rest is the user id that the fixture's backend reports.
    EXPECT_EQ(*root->UserImageCache->ImageId(), "fb_device");
    if (c.level == 10) Shot("level-up-gold");
    root->_button->onClick.Invoke();
    // Each screen runs to its end before the next case starts, so Shown cannot pick up the
    // previous level's root.
    ASSERT_TRUE(RunUntilDone(run));
    EXPECT_FALSE(run->IsFaulted());
  }
  // With the menu unlocked, none of the four presses may start a round.
  EXPECT_FALSE(FunnelRoundStarted());
}

TEST_P(ProgressScreensTest, BeforeTheMenuUnlocksALevelWithoutAFeaturePlaysTheFunnelRoundOnceTheScreenIsGone) {
  player->level = 1;  // the main menu (level 2) still locked
  auto run = Start(ShowLevelUpScreen(&factory, features, 4));  // gold, no announced feature
  auto root = Shown<LevelUpRoot>(run);
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->_showPlayButton);
  // Gold wins over the play caption, yet the flag above is set, so this one press both collects
  // and plays.
  EXPECT_EQ(root->ButtonText->text, "Collect");
  root->_button->onClick.Invoke();
  // Dismissal blocks input at once, while the scene itself is still there. That gap is what the
  // next check uses to show that the round waits.
  EXPECT_FALSE(root->_canvasGroup->interactable);
  EXPECT_FALSE(FunnelRoundStarted());  // the screen is still there
  ASSERT_TRUE(RunUntilDone(run));
  // Leaves the runner's routine a few frames to notice that the screen's instance is gone and to
  // begin loading.
  world.StepFrames(3);
  EXPECT_TRUE(FunnelRoundStarted());

  // A level that announces a feature offers no play button on the level-up screen.
  auto withFeature = Start(ShowLevelUpScreen(&factory, features, 3));  // Firemode
  auto second = Shown<LevelUpRoot>(withFeature);
  if (second) {
    EXPECT_FALSE(second->_showPlayButton);
    second->OnCloseButtonPressed();
  }
}

TEST_P(ProgressScreensTest, FeatureUnlockedShowsTheFeatureAndPlaysOnlyWhileTheMenuIsLocked) {
  auto run = Start(ShowFeatureUnlockedScreen(&factory, features, GameFeature::WoodenWheel));
  auto root = Shown<FeatureUnlockedRoot>(run);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->FeatureUnlockedTitleText->text, "Wooden wheel");
  EXPECT_FALSE(root->FeatureUnlockedDescriptionText->text.empty());
  // Comparing sprite pointers works because Generated returns the same table on each call, so the
  // screen and the test see the same object.
  EXPECT_EQ(root->FeatureUnlockedImage->sprite, LevelUpUnlockedFeatures::Generated()->GetEntry(GameFeature::WoodenWheel)->Sprite);
  EXPECT_EQ(root->ButtonText->text, "OK");
  Shot("feature-unlocked");
  root->Button->onClick.Invoke();
  ASSERT_TRUE(RunUntilDone(run));
  world.StepFrames(3);
  // Has to be checked before the second half, whose round leaves its message in the log for good.
  EXPECT_FALSE(FunnelRoundStarted());

  // Puts the player back below the main menu's level, so the same screen now offers "Play" and
  // starts the round after closing.
  player->level = 1;
  auto locked = Start(ShowFeatureUnlockedScreen(&factory, features, GameFeature::Firemode));
  auto lockedRoot = Shown<FeatureUnlockedRoot>(locked);
  ASSERT_TRUE(lockedRoot);
  EXPECT_EQ(lockedRoot->ButtonText->text, "Play");
  lockedRoot->Button->onClick.Invoke();
  ASSERT_TRUE(RunUntilDone(locked));
  world.StepFrames(3);
  EXPECT_TRUE(FunnelRoundStarted());
}

// Runs each ProgressScreensTest case twice, first in portrait (false), then in landscape (true),
// and names the runs accordingly.
INSTANTIATE_TEST_SUITE_P(Formats, ProgressScreensTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

}  // namespace
