#pragma once
// Test helper: the modal fixture plus every service the main menu's screens are injected
// with, as small fakes the tests set: a player, counters that lag it, game features read
// from a table, missions, live events, tournaments, the popup queue, the sync tracker.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_injector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/rect_transform.h"
#include "shell/menu_modals/store_screens.h"
#include "shell/economy_contracts/experience_calculator.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/menu_modals/menu_modal_roots.h"
#include "shell/menu_modals/post_round_notifications.h"
#include "shell/menu_modals/spinning_wheel_timers.h"
#include "shell/menu_modals/tournaments_screen.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/modals/testing/modal_fixture.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/i_pending_notifications.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/refresh_ads_commands.h"
#include "shell/neighbours/social_services.h"
#include "shell/neighbours/testing/fake_main_player.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/neighbours/tracking.h"
#include "shell/neighbours/view_model_controller.h"
#include "shell/popups/popup_screens.h"
#include "shell/screen_art/screen_art.h"
#include "engine/ui/canvas_group.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/services/game_synchronization_tracker.h"
#include "shell/remote_config/config_service.h"
#include "shell/services/app_version_service.h"
#include "shell/settings/game_features.h"
#include "shell/settings/user_settings.h"
#include "shell/neighbours/local_notifications.h"
#include "shell/neighbours/tailored_ads_popups.h"
#include "shell/neighbours/testing/stub_ads_services.h"

// The tournament overview the menu tests open: a plain modal under the overview's name
// that remembers the mode it was asked for.
class TournamentOverviewDouble final : public ModalSceneRoot, public ITournamentOverview {
  GAME_SCENE_ROOT(TournamentOverviewDouble)
 public:
  // TournamentsShown writes this once the scene has loaded and before the modal is shown.
  TournamentMode mode = TournamentMode::Weekly;
  TournamentMode CurrentTournamentMode() const override { return mode; }
  // As the real overview: shown or resumed, no navigation tab is selected.
  void AfterTransition(SceneTransition from, SceneTransition to) override {
    ModalSceneRoot::AfterTransition(from, to);
    // The state is compared after the base call, so the page is left alone if the root is not in
    // the state it was moved to. Show passes true as the second argument, Resume false.
    if ((to == SceneTransition::Show || to == SceneTransition::Resume) && TransitionState() == to && _hudAnimations)
      _hudAnimations->SetPage(-1, to == SceneTransition::Show);
  }
};
GAME_TYPE_NAME(TournamentOverviewDouble, "AllTournamentsRoot")

namespace menu_testing {

// A player whose lives and double experience the tests set.
struct MenuPlayer : FakeMainPlayer {
  struct Lives : FakeResource {
    std::optional<UtcTime> unlimitedEnd;
    // Measured against engine::Clock, so a test that sets the clock decides when the lives run
    // out. An end equal to now is already over, though UnlimitedEndDate still returns it.
    bool IsUnlimited() override { return unlimitedEnd && *unlimitedEnd > engine::Clock::UtcNow(); }
    std::optional<UtcTime> UnlimitedEndDate() const override { return unlimitedEnd; }
  } menuLives;
  std::optional<UtcTime> nextLife;
  std::optional<UtcTime> doubleXpEnd;
  int woodenTickets = 0, diamondTickets = 0;

