/*
 * Assembles a working economy for one gtest case. The constructor fixes the clock, creates the
 * player and the client and binds them with the recorders; Start then fills the injected members
 * and initialises the parts. A test may add bindings between the two, runs a command, steps the
 * world until a routine or the request queue is done, and reads the outcome from the recorders,
 * the server's requests or the captured log. The fixture and the injector share the same objects,
 * so a test sees directly what a command reported.
 */
#pragma once
// The economy's commands against the loopback game server (`GameServerTest`): a real player,
// a real game server client, the shipped feature table, and recording stand-ins for the
// neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "economy/backend/backend.h"
#include "economy/backend/tests/backend_fixture.h"
#include "economy/boosts/boost_configurations.h"
#include "economy/experience/experience_calculator.h"
#include "economy/neighbours/main_menu_hooks.h"
#include "economy/neighbours/social_services.h"
#include "economy/neighbours/telemetry_calls.h"
#include "economy/player/main_player.h"
#include "economy/player/tests/recording_neighbours.h"
#include "economy/resources/utc_clock.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log_capture.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/injector.h"
#include "shell/neighbours/i_funnel_tracking.h"
#include "shell/neighbours/i_interstitial_ads_service.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/local_notifications.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/services/ab_testing_service.h"
#include "shell/services/app_version_service.h"
#include "shell/services/update_checker.h"
#include "shell/settings/game_features.h"
#include "tools/game_server/game_server.h"
#include "shell/neighbours/testing/stub_ads_services.h"

namespace economy_testing {
// Makes an owned string from an enum name, because a string_view cannot be joined to a std::string
// with + in the lines built below.
inline std::string Name(std::string_view name) { return std::string(name); }
}  // namespace economy_testing

namespace economy_testing {

// Keeps only round starts, round ends and free gifts, in call order; the other funnel calls are
// accepted and dropped. A start at level 7 is stored as "start 7".
struct Funnel : IFunnelTracking {
  std::vector<std::string> steps;
  void Initialize() override {}
  void TrackFeatureOpened(const std::string&) override {}
  void TrackIntroIngameTutorialTap(int) override {}
  void TrackIntroLogin() override {}
  void TrackIntroWelcomeScreen() override {}
  void TrackStartRound(int level) override { steps.push_back("start " + std::to_string(level)); }
  void TrackEndRound(int level) override { steps.push_back("end " + std::to_string(level)); }
  void TrackFreeGiftBoost() override { steps.push_back("free gift"); }
};

// Every telemetry report as one line, in order.
struct Telemetry : TournamentTracking, EconomyTrackingCalls, TournamentRoundTracking, PaymentTrackingCalls {
  // One list serves all four interfaces, so a test can also check the order between, say, a round
  // report and a boost report.
  std::vector<std::string> events;
  void AddSpentBoost(BoostBaseType boost, TournamentMode mode) override {
    // A MysticBomb used in a Weekly round reads "spent boost MysticBomb Weekly".
    events.push_back("spent boost " + Name(engine::EnumName(boost)) + " " + Name(engine::EnumName(mode)));
  }
  void AddSpentCurrency(ResourceType currency, TournamentMode mode, std::int32_t amount) override {
    // The amount comes last: 3 Gold in a Weekly round reads "spent Gold Weekly 3".
    events.push_back("spent " + Name(engine::EnumName(currency)) + " " + Name(engine::EnumName(mode)) + " " +
                     std::to_string(amount));
  }
  void IncrementRoundsPlayed(TournamentMode mode) override {
    events.push_back("round " + std::string(engine::EnumName(mode)));
  }
  void TrackSpend(const std::string& type, const std::string& id, std::int32_t quantity, ResourceType currency,
                  std::int32_t price) override {
    // The quantity stands before the currency and the price after it: type "a", id "b", 5 pieces
    // for 3 Gold reads "spend a b 5 Gold 3".
    events.push_back("spend " + type + " " + id + " " + std::to_string(quantity) + " " +
                     Name(engine::EnumName(currency)) + " " + std::to_string(price));
  }
  void TrackBoostUsage(BoostBaseType boost) override { events.push_back("boost " + std::string(engine::EnumName(boost))); }
  void TrackResourceIncrease(const std::string& category, const std::string& source, ResourceType currency,
                             std::int32_t quantity, const std::string& transaction) override {
    // The transaction text closes the line; when it is empty the line still ends in a space, which
    // an exact comparison must include.
    events.push_back("inc " + category + " " + source + " " + Name(engine::EnumName(currency)) + " " +
                     std::to_string(quantity) + " " + transaction);
  }
  void SendSoR(TournamentMode mode) override { events.push_back("SoR " + std::string(engine::EnumName(mode))); }
  // The statistics are ignored, so tests cannot check them through this line.
  void SendEoR(TournamentMode mode, const IngameStatisticsModel&) override {
    events.push_back("EoR " + std::string(engine::EnumName(mode)));
  }
  void TrackCancelled() override { events.push_back("payment cancelled"); }
  void SetCurrentPaymentFlow(std::optional<PaymentFlow> flow) override {
    // An empty flow is recorded too, so a test can see that a payment flow was closed and not
    // merely replaced.
    events.push_back(flow ? "payment flow " + std::string(engine::EnumName(*flow)) : "payment flow cleared");
  }
  // Compares whole lines, so a prefix such as "spent boost" alone finds nothing.
  bool Has(const std::string& line) const {
    for (const auto& e : events)
      if (e == line) return true;
    return false;
  }
};

// Lets a test choose the live events through active, and records refreshes and claimed rewards.
// Claiming an id does not change active, and an id claimed twice appears twice.
struct Events : IRegularEventsModel {
  std::vector<RegularEventType> active;
  std::vector<std::string> claimed;
  int refreshes = 0;
  void Initialize() override {}
  bool IsEventActive(RegularEventType type) const override {
    return std::find(active.begin(), active.end(), type) != active.end();
  }
  std::shared_ptr<engine::RoutineHandle> RefreshFromBackend() override {
    ++refreshes;
    // There is no routine behind the refresh, so a caller must cope with a null handle.
    return nullptr;
  }
  void ClaimRewardLocal(const std::string& id) override { claimed.push_back(id); }
};

// Counts load requests on top of the stub service, which shows whether a command asked for a fresh
// ad.
struct Interstitials : StubInterstitialAdsService {
  int loads = 0;
  void LoadInterstitial() override { ++loads; }
};

struct MainMenu : MainMenuHooks {
  int mainScreenLoads = 0, hudUpdates = 0;
  engine::RoutinePtr LoadMainScreen(bool openTournaments) override {
    // A call with false fails the test, but as an EXPECT it does not stop it, and the load is
    // still counted.
    EXPECT_TRUE(openTournaments);
    ++mainScreenLoads;
    return nullptr;
  }
  // Counts updates whatever the argument is.
  void UpdateMainMenuHud(bool) override { ++hudUpdates; }
};

struct WeeklyTournament : WeeklyTournamentModel {
  std::vector<std::chrono::system_clock::time_point> ends;
  // Stores each reported end as a system clock time point, so tests can compare it with plain
  // chrono arithmetic.
  void UpdateEndOfTournamentTime(engine::DateTime end) override { ends.push_back(UtcClock::ToSystem(end)); }
};

// Base for the economy's tests. Members with initialisers exist before the constructor body binds
// them; a test must call Start before it runs a command, as injected members are not filled
// earlier.
class EconomyTest : public GameServerTest {
 protected:
  // 2026-01-01T00:00:00Z
  static constexpr std::int64_t t0 = 1767225600;

