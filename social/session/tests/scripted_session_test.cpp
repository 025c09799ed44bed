// The social session's rules over the scripted SDK: user naming, the gift hash, login
// outcomes, the stored model's integrity, the users' lookups and loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "sdk/social/scripted_social_sdk.h"
#include "social/session/facebook_helper.h"
#include "social/session/gift_link.h"
#include "social/session/tests/session_fixture.h"

using namespace session_testing;

namespace {

// When Name is empty, both names become "Zeved" plus the last four characters of the id:
// "123456789" gives "Zeved6789". An id shorter than four characters is used whole, so "12" gives
// "Zeved12". A last name alone doesn't prevent this, as the first row shows, and with an empty id
// the names stay empty because there is nothing to build from.
TEST(FacebookUserData, a_user_without_a_name_is_named_after_the_end_of_the_id) {
  struct Case {
    FacebookUserData user;
    std::string name, firstName;
  };
  const std::vector<Case> cases = {
      {{"123456789", "", "", "Last"}, "Zeved6789", "Zeved6789"},
      {{"12", "", "", ""}, "Zeved12", "Zeved12"},
      {{"123456789", "Ada", "A", ""}, "Ada", "A"},
      {{"", "", "", ""}, "", ""},
  };
  for (const auto& c : cases) {
    // The id is printed on failure because the loop runs all the rows through the same two checks.
    EXPECT_EQ(c.user.Name, c.name) << c.user.UserId;
    EXPECT_EQ(c.user.FirstName, c.firstName) << c.user.UserId;
  }
}

// Traced for the first row: one unescape turns "ab%253Acd" into "ab%3Acd", and the remaining "%3A"
// then becomes a colon, giving "ab:cd". In the third row one unescape leaves "a%253Ab", which
// contains no "%3A", so it stays as it is. When the parameter is repeated the last one wins, and a
// missing, empty or overlong link gives an empty hash.
TEST(GiftLink, the_hash_is_unescaped_once_then_colons_restored) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://game.example/open?gift_link=ab%253Acd", "ab:cd"},
      {"app://x?gift_link=ab%3Acd", "ab:cd"},
      {"app://x?gift_link=a%25253Ab", "a%253Ab"},  // decoded once only
      {"app://x?gift_link=first&gift_link=last", "last"},
      {"app://x?other=1", ""},
      {"gift_link=", ""},
      {std::string(5000, 'a') + "gift_link=x", ""},  // too long to be a link
  };
  // The url is cut to 60 characters in the failure message so that the row with 5000 characters
  // doesn't flood the output.
  for (const auto& [url, hash] : cases) EXPECT_EQ(GiftHashFromTargetUrl(url), hash) << url.substr(0, 60);
}

class ScriptedSessionTest : public SessionTest {
 protected:
  // The test keeps its own reference after handing the SDK to SocialRun, so it can change the
  // scripted answers and read the recorded calls while the run is alive.
  std::shared_ptr<sdk::ScriptedSocialSdk> sdk = std::make_shared<sdk::ScriptedSocialSdk>();
  // The token text is derived from the user id, so Token("55") carries "t-55" and a check on the
  // text also tells whose token it is.
  sdk::SocialAccessToken Token(const std::string& user) { return {user, "t-" + user, {"user_friends"}}; }
};

