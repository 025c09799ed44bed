// The main menu's popup kinds on the menu fixture's fakes: when each has something to
// show, what it runs, and the queue over the whole list in its fixed order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/player_prefs.h"
#include "meta/popup_providers/end_of_tournament_notification.h"
#include "meta/popup_providers/give_free_boosts_notification.h"
#include "meta/popup_providers/interstitial_notification.h"
#include "meta/popup_providers/level_up_offer_notification.h"
#include "meta/popup_providers/mfs_notification.h"
#include "meta/popup_providers/notification_providers.h"
#include "meta/popup_providers/redirection_notifications.h"
#include "meta/popup_providers/sale_notification.h"
#include "meta/popup_providers/spinning_wheel_available_notification.h"
#include "meta/reward_popups/reward_item_controller.h"
#include "meta/reward_popups/reward_popup_roots.h"
#include "meta/reward_popups/reward_popup_screens.h"
#include "meta/rewards/reward_type_localizer.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/menu_modals/multi_friend_selector_command.h"
#include "tournaments/models/weekly_tournament_model.h"

namespace {

using menu_testing::MenuFixture;
using Log = std::vector<std::string>;

// The menu fixture's table with interstitials and the friend selector from level 4.
const char* kFeatureTable = R"({"2": ["MainMenu", "WeeklyTournament", "Coins", "LifeConsumption"],
  "3": ["Firemode", "Gold"], "4": ["Interstitials", "MultiFriendSelector"], "7": ["WoodenWheel"], "10": ["TeamBattle", "MultiFriendSelector"],
  "12": ["Missions"], "14": ["DiamondWheel"], "15": ["GlobalTournament"]})";

// Plays a screen or request that lasts a set number of frames: one log line at each end lets a
// test see both the order and whether someone waited. The name is taken by value because the
// coroutine outlives the call and needs its own copy.
engine::Coroutine Frames(Log* log, std::string name, int frames) {
  log->push_back(name + " started");
  for (int i = 0; i < frames; ++i) co_yield nullptr;
  log->push_back(name + " ended");
}

// Holds boosts until the grant is asked for. They are gone as soon as GrantFreeBoosts is called,
// not when its 30 frames are over, so FreeBoostsAvailable turns false at once.
struct PendingBoosts : IFreeBoostsGrantingService {
  Log* log = nullptr;
  std::map<RewardType, int> boosts;
  bool FreeBoostsAvailable() const override { return !boosts.empty(); }
  const std::map<RewardType, int>& FreeBoosts() const override { return boosts; }
  void Initialize() override {}
  engine::RoutinePtr GrantFreeBoosts() override {
    boosts.clear();
    return Frames(log, "grant", 30).Share();
  }
};

// As the real manager: generate and reject share one routine, a running one is joined.
struct Offers : IOfferManager {
  Log* log = nullptr;
  Foundation::CoroutineRunner* runner = nullptr;
  bool canProvide = true;
  int requests = 0;
  std::shared_ptr<engine::RoutineHandle> running;
  bool CanProvideOffers() const override { return canProvide; }
  std::shared_ptr<engine::RoutineHandle> GenerateLevelUpOffer() override {
    // A second caller gets the running handle and requests stays put, which is how the test tells
    // a joined request from a new one.
    if (running && !running->IsDone()) return running;
    ++requests;
    running = runner->StartRoutine(Frames(log, "generate", 20).Share());
    return running;
  }
};

// A promotion that can be enqueued once: asking for it turns the switch off, and a test must set
// it again for another.
struct Promotions : IPromotionManager {
  Log* log = nullptr;
  Foundation::CoroutineRunner* runner = nullptr;
  bool enqueueable = false;
  bool HasEnqueueablePromotion() const override { return enqueueable; }
  std::shared_ptr<engine::RoutineHandle> EnqueuePromotion() override {
    enqueueable = false;
    return runner->StartRoutine(Frames(log, "sale", 10).Share());
  }
};

// Counts refreshes and notes the origin of every ad shown. ShowInterstitial does not finish the
// ad; a test reports the end itself by dispatching on updated.
struct Interstitials : StubInterstitialAdsService {
  int loads = 0;
  std::vector<std::string> shownFor;
  void LoadInterstitial() override { ++loads; }
  void ShowInterstitial(const std::string& origin) override { shownFor.push_back(origin); }
};

