/*
 * Covers the tournament models as they behave without a derived layer, the stepping between modes,
 * and the test for whether an entry is the main player. The navigation test goes through a real
 * injector, because the models reach the navigation and the mapping only by injection. The
 * identity test uses two small fakes whose user ids are set directly.
 */
#include "shell/neighbours/tournament_models.h"

#include <gtest/gtest.h>

#include "foundation/injection/injector.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/i_facebook_manager.h"

namespace {

struct Social : IFacebookManager {
  std::string user;
  engine::RoutinePtr Initialize() override { return nullptr; }
  // Login follows from the id, so a test logs out by emptying `user`.
  bool IsLoggedIn() const override { return !user.empty(); }
  std::string UserId() const override { return user; }
  void HandleGiftLink() override {}
  bool IsMainPlayer(const std::optional<FacebookUserData>& record) const override {
    return record && IsLoggedIn() && record->UserId == user;
  }
};

struct Server : IBackend {
  std::string user;
  void Initialize() override {}
  std::string GetDeviceId() override { return "device"; }
  std::string GetUserId() override { return user; }
};

TEST(TournamentModelsTest, without_a_tournament_layer_nothing_is_open) {
  TeamBattleModel battle;
  EXPECT_EQ(battle.GetState(), TeamBattleModel::State::Locked);
  EXPECT_FALSE(battle.MeetsMinimumRequirements());
  EXPECT_EQ(battle.RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait), nullptr);
  EXPECT_EQ(WeeklyTournamentModel().GetMainPlayerRank(), 0);
  EXPECT_FALSE(GlobalTournamentModel().IsQualified());
  EXPECT_EQ(WeeklyTournamentModel().GetRemainingTime(), std::nullopt);
}

TEST(TournamentModelsTest, navigation_steps_round_the_modes_with_the_battle_between_weekly_and_league) {
  Injection::Injector injector;
  injector.Bind<WeeklyTournamentModel>(std::make_shared<WeeklyTournamentModel>());
  injector.Bind<GlobalTournamentModel>(std::make_shared<GlobalTournamentModel>());
  injector.Bind<TeamBattleModel>(std::make_shared<TeamBattleModel>());
  injector.Bind<TournamentNavigation>(std::make_shared<TournamentNavigation>());
  injector.Bind<TournamentModelMapping>(std::make_shared<TournamentModelMapping>());
  injector.PostBindings();
  auto navigation = injector.GetInstance<TournamentNavigation>();
  // Initialize copies the injected model pointers into the entries, so it has to come after the
  // injector has supplied them; earlier it would store nulls.
  navigation->Initialize();
  using M = TournamentMode;
  const std::pair<M, M> next[] = {{M::Weekly, M::TeamBattle}, {M::TeamBattle, M::GlobalTournament},
                                  {M::GlobalTournament, M::Weekly}};
  // Each pair is checked in both directions, which includes the wrap from the last mode to the
  // first and back.
  for (auto [from, to] : next) {
    EXPECT_EQ(navigation->GetNextTournamentMode(from), to);
    EXPECT_EQ(navigation->GetPreviousTournamentMode(to), from);
  }
  // In C++ -1 % 3 is -1; adding 3 and taking the remainder again gives 2, a valid index.
  EXPECT_EQ(TournamentNavigation::CircularModulus(-1, 3), 2);
  EXPECT_EQ(TournamentNavigation::CircularModulus(7, 3), 1);

  auto mapping = injector.GetInstance<TournamentModelMapping>();
  for (const auto& entry : navigation->Entries()) {
    ASSERT_NE(entry.Model, nullptr);
    // The two classes hold their own injected pointers, so equality shows that both received the
    // same bound model.
    EXPECT_EQ(mapping->GetModel(entry.Mode), entry.Model);
    EXPECT_EQ(entry.Model->TournamentMode(), entry.Mode);
  }
}

TEST(TournamentModelsTest, an_entry_is_the_main_player_only_with_a_record_of_the_same_id) {
  Social social;
  Server server;
  Player player;
  social.user = server.user = "u1";
  // The ids agree already, but the entry has no record yet, and without one both overloads answer
  // false.
  EXPECT_FALSE(player.IsMainPlayer(social));
  EXPECT_FALSE(player.IsMainPlayer(server));
  player.FacebookUserData = FacebookUserData("u1", "Ann", "Ann", "");
  EXPECT_TRUE(player.IsMainPlayer(social));
  EXPECT_TRUE(player.IsMainPlayer(server));
  social.user = "";  // logged out: the social answer is false, the server still knows the id
  // Now the server's id differs from the record's "u1", so its overload fails on the comparison,
  // while the social one fails for want of a login.
  server.user = "u2";
  EXPECT_FALSE(player.IsMainPlayer(social));
  EXPECT_FALSE(player.IsMainPlayer(server));
}

TEST(TournamentModelsTest, a_user_without_a_name_is_named_after_the_end_of_its_id) {
  // The last four characters of the id are used. A shorter id such as "12" is used whole, an empty
  // id leaves the name empty rather than a bare prefix, and a given name is kept.
  EXPECT_EQ(FacebookUserData("1234567", "", "", "").Name, "Zeved4567");
  EXPECT_EQ(FacebookUserData("12", "", "", "").FirstName, "Zeved12");
  EXPECT_EQ(FacebookUserData("", "", "", "").Name, "");
  EXPECT_EQ(FacebookUserData("1234567", "Bo", "Bo", "B").Name, "Bo");
}

}  // namespace
