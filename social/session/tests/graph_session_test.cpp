// The social session through the desktop Graph client against the loopback social server
// (TLS, test authority): the configured token's user and friends across pages, the stored
// model, pictures fetched once and served from disk after a restart, another token's user,
// logout, hostile answers and a failing or stalled server.
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "sdk/social/graph_social_sdk.h"
#include "sdk/tracking_plugins/tracking_plugins.h"
#include "social/life_requests/life_requests_service.h"
#include "social/session/graph_answers.h"
#include "social/session/tests/session_fixture.h"
#include "tools/social_server/social_server.h"

using namespace session_testing;

namespace {

class GraphSessionTest : public SessionTest {
 protected:
  social_testing::SocialServer server;
  std::shared_ptr<engine::HttpClient> client = std::make_shared<engine::HttpClient>();
  static constexpr int Friends = 30;

  GraphSessionTest() {
    client->AddTrustedCertificates(server.AuthorityPem());
    social_testing::SocialUser ada{"1001", "Ada Main", "Ada", "Main"};
    ada.picture = social_testing::SolidPng(4, 4, 200, 0, 0);
    for (int i = 0; i < Friends; ++i) {
      std::string id = std::to_string(2000 + i);
      social_testing::SocialUser user{id, "Friend " + id, "Friend", id};
      user.installed = i % 3 != 2;
      user.picture = social_testing::SolidPng(4, 4, 0, static_cast<std::uint8_t>(i), 0);
      server.AddUser(user);
      ada.friends.push_back(id);
    }
    server.AddUser(ada);
    server.AddUser({"1002", "Bob Other", "Bob", "Other"});
    server.AddToken("token-ada", "1001");
    server.AddToken("token-bob", "1002");
    server.SetPageSize(2);
  }

