/*
 * Drives the ads service, the routines that show ads and the daily-view manager against a desktop
 * simulation of the mediation SDK. The simulation reports from its own thread, and a report takes
 * effect only when the test drains the main-thread queue, so the tests pump that queue while they
 * wait. Start builds a fresh simulation and service for each scenario and TearDown takes them
 * apart. The last two tests need no simulation: one checks the tracker alone, the other runs the
 * manager on a stub.
 */
#include "social/ads/video_ads_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/network_reachability.h"
#include "engine/runtime/log_capture.h"
#include "foundation/threading/main_thread_computation_queue.h"
#include "sdk/ad_mediation/desktop_qov_sdk.h"
#include "sdk/ad_mediation/qov.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/platform/temp_data_root.h"
#include "economy/commands/show_interstitial_ad_command.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/neighbours/rewarded_video_playback.h"
#include "shell/neighbours/testing/stub_ads_services.h"
#include "social/ads/video_ads_manager.h"

namespace {

using namespace std::chrono_literals;
using State = VideoAdsService::State;
using Zintu::Services::Tracking::ParameterMap;

// One call to the tracking sink, with its parameters as text in the order sent, so that tests can
// check the order as well as the values. A missing key reads as <absent>, which keeps it apart
// from the text NULL that the tracker sends itself.
struct TrackedEvent {
  std::string call;
  std::vector<std::pair<std::string, std::string>> parameters;  // in order, as text
  std::string Get(const std::string& key) const {
    for (const auto& [k, v] : parameters)
      if (k == key) return v;
    return "<absent>";
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : parameters) keys.push_back(entry.first);
    return keys;
  }
};