  // This function hides the nested struct of the same name, so from here on the type has to be
  // written as "struct Lives".
  IResource& Lives() override { return menuLives; }
  std::optional<UtcTime> DateTimeOfNewLife() const override { return nextLife; }
  std::optional<UtcTime> DoubleXpEndDateTime() override { return doubleXpEnd; }
  // Any wheel other than the diamond one gets the wooden count.
  std::int32_t GetSpinTickets(WheelType wheel) const override {
    return wheel == WheelType::DiamondWheel ? diamondTickets : woodenTickets;
  }
  // Stores the amount before dispatching, so a listener that reads the resource back sees the new
  // value. Writing the amount directly would change it without telling anyone, while this
  // dispatches even if the value is the same.
  void SetCoins(int value) {
    int old = resources[ResourceType::Coins].amount;
    resources[ResourceType::Coins].amount = value;
    resources[ResourceType::Coins].amountChanged.Dispatch(old, value);
  }
  // Leaves the level alone: a test that crosses into a new level also sets level and dispatches
  // levelChanged itself.
  void SetExperience(std::int64_t value) {
    auto old = experience;
    experience = value;
    experienceChanged.Dispatch(old, value);
  }
};

// The menu's counters over the fake player, lagging until updated.
struct MenuViewModel : ViewModelController {
  // The deltas are given the player's own fields and signals, but nothing here owns the player, so
  // it should outlive this object.
  explicit MenuViewModel(MenuPlayer& p)
      : level(p.level, p.levelChanged),
        experience(p.experience, p.experienceChanged),
        gold(p.resources[ResourceType::Gold].amount, p.resources[ResourceType::Gold].amountChanged),
        coins(p.resources[ResourceType::Coins].amount, p.resources[ResourceType::Coins].amountChanged) {}
  ViewModelDelta<std::int32_t> level;
  ViewModelDelta<std::int64_t> experience;
  ViewModelDelta<std::int32_t> gold, coins;
  std::vector<ResourceType> updated;
  void UpdateAll(bool animated) override {
    level.Update(animated);
    experience.Update(animated);
    gold.Update(animated);
    coins.Update(animated);
  }
  // Records each requested type in call order, also one that has no counter here: Live, for
  // example, is added to the list and moves nothing. Coins, Gold and Xp are updated with
  // animation.
  void Update(ResourceType type) override {
    updated.push_back(type);
    if (type == ResourceType::Coins) coins.Update(true);
    if (type == ResourceType::Gold) gold.Update(true);
    if (type == ResourceType::Xp) experience.Update(true);
  }
  // Never null: whatever is not Gold gets the coins delta, Xp included. Experience is 64 bits wide
  // and comes from GetExperienceDelta instead.
  ViewModelDelta<std::int32_t>* GetViewModelDelta(ResourceType type) override {
    return type == ResourceType::Gold ? &gold : &coins;
  }
  ViewModelDelta<std::int32_t>* GetLevelDelta() override { return &level; }
  ViewModelDelta<std::int64_t>* GetExperienceDelta() override { return &experience; }
};

// A level every 100 experience points.
struct HundredPerLevel : IExperienceCalculator {
  void Initialize() override {}
  // The part of the current hundred already earned: 1280 gives 80 / 100 = 0.8, and 1300 gives 0,
  // not 1.
  float CalculateLevelProgressPercentage(std::int64_t xp) const override { return static_cast<float>(xp % 100) / 100.f; }
};

// Manager and progress tracker in one object: ProgressTracker returns the object itself, so
// setting points once serves both.
struct Missions : IMissionsManager, MissionProgressTracker {
  int points = 0;
  void Initialize() override {}
  bool IsFeatureUnlocked() const override { return true; }
  // Strictly more than four: 4 points keep the special level locked, 5 open it.
  bool IsSpecialLevelUnlocked() const override { return points > 4; }
  int Points() const override { return points; }
  MissionProgressTracker& ProgressTracker() override { return *this; }
};

// The request count picks the state: -1 gives no data at all, 0 an inbox that is loaded but empty,
// and 3 an inbox with the requests "0", "1" and "2".
struct Inbox : ILifeRequestsService {
  int requests = -1;  // -1: not loaded
  mutable LifeRequestsInboxData inbox;
  // Rebuilds the data on each call, so a new count shows at once. The pointer leads to the same
  // member each time, and the next call replaces what it holds.
  const ILifeRequestsInboxDataReadonly* InboxData() const override {
    if (requests < 0) return nullptr;
    // Without this reset a second call would add its requests to those of the first.
    inbox = {};
    for (int i = 0; i < requests; ++i)
      inbox.AddLifeRequest(std::make_shared<LifeRequest>(FacebookAppRequestData{}, std::to_string(i), "friend"));
    return &inbox;
  }
};

// The two lists are independent: IsEventActive searches running, GetActiveEvents returns active. A
// test that needs both answers to agree fills both.
struct Events : IRegularEventsModel {
  std::vector<RegularEventModel> active;
  std::vector<RegularEventType> running;
  void Initialize() override {}
  bool IsEventActive(RegularEventType type) const override {
    return std::find(running.begin(), running.end(), type) != running.end();
  }
  std::vector<RegularEventModel> GetActiveEvents() const override { return active; }
};

// The login state is a plain switch; Initialize returns no routine, so there is nothing to wait
// for.
struct Social : IFacebookManager {
  bool loggedIn = false;
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return loggedIn; }
  void HandleGiftLink() override {}
};

