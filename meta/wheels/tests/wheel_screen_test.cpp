// The wheel screen on the manual frame stepper: the real spin commands and player model
// against the loopback game server, the screen built by its own builder on the modal stack.
#include <gtest/gtest.h>

#include <filesystem>

#include "economy/commands/tests/economy_fixture.h"
#include "economy/player/reward_transactions.h"
#include "economy/player/round_transactions.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "meta/wheels/spinning_wheel_root.h"
#include "meta/wheels/wheel_commands.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/menu_modals/store_screens.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/neighbours/testing/stub_ads_services.h"
#include "shell/neighbours/view_model_controller.h"
#include "shell/popups/popup_root.h"
#include "shell/popups/popup_screens.h"
#include "shell/splash/dont_ever_destroy_services.h"

using namespace economy_testing;

namespace {

// Records what would have been shown. Entry i of headers and entry i of rewards come from the same
// call, and Show hands back a null routine, so no popup is put on the screen.
struct Popups : RewardPopups {
  std::vector<std::string> headers;
  std::vector<RewardList> rewards;
  engine::RoutinePtr Show(Kind, const std::string& header, const std::string&, const RewardList& list, bool,
                          bool) override {
    headers.push_back(header);
    rewards.push_back(list);
    return nullptr;
  }
};

// Keeps each tracked event with its parameters in call order, which lets a test look an event up
// by name after the spin has ended.
struct Events : ITracking {
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> tracked;
  void Track(const std::string& name, const std::map<std::string, std::string>& parameters) override {
    tracked.emplace_back(name, parameters);
  }
  std::string Id() const override { return "test"; }
  void SetVyxUserId(const std::string&) override {}
};

struct Videos : StubVideoAdsService {};

// A test calls Begin, sets up tickets and counters, calls Open and then drives the root it gets
// back. Spins run over many frames, so tests step the world until the root's interaction blocker
// is inactive again, which marks the end of a spin, and only then read the inventory, popups and
// events.
class WheelScreenTest : public EconomyTest {
 protected:
  std::shared_ptr<MetaSpinningWheelConfiguration> configuration;
  std::shared_ptr<Popups> popups = std::make_shared<Popups>();
  std::shared_ptr<Events> tracking = std::make_shared<Events>();
  std::shared_ptr<Videos> videos = std::make_shared<Videos>();
  std::shared_ptr<ModalSceneManager> modals = std::make_shared<ModalSceneManager>();
  engine::Ref<BlockInputEngine> blocker;
  // The show command's own routine. It runs for as long as the screen is open, so waiting for it
  // after a dismissal proves that the screen closed properly.
  std::shared_ptr<engine::RoutineHandle> opening;
  // Changes only the language in a copy of the current facts. It is a member so that it is already
  // in force when Begin initializes the localization, and the tests can compare English headers
  // such as "You won!".
  engine::ScopedDeviceFacts english{[] {
    auto f = engine::CurrentDeviceFacts();
    f.systemLanguage = "English";
    return f;
  }()};