// A game on the desktop simulation with its frame loop pumped by the test (the test's
// thread is the main thread).
struct AdsWorld : ::testing::Test {
  // May run several times in one test, with TearDown between. It empties the records first, so
  // each scenario's states begin with its own Idle.
  void Start(Drumvale::SimulatedOutcome outcome = Drumvale::SimulatedOutcome::Fill,
             std::chrono::milliseconds play = 60ms) {
    tracked.clear();
    states.clear();
    Drumvale::AdsSimulationSettings settings;
    // Short times let a whole fill and watch finish well inside PumpUntil's two seconds.
    settings.fillDelay = 20ms;
    settings.playTime = play;
    settings.outcome = outcome;
    simulation = std::make_shared<Drumvale::DesktopQovSdk>(settings);
    Drumvale::Qov::Use(simulation);
    VideoAdsService::Settings serviceSettings;
    // Captures the fixture rather than a copy of the value, so it reads the flag as it stands when
    // the service asks.
    serviceSettings.personalisedAds = [this] { return personalised; };
    serviceSettings.trackingSink = [this](const std::string& call, ParameterMap parameters) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      TrackedEvent event{call, {}};
      for (const auto& [key, value] : parameters) event.parameters.emplace_back(key, parameters.TextOf(key));
      tracked.push_back(event);
    };
    service = std::make_shared<VideoAdsService>(serviceSettings);
    // Added before Initialize so that the Idle announced there is recorded as the first state.
    service->VideoAdsStatusUpdatedSignal().AddListener([this](State state) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      states.push_back(state);
    });
    service->Initialize();
  }
  // The service goes first, while the simulation it uses is still installed. Tests that loop over
  // cases also call this by hand, so it must work again on an already emptied fixture.
  void TearDown() override {
    service.reset();
    Drumvale::Qov::Use(nullptr);
    simulation.reset();
    // Runs whatever was posted but not yet handled, so that no report from this scenario turns up
    // in the next one.
    MainThreadComputationQueue::Drain();
  }
  // Runs frames until the condition holds (two seconds at most).
  template <class F>
  bool PumpUntil(F condition) {
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < end) {
      // Drained before the condition is looked at, so reports already posted count on the first
      // pass. If the time runs out the answer is false, and the caller's assertion stops the test
      // instead of hanging it.
      MainThreadComputationQueue::Drain();
      if (condition()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  std::vector<std::string> Actions(const std::string& call) const {
    std::vector<std::string> out;
    for (const auto& e : tracked)
      if (e.call == call) out.push_back(e.Get("user_action"));
    return out;
  }

  engine::LogCapture log;
  std::thread::id mainThread = std::this_thread::get_id();
  bool personalised = true;
  std::shared_ptr<Drumvale::DesktopQovSdk> simulation;
  std::shared_ptr<VideoAdsService> service;
  std::vector<State> states;
  std::vector<TrackedEvent> tracked;
};

TEST_F(AdsWorld, AWatchedVideoPassesCompletedThenRestsAtAbortedWithEveryReportHandledOnTheMainThread) {
  Start();
  EXPECT_EQ(states, (std::vector<State>{State::Idle}));
  // The fill arrives on the simulation's thread; nothing changes until a frame runs the post.
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(service->GetState(), State::Idle);
  // The fill has been posted by now, so the Idle seen above is due to the queue not having been
  // drained and not to a slow simulation.
  EXPECT_GT(MainThreadComputationQueue::PendingCount(), 0u);
  ASSERT_TRUE(PumpUntil([&] { return service->GetState() == State::OffersAvailable; }));
  EXPECT_TRUE(service->IsVideoAdReady());

  service->ShowVideoAd();
  // The state changes inside the call, with no pumping. RewardedVideoPlayback depends on this when
  // it checks for Playing right after showing.
  EXPECT_EQ(service->GetState(), State::Playing);
  // Waits for the resting state, since CompletedOffer may come and go within a single drain. The
  // recorded list shows that it was passed.
  ASSERT_TRUE(PumpUntil([&] { return service->GetState() == State::AbortedOffer; }));
  EXPECT_EQ(states, (std::vector<State>{State::Idle, State::OffersAvailable, State::Playing, State::CompletedOffer,
                                        State::AbortedOffer}));
  // The service itself tracks only the request and the fill here; the start and end events come
  // from the playback routine, which this test does not use.
  EXPECT_EQ(Actions("video_ads"), (std::vector<std::string>{"request", "fill"}));
  EXPECT_EQ(log.Messages(engine::LogType::Log).front(), "[ADS] QOV : INIT START");
}

TEST_F(AdsWorld, TrackerEventsCarryTheirParametersInOrder) {
  // The long play time keeps the interstitial open until the test closes it below.
  Start(Drumvale::SimulatedOutcome::Fill, 10s);
  ASSERT_TRUE(PumpUntil([&] { return Actions("interstitial").size() == 1 && Actions("video_ads").size() == 2; }));
  const TrackedEvent request = tracked[0];
  EXPECT_EQ(request.call, "video_ads");
  EXPECT_EQ(request.Keys(), (std::vector<std::string>{"currentviewcap", "dailyviewcap", "orgn", "provider", "user_action",
                                                      "adtime", "deltatime"}));
  EXPECT_EQ(request.Get("currentviewcap"), "NULL");
  EXPECT_EQ(request.Get("orgn"), "NULL");
  EXPECT_EQ(request.Get("provider"), AdsTracker::TrackingProvider);

  service->VideoAdsTracker().SetTrackingOrigin("xp_boost");
  service->VideoAdsTracker().TrackEvent("start", false, 2, 5);
  const TrackedEvent start = tracked.back();
  // After a fill the same seven keys are followed by the ad's id and network, which the earlier
  // request did not have.
  EXPECT_EQ(start.Keys(), (std::vector<std::string>{"currentviewcap", "dailyviewcap", "orgn", "provider", "user_action",
                                                    "adtime", "deltatime", "video_adid", "network"}));
  // The count passed in was 2 and is sent as 3, while the cap of 5 is sent unchanged.
  EXPECT_EQ(start.Get("currentviewcap"), "3");
  EXPECT_EQ(start.Get("dailyviewcap"), "5");
  EXPECT_EQ(start.Get("orgn"), "xp_boost");
  EXPECT_EQ(start.Get("network"), "Desktop simulation");
  EXPECT_EQ(start.Get("video_adid").size(), 32u);
  EXPECT_EQ(start.Get("video_adid"), service->VideoAdsTracker().MetaData().id);

  service->ShowInterstitial("round_start");
  ASSERT_TRUE(PumpUntil([&] { return Actions("interstitial").size() == 2; }));
  simulation->CloseShowing();
  ASSERT_TRUE(PumpUntil([&] { return Actions("interstitial").size() == 3; }));
  EXPECT_EQ(Actions("interstitial"), (std::vector<std::string>{"loaded", "shown", "dismissed"}));
  const TrackedEvent dismissed = tracked.back();
  EXPECT_EQ(dismissed.Get("orgn"), "round_start");
  EXPECT_EQ(dismissed.Get("adtime"), "0");
  EXPECT_EQ(dismissed.Get("deltatime"), "0");
  EXPECT_EQ(dismissed.Get("dailyviewcap"), "NULL");
}

TEST_F(AdsWorld, FailuresLeaveOffersUnavailableAndOfflineGivesErrorWithoutCallingTheMediation) {
  Start(Drumvale::SimulatedOutcome::NoFill);
  ASSERT_TRUE(PumpUntil([&] { return service->GetState() == State::OffersUnavailable; }));
  ASSERT_TRUE(PumpUntil([&] { return Actions("interstitial").size() == 1; }));
  EXPECT_EQ(Actions("interstitial"), (std::vector<std::string>{"failed"}));

  auto offline = std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::NotReachable);
  engine::ScopedReachabilitySource scope(offline);
  // Noted before going offline; the same number at the end shows that no request was tracked
  // meanwhile.
  const auto requests = Actions("video_ads").size();
  service->LoadVideoAd();
  EXPECT_EQ(service->GetState(), State::Error);
  // The first offline load has already announced Error. The load and the show that follow lead to
  // the same state and must add nothing to the list.
  const auto announced = states.size();
  service->LoadVideoAd();
  service->ShowVideoAd();
  EXPECT_EQ(states.size(), announced);  // Error again announces nothing
  EXPECT_EQ(Actions("video_ads").size(), requests);

  offline->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // This outcome still fills and fails only when shown, so the service passes through
  // OffersAvailable before it ends at OffersUnavailable.
  simulation->SetOutcome(Drumvale::SimulatedOutcome::FailShow);
  service->LoadVideoAd();
  ASSERT_TRUE(PumpUntil([&] { return service->GetState() == State::OffersAvailable; }));
  service->ShowVideoAd();
  ASSERT_TRUE(PumpUntil([&] { return service->GetState() == State::OffersUnavailable; }));
  EXPECT_EQ(log.Messages(engine::LogType::Log).back(), "[ADS] QOV : Video Ad failed to show 'Simulated show failure'");
}