struct Weekly : WeeklyTournamentModel {
  int rank = 0;
  int GetMainPlayerRank() const override { return rank; }
};
struct League : GlobalTournamentModel {
  int rank = 0;
  bool meets = false, qualified = false;
  bool MeetsMinimumRequirements() const override { return meets; }
  int GetMainPlayerRank() const override { return rank; }
  // The inverse of the field: a fresh League has qualified = false and so reports that it still
  // needs qualification.
  bool NeedsQualificationBeforeEoR() const override { return !qualified; }
};
// Requirements, state, teams and the player's own colour are set separately, and none is worked
// out from another. A test has to set up a consistent battle itself, for instance a colour in mine
// as well as players in that team.
struct Battle : TeamBattleModel {
  bool meets = false;
  State state = State::Locked;
  TeamBattleTeam red, blue;
  // A team whose players have these highscores.
  static TeamBattleTeam With(std::vector<std::int32_t> highscores) {
    // Adds one player for each score, in the given order, with the other values empty or zero. An
    // empty list gives a team without players.
    TeamBattleTeam team;
    for (auto score : highscores) team.Players.push_back(std::make_shared<TeamBattlePlayer>(std::nullopt, 0, 0, 0, score));
    return team;
  }
  std::optional<TeamBattleTeam::Color> mine;
  bool MeetsMinimumRequirements() const override { return meets; }
  State GetState() const override { return state; }
  // Never null: any colour but Red gets the blue team, which has no players until a test assigns
  // some. The pointer leads into this object, so a later change to red or blue shows through it.
  const TeamBattleTeam* GetTeam(TeamBattleTeam::Color c) const override {
    return c == TeamBattleTeam::Color::Red ? &red : &blue;
  }
  std::optional<TeamBattleTeam::Color> GetMainPlayerTeamColor() const override { return mine; }
};

struct Backend : IBackend {
  void Initialize() override {}
  std::string GetDeviceId() override { return "device"; }
  std::string GetUserId() override { return "device"; }
};

// Copies each event with its parameters into one list in call order, so tests can compare them
// after the call.
struct Tracking : ITracking {
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
  void Track(const std::string& name, const std::map<std::string, std::string>& parameters) override {
    events.emplace_back(name, parameters);
  }
  std::string Id() const override { return "tracking"; }
  void SetVyxUserId(const std::string&) override {}
};

// A routine that records its name and then waits `frames` frames.
inline engine::Coroutine Recorded(std::vector<std::string>* log, std::string name, int frames) {
  // The name is a by-value parameter and lives in the coroutine's frame, so the caller's string
  // may be gone by now. The log is a plain pointer that isn't checked: it has to be set and alive
  // when this line runs.
  log->push_back(std::move(name));
  for (int i = 0; i < frames; ++i) co_yield nullptr;
}

struct Queue : IPendingNotifications {
  std::vector<std::string>* log = nullptr;
  bool canDisplay = false;
  int displays = 0;
  std::shared_ptr<engine::RoutineHandle> running;
  Foundation::CoroutineRunner* runner = nullptr;
  void Initialize() override {}
  bool CanDisplayNotifications() const override { return canDisplay; }
  // One display at a time: a call while one is running returns the same handle and leaves displays
  // as it is. A later call, after that one has ended, starts and counts a new one.
  std::shared_ptr<engine::RoutineHandle> DisplayNotifications() override {
    if (running && running->IsRunning()) return running;
    // Counted before the runner is looked at, so a queue without a runner still shows that it was
    // asked, though it returns null.
    ++displays;
    if (!runner) return nullptr;
    // Static because the coroutine holds a pointer to it beyond this call; it takes the entry if
    // no log was set.
    static std::vector<std::string> ignored;
    running = runner->StartRoutine(Recorded(log ? log : &ignored, "popup queue", 3).Share());
    return running;
  }
};