  std::shared_ptr<sdk::GraphSocialSdk> Sdk(const std::string& token, double timeout = 10) {
    sdk::GraphSocialSettings settings;
    settings.graphUrl = server.BaseUrl();
    settings.accessToken = token;
    settings.appId = "loopback-app";
    settings.totalTimeout = timeout;
    return std::make_shared<sdk::GraphSocialSdk>(settings, client, std::make_shared<graph_answers::GraphJsonReader>());
  }
  int PictureRequests() const {
    int n = 0;
    for (const auto& r : server.Requests()) n += r.path.ends_with("/picture") ? 1 : 0;
    return n;
  }
};

TEST_F(GraphSessionTest, logs_in_loads_friends_across_pages_and_fetches_each_picture_once) {
  std::vector<std::string> expectedFriends;
  {
    SocialRun run(Sdk("token-ada"));
    ASSERT_TRUE(Run(run.manager->Initialize(), run));
    EXPECT_TRUE(Logged(engine::LogType::Log, "FACEBOOK SERVICE : App Id loopback-app"));
    EXPECT_TRUE(Logged(engine::LogType::Log, "FACEBOK SERVICE: API version: v2.9"));
    ASSERT_TRUE(Wait(run.manager->Login()));
    ASSERT_TRUE(run.manager->IsLoggedIn());
    EXPECT_TRUE(run.manager->LastLoginResult()->Successful);
    EXPECT_EQ(run.manager->UserId(), "1001");
    EXPECT_TRUE(run.integration->HasGrantedFriendlistPermission());

    int loaded = 0;
    run.manager->UserDataLoadedSignal().AddListener(Callback<>([&] { ++loaded; }));
    ASSERT_TRUE(Run(run.manager->LoadMainUserData(), run));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(run.manager->MainUser(), FacebookUserData("1001", "Ada Main", "Ada", "Main"));
    EXPECT_EQ(run.manager->TotalFriendsCount(), Friends);
    // The first page and 10 further ones (2 friends each); the 11th link is ignored.
    EXPECT_EQ(server.Count("GET", "/me"), 1 + 1);  // the session's "/me?fields=id" and the main user
    EXPECT_EQ(server.Count("GET", "/me/friends"), FacebookLoadMainUserDataCommand::MAX_PAGE_REQUESTS);
    for (int i = 0; i < 22; ++i)
      if (i % 3 != 2) expectedFriends.push_back(std::to_string(2000 + i));
    EXPECT_EQ(run.manager->GetFacebookFriendIds(), expectedFriends);

    auto stored = FacebookManager::CachedData::LoadOrCreate(FacebookManager::StoreName, 1, nullptr);
    EXPECT_EQ(stored->LoggedFacebookId, "1001");
    EXPECT_EQ(stored->MainUserFriends.keys(), expectedFriends);

    ASSERT_TRUE(Wait(run.manager->LoadProfilePictures()));
    ASSERT_TRUE(StepUntil([&] { return run.cache->HasSprite("fb_1001"); }));
    EXPECT_EQ(PictureRequests(), 1 + static_cast<int>(expectedFriends.size()));
    for (const auto& id : expectedFriends) EXPECT_EQ(server.Count("GET", "/" + id + "/picture"), 1) << id;
    ASSERT_TRUE(Wait(run.manager->LoadProfilePictures()));  // all cached: nothing is asked again
    EXPECT_EQ(PictureRequests(), 1 + static_cast<int>(expectedFriends.size()));
  }
  {
    // A restart: the model and the pictures come from disk.
    int before = PictureRequests();
    SocialRun run(Sdk("token-ada"));
    ASSERT_TRUE(Run(run.manager->Initialize(), run));
    EXPECT_EQ(run.manager->GetFacebookFriendIds(), expectedFriends);
    ASSERT_TRUE(Wait(run.manager->LoadProfilePictures()));
    world.StepFrames(3);
    EXPECT_EQ(PictureRequests(), before);
    ASSERT_NE(run.cache->GetSprite("fb_" + expectedFriends[0]), nullptr);
  }
  log.Clear();
  {
    // Another token's user replaces the model; a logout keeps the last user's model.
    SocialRun run(Sdk("token-bob"));
    ASSERT_TRUE(Run(run.manager->Initialize(), run));
    EXPECT_TRUE(Logged(engine::LogType::Warning, "Different FB user id: removing cache!"));
    EXPECT_EQ(run.manager->Model().LoggedFacebookId, "1002");
    EXPECT_TRUE(run.manager->MainUserFriends().empty());
    run.manager->Logout();
    EXPECT_FALSE(run.manager->IsLoggedIn());
    EXPECT_EQ(run.manager->UserId(), "1002");  // "qmu_facebook_id" is never cleared
    EXPECT_EQ(run.manager->Model().LoggedFacebookId, "1002");
    EXPECT_EQ(FacebookManager::CachedData::LoadOrCreate(FacebookManager::StoreName, 1, nullptr)->LoggedFacebookId,
              "1002");
  }
  // The token travels only as the access_token parameter: never in what was logged.
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find("token-"), std::string::npos) << entry.message;
}