struct FriendSelector : MultiFriendSelectorScreen {
  Log* log = nullptr;
  std::vector<std::pair<MultiFriendSelectorType, std::vector<std::string>>> shown;
  engine::RoutinePtr Show(MultiFriendSelectorType type, std::vector<std::string> ids) override {
    shown.emplace_back(type, ids);
    return Frames(log, "friend selector", 10).Share();
  }
};

// Keeps the wheel and the navigation bar flag of each call in order, so a test can check both
// which wheel opened and how often.
struct Wheels : SpinningWheelScreen {
  Log* log = nullptr;
  std::vector<std::pair<std::optional<WheelType>, bool>> shown;
  engine::RoutinePtr Show(std::optional<WheelType> wheel, bool hideNavBar) override {
    shown.emplace_back(wheel, hideNavBar);
    return Frames(log, "wheel", 5).Share();
  }
};

struct MissionsShown : MissionsScreen {
  Log* log = nullptr;
  std::vector<bool> hideNavBar;
  engine::RoutinePtr Show(bool hide) override {
    hideNavBar.push_back(hide);
    return Frames(log, "missions", 5).Share();
  }
};

// The weekly tournament's rows, each a friend's with its send-life cap.
struct WeeklyRows : menu_testing::Weekly {
  // Returned as added: nothing sorts them, so a test sets the order by its AddRow calls.
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> rows;
  bool showEoT = false;
  bool ShouldShowEoT() const override { return showEoT; }
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> GetAllSortedPlayerModels() override { return rows; }
  // The friend check needs the game's own row type with Facebook data on it, so that is what gets
  // built; the cap is in seconds, and 0 means a life can be sent.
  void AddRow(const std::string& userId, int sendLifeCapSeconds) {
    WtResponseData::BackendPlayerData data;
    data.FacebookId = userId;
    data._sendLifeCapRemainingSeconds = sendLifeCapSeconds;
    rows.push_back(std::make_shared<GameWeeklyTournamentPlayerModel>(FacebookUserData(userId, "F " + userId, "F", userId),
                                                                     data));
  }
};

struct Friends : menu_testing::Social {
  FacebookUserMap friends;
  const FacebookUserMap& MainUserFriends() const override { return friends; }
  void AddFriend(const std::string& userId) { friends.insert_or_assign(userId, FacebookUserData(userId, "F", "F", "F")); }
};

// N is not used in the body; it only makes each instantiation a type of its own. The root's name
// is set at run time, which lets a test raise a root under the name that a provider looks for.
template <int N>
class NamedRoot final : public SceneRoot {
 public:
  std::string name;
  std::string TypeFullName() const override { return name; }
};

// Shares one log among the fakes, so a test can compare the order of events across them. Make
// builds a ready provider, Run drives it to its end, SetOnline switches the network and Root
// raises a screen by name.
struct ProvidersTest : ::testing::Test, MenuFixture {
  std::shared_ptr<engine::FakeReachabilitySource> network = std::make_shared<engine::FakeReachabilitySource>();
  engine::ScopedReachabilitySource online{network};
  std::shared_ptr<Cooldowns> cooldowns = std::make_shared<Cooldowns>();
  std::shared_ptr<PendingBoosts> freeBoosts = std::make_shared<PendingBoosts>();
  std::shared_ptr<Offers> offers = std::make_shared<Offers>();
  std::shared_ptr<Promotions> promotions = std::make_shared<Promotions>();
  std::shared_ptr<Interstitials> interstitials = std::make_shared<Interstitials>();
  std::shared_ptr<FriendSelector> selector = std::make_shared<FriendSelector>();
  std::shared_ptr<Wheels> wheels = std::make_shared<Wheels>();
  std::shared_ptr<MissionsShown> missionsShown = std::make_shared<MissionsShown>();
  std::shared_ptr<WeeklyRows> weeklyRows = std::make_shared<WeeklyRows>();
  std::shared_ptr<Friends> friends = std::make_shared<Friends>();
  Log shown;