// Records the events whose info screen was asked for.
struct EventInfoShown : EventInfoScreen {
  std::vector<std::string> shown;
  // Keeps the event's Id and returns no routine, so no scene is loaded and the caller has nothing
  // to wait for.
  engine::RoutinePtr Show(const RegularEventModel& event) override {
    shown.push_back(event.Id);
    return nullptr;
  }
};

// The shops and the get-lives screen as asked for ("Gold", "Coins", "lives").
struct StoreScreensShown : StoreScreens {
  // One list for both calls, so a test can also check the order in which shops and the get-lives
  // screen were asked for.
  std::vector<std::string> shown;
  engine::RoutinePtr ShowShop(ResourceType currency) override {
    shown.emplace_back(engine::EnumName(currency));
    return nullptr;
  }
  engine::RoutinePtr ShowGetLives() override {
    shown.emplace_back("lives");
    return nullptr;
  }
};

// Unlike the recorders above, this one really loads a scene and shows it as a modal, so tests can
// look at the overview's root and its mode.
struct TournamentsShown : TournamentsScreen, Injection::Injectable {
  CommandFactory* _commandFactory = nullptr;
  engine::RoutinePtr Show(std::optional<TournamentMode> tournamentMode) override { return Body(this, tournamentMode).Share(); }
  // A static coroutine over a plain pointer, which doesn't keep the object alive; the object has
  // to last until the routine ends.
  static engine::Coroutine Body(TournamentsShown* self, std::optional<TournamentMode> tournamentMode) {
    auto load = self->_commandFactory->Get<LoadModalSceneCommand<TournamentOverviewDouble>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    // A load that leaves no root ends the routine here, without showing a modal.
    if (!load->LoadedSceneRoot()) co_return;
    // Set between loading and showing, so the mode is in place before the overview's show
    // transition. A request without a mode becomes Weekly.
    load->LoadedSceneRoot()->mode = tournamentMode.value_or(TournamentMode::Weekly);
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }
  static void RegisterScreen() {
    // The builder captures nothing, so the registration doesn't depend on the lifetime of any
    // fixture object. It fills the root's canvas, group and button references by hand.
    engine::RegisterScreen("AllTournaments", [](engine::UiScreen& screen) {
      engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, "AllTournamentsCanvas");
      engine::UiNode group = canvas.Child("Group").Stretch().Group();
      auto& root = canvas.Add<TournamentOverviewDouble>();
      root._canvas = canvas.Get<engine::Canvas>();
      root._canvasGroup = group.Get<engine::CanvasGroup>();
      root._hudTransition = SceneTransition::Show;
      root._navBarTransition = SceneTransition::Show;
      group.Child("CloseButton").Center(80, 80).Image(engine::Color::white()).Button().Bind(root._closeButton);
    });
  }
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

