// Life requests end to end: two players, each with the desktop social SDK on its own token
// against the loopback social server, and the game server client against the loopback game
// server. A asks friends (several batches), B's inbox is refreshed (duplicates deleted on the
// social server), B accepts and gains its lives while the game server's answers reach A's
// inbox; failed and cancelled batches, a send to nobody, removal while logged out and
// error pages.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/commands/tests/economy_fixture.h"
#include "engine/net/http_client.h"
#include "engine/net/url_escape.h"
#include "sdk/social/graph_social_sdk.h"
#include "shell/menu_modals/reward_popups.h"
#include "social/life_requests/life_request_commands.h"
#include "social/life_requests/life_requests_service.h"
#include "social/session/graph_answers.h"
#include "telemetry/tracking/tracking.h"
#include "tools/collector/collector.h"
#include "tools/social_server/social_server.h"

using namespace economy_testing;
using Action = FacebookAppRequestData::ActionType;

namespace {

constexpr const char* A = "1001";
constexpr const char* B = "1002";
const std::string AskText = "ask_life:lives:1:1767225600:";

struct Popups : RewardPopups {
  std::vector<RewardList> shown;
  std::vector<std::string> subheaders;
  engine::RoutinePtr Show(Kind, const std::string&, const std::string& subheader, const RewardList& rewards, bool,
                          bool) override {
    shown.push_back(rewards);
    subheaders.push_back(subheader);
    return nullptr;
  }
};

struct Weekly : WeeklyTournamentModel {
  std::vector<std::pair<float, TimeoutBehaviourType>> refreshes;
  std::shared_ptr<engine::RoutineHandle> RefreshModelFromBackend(float delay, TimeoutBehaviourType timeout) override {
    refreshes.emplace_back(delay, timeout);
    return nullptr;
  }
};

// One player's social side: its own SDK session, life-requests service and commands, over
// the fixture's game server client and player.
struct SocialPlayer {
  Injection::Injector injector;
  CommandFactory factory{injector};
  std::shared_ptr<sdk::GraphSocialSdk> sdk;
  std::shared_ptr<LifeRequestsService> service = std::make_shared<LifeRequestsService>();
  std::shared_ptr<SocialStandIn> social = std::make_shared<SocialStandIn>();
  std::shared_ptr<RecordingMissions> missions = std::make_shared<RecordingMissions>();
  std::shared_ptr<Weekly> weekly = std::make_shared<Weekly>();
  std::shared_ptr<Popups> popups = std::make_shared<Popups>();
  int refreshes = 0;

  template <class T>
  std::shared_ptr<T> Get() {
    return factory.Get<T>();
  }
};

class LifeRequestsRoadTest : public EconomyTest {
 protected:
  social_testing::SocialServer social;
  std::shared_ptr<engine::HttpClient> http = std::make_shared<engine::HttpClient>();
  tools::Collector collector;
  std::shared_ptr<engine::HttpClient> trackingHttp = std::make_shared<engine::HttpClient>();
  SocialPlayer a, b;

  LifeRequestsRoadTest() {
    http->AddTrustedCertificates(social.AuthorityPem());
    social.AddUser({A, "Ada Asker", "Ada", "Asker"});
    social.AddUser({B, "Bob Giver", "Bob", "Giver"});
    social.AddToken("token-a", A);
    social.AddToken("token-b", B);
    social.SetPageSize(2);
    trackingHttp->AddTrustedCertificates(collector.AuthorityPem());
    Zintu::Services::Tracking::Tracking::SetHttpClient(trackingHttp);
    Zintu::Services::Tracking::Tracking::SetRequestTimeouts({.connectSeconds = 1, .totalSeconds = 2});
    Zintu::Services::Tracking::Tracking::Init(collector.Endpoint());
    injector.Bind<RewardPopups>(std::make_shared<Popups>());
    Start();
    Join(a, "token-a");
    Join(b, "token-b");
  }
  ~LifeRequestsRoadTest() override { Zintu::Services::Tracking::Tracking::ResetForTests(); }