  ProvidersTest() {
    // Preferences and the two session numbers are shared by the whole process, so what an earlier
    // test left would decide this one's answers.
    engine::PlayerPrefs::Instance().DeleteAll();
    MFSNotification::ResetForTests();
    SpinningWheelAvailableNotification::ResetForTests();
    for (Log** l : {&freeBoosts->log, &offers->log, &promotions->log, &selector->log, &wheels->log, &missionsShown->log})
      *l = &shown;
    // These two return handles of routines already started, so they need the fixture's runner.
    offers->runner = promotions->runner = runner.Get();
    auto& injector = context.Injector;
    injector.Bind<Cooldowns>(cooldowns);
    injector.Bind<IFreeBoostsGrantingService>(freeBoosts);
    injector.Bind<IOfferManager>(offers);
    injector.Bind<IPromotionManager>(promotions);
    injector.Bind<IInterstitialAdsService>(interstitials);
    injector.Bind<MultiFriendSelectorScreen>(selector);
    injector.Bind<SpinningWheelScreen>(wheels);
    injector.Bind<MissionsScreen>(missionsShown);
    injector.Bind<WeeklyTournamentModel>(weeklyRows);
    injector.Bind<IFacebookManager>(friends);
    features->InitializeFromText(kFeatureTable);
    cooldowns->Initialize();
    // One above the reset session number: with 0 the test 0 < 0 would keep the friend selector and
    // wheel kinds shut.
    sync->GameSessionIndex = 1;
  }
  ~ProvidersTest() override {
    // One test moves the clock forward 25 hours; without this the later ones would start there.
    engine::Clock::UseSystemClock();
    MFSNotification::ResetForTests();
    SpinningWheelAvailableNotification::ResetForTests();
  }

  // Injection has to come before Initialize: a level-up kind that finds no player there returns
  // without listening and would miss the level-ups that follow.
  template <class P>
  std::shared_ptr<P> Make() {
    auto provider = std::make_shared<P>();
    context.Injector.Inject(*provider);
    provider->Initialize();
    return provider;
  }
  void SetOnline(bool up) {
    network->Set(up ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable);
  }
  // Runs the provider as the queue does; false when it gave no routine.
  bool Run(NotificationProvider& provider, NotificationProvider::PostActions* actions = nullptr) {
    NotificationProvider::PostActions own;
    // Goes through the public RunNotification, so what the base adds, such as the cooldown, is in
    // play too.
    engine::RoutinePtr routine = provider.RunNotification(actions ? *actions : own);
    // An interstitial starts its ad on its own and a tournament redirection fills the actions, so
    // both give none.
    if (!routine) return false;
    EXPECT_TRUE(RunUntilDone(Start(routine), 1200));
    return true;
  }
  // The caller keeps the root and must destroy its game object, or later checks would still find
  // it by name.
  template <int N = 0>
  engine::Ref<SceneRoot> Root(const std::string& name) {
    auto object = engine::GameObject::Create(name);
    auto root = object->AddComponent<NamedRoot<N>>();
    root->name = name;
    root->Register();
    return root;
  }
  bool Logged(const std::string& line) {
    auto lines = world.log().Messages(engine::LogType::Log);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(line) != std::string::npos; });
  }
};