// Social's inbox in the shell's tests: a plain modal of the same root name and scene.
class InboxStandInRoot final : public PlaceholderModalRoot {
 public:
  std::string TypeFullName() const override { return ShowInboxAsyncCommand::RootTypeName; }
};
}  // namespace menu_testing
// The macro is used at global scope with the qualified type name, so the namespace is closed
// before it and reopened after it.
GAME_TYPE_NAME(menu_testing::InboxStandInRoot, "InboxRoot")
namespace menu_testing {

struct InboxStandIn : InboxScreen, Injection::Injectable {
  engine::RoutinePtr Show() override {
    // The factory is passed as a parameter and not captured: parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which is gone at the end of
    // this statement. A capture read after the first co_yield would dangle.
    return [](CommandFactory* factory) -> engine::Coroutine {
      auto load = factory->Get<LoadModalSceneCommand<InboxStandInRoot>>();
      auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
      co_yield loading;
      if (!load->LoadedSceneRoot()) co_return;
      engine::RoutinePtr show = load->ShowModal(true);
      co_yield show;
    }(_commandFactory).Share();
  }
  // The scene "Inbox": a card with its close button.
  static void Register() {
    // Has to run before Show can load the scene; MenuFixture's constructor sees to that.
    engine::RegisterScreen("Inbox", [](engine::UiScreen& screen) {
      engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, "InboxCanvas");
      engine::UiNode group = canvas.Child("Group").Stretch().Group();
      auto& root = canvas.Add<InboxStandInRoot>();
      root._canvas = canvas.Get<engine::Canvas>();
      root._canvasGroup = group.Get<engine::CanvasGroup>();
      root._hudTransition = root._navBarTransition = SceneTransition::Show;
      group.Child("CloseButton").Center(80, 80).Image(nullptr).Button().Bind(root._closeButton);
    });
  }

  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

// Meta's missions screen in the shell's tests: a plain modal of the same root name and scene.
class MissionsStandInRoot final : public PlaceholderModalRoot {
 public:
  std::string TypeFullName() const override { return ShowMissionsAsyncCommand::RootTypeName; }
};
}  // namespace menu_testing
GAME_TYPE_NAME(menu_testing::MissionsStandInRoot, "MissionsRoot")
namespace menu_testing {

struct MissionsStandIn : MissionsScreen, Injection::Injectable {
  // The argument is ignored: the same card is shown for true and false.
  engine::RoutinePtr Show(bool) override {
    // Passes the factory as a parameter for the same reason as InboxStandIn::Show.
    return [](CommandFactory* factory) -> engine::Coroutine {
      auto load = factory->Get<LoadModalSceneCommand<MissionsStandInRoot>>();
      auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
      co_yield loading;
      if (!load->LoadedSceneRoot()) co_return;
      engine::RoutinePtr show = load->ShowModal(true);
      co_yield show;
    }(_commandFactory).Share();
  }
  // The scene "Missions": a card with its close button.
  static void Register() {
    engine::RegisterScreen("Missions", [](engine::UiScreen& screen) {
      engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, "MissionsCanvas");
      engine::UiNode group = canvas.Child("Group").Stretch().Group();
      auto& root = canvas.Add<MissionsStandInRoot>();
      root._canvas = canvas.Get<engine::Canvas>();
      root._canvasGroup = group.Get<engine::CanvasGroup>();
      root._hudTransition = root._navBarTransition = SceneTransition::Show;
      group.Child("CloseButton").Center(80, 80).Image(nullptr).Button().Bind(root._closeButton);
    });
  }

  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

// Meta's wheel screen in the shell's tests: a plain modal of the same root name and scene.
class WheelStandInRoot final : public PlaceholderModalRoot {
 public:
  std::string TypeFullName() const override { return ShowSpinningWheelAsyncCommand::RootTypeName; }
};
}  // namespace menu_testing
GAME_TYPE_NAME(menu_testing::WheelStandInRoot, "SpinningWheelRoot")
namespace menu_testing {

struct WheelStandIn : SpinningWheelScreen, Injection::Injectable {
  engine::RoutinePtr Show(std::optional<WheelType>, bool) override {
    return [](CommandFactory* factory) -> engine::Coroutine {
      auto load = factory->Get<LoadModalSceneCommand<WheelStandInRoot>>();
      auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
      co_yield loading;
      if (!load->LoadedSceneRoot()) co_return;
      engine::RoutinePtr show = load->ShowModal(true);
      co_yield show;
    }(_commandFactory).Share();
  }
  // The scene "SpinningWheel": a card with its close button.
  static void Register() {
    engine::RegisterScreen("SpinningWheel", [](engine::UiScreen& screen) {
      engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, "SpinningWheelCanvas");
      engine::UiNode group = canvas.Child("Group").Stretch().Group();
      auto& root = canvas.Add<WheelStandInRoot>();
      root._canvas = canvas.Get<engine::Canvas>();
      root._canvasGroup = group.Get<engine::CanvasGroup>();
      root._hudTransition = root._navBarTransition = SceneTransition::Show;
      group.Child("CloseButton").Center(80, 80).Image(nullptr).Button().Bind(root._closeButton);
    });
  }

  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

// Meta's progress screens in the shell's tests: plain modals of the same root names and
// scenes, the level in the detail line.
class LevelUpStandInRoot final : public PlaceholderModalRoot {
 public:
  // The same literal is given to GAME_TYPE_NAME below; change both together.
  std::string TypeFullName() const override { return "LevelUpRoot"; }
};
class FeatureUnlockedStandInRoot final : public PlaceholderModalRoot {
 public:
  std::string TypeFullName() const override { return "FeatureUnlockedRoot"; }
};
}  // namespace menu_testing
GAME_TYPE_NAME(menu_testing::LevelUpStandInRoot, "LevelUpRoot")
GAME_TYPE_NAME(menu_testing::FeatureUnlockedStandInRoot, "FeatureUnlockedRoot")
namespace menu_testing {

// The shared path of the progress screens: load the scene of Root, write the detail line, show the
// modal. The detail is taken by value because it is used after the load, when a reference to the
// caller's temporary string would dangle.
template <class Root>
engine::Coroutine ShowStandIn(CommandFactory* factory, std::string detail) {
  auto load = factory->Get<LoadModalSceneCommand<Root>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  if (!load->LoadedSceneRoot()) co_return;
  // Written before the modal is shown, so the text is there when the card appears.
  load->LoadedSceneRoot()->SetDetail(detail);
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
}

// Root is a template argument, so the builder needs no captures and works for either progress
// root. The canvas is named after the screen: "LevelUp" gives "LevelUpCanvas".
template <class Root>
void RegisterStandIn(const char* scene) {
  engine::RegisterScreen(scene, [](engine::UiScreen& screen) {
    engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, screen.name() + "Canvas");
    engine::UiNode group = canvas.Child("Group").Stretch().Group();
    auto& root = canvas.Add<Root>();
    root._canvas = canvas.Get<engine::Canvas>();
    root._canvasGroup = group.Get<engine::CanvasGroup>();
    root._hudTransition = root._navBarTransition = SceneTransition::Hide;
    group.Child("Detail").Center(600, 100).Text("", 30, engine::Color::white()).Bind(root._detailText);
    // Moved 200 away from the centre, clear of the detail text, which takes up the middle.
    group.Child("CloseButton").Center(80, 80, 0, -200).Image(nullptr).Button().Bind(root._closeButton);
  });
}