  void Join(SocialPlayer& p, const std::string& token) {
    sdk::GraphSocialSettings settings;
    settings.graphUrl = social.BaseUrl();
    settings.accessToken = token;
    p.sdk = std::make_shared<sdk::GraphSocialSdk>(settings, http, std::make_shared<graph_answers::GraphJsonReader>());
    p.injector.BindReference<Foundation::CoroutineRunner>(*runner);
    p.injector.BindReference<CommandFactory>(p.factory);
    p.injector.Bind<sdk::ISocialSdk>(p.sdk);
    p.injector.Bind<ILifeRequestsService>(p.service);
    p.injector.Bind<IFacebookManager>(p.social);
    p.injector.Bind<IMissionsManager>(p.missions);
    p.injector.Bind<WeeklyTournamentModel>(p.weekly);
    p.injector.Bind<RewardPopups>(p.popups);
    p.injector.Bind<IAchievementManager>(achievements);
    p.injector.Bind<Backend>(backend);
    p.injector.Bind<IMainPlayer>(player);
    // The shared objects were filled by the fixture's injector; only the service is new here.
    p.injector.Inject(*p.service);
    bool started = false;
    p.sdk->Init([&] { started = true; });
    ASSERT_TRUE(StepUntil([&] { return started; }));
    ASSERT_TRUE(p.sdk->IsLoggedIn());
    p.social->loggedIn = true;
    p.service->RefreshInboxCompleteSignal.AddListener(Callback<>([&p] { ++p.refreshes; }));
  }

  bool Done(const std::shared_ptr<engine::RoutineHandle>& handle) { return StepUntilDone(handle); }
  bool Refresh(SocialPlayer& p) {
    const int before = p.refreshes;
    p.service->RefreshInbox();
    return StepUntil([&] { return p.refreshes > before; });
  }
  static std::vector<std::string> Ids(int from, int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) ids.push_back(std::to_string(from + i));
    return ids;
  }
  // The recipients of each app request posted, in order.
  std::vector<std::size_t> BatchSizes() const {
    std::vector<std::size_t> sizes;
    for (const auto& r : social.Requests()) {
      if (r.method != "POST" || r.path != "/apprequests") continue;
      auto to = r.body.find("to=");
      std::string list = engine::UrlUnescape(r.body.substr(to + 3, r.body.find('&', to) - to - 3), true);
      sizes.push_back(static_cast<std::size_t>(std::count(list.begin(), list.end(), ',') + 1));
    }
    return sizes;
  }
  std::vector<std::string> Senders(SocialPlayer& p) const {
    std::vector<std::string> senders;
    for (const auto& request : p.service->InboxData()->LifeRequestList())
      senders.push_back(std::string(engine::EnumWireName(request->data.Action)) + " " +
                        request->senderFacebookUserId.value_or("-"));
    return senders;
  }
  bool Tracked(const std::string& call, const std::string& part) {
    return StepUntil([&] {
      trackingHttp->Poll();
      for (const auto& t : collector.Targets())
        if (t.find("/" + call + "/") != std::string::npos && t.find(part) != std::string::npos) return true;
      return false;
    });
  }
};