// Compares the list entry by entry, so a moved, added or dropped kind fails here. Eight of the
// thirteen are mandatory and have no cooldown; the other five are optional and each has its own.
TEST_F(ProvidersTest, TheListHoldsTheThirteenKindsInTheirFixedOrderWithFlagsCooldownsAndTrackingNames) {
  struct Row {
    std::string type;
    bool mandatory;
    std::optional<Cooldowns::Type> cooldown;
    std::string tracking;
  };
  using C = Cooldowns::Type;
  const std::vector<Row> expected = {
      {"EndOfTournamentNotification<WeeklyTournamentModel>", true, std::nullopt, "wt_eot"},
      {"EndOfTournamentNotification<GlobalTournamentModel>", true, std::nullopt, "gt_eot"},
      {"EndOfTournamentNotification<TeamBattleModel>", true, std::nullopt, "tb_eot"},
      {"GiveFreeBoostsNotification", true, std::nullopt, ""},
      {"LevelUpOfferNotification", false, C::LevelOffer, "level_offer"},
      {"SaleNotification", false, C::Sale, "sale"},
      {"RegularEventsNotification", true, std::nullopt, "event"},
      {"InterstitialNotification", false, C::Interstitials, "interstitial"},
      {"MFSNotification", false, C::Mfs, "mfs"},
      {"TournamentUnlockedRedirectionNotification", true, std::nullopt, ""},
      {"MissionsUnlockedRedirectionNotification", true, std::nullopt, ""},
      {"SpinningWheelUnlockedRedirectionNotification", true, std::nullopt, "wheel"},
      {"SpinningWheelAvailableNotification", false, C::SpinningWheel, "wheel"},
  };
  const auto providers = MakeNotificationProviders();
  ASSERT_EQ(providers.size(), expected.size());
  for (std::size_t i = 0; i < providers.size(); ++i) {
    SCOPED_TRACE(expected[i].type);
    EXPECT_EQ(providers[i]->TypeName(), expected[i].type);
    EXPECT_EQ(providers[i]->IsMandatory(), expected[i].mandatory);
    EXPECT_EQ(providers[i]->CooldownType(), expected[i].cooldown);
    EXPECT_EQ(providers[i]->TrackingPopupName(), expected[i].tracking);
  }
  // The generic name follows from the model type alone.
  EXPECT_EQ((EndOfTournamentNotification<TournamentModel, AsyncCommand>::TrackingName()), "");
}

// The queue over the real list: optional kinds in list order up to three, a later
// mandatory one still taken, each tracked under its name.
TEST_F(ProvidersTest, TheQueueOverTheWholeListShowsMandatoryKindsAndTheFirstThreeOptionalOnesInListOrder) {
  // One level short of the wooden wheel, so the level-up below is what opens it.
  player->level = 6;
  player->woodenTickets = 2;  // the wheel is available too, but is the fourth optional kind
  // Keeps the level-up offer from taking one of the three optional places after LevelUpTo sets its
  // flag.
  offers->canProvide = false;
  promotions->enqueueable = true;
  interstitials->state = InterstitialAdState::OfferAvailable;
  context.Injector.GetInstance<UserSettings>()->MarkSeen();
  friends->loggedIn = true;
  friends->AddFriend("f1");
  // A cap of 0 makes f1 a friend who can take a life, which the friend selector needs.
  weeklyRows->AddRow("f1", 0);
  auto queue = std::make_shared<PendingNotifications>(&MakeNotificationProviders);
  std::int32_t rounds = 3;
  queue->PlayedRounds = [&] { return rounds; };
  context.Injector.Bind<TemporalNotificationData>(std::make_shared<TemporalNotificationData>());
  context.Injector.Inject(*queue);
  queue->Initialize();
  // The interstitial's own count is the tracker's; the queue's tests give theirs.
  for (auto& provider : queue->providers())
    if (auto interstitial = std::dynamic_pointer_cast<InterstitialNotification>(provider)) {
      interstitial->PlayedRounds = [&] { return rounds; };
      // Initialized a second time so that it notes 3 rounds from the counter just set; the 4 below
      // is then one round more.
      interstitial->Initialize();
    }
  // Sets the flag of each level-up kind, but level 7 has only the wheel, so the tournament and
  // missions redirections stay out.
  player->LevelUpTo(7);  // opens the wooden wheel
  rounds = 4;
  auto display = queue->DisplayNotifications();
  ASSERT_TRUE(display);
  ASSERT_TRUE(RunUntilDone(display, 2000));

  std::vector<std::string> names;
  for (const auto& [call, parameters] : tracking->events)
    if (call == "popups") {
      names.push_back(parameters.at("popup_name"));
      EXPECT_EQ(parameters.at("ref"), "eor");
    }
  // The fourth name is the mandatory redirection: the friend selector already took the third
  // optional place.
  EXPECT_EQ(names, (std::vector<std::string>{"sale", "interstitial", "mfs", "wheel"}));
  // One wheel screen: the redirection's, on the wheel the level opened.
  ASSERT_EQ(wheels->shown.size(), 1u);
  EXPECT_EQ(wheels->shown[0], (std::pair<std::optional<WheelType>, bool>{WheelType::WoodenWheel, true}));
  EXPECT_EQ(interstitials->shownFor, (std::vector<std::string>{"eor"}));
  // Still 0, so the wheel offer did not run; the tracked name alone could not tell, as both wheel
  // kinds use it.
  EXPECT_EQ(SpinningWheelAvailableNotification::LastDisplaySession(), 0u);
  interstitials->updated.Dispatch(InterstitialAdState::CompletedOffer);
}