// The first three steps just log their name and wait two frames, while LevelUp and FeatureUnlocked
// load a modal scene that has to be closed like a real one. The log has to be set before one of
// the first three runs, because Recorded doesn't check it.
struct AfterRound : PostRoundScreens, Injection::Injectable {
  std::vector<std::string>* log = nullptr;
  engine::RoutinePtr EndOfRound() override { return Recorded(log, "score result", 2).Share(); }
  engine::RoutinePtr SpecialMissionEndOfRound() override { return Recorded(log, "special mission reward", 2).Share(); }
  engine::RoutinePtr TeamBattleCharmUpgrade() override { return Recorded(log, "charm upgrade", 2).Share(); }
  engine::RoutinePtr LevelUp(int newLevel) override {
    // LevelUp(13) shows "level 13" in the detail line, which is how a test can tell the level it
    // was called with.
    return ShowStandIn<LevelUpStandInRoot>(_commandFactory, "level " + std::to_string(newLevel)).Share();
  }
  engine::RoutinePtr FeatureUnlocked(GameFeature feature) override {
    return ShowStandIn<FeatureUnlockedStandInRoot>(_commandFactory, std::string(engine::EnumName(feature))).Share();
  }
  static void Register() {
    RegisterStandIn<LevelUpStandInRoot>("LevelUp");
    RegisterStandIn<FeatureUnlockedStandInRoot>("FeatureUnlocked");
  }

  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

struct NoVideos : StubVideoAdsService {
  NoVideos() { state = VideoAdsState::NotInitialized; }
};

// Each key is the player level at which the listed features open. At the fixture's default level
// 12 everything up to Missions is open, while DiamondWheel (14) and GlobalTournament (15) are
// still locked.
inline const char* kFeatures = R"({"2": ["MainMenu", "WeeklyTournament", "Coins", "LifeConsumption"],
  "3": ["Firemode", "Gold"], "7": ["WoodenWheel"], "10": ["TeamBattle", "MultiFriendSelector"],
  "12": ["Missions"], "14": ["DiamondWheel"], "15": ["GlobalTournament"]})";