TEST_F(GraphSessionTest, hostile_answers_end_the_load_with_what_was_gathered) {
  SocialRun run(Sdk("token-ada"));
  ASSERT_TRUE(Run(run.manager->Initialize(), run));
  ASSERT_TRUE(run.manager->IsLoggedIn());

  // An error answer and an answer that is no dictionary: no main user, nothing changes.
  server.SetFault("/me", {500, R"({"error":{"message":"Graph is down"}})"});
  ASSERT_TRUE(Run(run.manager->LoadMainUserData(), run));
  EXPECT_TRUE(Logged(engine::LogType::Log, "FACEBOOK SERVICE: Failed to retrieve basic Facebook data: Graph is down"));
  server.SetFault("/me", {std::nullopt, std::string("[1,2]")});
  ASSERT_TRUE(Run(run.manager->LoadMainUserData(), run));
  EXPECT_TRUE(
      Logged(engine::LogType::Log, "FACEBOOK SERVICE: Failed to retrieve basic Facebook data: No result dictionary."));
  EXPECT_TRUE(run.manager->MainUser().UserId.empty());
  server.ClearFaults();

  // Endless cursors: the page cap holds.
  server.SetEndlessFriends(true);
  ASSERT_TRUE(Run(run.manager->LoadMainUserData(), run));
  EXPECT_EQ(server.Count("GET", "/me/friends"), FacebookLoadMainUserDataCommand::MAX_PAGE_REQUESTS);
  server.SetEndlessFriends(false);
  auto friendsBefore = run.manager->GetFacebookFriendIds();

  // A failing further page keeps the friends of the earlier pages.
  server.SetFault("/me/friends", {std::nullopt, std::string("\"text\"")});
  ASSERT_TRUE(Run(run.manager->LoadMainUserData(), run));
  EXPECT_TRUE(Logged(engine::LogType::Log,
                     "FACEBOOK SERVICE: Failed to retrieve next page of friend data: No result dictionary."));
  EXPECT_EQ(run.manager->GetFacebookFriendIds(), (std::vector<std::string>{"2000", "2001"}));
  EXPECT_NE(friendsBefore.size(), 2u);
  server.ClearFaults();

  // Wrong types: a friend whose "installed" is the text "true", or whose id is an object.
  server.SetFault("/me", {std::nullopt, std::string(R"({"name":"A","first_name":"A","last_name":"B",
      "friends":{"data":[{"id":"7","name":"x","first_name":"x","last_name":"y","installed":"true"},
                         {"id":{"n":1},"name":"x","first_name":"x","last_name":"y","installed":true},
                         {"id":"8","name":"z","first_name":"z","last_name":"w","installed":true}, 5, null],
                 "summary":{"total_count":"many"},"paging":{"next":7,"cursors":[]}}})")});
  ASSERT_TRUE(Run(run.manager->LoadMainUserData(), run));
  EXPECT_EQ(run.manager->GetFacebookFriendIds(), std::vector<std::string>{"8"});
  EXPECT_EQ(run.manager->MainUser().UserId, "1001");  // keyed by the token's user, named from the answer
  EXPECT_EQ(run.manager->MainUser().Name, "A");
  server.ClearFaults();

  // A picture that is no PNG, and one bigger than the client takes: no texture, nothing cached.
  server.SetFault("/2000/picture", {std::nullopt, std::string("GIF89a not a png")});
  server.SetFault("/1001/picture", {std::nullopt, std::string(8 << 20, 'x')});
  ASSERT_TRUE(Wait(run.manager->LoadProfilePictures()));
  world.StepFrames(5);
  ASSERT_TRUE(StepUntil([&] { return server.Count("GET", "/1001/picture") == 1; }));
  world.StepFrames(30);
  EXPECT_FALSE(run.cache->HasSprite("fb_2000"));
  EXPECT_FALSE(run.cache->HasSprite("fb_1001"));
}

TEST_F(GraphSessionTest, a_failing_or_stalled_server_lets_the_start_up_go_on_logged_out) {
  server.SetFault("/me", {500, std::string("{}")});
  {
    SocialRun run(Sdk("token-ada"));
    ASSERT_TRUE(Run(run.manager->Initialize(), run));
    EXPECT_FALSE(run.manager->IsLoggedIn());
    EXPECT_EQ(run.integration->InitializationState(), InitializationState::Initialized);
    // Logging in answers the failure: the login command does not wait forever.
    ASSERT_TRUE(Wait(run.manager->Login()));
    EXPECT_FALSE(run.manager->LastLoginResult()->Successful);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "FACEBOOK SERVICE: Login Error HTTP 500"));
  }
  server.SetFault("/me", {std::nullopt, std::nullopt, 30});
  {
    SocialRun run(Sdk("token-ada", 1));
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Run(run.manager->Initialize(), run, 5));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4);
    EXPECT_FALSE(run.manager->IsLoggedIn());
  }
  {
    // No usable address: the SDK does not start, and Initialize still ends.
    sdk::GraphSocialSettings settings;
    settings.graphUrl = "http://example.com";
    settings.accessToken = "token-ada";
    SocialRun run(std::make_shared<sdk::GraphSocialSdk>(settings, client,
                                                        std::make_shared<graph_answers::GraphJsonReader>()));
    ASSERT_TRUE(Run(run.manager->Initialize(), run));
    EXPECT_EQ(run.integration->InitializationState(), InitializationState::NotInitialized);
    EXPECT_TRUE(Logged(engine::LogType::Log, "FACEBOOK SERVICE: Failed to Initialize the Facebook SDK"));
  }
}

