// The inbox and the friend selector on the manual frame stepper: the player's desktop social
// SDK against the loopback social server, the life requests service and its commands against
// the loopback game server, the screens built by their own builders on the modal stack.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/commands/tests/economy_fixture.h"
#include "economy/commands/tests/setup_answers.h"
#include <cstdlib>
#include <filesystem>

#include "engine/core/screen.h"
#include "engine/net/http_client.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/platform/network_reachability.h"
#include "engine/ui/toggle.h"
#include "sdk/social/graph_social_sdk.h"
#include "shell/menu_modals/reward_popups.h"
#include "engine/platform/device_facts.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/neighbours/i_pending_notifications.h"
#include "shell/neighbours/synchronize_backend_async_command.h"
#include "shell/popups/popup_screens.h"
#include "shell/popups/popup_root.h"
#include "shell/splash/dont_ever_destroy_services.h"
#include "social/friend_selector/multi_friend_selector_root.h"
#include "social/inbox/inbox_root.h"
#include "social/life_requests/life_requests_service.h"
#include "social/session/graph_answers.h"
#include "tools/social_server/social_server.h"
#include "tournaments/models/weekly_tournament_model.h"

using namespace economy_testing;
using Action = FacebookAppRequestData::ActionType;

namespace {

constexpr const char* Me = "1002";

struct NoPopups : RewardPopups {
  engine::RoutinePtr Show(Kind, const std::string&, const std::string&, const RewardList&, bool, bool) override {
    return nullptr;
  }
};

// The player's social side: friends the tests set; a login logs in.
struct Friends : SocialStandIn {
  FacebookUserMap friends;
  const FacebookUserMap& MainUserFriends() const override { return friends; }
  std::vector<std::string> GetFacebookFriendIds() const override { return friends.keys(); }
  std::optional<FacebookUserData> GetUserData(const std::string& id) const override {
    const FacebookUserData* user = friends.find(id);
    return user ? std::optional<FacebookUserData>(*user) : std::nullopt;
  }
  std::shared_ptr<engine::RoutineHandle> Login() override {
    userId = Me;
    return nullptr;
  }
  void Logout() override {
    userId.clear();
    loggedIn = false;
  }
};

struct Permission : IFacebookIntegrationService {
  bool granted = true;
  bool HasGrantedFriendlistPermission() const override { return granted; }
  ::LoginState LoginState() const override { return ::LoginState::LoggedIn; }
  void Login() override {}
  void Logout() override {}
};

// The synchronisation after a login (its own tests are the economy's).
struct NoSynchronisation : ISynchronizeBackendOperation {
  engine::RoutinePtr Run(bool, TimeoutBehaviourType) override { return nullptr; }
};

struct NoNotifications : IPendingNotifications {
  void Initialize() override {}
  bool CanDisplayNotifications() const override { return false; }
  std::shared_ptr<engine::RoutineHandle> DisplayNotifications() override { return nullptr; }
};

class FriendScreensTest : public EconomyTest {
 protected:
  social_testing::SocialServer social;
  std::shared_ptr<engine::HttpClient> http = std::make_shared<engine::HttpClient>();
  std::shared_ptr<sdk::GraphSocialSdk> sdk;
  std::shared_ptr<LifeRequestsService> service = std::make_shared<LifeRequestsService>();
  std::shared_ptr<Friends> friends = std::make_shared<Friends>();
  std::shared_ptr<GameWeeklyTournamentModel> wt = std::make_shared<GameWeeklyTournamentModel>();
  std::shared_ptr<NetworkStateChangeManager> network = std::make_shared<NetworkStateChangeManager>();
  std::shared_ptr<engine::FakeReachabilitySource> reachability = std::make_shared<engine::FakeReachabilitySource>();
  engine::ScopedReachabilitySource online{reachability};
  std::shared_ptr<ModalSceneManager> modals = std::make_shared<ModalSceneManager>();
  engine::Ref<BlockInputEngine> blocker;
  int refreshes = 0;