// No remote configuration: ConfigService keeps its defaults.
struct NoConfigClients : IConfigClientFactory {
  std::unique_ptr<IConfigClient> Create(const ConfigClientSetup&) override { return nullptr; }
};

// Holds the fakes by their concrete types while the injector hands them out by interface. Both
// refer to the same objects, so setting missions->points in a test changes what the injected code
// reads, with no need to bind again.
struct MenuFixture : ModalFixture {
  // Shared by the popup queue and the post-round screens, so a test can check their order relative
  // to each other.
  std::vector<std::string> log;
  std::shared_ptr<MenuPlayer> player = std::make_shared<MenuPlayer>();
  // Null until the constructor has given the player its starting amounts.
  std::shared_ptr<MenuViewModel> viewModel;
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<Missions> missions = std::make_shared<Missions>();
  std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
  std::shared_ptr<Events> events = std::make_shared<Events>();
  std::shared_ptr<Social> social = std::make_shared<Social>();
  std::shared_ptr<Weekly> weekly = std::make_shared<Weekly>();
  std::shared_ptr<League> league = std::make_shared<League>();
  std::shared_ptr<Battle> battle = std::make_shared<Battle>();
  std::shared_ptr<GameSynchronizationTracker> sync = std::make_shared<GameSynchronizationTracker>();
  std::shared_ptr<Tracking> tracking = std::make_shared<Tracking>();
  std::shared_ptr<Queue> queue = std::make_shared<Queue>();
  std::shared_ptr<AfterRound> afterRound = std::make_shared<AfterRound>();
  std::shared_ptr<EventInfoShown> eventInfo = std::make_shared<EventInfoShown>();
  std::shared_ptr<StoreScreensShown> screens = std::make_shared<StoreScreensShown>();
  // Uses the world of a base class, which is already constructed when this member is.
  engine::InputInjector input{world.stepper()};