TEST_F(GraphSessionTest, app_requests_and_the_pending_app_link) {
  auto social = Sdk("token-ada");
  bool initDone = false;
  social->Init([&] { initDone = true; });
  ASSERT_TRUE(StepUntil([&] { return initDone; }));

  std::optional<sdk::AppRequestAnswer> sent, empty;
  social->AppRequest("Lives!", {"2000", "2001"}, "ask:life", "Gem Rush", [&](sdk::AppRequestAnswer a) { sent = a; });
  social->AppRequest("Lives!", {}, "ask:life", "Gem Rush", [&](sdk::AppRequestAnswer a) { empty = a; });
  ASSERT_TRUE(StepUntil([&] { return sent && empty; }));
  EXPECT_EQ(sent->error, "");
  EXPECT_EQ(sent->recipients, (std::vector<std::string>{"2000", "2001"}));
  EXPECT_EQ(server.AppRequestsFor("2001"), std::vector<std::string>{sent->requestId + "_2001"});
  EXPECT_EQ(empty->error, "No recipients");  // refused at once, nothing sent
  EXPECT_EQ(server.Count("POST", "/apprequests"), 1);

  // The link the game was opened with (the command line's --app-link) is the pending one.
  sdk::AppLinkData::set__appLinkData("gemrush://open?gift_link=gift-1");
  std::optional<std::string> link;
  social->GetAppLink([&](const sdk::SocialAppLink& l) { link = l.targetUrl; });
  ASSERT_TRUE(StepUntil([&] { return link.has_value(); }));
  EXPECT_EQ(*link, "gemrush://open?gift_link=gift-1");
  sdk::AppLinkData::set__appLinkData("");
}

TEST_F(GraphSessionTest, loading_the_inbox_refreshes_the_life_requests_while_logged_in) {
  SocialRun run(Sdk("token-ada"));
  auto requests = std::make_shared<LifeRequestsService>();
  run.injector.Bind<ILifeRequestsService>(requests);
  run.injector.Inject(*requests);
  ASSERT_TRUE(Run(run.manager->Initialize(), run));
  ASSERT_TRUE(Wait(run.manager->Login()));
  server.AddAppRequest("1001", "2000", "send_life:lives:1:5:");
  run.manager->LoadInbox();
  ASSERT_TRUE(StepUntil([&] { return requests->InboxData() != nullptr; }));
  ASSERT_EQ(requests->InboxData()->LifeRequestList().size(), 1u);
  EXPECT_EQ(requests->InboxData()->LifeRequestList()[0]->senderFacebookUserId, "2000");

  // Logged out the command does nothing.
  run.manager->Logout();
  const int asked = server.Count("GET", "/me/apprequests");
  run.manager->LoadInbox();
  world.StepFrames(10);
  EXPECT_EQ(server.Count("GET", "/me/apprequests"), asked);
}

TEST(GraphSocialSdk, takes_https_anywhere_and_plain_http_only_to_the_loopback) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://graph.example.com", true}, {"http://127.0.0.1:8080", true}, {"http://localhost", true},
      {"http://[::1]:9", true},           {"http://graph.example.com", false}, {"http://127.0.0.1.evil.com", false},
      {"http://user@127.0.0.1", false},   {"ftp://127.0.0.1", false},        {"", false}};
  for (const auto& [url, allowed] : cases) EXPECT_EQ(sdk::GraphSocialSdk::IsAllowedGraphUrl(url), allowed) << url;
}

}  // namespace
