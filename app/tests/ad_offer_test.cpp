// The double-experience video offer before a round: shown once a session when a video is
// there, declined by closing, and granting two hours of double experience once watched.
#include <gtest/gtest.h>

#include "shell/localization/localization_service.h"
#include "shell/menu_modals/reward_popups.h"

#include "app/boost_selection_adapter.h"
#include "economy/player/main_player.h"
#include "economy/player/round_transactions.h"
#include "economy/view_model/player_view_model_controller.h"
#include "engine/platform/temp_data_root.h"
#include "shell/effects/effect_manager.h"
#include "shell/menu_modals/menu_modal_roots.h"
#include "shell/menu_modals/menu_modal_screens.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/modals/testing/modal_fixture.h"
#include "social/offline/offline_social_services.h"
#include "shell/neighbours/testing/stub_ads_services.h"

namespace {

// Plays at once: the video ends as soon as it is shown, watched or closed early.
struct Videos : StubVideoAdsService {
  // Read anew at each showing, so a test can let one video be aborted and the next one completed.
  bool watchToTheEnd = true;
  int shown = 0;
  Videos() { ready = true; }
  // Both states are announced inside this call, so the outcome is known before it returns and no
  // frames are needed for the playing itself. A call without a ready video neither counts nor
  // announces anything.
  void ShowVideoAd() override {
    if (!ready) return;
    ++shown;
    Announce(VideoAdsState::Playing);
    Announce(watchToTheEnd ? VideoAdsState::CompletedOffer : VideoAdsState::AbortedOffer);
  }
};

// No daily cap: a button is offered whenever a video is ready.
struct Limits : OfflineVideoAdsManager {
  std::shared_ptr<Videos> videos;
  // Holds the same stub that is bound as the ads service, so clearing its ready flag withdraws the
  // button as well.
  explicit Limits(std::shared_ptr<Videos> v) : videos(std::move(v)) {}
  bool IsRewardButtonAvailable(RewardType) const override { return videos->ready; }
};

// The reward popups asked for, as "kind type amount".
struct Popups : RewardPopups {
  std::vector<std::string> shown;
  engine::RoutinePtr Show(Kind kind, const std::string& header, const std::string&, const RewardList& rewards, bool,
                          bool) override {
    // One entry is added per reward, so an empty list leaves no trace. The kind is written as its
    // number, which gives entries such as "1 <header> DoubleXp 0".
    for (const auto& [type, amount] : rewards)
      shown.push_back(std::to_string(static_cast<int>(kind)) + " " + header + " " + std::string(engine::EnumName(type)) +
                      " " + std::to_string(amount));
    return nullptr;
  }
};

// Each test gets a fresh player, stub and adapter. The manager is built from the videos, so it has
// to be declared after them.
struct AdOfferTest : ::testing::Test {
  engine::TempDataRoot dataRoot;
  ModalFixture fixture;
  std::shared_ptr<MainPlayer> player = std::make_shared<MainPlayer>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<Videos> videos = std::make_shared<Videos>();
  std::shared_ptr<Limits> manager = std::make_shared<Limits>(videos);
  std::shared_ptr<Popups> popups = std::make_shared<Popups>();
  std::shared_ptr<BoostSelectionAdapter> adapter = std::make_shared<BoostSelectionAdapter>();

  void SetUp() override {
    auto& injector = fixture.context.Injector;
    injector.Bind<MainPlayer>(player);
    injector.Bind<IMainPlayer>(player);
    injector.Bind<GameFeatures>(features);
    // The real adapter and offer screen run against these two stubs, which leaves the tests in
    // control of whether a video is there and how it ends.
    injector.Bind<IVideoAdsManager>(manager);
    injector.Bind<IVideoAdsService>(videos);
    injector.Bind<UserSettings>(nullptr);
    injector.Bind<TailoredAdsPopups>(std::make_shared<TailoredAdsPopups>());
    injector.Bind<IBackend>(nullptr);
    injector.Bind<IFacebookManager>(std::make_shared<OfflineFacebookManager>());
    injector.Bind<LocalNotifications>(std::make_shared<LocalNotifications>());
    injector.Bind<RewardPopups>(popups);
    injector.Bind<ViewModelController>(std::make_shared<PlayerViewModelController>());
    injector.BindReference<EffectManager>(*engine::GameObject::Create("Effects")->AddComponent<EffectManager>());
    // PostBindings closes the table, and only then is the adapter filled from it.
    injector.PostBindings();
    injector.Inject(*adapter);
    player->Initialize();
    UpdateFromGameStateTransaction::GameState state;
    // Level 5 lies above the 4 under which the feature text lists the offer, so the offer is open
    // to this player unless a test loads another text.
    state.Level = 5;
    UpdateFromGameStateTransaction toLevel5(state, "ad offer test");
    player->ExecuteTransaction(toLevel5);
    features->InitializeFromText(R"({"4": ["DoubleXpVideoAd"]})");
    RegisterModalBackgroundScreen();
    RegisterMenuModalScreens();
    RegisterAdOfferScreen();
    ASSERT_TRUE(fixture.RunUntilDone(fixture.Start(fixture.modals->LoadModalBackground())));
  }