  engine::LogCapture log;
  std::shared_ptr<RecordingMissions> missions = std::make_shared<RecordingMissions>();
  std::shared_ptr<Funnel> funnel = std::make_shared<Funnel>();
  std::shared_ptr<Telemetry> telemetry = std::make_shared<Telemetry>();
  std::shared_ptr<Events> events = std::make_shared<Events>();
  std::shared_ptr<Interstitials> interstitials = std::make_shared<Interstitials>();
  std::shared_ptr<RecordingAchievements> achievements = std::make_shared<RecordingAchievements>();
  std::shared_ptr<MainMenu> mainMenu = std::make_shared<MainMenu>();
  std::shared_ptr<WeeklyTournament> weekly = std::make_shared<WeeklyTournament>();
  // The league and the team battle use the model classes themselves, so unlike the weekly
  // tournament they record nothing here.
  std::shared_ptr<GlobalTournamentModel> league = std::make_shared<GlobalTournamentModel>();
  std::shared_ptr<TeamBattleModel> teamBattle = std::make_shared<TeamBattleModel>();
  std::shared_ptr<LocalNotifications> notifications = std::make_shared<LocalNotifications>();
  std::shared_ptr<UpdateChecker> updateChecker = std::make_shared<UpdateChecker>();
  std::shared_ptr<AbTestingService> abTesting = std::make_shared<AbTestingService>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<BoostConfigurations> prices = std::make_shared<BoostConfigurations>();
  std::shared_ptr<ExperienceCalculator> experience = std::make_shared<ExperienceCalculator>();
  // Left empty at first, as the player and the client are to be created only after the clock has
  // been fixed.
  std::shared_ptr<MainPlayer> player;
  std::shared_ptr<Backend> backend;