// The result command the provider is given as a template argument. The test does not make the
// instance, so the log is static and must be set before the run.
struct ResultScreen : AsyncCommand {
  static inline Log* log = nullptr;
  engine::RoutinePtr Run() override { return Frames(log, "result screen", 5).Share(); }
};

// The answer follows the model's showEoT switch, and both log lines show that the run lasted as
// long as the result command.
TEST_F(ProvidersTest, AnEndOfTournamentResultShowsWhileItsModelSaysOneWaitsThroughItsResultCommand) {
  ResultScreen::log = &shown;
  auto provider = Make<EndOfTournamentNotification<WeeklyTournamentModel, ResultScreen>>();
  EXPECT_FALSE(provider->HasNotification());
  weeklyRows->showEoT = true;
  SetOnline(false);  // mandatory and not bound to the network
  EXPECT_TRUE(provider->CanBeDisplayed());
  ASSERT_TRUE(Run(*provider));
  EXPECT_EQ(shown, (Log{"result screen started", "result screen ended"}));
}

// Two kinds give two popups, one after the other; the grant must not begin while one is still up,
// since granting empties the boosts.
TEST_F(ProvidersTest, FreeBoostsShowOneGiftPopupPerKindThenStartTheGrantWithoutWaitingForIt) {
  RegisterRewardPopupScreens();
  ASSERT_TRUE(LoadBackground());
  auto provider = Make<GiveFreeBoostsNotification>();
  EXPECT_FALSE(provider->HasNotification());
  freeBoosts->boosts = {{RewardType::Bomb, 3}, {RewardType::UnlimitedBomb, 3600}};
  EXPECT_TRUE(provider->HasNotification());
  NotificationProvider::PostActions actions;
  auto running = Start(provider->RunNotification(actions));

  struct Expected {
    RewardType type;
    int amount;
    bool amountShown;
  };
  for (const Expected& e : {Expected{RewardType::Bomb, 3, true}, Expected{RewardType::UnlimitedBomb, 3600, false}}) {
    SCOPED_TRACE(engine::EnumName(e.type));
    // Waits for the shown state, not just for the root to exist, so the texts and rows are read
    // from a popup that has come up.
    ASSERT_TRUE(world.StepUntil([] {
      auto root = SceneRoot::GetInstance<RewardPopupRoot>();
      return root && root->TransitionState() == SceneTransition::Show;
    }, 300));
    auto popup = SceneRoot::GetInstance<RewardPopupRoot>();
    EXPECT_EQ(popup->_header->text, L::Format("income_gift"));
    EXPECT_EQ(popup->_subheader->text, RewardTypeLocalizer::GetSubheaderText(e.type, e.amount));
    // One row of the type, its amount shown only where the type shows amounts.
    const engine::Ref<engine::GameObject> slot = popup->rewardStates.at(0)->items.at(0);
    ASSERT_EQ(slot->transform().childCount(), 1u);
    auto item = slot->transform().GetChild(0).gameObject().GetComponent<RewardItemController>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->_itemAmountText->text,
              e.amountShown ? RewardItemController::GetRewardDescriptionText(e.type, e.amount) : "");
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), "grant started") == shown.end());
    popup->OnCloseButtonPressed();
    // The old root must be gone first, or the next pass would find it and compare it with the
    // wrong kind.
    ASSERT_TRUE(world.StepUntil([] { return !SceneRoot::HasInstance<RewardPopupRoot>(); }, 300));
  }
  ASSERT_TRUE(RunUntilDone(running));
  world.StepFrames(1);
  // Started after the last popup, still running when the popup kind ends.
  EXPECT_EQ(shown, (Log{"grant started"}));
  world.StepFrames(40);
  EXPECT_EQ(shown, (Log{"grant started", "grant ended"}));
  EXPECT_TRUE(actions.empty());
}