TEST_F(AdsWorld, AReportArrivingAfterTheServiceIsGoneDoesNothing) {
  Start(Drumvale::SimulatedOutcome::Fill, 10s);
  std::this_thread::sleep_for(60ms);  // the fills are posted, not yet run
  service.reset();
  // The posted fills run here with their service already destroyed. Getting past this line without
  // a crash is the whole check.
  MainThreadComputationQueue::Drain();
  SUCCEED();
}

// Steps the video once per frame, as the show command's routine would, and drains the inbox.
void Play(engine::Routine& command, std::vector<int>& frameRates) {
  // The limit keeps a routine that does not end from hanging the test; the caller then sees the
  // failure in its own checks.
  const auto end = std::chrono::steady_clock::now() + 2s;
  while (command.MoveNext() && std::chrono::steady_clock::now() < end) {
    // Recorded only after a step that returned true, so the list holds rates from the wait alone
    // and not the restored one. A case that ends in its first step leaves it empty.
    frameRates.push_back(engine::Application::targetFrameRate());
    MainThreadComputationQueue::Drain();
    std::this_thread::sleep_for(1ms);
  }
}

TEST_F(AdsWorld, ShownVideoEndsInEveryOutcomeAndRestoresTheFrameRate) {
  engine::TempDataRoot root;
  engine::Runtime world(engine::RuntimeOptions{});  // the frame rate belongs to a running world
  struct Case {
    const char* name;
    Drumvale::SimulatedOutcome outcome;
    bool waitForFill;
    bool closeEarly;
    bool offline;
    VideoAdOutcome expected;
    const char* action;
  };
  // The none-ready case skips the wait, so it asks for a video before the fill has been handled.
  // The offline case does wait, and loses the network only once its video is ready.
  const Case cases[] = {
      {"watched", Drumvale::SimulatedOutcome::Fill, true, false, false, VideoAdOutcome::End, "end"},
      {"closed early", Drumvale::SimulatedOutcome::Fill, true, true, false, VideoAdOutcome::Cancel, "cancel"},
      {"failed show", Drumvale::SimulatedOutcome::FailShow, true, false, false, VideoAdOutcome::Fail, "fail"},
      {"none ready", Drumvale::SimulatedOutcome::Fill, false, false, false, VideoAdOutcome::Fail, "fail"},
      {"offline", Drumvale::SimulatedOutcome::Fill, true, false, true, VideoAdOutcome::Fail, "fail"},
      {"no fill", Drumvale::SimulatedOutcome::NoFill, true, false, false, VideoAdOutcome::Fail, "fail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tracked.clear();
    states.clear();
    // For the early close the video must outlast the test's own steps, or it would end as watched
    // before being closed.
    Start(c.outcome, c.closeEarly ? 10s : 60ms);
    if (c.waitForFill) {
      // Either state ends the wait, because the no-fill case settles at OffersUnavailable and
      // would otherwise run into the time limit.
      ASSERT_TRUE(PumpUntil([&] {
        return service->GetState() == State::OffersAvailable || service->GetState() == State::OffersUnavailable;
      }));
    }
    auto manager = std::make_shared<VideoAdsManager>(service);
    manager->Initialize();
    auto reachability = std::make_shared<engine::FakeReachabilitySource>(
        c.offline ? engine::NetworkReachability::NotReachable : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Put in place after the fill and undone at the end of each pass, so one case's network state
    // does not reach the next.
    engine::ScopedReachabilitySource scope(reachability);
    engine::Application::SetTargetFrameRate(60);
    // As ShowVideoAdCommand plays it: through the service's interface.
    auto outcome = std::make_shared<VideoAdOutcome>(VideoAdOutcome::End);
    engine::RoutinePtr video = std::make_shared<RewardedVideoPlayback>(service, manager, "xp_boost", outcome);
    engine::Routine& command = *video;
    std::vector<int> frameRates;
    if (c.closeEarly) {
      // The first step is taken by hand to start the video. The close has to wait until the
      // simulation reports something showing, or there would be nothing to close.
      ASSERT_TRUE(command.MoveNext());
      ASSERT_TRUE(PumpUntil([&] { return simulation->NowShowing().has_value(); }));
      simulation->CloseShowing();
    }
    Play(command, frameRates);
    // The shared outcome began as End, so the cancel and fail cases can match only if the routine
    // wrote to it.
    EXPECT_EQ(*outcome, c.expected);
    for (int rate : frameRates) EXPECT_EQ(rate, RewardedVideoPlayback::PlayingFrameRate);
    EXPECT_EQ(engine::Application::targetFrameRate(), RewardedVideoPlayback::NormalFrameRate);
    std::vector<std::string> actions;
    for (const auto& e : tracked)
      if (e.call == "video_ads" && (e.Get("user_action") == "start" || e.Get("user_action") == c.action))
        actions.push_back(e.Get("user_action"));
    // Start comes first even when the video fails within the first step, and the closing action is
    // tracked exactly once.
    EXPECT_EQ(actions, (std::vector<std::string>{"start", c.action}));
    EXPECT_FALSE(command.MoveNext());
    TearDown();
  }
}

TEST_F(AdsWorld, PersistedConsumptionCountsTowardsTheDailyViews) {
  // Gives the stored record a temporary place of its own, so the counts start from zero.
  engine::TempDataRoot root;
  Start();
  auto manager = std::make_shared<VideoAdsManager>(service);
  manager->Initialize();
  EXPECT_FALSE(manager->IsRewardButtonAvailable(RewardType::Coins));  // nothing filled yet
  ASSERT_TRUE(PumpUntil([&] { return service->GetState() == State::OffersAvailable; }));
  EXPECT_TRUE(manager->IsRewardButtonAvailable(RewardType::Coins));
  manager->PersistRewardConsumption(RewardType::Coins);
  manager->PersistRewardConsumption(RewardType::Lives);
  EXPECT_EQ(manager->CurrentDailyViews(), 2);
  // A second manager has only the stored record to go by, so its count of 2 shows that both
  // rewards were saved.
  VideoAdsManager again(service);
  again.Initialize();
  EXPECT_EQ(again.CurrentDailyViews(), 2);
  EXPECT_EQ(again.MaxDailyViews(), 16);
}

TEST_F(AdsWorld, ShowInterstitialAdCommandEndsInEveryOutcome) {
  using Result = ShowInterstitialAdCommand::ShowResult;
  struct Case {
    const char* name;
    Drumvale::SimulatedOutcome outcome;
    bool waitForFill;
    bool roundOnScreen;
    std::chrono::milliseconds timeOut;
    // Empty for the case where a round is on screen, as the command then ends without a result.
    std::optional<Result> expected;
  };
  const Case cases[] = {
      {"closed", Drumvale::SimulatedOutcome::Fill, true, false, 10s, Result::End},
      {"failed show", Drumvale::SimulatedOutcome::FailShow, true, false, 10s, Result::Fail},
      {"not loaded", Drumvale::SimulatedOutcome::Fill, false, false, 10s, Result::NotAvailable},
      {"round on screen", Drumvale::SimulatedOutcome::Fill, true, true, 10s, std::nullopt},
      {"never closed", Drumvale::SimulatedOutcome::Fill, true, false, 20ms, Result::Fail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The simulation closes an unattended interstitial after its play time: long for the
    // time-out case, so only the command's own time-out can end it.
    Start(c.outcome, c.timeOut == 20ms ? 10s : 40ms);
    if (c.waitForFill) {
      // One tracked interstitial event means that its load has been handled. The failing case gets
      // this far too, as it fails only when shown.
      ASSERT_TRUE(PumpUntil([&] { return Actions("interstitial").size() == 1; }));
    }
    Injection::Injector injector;
    injector.Bind<IInterstitialAdsService>(service);
    // No runner is needed, because the test steps the routine itself in the loop below.
    injector.Bind<Foundation::CoroutineRunner>(nullptr);
    CommandFactory factory(injector);
    auto command = factory.Get<ShowInterstitialAdCommand>();
    command->RoundOnScreen = [&] { return c.roundOnScreen; };
    command->TimeOut = c.timeOut;
    engine::RoutinePtr showing = command->Run("eor");
    // Shorter than the ten-second time-outs in the table, so only the 20 ms case can end by timing
    // out. Any other case that gets no report fails the check after the loop instead of passing as
    // Fail.
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (showing->MoveNext() && std::chrono::steady_clock::now() < end) {
      MainThreadComputationQueue::Drain();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(showing->MoveNext());
    EXPECT_EQ(command->Result, c.expected);
    if (c.expected == Result::NotAvailable) {
      // The result alone does not tell whether a new load was asked for, so the refresh is looked
      // for in the captured log.
      bool refreshed = false;
      for (const auto& entry : log.Entries()) refreshed |= entry.message.find("RefreshInterstitialAdCommand: Refreshing") != std::string::npos;
      EXPECT_TRUE(refreshed);
    }
    TearDown();
  }
}

TEST(AdsTracker, NetworkFromReportedTakesTheFirstListedNameTheLowerCasedTextContains) {
  AdsTracker tracker("video_ads", [](const std::string&, ParameterMap) {});
  // Matching ignores case: GoogleADMOBMediation lower-cased contains admob and gives that name.
  // Pangle comes back exactly as reported, and an empty text gives unknown.
  const std::pair<const char*, const char*> cases[] = {
      {"", "unknown"}, {"AdMob", "admob"}, {"GoogleADMOBMediation", "admob"}, {"FacebookFan", "facebook"},
      {"Pangle", "Pangle"}, {"VungleLoom", "vungle"},
  };
  for (const auto& [reported, expected] : cases) EXPECT_EQ(tracker.NetworkFromReported(reported), expected) << reported;
  const auto before = tracker.MetaData().id;
  // Setting the network also gives the ad a new id, so events before and after it can be told
  // apart.
  tracker.SetNetwork("admob");
  EXPECT_NE(tracker.MetaData().id, before);
  EXPECT_EQ(tracker.MetaData().network, "admob");
}

}  // namespace

namespace {

TEST(VideoAdsManagerReachability, GoingOnlineRefreshesTheVideos) {
  engine::TempDataRoot root;
  // Counts loads and does nothing else, so the stub's state stays as the test sets it and each
  // refresh shows up as one more load.
  struct Videos : StubVideoAdsService {
    int loads = 0;
    void LoadVideoAd() override { ++loads; }
  };
  auto videos = std::make_shared<Videos>();
  auto network = std::make_shared<NetworkStateChangeManager>();
  Injection::Injector injector;
  injector.Bind<IVideoAdsService>(videos);
  injector.Bind<NetworkStateChangeManager>(network);
  CommandFactory factory(injector);
  // A shared pointer with an empty owner only points at the local factory and does not delete it.
  // The factory must therefore outlive its use through the injector, which it does within this
  // test.
  injector.Bind<CommandFactory>(std::shared_ptr<CommandFactory>(std::shared_ptr<void>(), &factory));
  auto manager = std::make_shared<VideoAdsManager>(videos);
  // Injected before Initialize, so the manager already has the network source and the command
  // factory when it sets itself up.
  injector.Inject(*manager);
  manager->Initialize();
  using Online = NetworkStateChangeManager::OnlineState;
  // The numbers are running totals: going offline adds none and each change to online adds one,
  // which gives 0, 1, 1, 2.
  for (const auto& [change, loads] : {std::pair{Online::Offline, 0}, std::pair{Online::Online, 1},
                                      std::pair{Online::Offline, 1}, std::pair{Online::Online, 2}}) {
    network->OnNetworkReachabilityChange().Dispatch(change);
    EXPECT_EQ(videos->loads, loads);
  }
  videos->state = VideoAdsState::Playing;  // the refresh leaves a playing video alone
  network->OnNetworkReachabilityChange().Dispatch(Online::Online);
  EXPECT_EQ(videos->loads, 2);
}

}  // namespace