  explicit MenuFixture(int level = 12) {
    input.SetScreenSize(720, 1280);
    LocalizationService::Instance().Initialize();
    player->level = level;
    // Fits the default level 12 in HundredPerLevel's terms: 1250 % 100 = 50, so the bar stands at
    // 0.5. A different level passed in does not change the experience.
    player->experience = 1250;
    player->resources[ResourceType::Coins].amount = 300;
    player->resources[ResourceType::Gold].amount = 20;
    player->menuLives.amount = 5;
    // Comes after the amounts above, so the counters begin at 300 coins and 20 gold and not at
    // zero.
    viewModel = std::make_shared<MenuViewModel>(*player);
    // The queue and the post-round screens get plain pointers into this fixture, so a routine of
    // theirs must not run once the fixture is gone.
    queue->log = &log;
    queue->runner = runner.Get();
    afterRound->log = &log;
    auto& injector = context.Injector;
    injector.Bind<IMainPlayer>(player);
    injector.Bind<ViewModelController>(viewModel);
    injector.Bind<GameFeatures>(features);
    injector.Bind<IExperienceCalculator>(std::make_shared<HundredPerLevel>());
    injector.Bind<IMissionsManager>(missions);
    injector.Bind<ILifeRequestsService>(inbox);
    injector.Bind<IImageCacheService>(std::make_shared<IImageCacheService>());
    injector.Bind<IRegularEventsModel>(events);
    injector.Bind<IFacebookManager>(social);
    injector.Bind<WeeklyTournamentModel>(weekly);
    injector.Bind<GlobalTournamentModel>(league);
    injector.Bind<TeamBattleModel>(battle);
    injector.Bind<GameSynchronizationTracker>(sync);
    injector.Bind<IBackend>(std::make_shared<Backend>());
    injector.Bind<ITracking>(tracking);
    injector.Bind<IPendingNotifications>(queue);
    injector.Bind<PostRoundScreens>(afterRound);
    injector.Bind<EventInfoScreen>(eventInfo);
    injector.Bind<StoreScreens>(screens);
    injector.Bind<InboxScreen>(std::make_shared<InboxStandIn>());
    injector.Bind<MissionsScreen>(std::make_shared<MissionsStandIn>());
    injector.Bind<SpinningWheelScreen>(std::make_shared<WheelStandIn>());
    injector.Bind<SpinningWheelTimers>(std::make_shared<SpinningWheelTimers>());
    injector.Bind<TournamentsScreen>(std::make_shared<TournamentsShown>());
    injector.Bind<IVideoAdsService>(std::make_shared<NoVideos>());
    // The screens that load scenes get their command factory by injection, so they have to be
    // bound before this call.
    injector.PostBindings();
    // What the settings screen is injected with, uninjected themselves (tests that use
    // them bind their own), and what they would be injected with by a later PostBindings.
    injector.Bind<LocalNotifications>(std::make_shared<LocalNotifications>());
    injector.Bind<IConfigClientFactory>(std::make_shared<NoConfigClients>());
    injector.Bind<UserSettings>(std::make_shared<UserSettings>());
    injector.Bind<ConfigService>(std::make_shared<ConfigService>());
    injector.Bind<AppVersionService>(std::make_shared<AppVersionService>());
    injector.Bind<TailoredAdsPopups>(std::make_shared<TailoredAdsPopups>());
    // Fills the same GameFeatures object that was bound above, so whoever was injected with it
    // works from this table. A test that needs other unlock levels can load another text into it.
    features->InitializeFromText(kFeatures);
    TournamentsShown::RegisterScreen();
    RegisterModalBackgroundScreen();
    RegisterPopupScreens();
    InboxStandIn::Register();
    MissionsStandIn::Register();
    WheelStandIn::Register();
    AfterRound::Register();
  }

  // Not part of the constructor: a test that needs the modal background calls this itself and
  // asserts the result.
  bool LoadBackground() { return RunUntilDone(Start(modals->LoadModalBackground())); }

  // The screen position of a rectangle's centre, through its outermost canvas (a page's
  // canvas is nested in its paged screen's).
  static engine::Vector2 ScreenPoint(engine::RectTransform& rect) {
    engine::Canvas* canvas = nullptr;
    // Goes on to the top of the hierarchy and doesn't stop at the first canvas, so the last one
    // found, the outermost, wins. The rectangle's own object is looked at too.
    for (auto* t = &rect.transform(); t; t = t->parent())
      if (auto c = t->gameObject().GetComponent<engine::Canvas>()) canvas = c.Get();
    // Without a canvas on the way up there is nothing to convert through, and the result is a
    // default Vector2.
    return canvas ? canvas->WorldToScreen(rect.worldCenter()) : engine::Vector2{};
  }
  void TapOn(engine::GameObject& object) {
    // Goes through injected input at the centre of the object's rectangle and doesn't call its
    // handler directly, so the object needs a RectTransform. The two frames let the tap be handled
    // before the caller checks anything.
    input.Tap(ScreenPoint(engine::RectOf(object)));
    world.StepFrames(2);
  }
  // Steps frames until a root of type T exists, or with present = false until none does. The limit
  // of 120 frames is two seconds at 60 frames per second; the result says whether the state was
  // reached, so tests should assert it.
  template <class T>
  bool WaitFor(bool present, int frames = 120) {
    return world.StepUntil([&] { return SceneRoot::HasInstance<T>() == present; }, frames);
  }
};

}  // namespace menu_testing