TEST_F(ProvidersTest, TheLevelUpOfferNeedsALevelUpOffersAndTheNetworkAndJoinsTheRunningRequest) {
  auto provider = Make<LevelUpOfferNotification>();
  struct Case {
    bool levelUp, canProvide, up, expected;
  };
  for (const Case& c : {Case{false, true, true, false}, Case{true, false, true, false}, Case{true, true, false, false},
                        Case{true, true, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.levelUp << c.canProvide << c.up);
    // A new provider for each row, as the flag would carry over from one level-up to the next row.
    auto fresh = Make<LevelUpOfferNotification>();
    if (c.levelUp) player->LevelUpTo(player->level + 1);
    offers->canProvide = c.canProvide;
    SetOnline(c.up);
    EXPECT_EQ(fresh->HasNotification(), c.expected);
  }
  // Two level-ups set the one flag; the level-up's own request is still running.
  SetOnline(true);
  offers->canProvide = true;
  player->LevelUpTo(13);
  // Started here as the level-up would do it; the popup must get this handle back and wait for its
  // 20 frames.
  auto levelUpRequest = offers->GenerateLevelUpOffer();
  ASSERT_TRUE(provider->HasNotification());
  ASSERT_TRUE(Run(*provider));
  // Still 1: the popup asked but joined. A second request would give 2.
  EXPECT_EQ(offers->requests, 1);
  EXPECT_TRUE(levelUpRequest->IsDone());
  // No offer came: nothing shown, the flag cleared and the cooldown running all the same.
  EXPECT_EQ(shown, (Log{"generate started", "generate ended"}));
  EXPECT_FALSE(provider->HasNotification());
  EXPECT_EQ(cooldowns->GetRemainingSeconds(Cooldowns::Type::LevelOffer), 3600);

  // Offline when it runs: no request at all.
  player->LevelUpTo(14);
  // The flag is up but the network is gone, so HasNotification would be false; Run is called
  // directly to reach the check inside the coroutine.
  SetOnline(false);
  Run(*provider);
  EXPECT_EQ(offers->requests, 1);
}

// The switch alone decides; both log lines show that the popup lasted until the promotion's
// routine ended, and the cooldown runs for a day, 86400 seconds.
TEST_F(ProvidersTest, TheSaleShowsWhenATriggerAllowedThePromotionAndWaitsForIt) {
  auto provider = Make<SaleNotification>();
  EXPECT_FALSE(provider->HasNotification());
  promotions->enqueueable = true;
  EXPECT_TRUE(provider->HasNotification());
  ASSERT_TRUE(Run(*provider));
  EXPECT_EQ(shown, (Log{"sale started", "sale ended"}));
  EXPECT_EQ(cooldowns->GetRemainingSeconds(Cooldowns::Type::Sale), 86400);
}

TEST_F(ProvidersTest, TheInterstitialWaitsForARoundTheFeatureTheNetworkAndTheTailoredAdsPopup) {
  std::int32_t rounds = 2;
  auto provider = std::make_shared<InterstitialNotification>();
  // Set before Initialize, which notes the count; Make would initialize first, so it is not used
  // here.
  provider->PlayedRounds = [&] { return rounds; };
  context.Injector.Inject(*provider);
  provider->Initialize();
  auto settings = context.Injector.GetInstance<UserSettings>();
  player->level = 5;

  // Not ready: a refresh, and no popup.
  EXPECT_FALSE(provider->HasNotification());
  EXPECT_EQ(interstitials->loads, 1);
  interstitials->state = InterstitialAdState::OfferAvailable;
  settings->MarkSeen();
  // 2 rounds played against 2 noted leaves no new round; 3 against 2 below does.
  EXPECT_FALSE(provider->HasNotification());  // ready at start-up: no round played yet
  EXPECT_TRUE(Logged("[InterstitialNotification] Interstitial state: OfferAvailable"));
  rounds = 3;
  EXPECT_TRUE(provider->HasNotification());
  SetOnline(false);
  EXPECT_FALSE(provider->HasNotification());
  SetOnline(true);
  player->level = 3;  // the feature opens at 4
  EXPECT_FALSE(provider->HasNotification());
  player->level = 5;
  // No new refresh: the ad was ready through all these refusals, and only an ad that is not ready
  // asks for one.
  EXPECT_EQ(interstitials->loads, 1);

  // Started on its own, the queue goes on at once; the next one waits for another round.
  EXPECT_FALSE(Run(*provider));
  world.StepFrames(2);
  EXPECT_EQ(interstitials->shownFor, (std::vector<std::string>{"eor"}));
  // The run moves the noted count from 2 to 3, so with 3 played the next check fails until a
  // fourth.
  EXPECT_EQ(provider->RoundsAtLastInterstitial(), 3);
  EXPECT_FALSE(provider->HasNotification());
  interstitials->updated.Dispatch(InterstitialAdState::CompletedOffer);
}

// Level, network, ad and round are all in place, 1 played against 0 noted, so the unseen popup is
// the one thing in the way.
TEST_F(ProvidersTest, TheInterstitialIsNotShownWithoutTheTailoredAdsPopupSeen) {
  std::int32_t rounds = 0;
  auto provider = std::make_shared<InterstitialNotification>();
  provider->PlayedRounds = [&] { return rounds; };
  context.Injector.Inject(*provider);
  provider->Initialize();
  player->level = 5;
  interstitials->state = InterstitialAdState::OfferAvailable;
  rounds = 1;
  EXPECT_FALSE(provider->HasNotification());
  context.Injector.GetInstance<UserSettings>()->MarkSeen();
  EXPECT_TRUE(provider->HasNotification());
}

// Both halves of the rule are tried apart: the stranger has no cap left but is no friend, f1 is a
// friend but has 3600 seconds to go. f2 meets both.
TEST_F(ProvidersTest, TheFriendSelectorShowsOncePerSessionForAWeeklyFriendWhoseSendCapRanOut) {
  player->level = 10;
  friends->loggedIn = true;
  friends->AddFriend("f1");
  friends->AddFriend("f2");
  weeklyRows->AddRow("stranger", 0);  // not a friend
  weeklyRows->AddRow("f1", 3600);     // sent to an hour ago
  auto provider = Make<MFSNotification>();
  EXPECT_FALSE(provider->HasNotification());
  weeklyRows->AddRow("f2", 0);
  EXPECT_TRUE(provider->HasNotification());

  // Each case undoes its change and checks for true again, so a false comes from that change
  // alone.
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  const std::vector<Case> blocked = {
      {"offline", [&] { SetOnline(false); }, [&] { SetOnline(true); }},
      {"logged out", [&] { friends->loggedIn = false; }, [&] { friends->loggedIn = true; }},
      {"locked", [&] { player->level = 3; }, [&] { player->level = 10; }},
  };
  for (const auto& c : blocked) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_FALSE(provider->HasNotification());
    c.undo();
    EXPECT_TRUE(provider->HasNotification());
  }
  {
    // The selector is already up under the name the provider looks for, and must not be opened
    // twice.
    auto selectorUp = Root("MultiFriendSelectorRoot");
    EXPECT_FALSE(provider->HasNotification());
    engine::Object::DestroyImmediate(&selectorUp->gameObject());
  }

  // Jumps from 1 to 3 to show that the tracker's index is stored; a count of displays would give
  // 1.
  sync->GameSessionIndex = 3;
  ASSERT_TRUE(Run(*provider));
  ASSERT_EQ(selector->shown.size(), 1u);
  EXPECT_EQ(selector->shown[0].first, MultiFriendSelectorType::Send);
  EXPECT_TRUE(selector->shown[0].second.empty());
  EXPECT_EQ(MFSNotification::LastDisplaySession(), 3u);
  // Shared by the class: another instance waits for the next session too.
  auto other = Make<MFSNotification>();
  EXPECT_FALSE(other->HasNotification());
  sync->GameSessionIndex = 4;
  EXPECT_TRUE(other->HasNotification());
}