  // Empty tables: the resources read from a folder without them.
  void Begin(bool emptyTables = false) {
    // A fixed seed makes the draws from the shared generator repeat from run to run.
    engine::Random::Shared().InitState(7);
    auto holder = engine::GameObject::Create("DontEverDestroyServices");
    engine::Object::DontDestroyOnLoad(holder.Get());
    holder->AddComponent<DontEverDestroyServices>()->UiCamera = holder->AddComponent<engine::Camera>();
    auto app = engine::GameObject::Create("InputBlocker");
    engine::Object::DontDestroyOnLoad(app.Get());
    blocker = app->AddComponent<BlockInputEngine>();
    auto blockerImage = engine::GameObject::Create("Blocker");
    blockerImage->SetActive(false);
    blocker->blockerImage = blockerImage;
    // The root is swapped only while the configuration is constructed and then put back, because
    // the localization and the screens set up further down still need the real resources.
    const auto resources = world.runtime().resourcesRoot();
    if (emptyTables) world.runtime().SetResourcesRoot(std::filesystem::path(root.Path()) / "no-resources");
    configuration = std::make_shared<MetaSpinningWheelConfiguration>();
    world.runtime().SetResourcesRoot(resources);

    injector.Bind<MetaSpinningWheelConfiguration>(configuration);
    injector.Bind<IBoostConfigurations>(prices);
    injector.Bind<StoreScreens>(std::make_shared<StoreScreens>());
    injector.Bind<RewardPopups>(popups);
    injector.Bind<ITracking>(tracking);
    injector.Bind<IVideoAdsService>(videos);
    injector.Bind<HudControllerService>(std::make_shared<HudControllerService>());
    injector.Bind<ViewModelController>(nullptr);
    injector.Bind<ModalSceneManager>(modals);
    injector.BindReference<IBlockInputEngine>(*blocker.Get());
    injector.Bind<SpinningWheelScreen>(std::make_shared<MetaSpinningWheelScreen>());
    injector.Bind<EffectManager>(nullptr);
    // With no manager bound, nothing reports a lost connection to the screen by itself. The
    // offline test calls OnNetworkStateChanged on the root instead.
    injector.Bind<NetworkStateChangeManager>(nullptr);
    injector.BindReference<Injection::Injector>(injector);
    SetOnline(true);
    Start();
    // The gold tests count from these 20 pieces: 18 while a paid spin is running, 20 again after a
    // refund.
    Apply<UpdateFromGameStateTransaction>(
        UpdateFromGameStateTransaction::GameState{.Experience = 5'000'000'000, .Level = 20, .Gold = 20, .Coins = 100},
        "test");
    // The service is one instance for the whole process, so it is reset here before Initialize and
    // again in the destructor, which keeps one test's texts out of the next.
    LocalizationService::ResetForTests();
    LocalizationService::Instance().Initialize();
    RegisterModalBackgroundScreen();
    RegisterPopupScreens();
    RegisterSpinningWheelScreens();
    // The screen opens on the modal stack, so the background is loaded to the end before a test
    // can call Open.
    EXPECT_TRUE(StepUntilDone(runner->StartRoutine(modals->LoadModalBackground())));
  }
  ~WheelScreenTest() override { LocalizationService::ResetForTests(); }

  // Starts the command without waiting for its end, since that comes only when the screen closes.
  // It waits for the root to exist and then gives the screen 30 more frames to settle. A screen
  // that never appears fails the expectation here, and callers still assert on the returned
  // reference before using it.
  engine::Ref<SpinningWheelRoot> Open() {
    opening = factory.Get<ShowSpinningWheelAsyncCommand>()->ExecuteAsync(std::nullopt);
    EXPECT_TRUE(StepUntil([&] { return SceneRoot::HasInstance<SpinningWheelRoot>(); }));
    world.StepFrames(30);
    return SceneRoot::GetInstance<SpinningWheelRoot>();
  }
  SpinningWheelWoodInventory& Wood() { return player->WoodInventory(); }
  // Finds the first "spinner" event. Its parameters are copied out only if a map is passed, and
  // the map stays untouched when there is no such event.
  bool Spinner(std::map<std::string, std::string>* parameters = nullptr) const {
    for (const auto& [name, p] : tracking->tracked)
      if (name == "spinner") {
        if (parameters) *parameters = p;
        return true;
      }
    return false;
  }
  // Runs the spin until its routine gives the screen back (the blocker off).
  bool SpinToEnd(SpinningWheelRoot& root, WheelType wheel, SpinningWheelSpinningType type) {
    root.OnSpinRequested(wheel, type, -60.f);
    // The blocker may still be off right after the request, and the wait below would then succeed
    // before the spin had begun. Two frames let the routine start first.
    world.StepFrames(2);
    return StepUntil([&] { return !root._interactionBlocker->activeSelf(); }, 30);
  }
};

TEST_F(WheelScreenTest, TheScreenOpensOnTheWheelWithTickets) {
  Begin();
  struct Case {
    int diamond, wood;
    WheelType expected;
  };
  auto root = Open();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->shownWheel(), WheelType::WoodenWheel);
  // The tickets change after the screen has opened, so the choice is asked for directly. With 1
  // diamond and 3 wooden tickets the diamond wheel wins: its tickets come first, whatever the
  // wooden count.
  for (const Case& c : {Case{0, 2, WheelType::WoodenWheel}, Case{1, 0, WheelType::DiamondWheel},
                        Case{1, 3, WheelType::DiamondWheel}, Case{0, 0, WheelType::WoodenWheel}}) {
    player->DiamondInventory().SpinTickets = c.diamond;
    Wood().SpinTickets = c.wood;
    EXPECT_EQ(root->ChooseWheelWithFreeSpins(WheelType::WoodenWheel), c.expected);
  }
  // No tickets: the default.
  EXPECT_EQ(root->ChooseWheelWithFreeSpins(WheelType::DiamondWheel), WheelType::DiamondWheel);
  root->Dismiss();
  ASSERT_TRUE(StepUntilDone(opening));
}

TEST_F(WheelScreenTest, TheSpinButtonOffersTheTicketAVideoOrGold) {
  Begin();
  auto root = Open();
  ASSERT_TRUE(root);
  struct Case {
    WheelType wheel;
    int tickets;
    bool videoReady, online, videosLeft;
    SpinButtonType expected;
  };
  using B = SpinButtonType;
  // A ticket beats everything else. Without one, a video needs all of the wooden wheel, a loaded
  // video, a connection and videos left today. The middle cases take away one of these at a time
  // and fall to gold, and the diamond wheel asks for gold even with a video ready.
  for (const Case& c : {Case{WheelType::WoodenWheel, 1, false, true, true, B::Normal},
                        Case{WheelType::WoodenWheel, 0, true, true, true, B::WatchVideo},
                        Case{WheelType::WoodenWheel, 0, true, false, true, B::SpendGold},
                        Case{WheelType::WoodenWheel, 0, true, true, false, B::SpendGold},
                        Case{WheelType::WoodenWheel, 0, false, true, true, B::SpendGold},
                        Case{WheelType::DiamondWheel, 0, true, true, true, B::SpendGold},
                        Case{WheelType::DiamondWheel, 2, false, true, true, B::Normal}}) {
    SCOPED_TRACE(std::string(engine::EnumName(c.wheel)) + " " + std::to_string(c.tickets) + " " +
                 std::to_string(c.videoReady) + std::to_string(c.online) + std::to_string(c.videosLeft));
    player->InventoryData(c.wheel)->SpinTickets = c.tickets;
    // A count of 8 uses up the day's videos. The reset time lies an hour ahead, so the count is
    // not due to be cleared while the case runs.
    Wood().VideosWatchedToday = c.videosLeft ? 0 : 8;
    Wood().NextVideosWatchedResetTime = UtcClock::Now().AddSeconds(3600);
    videos->ready = c.videoReady;
    SetOnline(c.online);
    auto& wheel = *root->GetTargetWheelController(c.wheel);
    // The button is checked straight after this call, so tickets, videos and connection have to be
    // set before it. Switching the wheel off at the end of the case makes the next one start from
    // a disabled button.
    wheel.SetInteractable(true);
    EXPECT_EQ(wheel._spinButtonController->state(), c.expected);
    // The countdown shows only on the wooden wheel, when nothing can be spun for free now.
    const bool countdown = wheel._countdownTimer && wheel._countdownTimer->gameObject().activeSelf();
    // Only the fourth case, with the day's videos used up, expects the countdown. Being offline or
    // having no video loaded also leads to gold, but videos are still left then, so there is no
    // reset to wait for.
    EXPECT_EQ(countdown, c.wheel == WheelType::WoodenWheel && c.expected == B::SpendGold && !c.videosLeft);
    wheel.SetInteractable(false);
    EXPECT_EQ(wheel._spinButtonController->state(), B::Disabled);
  }
}

TEST_F(WheelScreenTest, APaidSpinThatFailsAtTheServerRefundsTheGoldAndRecordsNothing) {
  Begin();
  auto root = Open();
  ASSERT_TRUE(root);
  world.StepFrames(20);
  EXPECT_EQ(root->_woodenWheelController->_spinButtonController->state(), SpinButtonType::SpendGold);
  // The fault is sticky, so a repeated request fails as well and the spin cannot recover.
  server.SetFault("/missions/eor", game_testing::GameFault{.status = 500, .sticky = true});
  root->OnSpinRequested(WheelType::WoodenWheel, SpinningWheelSpinningType::SpendGold, -60.f);
  world.StepFrames(30);
  // The spin costs 2 of the 20 gold. Checking in mid-spin shows that the later 20 is a refund and
  // not a price that was never taken.
  EXPECT_EQ(player->Gold().Amount(), 18);  // taken before the wheel turns
  EXPECT_TRUE(root->inputLocked());
  ASSERT_TRUE(StepUntil([&] { return !root->_interactionBlocker->activeSelf(); }, 30));
  EXPECT_EQ(player->Gold().Amount(), 20);
  EXPECT_EQ(Wood().JackpotBarCounter, 0);
  EXPECT_FALSE(Spinner());
  EXPECT_TRUE(popups->headers.empty());
  EXPECT_FALSE(root->inputLocked());
  EXPECT_TRUE(StepUntil([] { return SceneRoot::HasInstance<PopupRoot>(); }));  // the error popup
  EXPECT_TRUE(root->_woodenWheelController->IsInteractable());
}

TEST_F(WheelScreenTest, AJackpotSpinLightsTheFifthCellShowsTwoPopupsAndEmptiesTheBar) {
  Begin();
  Wood().SpinTickets = 1;
  // Four cells are already lit, so this one spin fills the bar of five. With no jackpots won so
  // far, the prize is jackpot 0, the one read from the configuration below.
  Wood().JackpotBarCounter = 4;
  Wood().JackpotsWonCounter = 0;
  auto root = Open();
  ASSERT_TRUE(root);
  root->OnSpinRequested(WheelType::WoodenWheel, SpinningWheelSpinningType::FreeSpin, -60.f);
  world.StepFrames(30);
  EXPECT_TRUE(root->_woodenWheelController->IsSpinning());
  // The fifth cell is already lit while the wheel is still turning.
  EXPECT_EQ(root->_jackpotView->shownOverlays(), 5);
  EXPECT_TRUE(root->inputLocked());
  ASSERT_TRUE(StepUntil([&] { return !root->_interactionBlocker->activeSelf(); }, 30));
  // An assertion rather than an expectation, because the lines below index both entries.
  ASSERT_EQ(popups->headers.size(), 2u);
  EXPECT_EQ(popups->headers[0], "You won!");
  EXPECT_EQ(popups->headers[1], "Jackpot!");
  // An unlimited jackpot shows no amount.
  EXPECT_EQ(popups->rewards[1].at(0), std::make_pair(RewardType::UnlimitedLife, 0));
  EXPECT_EQ(root->_jackpotView->shownOverlays(), 0);
  EXPECT_EQ(Wood().JackpotBarCounter, 0);
  EXPECT_EQ(Wood().JackpotsWonCounter, 1);
  EXPECT_EQ(Wood().SpinTickets, 0);
  std::map<std::string, std::string> spinner;
  ASSERT_TRUE(Spinner(&spinner));
  // The percentage describes the bar before this spin: 4 of 5 cells is 0.8.
  EXPECT_EQ(spinner["jackpot_bar_percentage"], "0.8");
  EXPECT_EQ(spinner["spin_type"], "free");
  EXPECT_EQ(spinner["spinner_type"], "wood");
  // The jackpot's seconds count towards the unlimited lives reported.
  const std::int32_t jackpotSeconds = configuration->GetWoodJackpot(0).UnlimitedSecondsLife.value_or(0);
  // The test does not fix which slice is hit, so the expected total is built from the event
  // itself. If the slice also gave unlimited lives, its seconds are added: a jackpot of 1800 and a
  // slice of 3600 would have to report "5400". A total of 0 is reported as "NULL".
  const bool segmentLives = spinner["reward_type"] == "unlimitedlife";
  const std::int32_t expectedLives = jackpotSeconds + (segmentLives ? std::stoi(spinner["reward_amount"]) : 0);
  EXPECT_EQ(spinner["net_unlimited_lives"], expectedLives > 0 ? std::to_string(expectedLives) : "NULL");
  // Spin and jackpot missions.
  std::vector<MissionType> reported;
  for (const auto& [type, amount] : missions->tracked) reported.push_back(type);
  // Only the mission types are compared, so neither their order nor their amounts matter here.
  EXPECT_NE(std::find(reported.begin(), reported.end(), MissionType::MissionSpinWoodJackpot), reported.end());
  EXPECT_NE(std::find(reported.begin(), reported.end(), MissionType::MissionSpinWheelWood), reported.end());
  EXPECT_FALSE(root->inputLocked());
}

TEST_F(WheelScreenTest, AnEmptyTableEndsTheSpinBeforeAnyGoldIsTaken) {
  Begin(/*emptyTables=*/true);
  auto root = Open();
  ASSERT_TRUE(root);
  // A paid spin is used on purpose: with a ticket, unchanged gold would prove nothing.
  ASSERT_TRUE(SpinToEnd(*root, WheelType::WoodenWheel, SpinningWheelSpinningType::SpendGold));
  EXPECT_EQ(player->Gold().Amount(), 20);
  EXPECT_FALSE(root->inputLocked());
  EXPECT_FALSE(root->_woodenWheelController->IsSpinning());
  EXPECT_TRUE(root->_woodenWheelController->IsInteractable());
  EXPECT_TRUE(StepUntil([] { return SceneRoot::HasInstance<PopupRoot>(); }));
  const auto paths = Paths();
  // No request reached the server, so the unchanged gold cannot be the result of a charge and a
  // refund.
  EXPECT_EQ(std::find(paths.begin(), paths.end(), "/missions/eor"), paths.end());
}

TEST_F(WheelScreenTest, OnlyAFastFlickWithATicketSpins) {
  Begin();
  Wood().SpinTickets = 1;
  auto root = Open();
  ASSERT_TRUE(root);
  auto& wheel = *root->_woodenWheelController;
  const engine::Vector2 centre = wheel.GetWheelCenterInWorldSpace();
  auto flick = [&](float degreesPerSecond) {
    float angle = 0.f;
    auto at = [&](float a) {
      // Puts the finger on a circle of radius 100 around the wheel's real centre. Dividing by
      // 57.29578 turns degrees into radians.
      return engine::Vector2{centre.x + 100.f * std::cos(a / 57.29578f), centre.y + 100.f * std::sin(a / 57.29578f)};
    };
    wheel.StartWheelDrag(at(angle));
    for (int i = 0; i < 20; ++i) {
      // One frame's share of the speed, matching the 1/60 s given to the physics below, so the
      // measured velocity comes out at degreesPerSecond. At 300 that is 5 degrees a frame and 100
      // degrees over the drag.
      angle += degreesPerSecond / 60.f;
      wheel.UpdateWheelDrag(at(angle));
      wheel.UpdateWheelPhysics(1.f / 60.f);
    }
    wheel.StopWheelDrag();
  };
  // Just under the 60 degrees per second that start a spin. The ticket is not used up, so the
  // faster flick can still spend it.
  flick(59.f);
  world.StepFrames(2);
  EXPECT_FALSE(wheel.IsSpinning());
  flick(300.f);
  world.StepFrames(2);
  EXPECT_TRUE(wheel.IsSpinning());  // a flick spends the ticket
  ASSERT_TRUE(StepUntil([&] { return !root->_interactionBlocker->activeSelf(); }, 30));
  EXPECT_EQ(Wood().SpinTickets, 0);
}

}  // namespace

namespace {

TEST_F(WheelScreenTest, OfflineASpinShowsTheOfflinePopupAndLosingTheConnectionClosesTheScreen) {
  Begin();
  Wood().SpinTickets = 1;
  auto root = Open();
  ASSERT_TRUE(root);
  SetOnline(false);
  root->OnSpinRequested(WheelType::WoodenWheel, SpinningWheelSpinningType::FreeSpin, -60.f);
  EXPECT_TRUE(StepUntil([] { return SceneRoot::HasInstance<PopupRoot>(); }));
  EXPECT_FALSE(root->_woodenWheelController->IsSpinning());
  EXPECT_FALSE(root->inputLocked());
  // The refused spin must leave the ticket unspent.
  EXPECT_EQ(Wood().SpinTickets, 1);
  SceneRoot::GetInstance<PopupRoot>()->Dismiss();
  // Gives the popup time to close, so that the loss of connection meets the wheel screen alone.
  world.StepFrames(60);
  root->OnNetworkStateChanged(NetworkStateChangeManager::OnlineState::Offline);
  EXPECT_TRUE(StepUntilDone(opening));
  EXPECT_TRUE(StepUntil([] { return !SceneRoot::HasInstance<SpinningWheelRoot>(); }));
}

}  // namespace