  FriendScreensTest() {
    http->AddTrustedCertificates(social.AuthorityPem());
    social.AddUser({Me, "Me Myself", "Me", "Myself"});
    social.AddToken("token-me", Me);

    auto holder = engine::GameObject::Create("DontEverDestroyServices");
    engine::Object::DontDestroyOnLoad(holder.Get());
    holder->AddComponent<DontEverDestroyServices>()->UiCamera = holder->AddComponent<engine::Camera>();
    auto app = engine::GameObject::Create("InputBlocker");
    engine::Object::DontDestroyOnLoad(app.Get());
    blocker = app->AddComponent<BlockInputEngine>();
    auto blockerImage = engine::GameObject::Create("Blocker");
    blockerImage->SetActive(false);
    blocker->blockerImage = blockerImage;

    sdk::GraphSocialSettings settings;
    settings.graphUrl = social.BaseUrl();
    settings.accessToken = "token-me";
    sdk = std::make_shared<sdk::GraphSocialSdk>(settings, http, std::make_shared<graph_answers::GraphJsonReader>());
    friends->loggedIn = true;
    injector.Bind<sdk::ISocialSdk>(sdk);
    injector.Bind<ILifeRequestsService>(service);
    injector.Bind<IFacebookManager>(friends);
    injector.Bind<IFacebookIntegrationService>(permission);
    injector.Bind<IImageCacheService>(std::make_shared<IImageCacheService>());
    injector.Bind<WeeklyTournamentModel>(wt);
    injector.Bind<NetworkStateChangeManager>(network);
    injector.Bind<RewardPopups>(std::make_shared<NoPopups>());
    injector.Bind<HudControllerService>(std::make_shared<HudControllerService>());
    injector.Bind<ModalSceneManager>(modals);
    injector.BindReference<IBlockInputEngine>(*blocker.Get());
    injector.Bind<IPendingNotifications>(std::make_shared<NoNotifications>());
    injector.Bind<ISynchronizeBackendOperation>(std::make_shared<NoSynchronisation>());
    injector.Bind<InboxScreen>(std::make_shared<SocialInboxScreen>());
    injector.Bind<MultiFriendSelectorScreen>(std::make_shared<SocialMultiFriendSelectorScreen>());
    Start();
    injector.Inject(*service);
    bool started = false;
    sdk->Init([&] { started = true; });
    EXPECT_TRUE(StepUntil([&] { return started; }));
    service->RefreshInboxCompleteSignal.AddListener(Callback<>([this] { ++refreshes; }));
    LocalizationService::ResetForTests();
    LocalizationService::Instance().Initialize();
    RegisterModalBackgroundScreen();
    RegisterPopupScreens();
    RegisterInboxScreen();
    RegisterMultiFriendSelectorScreen();
    EXPECT_TRUE(StepUntilDone(runner->StartRoutine(modals->LoadModalBackground())));
  }
  ~FriendScreensTest() override { LocalizationService::ResetForTests(); }
  std::shared_ptr<Permission> permission = std::make_shared<Permission>();
  engine::ScopedDeviceFacts english{[] {
    auto f = engine::CurrentDeviceFacts();
    f.systemLanguage = "English";
    return f;
  }()};

  void AddFriend(const std::string& id, const std::string& name) {
    friends->friends.insert_or_assign(id, FacebookUserData(id, name, name, ""));
    social.AddUser({id, name, name, ""});
  }
  bool Refresh() {
    const int before = refreshes;
    service->RefreshInbox();
    return StepUntil([&] { return refreshes > before; });
  }