// Every run gives no routine, so the results are read from the size of actions, which is shared by
// the three runs and grows from 0 to 1 to 2.
TEST_F(ProvidersTest, TheTournamentRedirectionIsAPostActionForTheCurrentLevelsTournamentWhenItsModelAllows) {
  auto provider = Make<TournamentUnlockedRedirectionNotification>();
  player->LevelUpTo(10);  // the team battle
  EXPECT_TRUE(provider->HasNotification());
  NotificationProvider::PostActions actions;
  EXPECT_FALSE(Run(*provider, &actions));  // nothing shown now
  EXPECT_TRUE(actions.empty());            // the battle's requirements are not met
  // The flag went down with the run, although no redirection came of it.
  EXPECT_FALSE(provider->HasNotification());

  battle->meets = true;
  // The same level again: the signal alone raises the flag, and the feature is still the team
  // battle.
  player->LevelUpTo(10);
  EXPECT_FALSE(Run(*provider, &actions));
  EXPECT_EQ(actions.size(), 1u);

  league->meets = true;
  player->LevelUpTo(15);
  EXPECT_FALSE(Run(*provider, &actions));
  EXPECT_EQ(actions.size(), 2u);

  // A level without a tournament: the flag alone is not enough.
  player->LevelUpTo(12);
  EXPECT_FALSE(provider->HasNotification());
}