  EconomyTest() {
    // Set before the player and the client exist, so a time they take from engine::Clock while
    // being built already starts from t0.
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(t0)));
    player = std::make_shared<MainPlayer>();
    backend = std::make_shared<Backend>();
    injector.Bind<IMissionsManager>(missions);
    injector.Bind<IFunnelTracking>(funnel);
    // The same recorder answers four interfaces, which keeps all reports in a single ordered list.
    injector.Bind<TournamentTracking>(telemetry);
    injector.Bind<EconomyTrackingCalls>(telemetry);
    injector.Bind<TournamentRoundTracking>(telemetry);
    injector.Bind<PaymentTrackingCalls>(telemetry);
    injector.Bind<IInterstitialAdsService>(interstitials);
    injector.Bind<IRegularEventsModel>(events);
    injector.Bind<IAchievementManager>(achievements);
    injector.Bind<MainMenuHooks>(mainMenu);
    injector.Bind<WeeklyTournamentModel>(weekly);
    injector.Bind<GlobalTournamentModel>(league);
    injector.Bind<TeamBattleModel>(teamBattle);
    injector.Bind<LocalNotifications>(notifications);
    injector.Bind<UpdateChecker>(updateChecker);
    injector.Bind<AbTestingService>(abTesting);
    injector.Bind<GameFeatures>(features);
    injector.Bind<IBoostConfigurations>(prices);
    // Bound under the class and the interface, so both kinds of injected pointer reach the one
    // object that Start initialises. The player and the client below are bound twice for the same
    // reason.
    injector.Bind<ExperienceCalculator>(experience);
    injector.Bind<IExperienceCalculator>(experience);
    injector.Bind<IMainPlayer>(player);
    injector.Bind<MainPlayer>(player);
    injector.Bind<Backend>(backend);
    injector.Bind<IBackend>(backend);
  }
  // The clock is set through static functions, so without this the fixed time would leak into
  // later tests of the same process.
  ~EconomyTest() override { engine::Clock::UseSystemClock(); }

  // Binds what a test adds, fills every binding, starts the player and the client.
  void Start() {
    // Has to come before the Initialize calls, which may use injected members.
    injector.PostBindings();
    player->Initialize();
    features->Initialize();
    // Prices given as text keep the tests independent of a price file. MysticBomb and ColorSplash
    // cost coins, the other three gold, so purchases in both currencies can be tested.
    prices->InitializeFromText(R"({"boosts": [
        {"BaseType": "MysticBomb", "Price": 1000, "ResourceType": "Coins"},
        {"BaseType": "TimeBonus", "Price": 5, "ResourceType": "Gold"},
        {"BaseType": "ColorSplash", "Price": 800, "ResourceType": "Coins"},
        {"BaseType": "BlackHole", "Price": 6, "ResourceType": "Gold"},
        {"BaseType": "SuperCube", "Price": 7, "ResourceType": "Gold"}]})");
    experience->Initialize();
    // The client gets the loopback server's address and key before it is initialised.
    backend->SetSettings(BackendSettings{server.BaseUrl(), game_testing::GameServer::DefaultKey});
    backend->Initialize();
  }

  // The handle is dereferenced at every check, so it must not be null; the recorders above that
  // return nullptr give nothing to wait for.
  bool StepUntilDone(const std::shared_ptr<engine::RoutineHandle>& handle, double wallSeconds = 10) {
    return StepUntil([&] { return handle->IsDone(); }, wallSeconds);
  }
  // Suits requests that a command starts without handing back a routine. Only the queue is
  // checked: a routine that resumes after its answer may still need further steps.
  bool StepUntilQueueEmpty(double wallSeconds = 10) {
    return StepUntil([&] { return backend->Queue().empty(); }, wallSeconds);
  }

  // Keeps the order of the server's request list and repeated paths, so tests can check which call
  // went first.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& r : server.Requests()) paths.push_back(r.path);
    return paths;
  }
  // Gives the body of the first request to that path and ignores later ones. An unseen path and an
  // empty body both give an empty string; Paths tells them apart.
  std::string BodyOf(const std::string& path) const {
    for (const auto& r : server.Requests())
      if (r.path == path) return r.body;
    return {};
  }
  // Matches a part of the message in any captured entry, whatever its severity.
  bool Logged(const std::string& text) const {
    for (const auto& e : log.Entries())
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }

  // Only T is named and the arguments are deduced, as in Apply<StartOfRoundTransaction>(boosts,
  // true). The transaction is local and gone on return, so a test that needs to read it afterwards
  // must execute it itself.
  template <class T, class... A>
  void Apply(A&&... args) {
    T transaction(std::forward<A>(args)...);
    player->ExecuteTransaction(transaction);
  }
};

}  // namespace economy_testing