// One run goes through cancelled, failed and successful logins in that order, then tries again
// while logged in. The counters are never reset, so each check also depends on the steps before
// it.
TEST_F(ScriptedSessionTest, login_outcomes_and_a_refused_second_login) {
  SocialRun run(sdk);
  ASSERT_TRUE(Run(run.manager->Initialize(), run));
  // No token was scripted before Initialize, so the run starts without a session.
  EXPECT_EQ(run.integration->LoginState(), LoginState::LoggedOut);
  int complete = 0, failed = 0, cancelled = 0;
  run.integration->LoginCompleteSignal.AddListener(Callback<>([&] { ++complete; }));
  run.integration->LoginFailedSignal.AddListener(Callback<>([&] { ++failed; }));
  run.integration->LoginCancelledSignal.AddListener(Callback<>([&] { ++cancelled; }));

  // An empty error with the flag set is a cancelled login; the next step uses an error text with
  // the flag clear, which is a failure.
  sdk->loginAnswer = {"", true};
  ASSERT_TRUE(Wait(run.manager->Login()));
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(run.manager->LastLoginResult()->Canceled);

  sdk->loginAnswer = {"no network", false};
  ASSERT_TRUE(Wait(run.manager->Login()));
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(Logged(engine::LogType::Warning, "FACEBOOK SERVICE: Login Error no network"));
  // Two logins have reached the SDK by now, the cancelled one and the failed one, and each asked
  // for the three permissions in a single call.
  EXPECT_EQ(sdk->Count("login public_profile, email, user_friends"), 2);  // one entry with all three

  sdk->loginAnswer = {};
  // loginToken is what a successful login hands out, while the other tests set token, which is
  // there before Initialize and starts them logged in.
  sdk->loginToken = Token("55");
  ASSERT_TRUE(Wait(run.manager->Login()));
  EXPECT_EQ(complete, 1);
  EXPECT_TRUE(Logged(engine::LogType::Log, "FACEBOOK SERVICE: Logged in with UserID: 55"));
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetString("qmu_facebook_id"), "55");
  // The model is loaded from storage instead of being read from the manager, so this fails if the
  // login changed only the memory.
  EXPECT_EQ(FacebookManager::CachedData::LoadOrCreate("LastFacebookUserId", 1, nullptr)->LoggedFacebookId, "55");
  // The login handle can be done before the work that follows it, so a few more frames are stepped
  // before the achievements are checked.
  world.StepFrames(3);
  EXPECT_TRUE(run.achievements->IsAuthenticated());  // the ConnectFacebook unlock ran on the fake

  // Already logged in: the integration refuses without a signal; the manager's login ends at once.
  run.integration->Login();
  EXPECT_TRUE(Logged(engine::LogType::Log, "FACEBOOK SERVICE: Discard FB login, state = LoggedIn"));
  ASSERT_TRUE(Wait(run.manager->Login()));
  EXPECT_TRUE(run.manager->LastLoginResult()->Successful);
  // The sum is still one of each outcome, which shows that neither of the two extra logins raised
  // a signal.
  EXPECT_EQ(complete + failed + cancelled, 3);
  EXPECT_EQ(run.integration->AccessTokenString(), "t-55");
}

TEST_F(ScriptedSessionTest, a_stored_model_of_another_user_is_replaced_and_a_failed_login_deletes_it) {
  {
    // This model is written before the run exists, as if an earlier session had left it. Its one
    // friend makes the later check for an empty list meaningful.
    FacebookManager::CachedData stored;
    stored.LoggedFacebookId = "A";
    stored.MainUserFriends.insert_or_assign("f", FacebookUserData("f", "F", "F", "F"));
    stored.Save("LastFacebookUserId", nullptr);
  }
  sdk->token = Token("B");
  SocialRun run(sdk);
  ASSERT_TRUE(Run(run.manager->Initialize(), run));
  EXPECT_TRUE(Logged(engine::LogType::Warning, "Different FB user id: removing cache!"));
  EXPECT_EQ(run.manager->Model().LoggedFacebookId, "B");
  EXPECT_TRUE(run.manager->MainUserFriends().empty());

  // Logging out comes first because a login while logged in ends at once and would never reach the
  // scripted refusal.
  run.manager->Logout();
  sdk->loginAnswer = {"refused", false};
  ASSERT_TRUE(Wait(run.manager->Login()));
  // Save was given "LastFacebookUserId", but the preferences hold the model under that name with
  // "qmu_" in front.
  EXPECT_FALSE(engine::PlayerPrefs::Instance().HasKey("qmu_LastFacebookUserId"));
  EXPECT_EQ(run.manager->Model().LoggedFacebookId, "B");  // the model in memory stays
}

TEST_F(ScriptedSessionTest, an_unreadable_stored_model_is_kept_aside_and_a_fresh_one_used) {
  // The text is written straight to the preferences, past the model's own Save, because it must
  // not be valid JSON.
  engine::PlayerPrefs::Instance().SetString("qmu_LastFacebookUserId", "{broken");
  sdk->token = Token("7");
  SocialRun run(sdk);
  ASSERT_TRUE(Run(run.manager->Initialize(), run));
  EXPECT_EQ(run.manager->Model().LoggedFacebookId, "7");
  // The old text is kept unchanged under the same key with ".unreadable" added, so using a fresh
  // model doesn't destroy it.
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetString("qmu_LastFacebookUserId.unreadable"), "{broken");
}