TEST_F(LifeRequestsRoadTest, a_asks_in_batches_b_accepts_and_the_responses_reach_a) {
  // A asks 120 friends, B among them: three app requests of 50, 50 and 20, one after another.
  std::vector<std::string> chosen = Ids(3000, 119);
  chosen.insert(chosen.begin() + 7, B);
  auto ask = a.Get<FacebookAskLivesCommand>();
  ASSERT_TRUE(Done(ask->ExecuteAsync(chosen)));
  ASSERT_TRUE(ask->Result.IsSuccess);
  EXPECT_EQ(ask->Result.LifeRequestType, LifeRequestType::AskForLife);
  EXPECT_EQ(*ask->Result.Recipients, chosen);
  EXPECT_EQ(BatchSizes(), (std::vector<std::size_t>{50, 50, 20}));
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/requests/prepare", "/requests/sent"}));
  EXPECT_NE(BodyOf("/requests/prepare").find("\"request_action\":\"ask_life\""), std::string::npos);
  EXPECT_NE(BodyOf("/requests/sent").find("\"ask_life\":[\"3000\""), std::string::npos);
  EXPECT_NE(BodyOf("/requests/sent").find("\"send_life\":[]"), std::string::npos);
  EXPECT_EQ(a.missions->tracked, (std::vector<std::pair<MissionType, int>>{{MissionType::MissionLivesAsk, 1}}));
  ASSERT_EQ(a.weekly->refreshes.size(), 1u);
  EXPECT_EQ(a.weekly->refreshes[0], std::make_pair(0.f, TimeoutBehaviourType::KeepInQueue));
  EXPECT_TRUE(Tracked("rqs", "type=inbox_rqs_lives&user_ids=3000%2C3001"));
  EXPECT_TRUE(Tracked("rqs", "num_sent=120"));
  EXPECT_EQ(social.AppRequestDataFor(B), (std::vector<std::string>{AskText}));

  // More in B's list: a second ask from A (a duplicate), sends from two friends, a text that
  // is no data text and a sender id that is not a plain id.
  // Two a page: the duplicate is on the second page, checked against the first.
  social.AddAppRequest(B, "2001", "send_life:lives:1:5:");
  const std::string duplicate = social.AddAppRequest(B, A, AskText);
  social.AddAppRequest(B, "2002", "send_life:coins:9:5:");
  const std::string junk = social.AddAppRequest(B, "2003", "a life for you");
  const std::string hostile = social.AddAppRequest(B, "../me", "send_life:lives:1:5:");
  ASSERT_TRUE(Refresh(b));
  EXPECT_EQ(Senders(b), (std::vector<std::string>{"ask_life 1001", "send_life 2001", "send_life 2002"}));
  ASSERT_TRUE(StepUntil([&] { return social.Count("DELETE", "/" + duplicate) == 1; }));
  auto left = social.AppRequestsFor(B);
  EXPECT_EQ(std::count(left.begin(), left.end(), duplicate), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), junk), 1) << "unreadable requests stay";
  EXPECT_EQ(std::count(left.begin(), left.end(), hostile), 1);

  // B accepts the whole inbox (its own list); the deletions are confirmed while the accept
  // call runs, yet every life is granted.
  server.SetFault("/requests/accept", {.delaySeconds = 0.5});
  const int lives = player->Lives().Amount();
  auto accept = b.Get<FacebookConsumeLivesCommand>();
  auto running = accept->ExecuteAsync(b.service->InboxData()->LifeRequestList());
  ASSERT_TRUE(StepUntil([&] { return !b.service->InboxData()->HasRequests(); }));
  EXPECT_FALSE(running->IsDone());
  EXPECT_EQ(player->Lives().Amount(), lives) << "nothing before the accept call went through";
  ASSERT_TRUE(Done(running));
  EXPECT_TRUE(accept->CloseResult);
  EXPECT_EQ(player->Lives().Amount(), lives + 2);
  const std::string body = BodyOf("/requests/accept");
  EXPECT_NE(body.find("\"sender\":\"1001\",\"digest\":\"" + AskText + "\",\"can_respond\":true"), std::string::npos)
      << body;
  EXPECT_NE(body.find("\"digest\":\"send_life:coins:9:5:\",\"can_respond\":true"), std::string::npos) << body;
  EXPECT_EQ(b.popups->shown, (std::vector<RewardList>{{{RewardType::Lives, 2}}}));
  EXPECT_EQ(b.missions->tracked, (std::vector<std::pair<MissionType, int>>{{MissionType::MissionLivesReceive, 2}}));
  EXPECT_EQ(achievements->unlocked, (std::vector<std::string>{"GetLive"}));
  EXPECT_EQ(b.weekly->refreshes.back(), std::make_pair(2.f, TimeoutBehaviourType::Wait));
  EXPECT_TRUE(Tracked("rqr", "sender_id=2002"));

  // The game server answered the ask with a life for A, sent by B as a new app request.
  ASSERT_TRUE(StepUntil([&] { return social.AppRequestDataFor(A).size() == 1; }));
  EXPECT_EQ(social.AppRequestDataFor(A)[0], "send_life_response:lives:1:1767225600:");
  EXPECT_TRUE(Tracked("rqs", "type=response_rqs_lives&user_ids=1001"));
  ASSERT_TRUE(Refresh(a));
  EXPECT_EQ(Senders(a), (std::vector<std::string>{"send_life_response 1002"}));

  // A accepts the response: one life, and no answer is asked of the server.
  auto back = a.Get<FacebookConsumeLivesCommand>();
  ASSERT_TRUE(Done(back->ExecuteAsync(a.service->InboxData()->LifeRequestList())));
  EXPECT_EQ(player->Lives().Amount(), lives + 3);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.back().path, "/requests/accept");
  EXPECT_NE(requests.back().body.find("\"can_respond\":false"), std::string::npos);
}