// The offline check does not lower the flag, so the same level-up counts once the network is back.
TEST_F(ProvidersTest, TheMissionsRedirectionOpensTheScreenWithoutTheNavigationBarWhenOnline) {
  auto provider = Make<MissionsUnlockedRedirectionNotification>();
  player->LevelUpTo(12);
  SetOnline(false);
  EXPECT_FALSE(provider->HasNotification());
  SetOnline(true);
  EXPECT_TRUE(provider->HasNotification());
  ASSERT_TRUE(Run(*provider));
  EXPECT_EQ(missionsShown->hideNavBar, (std::vector<bool>{true}));
  EXPECT_FALSE(provider->HasNotification());
}

TEST_F(ProvidersTest, TheWheelRedirectionKeepsItsFlagOfflineAndOpensTheLevelsWheelOnceTheNetworkIsBack) {
  auto provider = Make<SpinningWheelUnlockedRedirectionNotification>();
  SetOnline(false);
  player->LevelUpTo(7);
  EXPECT_FALSE(provider->HasNotification());
  SetOnline(true);
  EXPECT_TRUE(provider->HasNotification());
  ASSERT_TRUE(Run(*provider));
  player->LevelUpTo(14);
  ASSERT_TRUE(Run(*provider));
  using Shown = std::pair<std::optional<WheelType>, bool>;
  EXPECT_EQ(wheels->shown, (std::vector<Shown>{{WheelType::WoodenWheel, true}, {WheelType::DiamondWheel, true}}));

  // The feature is the current level's: a second level-up past the wheel's level leaves none.
  player->LevelUpTo(7);
  // The flag stays up from level 7, but the table has nothing at 8.
  player->LevelUpTo(8);
  EXPECT_FALSE(provider->HasNotification());
}

TEST_F(ProvidersTest, TheWheelIsOfferedOncePerSessionOnTheWheelWithATicket) {
  player->level = 14;
  auto provider = Make<SpinningWheelAvailableNotification>();
  EXPECT_FALSE(provider->HasNotification());  // no ticket
  player->diamondTickets = 1;
  // Both wheels are open at 14, so the lone diamond ticket decides here, and the wooden tickets
  // take over once there are some.
  EXPECT_EQ(provider->WheelWithTicket(), WheelType::DiamondWheel);
  player->woodenTickets = 2;
  EXPECT_EQ(provider->WheelWithTicket(), WheelType::WoodenWheel);
  player->level = 6;  // neither wheel open
  EXPECT_FALSE(provider->HasNotification());
  player->level = 14;
  SetOnline(false);
  EXPECT_FALSE(provider->HasNotification());
  SetOnline(true);
  {
    auto wheelUp = Root("SpinningWheelRoot");
    EXPECT_FALSE(provider->HasNotification());
    engine::Object::DestroyImmediate(&wheelUp->gameObject());
  }
  ASSERT_TRUE(provider->HasNotification());
  ASSERT_TRUE(Run(*provider));
  using Shown = std::pair<std::optional<WheelType>, bool>;
  EXPECT_EQ(wheels->shown, (std::vector<Shown>{{WheelType::WoodenWheel, true}}));

  // Still two tickets, the cooldown over: not before the next game session.
  engine::Clock::SetUtcNow(engine::Clock::UtcNow() + std::chrono::hours(25));
  // Shows that the refusal below does not come from the cooldown.
  EXPECT_TRUE(provider->MeetsCooldownRequirement());
  EXPECT_FALSE(provider->HasNotification());
  sync->GameSessionIndex = 2;
  EXPECT_TRUE(provider->HasNotification());
}

}  // namespace