TEST_F(ScriptedSessionTest, friends_are_replaced_whole_other_users_only_added) {
  sdk->token = Token("1");
  // Builds the main user's answer around a list of friend entries. The total of 9 is fixed and
  // independent of how many entries are passed, so the test can tell the reported total from the
  // size of the list.
  auto page = [](const std::string& friends) {
    return sdk::GraphAnswer{"", R"({"name":"Me","first_name":"M","last_name":"E","friends":{"data":[)" + friends +
                                    R"(],"summary":{"total_count":9}}})",
                            std::nullopt};
  };
  auto entry = [](const std::string& id, const std::string& name) {
    return R"({"id":")" + id + R"(","name":")" + name + R"(","first_name":"f","last_name":"l","installed":true})";
  };
  // Five entries leave two friends: the second "a" overwrites the first, "c" is not installed, and
  // "d" has no installed field.
  sdk->graph[FacebookLoadMainUserDataCommand::MainUserPath] =
      page(entry("a", "A1") + "," + entry("b", "B") + "," + entry("a", "A2") + "," +
           R"({"id":"c","name":"C","first_name":"f","last_name":"l","installed":false},{"id":"d","name":"D"})");
  SocialRun run(sdk);
  ASSERT_TRUE(Run(run.manager->Initialize(), run));
  ASSERT_TRUE(Run(run.manager->LoadMainUserData(), run));
  // A later entry of the same id replaces the earlier one in its place.
  EXPECT_EQ(run.manager->GetFacebookFriendIds(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(run.manager->MainUserFriends().find("a")->Name, "A2");
  EXPECT_EQ(run.manager->TotalFriendsCount(), 9);

  sdk->graph["/x?fields=name,first_name,last_name"] = {"", R"({"name":"X","first_name":"Xf","last_name":"Xl"})", {}};
  sdk->graph["/nobody?fields=name,first_name,last_name"] = {"no such user", std::nullopt, std::nullopt};
  ASSERT_TRUE(Run(run.manager->LoadOtherUser("x"), run));
  // A failed request still ends the routine normally; it logs a warning and adds no user.
  ASSERT_TRUE(Run(run.manager->LoadOtherUser("nobody"), run));
  EXPECT_TRUE(Logged(engine::LogType::Warning, "[FacebookManager] Could not load info for user nobody"));
  EXPECT_EQ(run.manager->OtherUsers().keys(), std::vector<std::string>{"x"});
  // With the stored model deleted, any save during the next load would bring the key back, so its
  // absence proves that nothing was saved.
  engine::PlayerPrefs::Instance().DeleteKey("qmu_LastFacebookUserId");
  int before = sdk->Count("GET /x?fields=name,first_name,last_name");
  ASSERT_TRUE(Run(run.manager->LoadOtherUser("x"), run));  // known: no request, no save
  EXPECT_EQ(sdk->Count("GET /x?fields=name,first_name,last_name"), before);
  EXPECT_FALSE(engine::PlayerPrefs::Instance().HasKey("qmu_LastFacebookUserId"));
  // The exception comes from the call itself, before any routine is started.
  EXPECT_THROW(run.manager->LoadOtherUser(""), engine::ArgumentException);

  // A new friends list replaces the old one whole; the other users stay.
  sdk->graph[FacebookLoadMainUserDataCommand::MainUserPath] = page(entry("z", "Z"));
  ASSERT_TRUE(Run(run.manager->LoadMainUserData(), run));
  EXPECT_EQ(run.manager->GetFacebookFriendIds(), std::vector<std::string>{"z"});
  EXPECT_EQ(run.manager->OtherUsers().keys(), std::vector<std::string>{"x"});

  // Lookups: the main user first, then friends, then other users.
  EXPECT_EQ(run.manager->GetUserData("1")->Name, "Me");
  EXPECT_EQ(run.manager->GetUserData("x")->FirstName, "Xf");
  // "a" was in the first friends list only, so it can't be found after the replacement.
  EXPECT_FALSE(run.manager->GetUserData("a"));
  // Only the id decides: the name differs from the stored "Me" and the user still counts as the
  // main player.
  EXPECT_TRUE(run.manager->IsMainPlayer(FacebookUserData("1", "other name", "", "")));
  EXPECT_FALSE(run.manager->IsMainPlayer(std::nullopt));
}

TEST_F(ScriptedSessionTest, pictures_load_one_friend_after_another_from_a_copy_of_the_lists) {
  sdk->token = Token("1");
  sdk->graph[FacebookLoadMainUserDataCommand::MainUserPath] = {
      "",
      R"({"name":"Me","first_name":"M","last_name":"E","friends":{"data":[
          {"id":"a","name":"A","first_name":"f","last_name":"l","installed":true},
          {"id":"b","name":"B","first_name":"f","last_name":"l","installed":true}]}})",
      std::nullopt};
  engine::Texture picture(2, 2, engine::Color32{1, 2, 3, 255});
  // The main user's picture and the friends' pictures are requested with the same path form and
  // size, so one loop can script them all.
  for (std::string id : {"1", "a", "b"}) sdk->graph["/" + id + "/picture?type=square&height=128&width=128"] = {
        "", std::nullopt, picture};
  SocialRun run(sdk);
  ASSERT_TRUE(Run(run.manager->Initialize(), run));
  ASSERT_TRUE(Run(run.manager->LoadMainUserData(), run));
  // Forgets the calls made by Initialize and the data load, so that the exact comparison below
  // sees picture requests only.
  sdk->calls.clear();
  auto pictures = run.manager->LoadProfilePictures();
  // Before any answer: the main user's and the first friend's requests go out together; "b" waits for "a".
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"GET /1/picture?type=square&height=128&width=128",
                                                   "GET /a/picture?type=square&height=128&width=128"}));
  ASSERT_TRUE(Wait(pictures));
  EXPECT_EQ(sdk->Count("GET /b/picture?type=square&height=128&width=128"), 1);
  // Pictures are cached under "fb_" followed by the user id.
  for (std::string id : {"fb_1", "fb_a", "fb_b"}) EXPECT_TRUE(run.cache->HasSprite(id)) << id;
}

