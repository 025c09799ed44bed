/*
 * Ties the weekly, league and battle models to the economy rig, so that a test can change the
 * server's state, refresh a model and look at both ends. The constructor only binds; StartModels
 * must run before a model is used, and after it the models hold what their stores gave them until
 * Refresh fetches the server's state. Script changes what the server will answer next, while
 * CountOf, Bodies and StoredData read back what was sent and saved. The doubles are kept as
 * members, so a test can alter them while it runs.
 */
#pragma once
// The real tournament models on the economy's rig against the loopback game server: a
// social layer with friends, a recording popup queue and notification service, the
// shipped feature table and a player of level 20 (every mode unlocked).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/commands/tests/economy_fixture.h"
#include "economy/backend/utc_date_time.h"
#include "economy/player/round_transactions.h"
#include "engine/platform/player_prefs.h"
#include "foundation/persistence/versioned_data.h"
#include "tournaments/models/global_tournament_model.h"
#include "tournaments/models/team_battle_model.h"
#include "tournaments/models/weekly_tournament_model.h"

namespace tournament_models_testing {

// An empty user means signed out, and the login state, the main user and the lookups all follow
// from that one field.
struct Social : IFacebookManager {
  // Mutable because MainUser is const yet returns a reference. It is rebuilt on each call, so a
  // reference held from earlier changes along with user.
  mutable FacebookUserData mainUser;
  std::string user = "me";
  FacebookUserMap friends = [] {
    FacebookUserMap m;
    m.insert_or_assign("friend-1", {"friend-1", "Ann", "Ann", "A"});
    m.insert_or_assign("friend-2", {"friend-2", "Bob", "Bob", "B"});
    return m;
  }();
  FacebookUserMap others;
  // Users the network knows but the layer has yet to load, and the loads asked for.
  std::map<std::string, FacebookUserData> loadable;
  std::vector<std::string> loads;
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return !user.empty(); }
  std::string UserId() const override { return user; }
  void HandleGiftLink() override {}
  const FacebookUserData& MainUser() const override {
    mainUser = user.empty() ? FacebookUserData() : FacebookUserData(user, "Me", "Me", "");
    return mainUser;
  }
  const FacebookUserMap& MainUserFriends() const override { return friends; }
  const FacebookUserMap& OtherUsers() const override { return others; }
  int TotalFriendsCount() const override { return static_cast<int>(friends.size()); }
  std::vector<std::string> GetFacebookFriendIds() const override { return friends.keys(); }
  // Looks at the main user first, then friends, then loaded others. A user that is only in
  // loadable stays unknown until LoadOtherUser has run.
  std::optional<FacebookUserData> GetUserData(const std::string& id) const override {
    if (!user.empty() && id == user) return MainUser();
    if (const auto* known = friends.find(id)) return *known;
    if (const auto* other = others.find(id)) return *other;
    return std::nullopt;
  }
  bool IsMainPlayer(const std::optional<FacebookUserData>& record) const override {
    return record && IsLoggedIn() && record->UserId == user;
  }
  engine::RoutinePtr LoadOtherUser(const std::string& id) override {
    // Noted at once and for unknown ids too, so a test sees each load asked for, even one that
    // brings nothing.
    loads.push_back(id);
    // Passes this and the id as parameters and captures nothing: the coroutine keeps copies of its
    // parameters, whereas captures would vanish with the temporary lambda and a reference to the
    // id could dangle after the first yield. The Social object itself must outlive the routine.
    return [](Social* self, std::string id) -> engine::Coroutine {
      co_yield nullptr;  // one frame, as a network answer would take
      if (auto it = self->loadable.find(id); it != self->loadable.end()) self->others[id] = it->second;
    }(this, id)
                                                       .Share();
  }
};

struct Popups : IPendingNotifications {
  bool canDisplay = true;
  int displays = 0;
  void Initialize() override {}
  bool CanDisplayNotifications() const override { return canDisplay; }
  std::shared_ptr<engine::RoutineHandle> DisplayNotifications() override {
    ++displays;
    // No popup routine is started, so there is no handle to wait for.
    return nullptr;
  }
};

// Schedules nothing and writes each call down in order, so a test can check that an old alert is
// cancelled before a new one is set.
struct Notifications : LocalNotifications {
  std::vector<std::string> log;  // "cancel 3", "schedule 3 at <unix seconds>"
  void Schedule(Type type, std::chrono::system_clock::time_point time) override {
    log.push_back("schedule " + std::to_string(static_cast<int>(type)) + " at " +
                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count()));
  }
  void Cancel(Type type) override { log.push_back("cancel " + std::to_string(static_cast<int>(type))); }
};

