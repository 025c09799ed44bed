/*
 * Checks the HUD's counters, lives view, experience bar and notification badges by changing a
 * fake, stepping frames and reading the views. HudTest fixes the clock and registers the scenes,
 * after which ShowHud opens the whole HUD through its command. ExperienceTest and BadgeTest build
 * a single view by hand on bare objects instead. The frame counts take 60 frames as one second.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/clock.h"
#include "shell/hud/experience_view.h"
#include "shell/hud/hud_commands.h"
#include "shell/hud/hud_screens.h"
#include "shell/hud/main_menu_hud_root.h"
#include "shell/hud/notification_views.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/menu_modals/menu_modal_screens.h"

namespace {

using menu_testing::MenuFixture;
using namespace std::chrono_literals;

struct HudTest : ::testing::Test, MenuFixture {
  engine::Ref<MainMenuHudRoot> hudRoot;

  void SetUp() override {
    // A fixed start time makes countdowns and end dates, which the tests set relative to UtcNow,
    // repeatable.
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1767225600)));
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) { engine::GameObject::Create("MenuBackdrop"); });
    engine::SceneManager::LoadScene("Menu");
    RegisterHudScreens();
    RegisterMenuModalScreens();
  }
  // The clock is static and outlives the test, so it is handed back; otherwise later tests would
  // start with this one's time.
  void TearDown() override { engine::Clock::UseSystemClock(); }
  void ShowHud() {
    // The ASSERT macros return from the function they stand in, which is why ShowHud has to return
    // void.
    ASSERT_TRUE(RunUntilDone(Start(factory.Get<ShowMainMenuHudAsyncCommand>()->Run())));
    hudRoot = SceneRoot::GetInstance<MainMenuHudRoot>();
    ASSERT_TRUE(hudRoot);
  }
  std::string LivesText() const { return hudRoot->_livesHudView->_livesAmount->text; }
};

TEST_F(HudTest, TheCoinsCounterCountsUpOverOneSecondOnceTheViewModelCatchesUp) {
  ShowHud();
  auto& coins = *hudRoot->_coinsResourceView;
  EXPECT_EQ(coins.amount(), 300);
  player->SetCoins(900);
  world.StepFrames(5);
  EXPECT_EQ(coins.amount(), 300);  // the counter lags the player
  factory.Get<UpdateMainMenuHudCommand>()->Execute(true);
  world.StepFrames(30);  // half way
  EXPECT_GT(coins.amount(), 300);
  EXPECT_LT(coins.amount(), 900);
  // 30 + 31 = 61 frames, one more than the count takes, so it has ended by now.
  world.StepFrames(31);
  EXPECT_EQ(coins.amount(), 900);
  EXPECT_EQ(coins._amountText->text, "900");
}

TEST_F(HudTest, LockedCountersShowTheirFillersAndTheLivesViewWaitsForAPlayer) {
  player->level = 2;  // coins and lives, not gold
  ShowHud();
  EXPECT_TRUE(hudRoot->_coinsContainer->activeSelf());
  EXPECT_FALSE(hudRoot->_goldContainer->activeSelf());
  EXPECT_TRUE(hudRoot->_goldFillers[0]->activeSelf());
  EXPECT_FALSE(hudRoot->_coinsFillers[0]->activeSelf());
  EXPECT_THROW(hudRoot->GetResourcePosition(ResourceType::Xp), engine::NotImplementedException);
  try {
    hudRoot->GetResourcePosition(ResourceType::None);
  } catch (const engine::NotImplementedException& e) {
    // Compared letter for letter, so this text has to follow the thrown message exactly.
    EXPECT_EQ(e.Message(), "The requested ResourceType None is not deffined.");
  }
  EXPECT_EQ(hudRoot->GetResourcePosition(ResourceType::Live), hudRoot->_livesPosition);
}

TEST_F(HudTest, TheLivesViewSwitchesBetweenCountCountdownAndUnlimited) {
  ShowHud();
  auto& lives = *hudRoot->_livesHudView;
  world.StepFrames(61);  // the first refresh counts up from 0
  EXPECT_EQ(LivesText(), "5");
  EXPECT_EQ(lives.CurrentState(), LivesHudView::State::Normal);

  // Written straight to the fields with no signal sent, so it is the view's own periodic refresh
  // that picks the change up; 61 frames cover one.
  player->menuLives.amount = 0;
  player->nextLife = engine::Clock::UtcNow() + 125s;
  world.StepFrames(61);
  EXPECT_EQ(lives.CurrentState(), LivesHudView::State::NewLiveIn);
  EXPECT_TRUE(lives._countdownTimer->IsCounting());
  // 125 s is 02:05. Some seconds may pass before this check, so the last digit is left out, and
  // 02:05 down to 02:00 all match.
  EXPECT_EQ(lives._countdownTimer->_hoursMinutesSecondsText->text.substr(0, 4), "02:0");
  EXPECT_TRUE(lives._buyImage->activeSelf());

  player->menuLives.amount = 1;
  player->nextLife.reset();
  world.StepFrames(122);  // the next refresh, then its one-second count
  EXPECT_EQ(lives.CurrentState(), LivesHudView::State::Normal);
  EXPECT_FALSE(lives._countdownTimer->IsCounting());
  // Counted from the last counted amount (5) down to 1.
  EXPECT_EQ(LivesText(), "1");
  EXPECT_EQ(lives.lastAmount(), 1);

  player->menuLives.unlimitedEnd = engine::Clock::UtcNow() + 2h;
  world.StepFrames(61);
  EXPECT_EQ(lives.CurrentState(), LivesHudView::State::Unlimited);
  EXPECT_TRUE(lives._unlimitedImage->activeSelf());
  EXPECT_FALSE(lives._buyImage->activeSelf());
  EXPECT_FALSE(lives._button->interactable);
  // Invoked directly and not tapped, to check that no screen opens even if the click gets through.
  lives._button->onClick.Invoke();
  world.StepFrames(30);
  EXPECT_TRUE(screens->shown.empty());
}

TEST_F(HudTest, TheLivesButtonOpensTheGetLivesScreenAndTheShopButtonsTheirShops) {
  ASSERT_TRUE(LoadBackground());
  ShowHud();
  world.StepFrames(2);
  // The lives screen is reached by a real tap, the shops by calling their handlers; the shared
  // list checks the order as well.
  TapOn(*hudRoot->_livesContainer);
  hudRoot->OnGoldPressed();
  hudRoot->OnCoinsPressed();
  EXPECT_EQ(screens->shown, (std::vector<std::string>{"lives", "Gold", "Coins"}));
}

struct ExperienceTest : HudTest {
  engine::Ref<ExperienceView> view;
  void SetUp() override {
    HudTest::SetUp();
    auto object = engine::GameObject::Create("Experience");
    auto rect = object->AddComponent<engine::RectTransform>();
    view = object->AddComponent<ExperienceView>();
    auto label = [&](const char* name) {
      auto child = engine::GameObject::Create(name);
      child->SetParent(object.Get(), false);
      return child->AddComponent<engine::Label>();
    };
    view->_levelText = label("Level");
    view->_experiencePercentage = label("Percent");
    view->_experienceModifierText = label("Modifier");
    view->levelPosition = rect;
    auto fill = engine::GameObject::Create("Fill");
    fill->SetParent(object.Get(), false);
    view->_progressSprite = fill->AddComponent<engine::Image>();
    // The paddings map a fraction f to 0.1 + f * 0.8 on the sprite, so 80 % is drawn at 0.74.
    view->_progressStartPadding = 0.1f;
    view->_progressEndPadding = 0.9f;
    // Comes last, so the labels, the sprite and the paddings are in place when the view starts to
    // use them.
    view->Configure(context.Injector);
  }
};

TEST_F(ExperienceTest, ALevelWrapFillsUpEmptiesCatchesTheLevelUpAndReachesTheNewFractionAtThreePointOneSeconds) {
  player->SetExperience(1280);  // 80 %
  viewModel->experience.Update(false);
  EXPECT_FLOAT_EQ(view->experienceFill(), 0.8f);
  EXPECT_EQ(view->_experiencePercentage->text, "80%");
  EXPECT_FLOAT_EQ(view->_progressSprite->fillAmount, 0.1f + 0.8f * 0.8f);
  EXPECT_EQ(hud->experienceStar, view->levelPosition);

  // SetExperience doesn't raise the level, so the test changes it and dispatches the signal
  // itself. The level text still has to wait for the bar to fill.
  player->level = 13;
  player->levelChanged.Dispatch(12, 13);
  player->SetExperience(1320);  // 20 % of the next level
  viewModel->experience.Update(true);
  // The steps add up to 1.4, 1.55, 3.05 and 3.11 s: the level changes between the first two, and
  // the fill ends between the last two.
  world.Step(1.4);
  EXPECT_GT(view->experienceFill(), 0.8f);
  EXPECT_EQ(view->_levelText->text, "12");
  world.Step(0.15);  // 1.55 s: full, emptied, the level caught up
  EXPECT_FLOAT_EQ(view->experienceFill(), 0.f);
  EXPECT_EQ(view->_levelText->text, "13");
  world.Step(1.5);  // 3.05 s
  EXPECT_LT(view->experienceFill(), 0.2f);
  world.Step(0.06);  // 3.11 s
  EXPECT_FLOAT_EQ(view->experienceFill(), 0.2f);
}

TEST_F(ExperienceTest, TheMultiplierCombinesEventsWithThePlayersOwnDoubleExperience) {
  struct Case {
    std::vector<RegularEventType> events;
    bool personal;
    std::optional<std::string> text;
  };
  // The event's factor is multiplied by the player's own double: 3 * 2 = 6 and 2 * 2 = 4. With
  // neither there is no text at all, not "x1".
  const Case cases[] = {
      {{RegularEventType::TripleXp}, true, "x6"},  {{RegularEventType::DoubleXp}, true, "x4"},
      {{RegularEventType::TripleXp}, false, "x3"}, {{RegularEventType::DoubleXp}, false, "x2"},
      {{}, true, "x2"},                            {{}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    events->running = c.events;
    player->doubleXpEnd = c.personal ? std::optional(engine::Clock::UtcNow() + 1h) : std::nullopt;
    EXPECT_EQ(view->MultiplierText(), c.text);
  }
  // The last case left no event and no bonus of the player's own, so the level is shown and the
  // modifier hidden.
  view->UpdateView();
  EXPECT_TRUE(view->_levelText->gameObject().activeSelf());
  EXPECT_FALSE(view->_experienceModifierText->gameObject().activeSelf());
}

struct BadgeTest : HudTest {
  template <class View>
  engine::Ref<View> Make() {
    auto object = engine::GameObject::Create("Badge");
    auto root = engine::GameObject::Create("Root");
    root->SetParent(object.Get(), false);
    auto text = root->AddComponent<engine::Label>();
    // Inactive while the view is added, wired and injected, so it first becomes active with its
    // root, text and services in place.
    object->SetActive(false);
    auto view = object->AddComponent<View>();
    view->NotificationRoot = root;
    view->NotificationText = text;
    context.Injector.Inject(*view);
    object->SetActive(true);
    return view;
  }
};

TEST_F(BadgeTest, BadgeTextsAtTheirLimits) {
  auto badge = Make<InboxNotificationView>();
  // 99 is the last exact number and 100 the first "99+". An empty inbox (0) and one not loaded
  // (-1) both hide the badge.
  for (auto [requests, shown, text] : {std::tuple{150, true, "99+"}, {100, true, "99+"}, {99, true, "99"},
                                       {0, false, ""}, {-1, false, ""}}) {
    inbox->requests = requests;
    badge->UpdateView();
    EXPECT_EQ(badge->NotificationRoot->activeSelf(), shown) << requests;
    if (shown) {
      EXPECT_EQ(badge->NotificationText->text, text);
    }
  }
  auto spins = Make<SpinsNotificationView>();
  player->woodenTickets = 1;
  player->diamondTickets = 2;
  // At level 14 both wheels are open: 1 + 2 = 3. At 13 the diamond wheel is still locked, which
  // leaves the one wooden ticket.
  for (auto [level, type, text] : {std::tuple{14, SpinsNotificationView::SpinsAmountViewType::All, "3"},
                                   {13, SpinsNotificationView::SpinsAmountViewType::All, "1"},
                                   {14, SpinsNotificationView::SpinsAmountViewType::Diamond, "2"}}) {
    player->level = level;
    spins->ViewType = type;
    spins->UpdateView();
    EXPECT_TRUE(spins->NotificationRoot->activeSelf());
    EXPECT_EQ(spins->NotificationText->text, text);
  }
  player->level = 6;  // no wheel open
  spins->UpdateView();
  EXPECT_FALSE(spins->NotificationRoot->activeSelf());
  auto mission = Make<MissionsNotificationView>();
  for (auto [points, shown] : {std::pair{4, false}, {5, true}}) {
    missions->points = points;
    mission->UpdateView();
    EXPECT_EQ(mission->NotificationRoot->activeSelf(), shown);
  }
  EXPECT_EQ(mission->NotificationText->text, "!");
}

TEST_F(BadgeTest, ABadgeRefreshesEveryTwoSecondsWhileEnabled) {
  auto badge = Make<InboxNotificationView>();
  inbox->requests = 3;
  // Make activated the badge while the inbox was not loaded, so it starts hidden. 60 frames are
  // half a refresh period; with the next 65 it is 125, just past two seconds.
  world.StepFrames(60);
  EXPECT_FALSE(badge->NotificationRoot->activeSelf());  // still the refresh from before
  world.StepFrames(65);
  EXPECT_TRUE(badge->NotificationRoot->activeSelf());
  badge->SetEnabled(false);
  inbox->requests = 0;
  // 150 frames are longer than one period, so an enabled badge would have refreshed and hidden
  // itself by now.
  world.StepFrames(150);
  EXPECT_TRUE(badge->NotificationRoot->activeSelf());
}

}  // namespace