TEST(FacebookHelper, keeps_friends_with_a_weekly_row_in_the_friends_order) {
  FacebookUserMap friends;
  // The order c, a, b, d differs from the order of the rows on purpose, so the result shows which
  // of the two is followed; "d" gets no row and must drop out.
  for (std::string id : {"c", "a", "b", "d"}) friends.insert_or_assign(id, FacebookUserData(id, id, id, id));
  FacebookHelper::Players rows;
  for (std::string id : {"a", "b", "c"}) {
    auto row = std::make_shared<WeeklyTournamentPlayerModel>();
    // The leading colons are needed because the model's member has the same name as the type.
    row->FacebookUserData = ::FacebookUserData(id, id, id, id);
    rows.push_back(row);
  }
  rows.push_back(std::make_shared<WeeklyTournamentPlayerModel>());  // no record
  EXPECT_EQ(FacebookHelper::GetFacebookFriendsFilteredByWTPlayers(&friends, &rows).keys(),
            (std::vector<std::string>{"c", "a", "b"}));
  // The limit counts friends that were kept, taken from the front of the friends' order.
  EXPECT_EQ(FacebookHelper::GetFacebookFriendsFilteredByWTPlayers(&friends, &rows, 2).keys(),
            (std::vector<std::string>{"c", "a"}));
  // The filter gets a friend together with the matching row and keeps the pair when it returns
  // true.
  auto notA = [](const FacebookUserData& f, const WeeklyTournamentPlayerModel&) { return f.UserId != "a"; };
  EXPECT_EQ(FacebookHelper::GetFacebookFriendsFilteredByWTPlayers(&friends, &rows, notA).keys(),
            (std::vector<std::string>{"c", "b"}));
  FacebookHelper::Players none;
  EXPECT_TRUE(FacebookHelper::GetFacebookFriendsFilteredByWTPlayers(&friends, &none).empty());
  EXPECT_TRUE(FacebookHelper::GetFacebookFriendsFilteredByWTPlayers(nullptr, &rows).empty());
}

}  // namespace