// A charm's level is the number of goals its count has reached, and the bonus is that of the
// highest one: 2 rounds give level 1 and 0.1, 3 rounds give level 2 and 0.2. Each charm level over
// both teams adds the increase to the base, so 7 levels make 17 gold and 1700 coins. The tests'
// expected numbers are worked out from this table.
inline const char* BattleSettings = R"({"charm_levels": {
    "round_charm": [{"Goal": 1, "Bonus": 0.1}, {"Goal": 3, "Bonus": 0.2}],
    "boost_charm": [{"Goal": 2, "Bonus": 0.05}, {"Goal": 6, "Bonus": 0.1}],
    "daily_charm": [{"Goal": 1, "Bonus": 0.05}, {"Goal": 2, "Bonus": 0.1}]},
    "rewards": {"base": {"gold": 10, "coins": 1000}, "increase": {"gold": 1, "coins": 100}}})";

class TournamentModelsTest : public economy_testing::EconomyTest {
 protected:
  std::shared_ptr<Social> friends = std::make_shared<Social>();
  std::shared_ptr<Popups> popups = std::make_shared<Popups>();
  std::shared_ptr<Notifications> alerts = std::make_shared<Notifications>();
  std::shared_ptr<TeamBattleConfiguration> battleSettings = std::make_shared<TeamBattleConfiguration>();
  std::shared_ptr<GameWeeklyTournamentModel> wt = std::make_shared<GameWeeklyTournamentModel>();
  std::shared_ptr<GameGlobalTournamentModel> gt = std::make_shared<GameGlobalTournamentModel>();
  std::shared_ptr<GameTeamBattleModel> tb = std::make_shared<GameTeamBattleModel>();

  TournamentModelsTest() {
    injector.Bind<IFacebookManager>(friends);
    injector.Bind<IPendingNotifications>(popups);
    injector.Bind<LocalNotifications>(alerts);
    injector.Bind<TeamBattleConfiguration>(battleSettings);
    injector.Bind<WeeklyTournamentModel>(wt);
    injector.Bind<GlobalTournamentModel>(gt);
    // The same object is bound under both interfaces, so what the end-of-round commands write is
    // what readers of the battle model see.
    injector.Bind<TeamBattleModel>(tb);
    injector.Bind<TeamBattleEndOfRoundUpdates>(tb);
    SetOnline(true);
  }

  // Starts the rig, raises the player to level 20 and initialises the three models.
  void StartModels() {
    Start();
    UpdateFromGameStateTransaction::GameState state;
    // Raised before the models initialise, so that they start with their modes unlocked.
    state.Level = 20;
    Apply<UpdateFromGameStateTransaction>(state, "test");
    // Filled in before the battle model starts, since its charm levels and bonuses come from these
    // settings.
    battleSettings->InitializeWithJson(BattleSettings);
    wt->Initialize();
    gt->Initialize();
    tb->Initialize();
  }

  template <class M>
  bool Refresh(M& model) {
    auto handle = model.RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait);
    // False if no refresh was started or it did not finish. True says only that the routine ended;
    // work it sets off, such as a claim, may still be running.
    return handle && StepUntilDone(handle);
  }
  // Moves scaled time on in half-second frames.
  void Pump(double seconds) {
    // Rounds up to whole half-second frames: 1.2 seconds take three frames and move time on by
    // 1.5.
    for (double t = 0; t < seconds; t += 0.5) world.Step(0.5);
  }
  void Script(const std::function<void(game_testing::ServerPlayer&)>& change) {
    // Changes a copy of the current state and puts it back, so fields a later call leaves alone
    // keep the values of earlier ones.
    auto state = server.Player();
    change(state);
    server.SetPlayer(state);
  }
  int CountOf(const std::string& path) const {
    int n = 0;
    // Counts from the start of the test and includes requests that were answered with a fault.
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }
  std::vector<std::string> Bodies(const std::string& path) const {
    std::vector<std::string> bodies;
    for (const auto& r : server.Requests())
      if (r.path == path) bodies.push_back(r.body);
    return bodies;
  }
  // The model's JSON inside the stored envelope.
  static std::string StoredData(const std::string& storeName) {
    // Gives an empty string if nothing is stored, the envelope does not read or it holds no data,
    // so a search in the text fails without a crash.
    auto envelope = VersionedData::Deserialize(engine::PlayerPrefs::Instance().GetString("qmu_" + storeName));
    return envelope && envelope->Data() ? std::string(*envelope->Data()) : std::string();
  }
};

}  // namespace tournament_models_testing