  // The inbox, opened as the navigation bar does.
  engine::Ref<InboxRoot> OpenInbox() {
    opening = factory.Get<ShowInboxAsyncCommand>()->ExecuteAsync();
    EXPECT_TRUE(StepUntil([&] { return SceneRoot::HasInstance<InboxRoot>(); }));
    world.StepFrames(3);
    return SceneRoot::GetInstance<InboxRoot>();
  }
  // The active rows, in order.
  static std::vector<engine::Ref<InboxEntryCellController>> Rows(InboxRoot& inbox) {
    std::vector<engine::Ref<InboxEntryCellController>> rows;
    for (auto* child : inbox._cellContainer->transform().children())
      if (child->gameObject().activeSelf())
        if (auto row = child->gameObject().GetComponent<InboxEntryCellController>()) rows.push_back(row);
    return rows;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  static bool Shown(const engine::Ref<engine::Button>& button) { return button && button->gameObject().activeSelf(); }

  // The weekly tournament's friend rows as a refresh leaves them: id and ask/send cooldowns.
  struct Row {
    std::string id;
    std::int32_t askSeconds = 0, sendSeconds = 0;
  };
  void SetWeeklyRows(const std::vector<Row>& rows) {
    GameWeeklyTournamentModel::CachedData data;
    for (const Row& r : rows) {
      WtResponseData::BackendPlayerData backend;
      backend.FacebookId = r.id;
      backend._askLifeCapRemainingSeconds = r.askSeconds;
      backend._sendLifeCapRemainingSeconds = r.sendSeconds;
      const FacebookUserData* user = friends->friends.find(r.id);
      data.CachedFriendModels.push_back(std::make_shared<GameWeeklyTournamentPlayerModel>(
          user ? std::optional<FacebookUserData>(*user) : std::optional<FacebookUserData>(FacebookUserData(r.id, "x", "x", "")),
          backend));
    }
    ASSERT_TRUE(data.Save(GameWeeklyTournamentModel::StoreName, nullptr));
    injector.Inject(*wt);
    wt->Initialize();
  }
  engine::Ref<MultiFriendSelectorRoot> OpenSelector(MultiFriendSelectorType type,
                                                    std::optional<std::vector<std::string>> ids = {}) {
    opening = factory.Get<ShowMultiFriendSelectorAsyncCommand>()->ExecuteAsync(type, ids);
    StepUntil([&] {
      auto root = SceneRoot::GetInstance<MultiFriendSelectorRoot>();
      return (root && !root->_headerTxt->text.empty()) || opening->IsDone() || SceneRoot::HasInstance<PopupRoot>();
    });
    world.StepFrames(3);
    return SceneRoot::GetInstance<MultiFriendSelectorRoot>();
  }
  static std::vector<std::string> Listed(MultiFriendSelectorRoot& selector) {
    std::vector<std::string> ids;
    for (const auto& cell : selector.Cells()) ids.push_back(cell->FbUserData.UserId);
    return ids;
  }

  std::shared_ptr<engine::RoutineHandle> opening;
};

TEST_F(FriendScreensTest, each_panel_shows_for_its_state_with_the_header_and_a_row_for_every_request) {
  AddFriend("2001", "Ann Sender");
  AddFriend("2002", "Bea Asker");
  // Not logged in: the login panel alone, whatever the inbox holds.
  friends->loggedIn = false;
  social.AddAppRequest(Me, "2001", "send_life:lives:1:5:");
  ASSERT_TRUE(Refresh());
  auto inbox = OpenInbox();
  ASSERT_TRUE(inbox);
  EXPECT_TRUE(Shown(inbox->_lockedBecauseFBPanel));
  EXPECT_FALSE(Shown(inbox->_noRequestPanel));
  EXPECT_FALSE(Shown(inbox->_requestAvailablePanel));
  inbox->Dismiss();
  ASSERT_TRUE(StepUntilDone(opening));
  ASSERT_TRUE(StepUntil([&] { return !SceneRoot::HasInstance<InboxRoot>(); }));

  // Logged in: one request, the singular header; the sender's name and the claim button.
  friends->loggedIn = true;
  inbox = OpenInbox();
  EXPECT_FALSE(Shown(inbox->_lockedBecauseFBPanel));
  EXPECT_FALSE(Shown(inbox->_noRequestPanel));
  EXPECT_TRUE(Shown(inbox->_requestAvailablePanel));
  EXPECT_EQ(inbox->_requestAvailableHeaderText->text, "1 request from a friend");
  auto rows = Rows(*inbox);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->_userNameTxt->text, "Ann Sender");
  EXPECT_EQ(rows[0]->_descriptionTxt->text, "Ann Sender sent you a life.");
  EXPECT_TRUE(Shown(rows[0]->_claimLivesButton));
  EXPECT_FALSE(Shown(rows[0]->_sendLivesButton));
  EXPECT_EQ(rows[0]->_userImageCache->ImageId(), std::optional<std::string>("fb_2001"));
  EXPECT_EQ(rows[0]->_debugFacebookIdText->text, "");