TEST_F(LifeRequestsRoadTest, accepting_only_asks_grants_nothing_but_sends_the_responses) {
  social.AddAppRequest(B, A, AskText);
  ASSERT_TRUE(Refresh(b));
  const int lives = player->Lives().Amount();
  auto accept = b.Get<FacebookConsumeLivesCommand>();
  ASSERT_TRUE(Done(accept->ExecuteAsync(b.service->InboxData()->LifeRequestList())));
  EXPECT_TRUE(accept->CloseResult);
  EXPECT_EQ(player->Lives().Amount(), lives);
  EXPECT_TRUE(b.popups->shown.empty());
  EXPECT_TRUE(achievements->unlocked.empty());
  ASSERT_TRUE(StepUntil([&] { return social.AppRequestDataFor(A).size() == 1; }));

  // A failed accept call grants nothing even for sends, and the command says so.
  social.AddAppRequest(B, "2001", "send_life:lives:1:5:");
  ASSERT_TRUE(Refresh(b));
  server.SetFault("/requests/accept", {.status = 500});
  auto failed = b.Get<FacebookConsumeLivesCommand>();
  ASSERT_TRUE(Done(failed->ExecuteAsync(b.service->InboxData()->LifeRequestList())));
  EXPECT_FALSE(failed->CloseResult);
  EXPECT_EQ(player->Lives().Amount(), lives);
}

TEST_F(LifeRequestsRoadTest, failed_or_cancelled_batches_end_the_send_with_what_was_delivered) {
  // The second of three batches is cancelled: the third is never sent; the first 50 count.
  social.SetFault("/apprequests", {.body = std::string(R"({"cancelled":true})"), .sticky = false, .passFirst = 1});
  auto send = a.Get<FacebookSendLivesCommand>();
  const auto chosen = Ids(3000, 120);
  ASSERT_TRUE(Done(send->ExecuteAsync(chosen)));
  EXPECT_EQ(BatchSizes(), (std::vector<std::size_t>{50, 50}));
  ASSERT_TRUE(send->Result.IsSuccess);
  EXPECT_EQ(*send->Result.Recipients, Ids(3000, 50));
  EXPECT_EQ(send->Result.LifeRequestType, LifeRequestType::SendLife);
  EXPECT_NE(BodyOf("/requests/prepare").find("\"request_action\":\"send_life\""), std::string::npos);
  EXPECT_NE(BodyOf("/requests/sent").find("\"ask_life\":[],\"send_life\":[\"3000\""), std::string::npos);
  EXPECT_TRUE(Tracked("rqs", "type=hsl_rqs_lives"));

  // The first batch fails: nothing delivered, the game server is not told, no mission step.
  social.SetFault("/apprequests", {.status = 500, .sticky = false});
  auto failed = a.Get<FacebookAskLivesCommand>();
  ASSERT_TRUE(Done(failed->ExecuteAsync(Ids(3000, 3))));
  EXPECT_FALSE(failed->Result.IsSuccess);
  EXPECT_FALSE(failed->Result.Recipients.has_value());
  const auto paths = Paths();
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/requests/sent"), 1);
  EXPECT_EQ(a.missions->tracked.size(), 1u);
}