  // Runs the offer; answer presses watch (true) or close (false) once the offer is up.
  bool RunOffer(bool answer) {
    auto offer = adapter->TryShowAdOffer();
    // False means that no offer was made. True means only that one was shown and its run ended,
    // whether or not anything was granted.
    if (!offer) return false;
    auto run = fixture.Start(offer);
    // An EXPECT, since the ASSERT macros return without a value and cannot be used in a function
    // returning bool. The wait is limited to 300 frames.
    EXPECT_TRUE(fixture.world.StepUntil([] {
      auto root = SceneRoot::GetInstance<AdOfferRoot>();
      return root && root->TransitionState() == SceneTransition::Show && root->_canvasGroup->interactable;
    }, 300));
    auto root = SceneRoot::GetInstance<AdOfferRoot>();
    if (answer) {
      root->_watchAdBtn->Press();
      // The frames let the screen act on the video's outcome. The root is then looked up again,
      // because after a watched video the screen may already be gone.
      fixture.world.StepFrames(10);
      // An aborted video keeps the offer open, its button usable again: the player closes it.
      if (auto still = SceneRoot::GetInstance<AdOfferRoot>(); still && !*still->watchedVideo) {
        EXPECT_TRUE(still->_watchAdBtn->interactable);
        still->OnCloseButtonPressed();
      }
    } else {
      root->OnCloseButtonPressed();
    }
    EXPECT_TRUE(fixture.RunUntilDone(run));
    EXPECT_FALSE(run->IsFaulted());
    return true;
  }
};

// Closing the offer still marks it as seen, and that flag lives in the manager: the second request
// comes back empty although a video is ready and no boost is running.
TEST_F(AdOfferTest, DeclinedTheOfferGrantsNothingAndIsNotOfferedAgainThisSession) {
  ASSERT_TRUE(RunOffer(false));
  EXPECT_EQ(videos->shown, 0);
  EXPECT_FALSE(player->DoubleXpEndDateTime());
  EXPECT_TRUE(manager->XpBoostPopupSeen());
  EXPECT_FALSE(adapter->TryShowAdOffer());
}

TEST_F(AdOfferTest, AWatchedVideoGrantsTwoHoursOfDoubleExperienceAndAnUnfinishedOneNothing) {
  videos->watchToTheEnd = false;
  ASSERT_TRUE(RunOffer(true));
  // The video did start, so the missing boost below comes from the abort and not from a press that
  // went nowhere.
  EXPECT_EQ(videos->shown, 1);
  EXPECT_FALSE(player->DoubleXpEndDateTime());

  manager->SetXpBoostPopupSeen(false);  // a new session
  videos->watchToTheEnd = true;
  // Taken before the run, so the time left comes out as two hours plus the moments until the
  // grant: a grant 1.5 s later gives 7201 after the cast to whole seconds, within the 5 s allowed
  // around 7200.
  const auto before = std::chrono::system_clock::now();
  ASSERT_TRUE(RunOffer(true));
  ASSERT_TRUE(player->DoubleXpEndDateTime());
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(*player->DoubleXpEndDateTime() - before).count();
  EXPECT_NEAR(static_cast<double>(left), 7200.0, 5.0);
  // The list covers both runs, so its single entry also shows that the aborted video asked for no
  // popup.
  EXPECT_EQ(popups->shown, std::vector<std::string>{"1 " + L::Format("income_earned") + " DoubleXp 0"});
  // Double experience running: no offer.
  manager->SetXpBoostPopupSeen(false);
  // The seen flag was just cleared and a video is ready, which leaves the running boost as the
  // reason for the refusal.
  EXPECT_FALSE(adapter->TryShowAdOffer());
}

TEST_F(AdOfferTest, WithoutAVideoOrBeforeTheFeatureTheFlowGoesOnAtOnce) {
  videos->ready = false;
  EXPECT_FALSE(adapter->TryShowAdOffer());
  videos->ready = true;
  // The new text lists the offer under level 20, above the player's 5, so it is refused even with
  // a video ready.
  features->InitializeFromText(R"({"20": ["DoubleXpVideoAd"]})");
  EXPECT_FALSE(adapter->TryShowAdOffer());
  // A refused request must not use up the session's one offer, so the flag is still clear after
  // both.
  EXPECT_FALSE(manager->XpBoostPopupSeen());  // nothing was shown
}

}  // namespace