  // A finished refresh redraws: three requests in inbox order, the plural header; an ask
  // shows the send button, a response the claim button; a stranger keeps the layout's name.
  social.AddAppRequest(Me, "2002", "ask_life:lives:1:5:");
  social.AddAppRequest(Me, "3999", "ask_life_response:lives:1:5:");
  ASSERT_TRUE(Refresh());
  world.StepFrames(2);
  EXPECT_EQ(inbox->_requestAvailableHeaderText->text, "3 requests from your friends");
  rows = Rows(*inbox);
  ASSERT_EQ(rows.size(), 3u);
  std::vector<std::string> senders;
  for (const auto& row : rows) senders.push_back(row->Request()->senderFacebookUserId.value_or("-"));
  EXPECT_EQ(senders, (std::vector<std::string>{"2001", "2002", "3999"}));
  EXPECT_FALSE(Shown(rows[1]->_claimLivesButton));
  EXPECT_TRUE(Shown(rows[1]->_sendLivesButton));
  EXPECT_EQ(rows[1]->_descriptionTxt->text, "Bea Asker asked you for a life.");
  EXPECT_TRUE(Shown(rows[2]->_claimLivesButton));
  EXPECT_FALSE(Shown(rows[2]->_sendLivesButton));
  EXPECT_EQ(rows[2]->_userNameTxt->text, "");
  EXPECT_TRUE(Logged("no friend with key: 3999 found!"));
}

TEST_F(FriendScreensTest, an_empty_inbox_asks_friends_only_while_online_and_a_reenabled_inbox_still_redraws) {
  // Logged in with no refresh finished yet: the empty panel.
  auto inbox = OpenInbox();
  ASSERT_TRUE(inbox);
  EXPECT_TRUE(Shown(inbox->_noRequestPanel));
  EXPECT_FALSE(Shown(inbox->_requestAvailablePanel));
  EXPECT_TRUE(inbox->_askFriendsButton->interactable);

  reachability->Set(engine::NetworkReachability::NotReachable);
  network->OnNetworkReachabilityChange().Dispatch(NetworkStateChangeManager::OnlineState::Offline);
  EXPECT_FALSE(inbox->_askFriendsButton->interactable);
  reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  network->OnNetworkReachabilityChange().Dispatch(NetworkStateChangeManager::OnlineState::Online);
  EXPECT_TRUE(inbox->_askFriendsButton->interactable);

  // Disabled and enabled again, it still listens.
  inbox->gameObject().SetActive(false);
  inbox->gameObject().SetActive(true);
  AddFriend("2001", "Ann Sender");
  social.AddAppRequest(Me, "2001", "send_life:lives:1:5:");
  ASSERT_TRUE(Refresh());
  EXPECT_TRUE(Shown(inbox->_requestAvailablePanel));
  EXPECT_EQ(Rows(*inbox).size(), 1u);
}

TEST_F(FriendScreensTest, claim_answer_and_accept_all_reach_the_accept_call_and_a_failed_deletion_keeps_its_row) {
  AddFriend("2001", "Ann Sender");
  AddFriend("2002", "Bea Asker");
  AddFriend("2003", "Cy Third");
  const std::string sent = social.AddAppRequest(Me, "2001", "send_life:lives:1:5:");
  const std::string asked = social.AddAppRequest(Me, "2002", "ask_life:lives:1:5:");
  const std::string third = social.AddAppRequest(Me, "2003", "send_life:lives:1:5:");
  ASSERT_TRUE(Refresh());
  auto inbox = OpenInbox();
  ASSERT_EQ(Rows(*inbox).size(), 3u);

  // Removing the first row while its deletion fails: the redraw on the failed answer keeps
  // it listed (the inbox listens before this test does).
  social.SetFault("/" + sent, social_testing::SocialFault{500});
  std::optional<std::size_t> rowsAtAnswer;
  std::optional<bool> answerSuccess;
  Callback<ILifeRequestsService::ConsumeRequestResult> atAnswer([&](const ILifeRequestsService::ConsumeRequestResult& r) {
    answerSuccess = r.isSuccess;
    rowsAtAnswer = Rows(*inbox).size();
  });
  service->ConsumeLifeRequestResultSignal.AddListenerOnce(atAnswer);
  const int before = refreshes;
  Rows(*inbox)[0]->_removeEntryButton->Press();
  ASSERT_TRUE(StepUntil([&] { return rowsAtAnswer.has_value(); }));
  EXPECT_EQ(answerSuccess, std::optional<bool>(false));
  EXPECT_EQ(rowsAtAnswer, std::optional<std::size_t>(3));
  EXPECT_EQ(Rows(*inbox)[0]->Request()->appRequestId, sent);
  // The removal then refreshes the inbox; the loopback server had dropped the request
  // before failing its answer, so the refreshed list no longer holds it.
  ASSERT_TRUE(StepUntil([&] { return refreshes > before; }));
  social.ClearFaults();
  world.StepFrames(2);
  ASSERT_EQ(Rows(*inbox).size(), 2u);

  // Answering the ask: the accept call, then the row is gone.
  ASSERT_EQ(Rows(*inbox)[0]->Request()->appRequestId, asked);
  Rows(*inbox)[0]->_sendLivesButton->Press();
  ASSERT_TRUE(StepUntil([&] { return Rows(*inbox).size() == 1; }));
  ASSERT_TRUE(StepUntil([&] { return !BodyOf("/requests/accept").empty(); }));
  EXPECT_NE(BodyOf("/requests/accept").find(asked), std::string::npos) << BodyOf("/requests/accept");

  // Accept and send all: the rest, through the accept call; the empty panel follows.
  inbox->_acceptAndSendButton->Press();
  ASSERT_TRUE(StepUntil([&] { return Shown(inbox->_noRequestPanel); }));
  std::vector<std::string> accepts;
  ASSERT_TRUE(StepUntil([&] {
    accepts.clear();
    for (const auto& r : server.Requests())
      if (r.path == "/requests/accept") accepts.push_back(r.body);
    return accepts.size() == 2;
  }));
  EXPECT_NE(accepts[1].find(third), std::string::npos);
}

TEST_F(FriendScreensTest, login_offline_shows_the_offline_popup_a_failed_login_keeps_the_inbox_a_successful_one_closes_it) {
  SetWeeklyRows({});
  friends->loggedIn = false;
  auto inbox = OpenInbox();
  reachability->Set(engine::NetworkReachability::NotReachable);
  inbox->_loginButton->Press();
  ASSERT_TRUE(StepUntil([&] { return SceneRoot::HasInstance<PopupRoot>(); }));
  EXPECT_FALSE(inbox->Dismissed());
  SceneRoot::GetInstance<PopupRoot>()->Dismiss();
  ASSERT_TRUE(StepUntil([&] { return !SceneRoot::HasInstance<PopupRoot>(); }));

  // Online, the game server refusing the account merge: logged out again, the login's own
  // popup, and the inbox stays with its login panel.
  reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  server.SetHandler("/game/setup", [](const game_testing::GameRequest&) {
    SetupAnswer answer;
    answer.applicationSetup = R"({"remaining_challenge_time":"3600"})";
    return game_testing::GameAnswer{200, answer.Text()};
  });
  server.SetFault("/ios/merge_accounts", game_testing::GameFault{.status = 500, .sticky = true});
  inbox->_loginButton->Press();
  ASSERT_TRUE(StepUntil([&] { return SceneRoot::HasInstance<PopupRoot>(); }));
  EXPECT_FALSE(friends->IsLoggedIn());
  EXPECT_FALSE(inbox->Dismissed());
  EXPECT_FALSE(opening->IsDone());
  SceneRoot::GetInstance<PopupRoot>()->Dismiss();
  ASSERT_TRUE(StepUntil([&] { return !SceneRoot::HasInstance<PopupRoot>(); }));
  world.StepFrames(5);
  EXPECT_FALSE(inbox->Dismissed());
  EXPECT_TRUE(Shown(inbox->_lockedBecauseFBPanel));
  server.ClearFaults();

  // The login process runs (merge, then set-up on the game server); logged in, the inbox
  // closes and its show command ends.
  inbox->_loginButton->Press();
  ASSERT_TRUE(StepUntil([&] {
    const auto paths = Paths();
    return std::find(paths.begin(), paths.end(), "/game/setup") != paths.end();
  }));
  ASSERT_TRUE(StepUntilDone(opening));
  EXPECT_TRUE(friends->IsLoggedIn());
  EXPECT_FALSE(SceneRoot::HasInstance<PopupRoot>());
  EXPECT_EQ(Paths().front(), "/ios/merge_accounts");
}

TEST_F(FriendScreensTest, a_refused_friend_list_permission_opens_no_selector) {
  AddFriend("2001", "Ann");
  SetWeeklyRows({{"2001"}});
  permission->granted = false;
  // The player declines (the session opens, the permission still missing); the social
  // network fails to answer the ask.
  const std::optional<social_testing::SocialFault> asks[] = {std::nullopt, social_testing::SocialFault{500}};
  for (const auto& fault : asks) {
    if (fault) social.SetFault("/me", *fault);
    const int before = social.Count("GET", "/me");
    EXPECT_FALSE(OpenSelector(MultiFriendSelectorType::Ask));
    ASSERT_TRUE(StepUntilDone(opening));
    EXPECT_GT(social.Count("GET", "/me"), before) << "the permission was asked for";
    EXPECT_FALSE(SceneRoot::HasInstance<MultiFriendSelectorRoot>());
    EXPECT_FALSE(SceneRoot::HasInstance<PopupRoot>());
    social.ClearFaults();
  }
  // Granted: the selector opens without asking.
  permission->granted = true;
  const int before = social.Count("GET", "/me");
  auto selector = OpenSelector(MultiFriendSelectorType::Ask);
  ASSERT_TRUE(selector);
  EXPECT_EQ(Listed(*selector), std::vector<std::string>{"2001"});
  EXPECT_EQ(social.Count("GET", "/me"), before);
}

TEST_F(FriendScreensTest, the_selector_lists_playing_friends_out_of_cooldown_all_selected_and_confirm_follows_them) {
  for (int i = 0; i < 5; ++i) AddFriend(std::to_string(2001 + i), "Friend " + std::to_string(i));
  // 2003 is in the ask cooldown, 2005 does not play the week, 4000 plays but is no friend.
  SetWeeklyRows({{"2001"}, {"2002", 0, 900}, {"2003", 600}, {"2004"}, {"4000"}});
  auto selector = OpenSelector(MultiFriendSelectorType::Ask);
  ASSERT_TRUE(selector);
  for (auto& m : log.Messages(engine::LogType::Exception)) ADD_FAILURE() << m;
  EXPECT_EQ(Listed(*selector), (std::vector<std::string>{"2001", "2002", "2004"}));
  for (const auto& cell : selector->Cells()) EXPECT_TRUE(cell->IsSelected());
  EXPECT_EQ(selector->_headerTxt->text, "Ask friends for lives");
  EXPECT_EQ(selector->_confirmBtnTxt->text, "Ask");
  EXPECT_EQ(selector->_friendsBar->Text(), "Asked 1 of 5 friends");
  EXPECT_FLOAT_EQ(selector->_friendsBar->progressFill(), 0.2f);
  EXPECT_TRUE(selector->_confirmBtn->interactable);

  // Unselecting all makes the confirm button unusable; one selected makes it usable again.
  for (const auto& cell : selector->Cells()) cell->_toggle->toggle()->SetIsOn(false);
  EXPECT_FALSE(selector->_confirmBtn->interactable);
  selector->Cells()[0]->_toggle->toggle()->SetIsOn(true);
  selector->Cells()[2]->_toggle->toggle()->SetIsOn(true);
  EXPECT_TRUE(selector->_confirmBtn->interactable);

  // Confirm asks the selected ones (in the container's order); the tournament refresh that
  // follows puts them in cooldown and they leave; the one left stays unselected, listed.
  selector->_confirmBtn->Press();
  ASSERT_TRUE(StepUntil([&] { return social.AppRequestDataFor("2004").size() == 1; }));
  EXPECT_EQ(social.AppRequestDataFor("2001").size(), 1u);
  EXPECT_TRUE(social.AppRequestDataFor("2002").empty());
  ASSERT_TRUE(StepUntil([&] {
    const auto paths = Paths();
    return std::count(paths.begin(), paths.end(), "/requests/sent") == 1;
  }));
  // The ask command refreshes the weekly tournament; the game server now reports the ask
  // cooldown of 2001 and 2004 (and none for 2003 and 2005, whose rows it never had).
  ASSERT_TRUE(StepUntil([&] { return !selector || Listed(*selector) == std::vector<std::string>{"2002", "2003", "2005"}; }))
      << ::testing::PrintToString(Listed(*selector)) << selector->_friendsBar->Text() << " " << wt->GetOpponentsCount();
  ASSERT_TRUE(selector);
  EXPECT_FALSE(selector->Cells()[0]->IsSelected()) << "the cell of a friend still listed is kept";
  EXPECT_TRUE(selector->Cells()[1]->IsSelected()) << "a new cell starts selected";
  EXPECT_FALSE(selector->Dismissed());
  // The bar animates to the new value and shows its text at the end (the player's own row
  // counts among the weekly players).
  EXPECT_TRUE(StepUntil([&] { return selector->_friendsBar->Text() == "Asked 2 of 6 friends"; }))
      << selector->_friendsBar->Text();

  // Everybody asked: after the refresh nobody is left and the selector closes itself.
  selector->Cells()[0]->_toggle->toggle()->SetIsOn(true);
  selector->_confirmBtn->Press();
  ASSERT_TRUE(StepUntilDone(opening));
  EXPECT_EQ(social.AppRequestDataFor("2005").size(), 1u);
}

TEST_F(FriendScreensTest, the_selector_closes_without_players_and_offline_and_a_send_dismiss_sends_first) {
  AddFriend("2001", "Ann");
  AddFriend("2002", "Bea");
  // No weekly players: nothing listed, the bar at 0, closed at once.
  SetWeeklyRows({});
  auto closed = OpenSelector(MultiFriendSelectorType::Send);
  EXPECT_TRUE(!closed || closed->Dismissed());
  ASSERT_TRUE(StepUntilDone(opening));

  // Offline: the offline popup and no selector.
  SetWeeklyRows({{"2001"}, {"2002"}});
  reachability->Set(engine::NetworkReachability::NotReachable);
  EXPECT_FALSE(OpenSelector(MultiFriendSelectorType::Send));
  EXPECT_TRUE(StepUntil([&] { return SceneRoot::HasInstance<PopupRoot>(); }));
  SceneRoot::GetInstance<PopupRoot>()->Dismiss();
  ASSERT_TRUE(StepUntilDone(opening));
  reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

  // A Send with a preselected id: never listed, confirm usable; dismissing sends to it first.
  auto selector = OpenSelector(MultiFriendSelectorType::Send, std::vector<std::string>{"2002"});
  ASSERT_TRUE(selector);
  EXPECT_EQ(Listed(*selector), (std::vector<std::string>{"2001"}));
  EXPECT_EQ(selector->_headerTxt->text, "Send lives to friends");
  EXPECT_EQ(selector->_friendsBar->Text(), "Sent lives to 0 of 2 friends");
  selector->Cells()[0]->_toggle->toggle()->SetIsOn(false);
  EXPECT_TRUE(selector->_confirmBtn->interactable);
  selector->_closeButton->Press();
  ASSERT_TRUE(StepUntilDone(opening));
  EXPECT_EQ(social.AppRequestDataFor("2002").size(), 1u);
  EXPECT_TRUE(social.AppRequestDataFor("2001").empty());
}


// With GAME_SHOTS_DIR set: the inbox with three requests and the selector with a dozen
// friends, in portrait and landscape.
TEST_F(FriendScreensTest, screenshots_of_the_inbox_and_the_selector) {
  const char* dir = std::getenv("GAME_SHOTS_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "GAME_SHOTS_DIR not set";
  // Pictures for every friend, drawn in code as the cache would hold them.
  struct Pictures : IImageCacheService {
    bool HasSprite(const std::string&) const override { return true; }
    std::shared_ptr<const engine::Sprite> GetSprite(const std::string& id) override {
      const auto hue = static_cast<std::uint32_t>(std::hash<std::string>{}(id) & 0xFFFFFF) | 0x404040;
      return engine::Sprite::Create(engine::TextureGenerators::Gem(96, engine::GemShape::Round, engine::Color::FromRgb(hue)));
    }
  };
  injector.Bind<IImageCacheService>(std::make_shared<Pictures>());
  engine::Renderer renderer{1};
  auto shot = [&](const std::string& name) {
    world.StepFrames(90);
    renderer.Render();
    renderer.WritePng(std::filesystem::path(dir) / (name + ".png"));
  };
  const char* names[] = {"Ann Sender", "Bea Asker", "Carlos Ruiz", "Dana Kowalski-Brzęczyszczykiewicz", "Eve", "Farid",
                         "Grace Hopper", "Hiro Tanaka", "Ines", "Jonas Maximilian Wolfgang Müller", "Kim", "Lena"};
  for (int i = 0; i < 12; ++i) AddFriend(std::to_string(2001 + i), names[i]);
  social.AddAppRequest(Me, "2001", "send_life:lives:1:5:");
  social.AddAppRequest(Me, "2002", "ask_life:lives:1:5:");
  social.AddAppRequest(Me, "2004", "send_life_response:lives:1:5:");
  ASSERT_TRUE(Refresh());
  std::vector<Row> rows;
  for (int i = 0; i < 12; ++i) rows.push_back({std::to_string(2001 + i), i == 11 ? 600 : 0});
  SetWeeklyRows(rows);
  for (const bool landscape : {false, true}) {
    if (landscape) engine::Screen::SetSize(1088, 612);
    else engine::Screen::SetSize(489, 870);
    const std::string suffix = landscape ? "-landscape" : "-portrait";
    auto inbox = OpenInbox();
    ASSERT_TRUE(inbox);
    shot("inbox" + suffix);
    inbox->Dismiss();
    ASSERT_TRUE(StepUntilDone(opening));
    world.StepFrames(30);
    auto selector = OpenSelector(MultiFriendSelectorType::Ask);
    ASSERT_TRUE(selector);
    shot("friend-selector" + suffix);
    selector->Dismiss();
    ASSERT_TRUE(StepUntilDone(opening));
    world.StepFrames(30);
  }
}

}  // namespace