TEST_F(LifeRequestsRoadTest, a_send_to_nobody_ends_at_once_and_logged_out_roads_stop_early) {
  // The game server names no recipients: the send fails at once, nothing is posted.
  auto nobody = a.Get<FacebookSendLivesCommand>();
  ASSERT_TRUE(Done(nobody->ExecuteAsync({})));
  EXPECT_FALSE(nobody->Result.IsSuccess);
  EXPECT_TRUE(BatchSizes().empty());
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/requests/prepare"}));

  // An empty prepare answer: the table's message, nothing sent.
  server.SetFault("/requests/prepare", {.body = std::string("[]")});
  auto empty = a.Get<FacebookAskLivesCommand>();
  ASSERT_TRUE(Done(empty->ExecuteAsync({B})));
  EXPECT_TRUE(Logged(FacebookLivesRequestCommand::EmptyPrepareAnswer));
  EXPECT_TRUE(BatchSizes().empty());

  // A digest that is no data text ends the road with the template exception.
  server.SetFault("/requests/prepare", {.body = std::string(R"([{"digest":"digest-ask_life","recipients":["1002"]}])")});
  auto garbled = a.Get<FacebookAskLivesCommand>();
  ASSERT_TRUE(Done(garbled->ExecuteAsync({B})));
  EXPECT_TRUE(Logged(FacebookAppRequestData::TemplateMismatch));
  EXPECT_TRUE(BatchSizes().empty());

  // Offline: the offline popup, no game server call.
  const auto calls = Paths().size();
  SetOnline(false);
  ASSERT_TRUE(Done(a.Get<FacebookAskLivesCommand>()->ExecuteAsync({B})));
  EXPECT_EQ(Paths().size(), calls);
  SetOnline(true);

  // Logged out: the warning, no game server call.
  a.social->loggedIn = false;
  ASSERT_TRUE(Done(a.Get<FacebookSendLivesCommand>()->ExecuteAsync({B})));
  EXPECT_TRUE(Logged(FacebookSendLivesCommand::NotLoggedIn));
  EXPECT_EQ(Paths().size(), calls);

  // Removing while logged out deletes nothing but still refreshes the inbox.
  social.AddAppRequest(B, A, AskText);
  ASSERT_TRUE(Refresh(b));
  b.social->loggedIn = false;
  const int refreshes = b.refreshes;
  ASSERT_TRUE(Done(b.Get<FacebookRemoveLivesCommand>()->ExecuteAsync(b.service->InboxData()->LifeRequestList())));
  ASSERT_TRUE(StepUntil([&] { return b.refreshes == refreshes + 1; }));
  EXPECT_EQ(social.Count("DELETE", "/" + social.AppRequestsFor(B).at(0)), 0);
  EXPECT_EQ(b.service->InboxData()->LifeRequestList().size(), 1u);

  // Logged in, the remove deletes the row's request, then refreshes to an empty inbox.
  b.social->loggedIn = true;
  const int before = b.refreshes;
  ASSERT_TRUE(Done(b.Get<FacebookRemoveLivesCommand>()->ExecuteAsync(b.service->InboxData()->LifeRequestList())));
  ASSERT_TRUE(StepUntil([&] { return b.refreshes > before; }));
  EXPECT_TRUE(social.AppRequestsFor(B).empty());
  EXPECT_FALSE(b.service->InboxData()->HasRequests());
}

TEST_F(LifeRequestsRoadTest, error_pages_finish_the_refresh_with_what_was_gathered) {
  for (int i = 0; i < 5; ++i) social.AddAppRequest(B, std::to_string(2000 + i), "send_life:lives:1:5:");
  // The second page fails: the first page's two requests are the inbox.
  social.SetFault("/me/apprequests", {.status = 500, .sticky = false, .passFirst = 1});
  ASSERT_TRUE(Refresh(b));
  EXPECT_EQ(Senders(b), (std::vector<std::string>{"send_life 2000", "send_life 2001"}));

  // An answer that is no dictionary never finishes: the inbox and the signal stay.
  social.SetFault("/me/apprequests", {.body = std::string("[]"), .sticky = false, .passFirst = 1});
  const int before = b.refreshes;
  b.service->RefreshInbox();
  ASSERT_TRUE(StepUntil([&] { return social.Count("GET", "/me/apprequests") == 4; }));
  world.StepFrames(30);
  EXPECT_EQ(b.refreshes, before);
  EXPECT_EQ(b.service->InboxData()->LifeRequestList().size(), 2u);

  // The first page fails: an empty inbox, and the signal.
  social.SetFault("/me/apprequests", {.status = 500, .sticky = false});
  ASSERT_TRUE(Refresh(b));
  ASSERT_NE(b.service->InboxData(), nullptr);
  EXPECT_FALSE(b.service->InboxData()->HasRequests());

  // All pages: five requests in order.
  ASSERT_TRUE(Refresh(b));
  EXPECT_EQ(b.service->InboxData()->LifeRequestList().size(), 5u);
}

}  // namespace
