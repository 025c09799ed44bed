// The support desk over a recording SDK: the install, the language, the metadata map and
// tags for each kind of player, the contact-us configurations, the count callbacks and the
// push-token registration after the app platform's dependency check.
#include <gtest/gtest.h>

#include "engine/platform/platform_actions.h"
#include "engine/runtime/log_capture.h"
#include "foundation/threading/loom3d.h"
#include "foundation/threading/main_thread_computation_queue.h"
#include "sdk/support_desk/testing/recording_support_sdk.h"
#include "social/support_desk/helpshift_service.h"

namespace {

using sdk::ISupportSdk;
using Status = sdk::IAppPlatform::DependencyStatus;

// Stands in for the player's data with fixed answers. Only paid, gold, coins and name can be
// changed, because those four decide what the desk is sent; the defaults describe a player without
// payments, currency or name.
struct Player : IHelpshiftServiceMetaDataProvider {
  bool paid = false;
  int gold = 0, coins = 0;
  std::string name;
  std::string GetUserId() override { return "u-1"; }
  std::string GetDeviceId() override { return "d-1"; }
  std::string GetUsername() override { return name; }
  std::string GetAppVersion() override { return "1.2.3"; }
  int GetPlayerLevel() override { return 7; }
  int GetWeeklyHighscore() override { return 5000; }
  int GetPlayedRounds() override { return 31; }
  int GetAmountOfGold() override { return gold; }
  int GetAmountOfCoins() override { return coins; }
  bool IsPaidUser() override { return paid; }
  std::string GetPlatformAsShortenedString() override { return "android"; }
  std::string GetBuildEnvironment() override { return "loom"; }
};

// The declaration order matters: members are initialised from top to bottom, and the service's
// initialiser already uses desk and platform. A test that wants another desk or platform has to
// build a new service as well, since the constructor took the earlier ones.
struct HelpshiftServiceTest : ::testing::Test {
  std::shared_ptr<sdk::RecordingSupportSdk> desk = std::make_shared<sdk::RecordingSupportSdk>();
  std::shared_ptr<sdk::ScriptedAppPlatform> platform = std::make_shared<sdk::ScriptedAppPlatform>();
  std::unique_ptr<HelpshiftService> service = std::make_unique<HelpshiftService>(desk, platform);

  // Runs before each test body, but after the fixture's members, the service included, have been
  // constructed.
  void SetUp() override { Loom3D::Init(); }
  // Runs start-up to its end, so a test can check the results on the next line. Tests about the
  // gap between asking and answering call Initialize themselves and drain later.
  void Start() {
    service->Initialize();
    MainThreadComputationQueue::Drain();  // the dependency answer comes on the main thread
  }
};

// Makes either kind of metadata value comparable as text. A plain string comes back as it is; a
// tag list such as {"1.2.3", "loom"} becomes "[1.2.3][loom]", and an empty list becomes an empty
// string.
std::string Text(const ISupportSdk::MetaValue& value) {
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  std::string joined;
  for (const auto& tag : std::get<std::vector<std::string>>(value)) joined += "[" + tag + "]";
  return joined;
}

// Keeps the order in which the entries are iterated, so comparing the result checks order as well
// as content. Every entry ends with a space, which is why the expected maps end with one too.
std::string Map(const ISupportSdk::MetaData& data) {
  std::string out;
  for (const auto& [key, value] : data) out += key + "=" + Text(value) + " ";
  return out;
}

TEST_F(HelpshiftServiceTest, initialising_installs_with_the_configuration_sets_the_language_and_asks_the_count) {
  // Has to be set before Start, because the count is requested during start-up.
  desk->countAnswer = "4";
  Start();
  ASSERT_EQ(desk->installs.size(), 1u);
  EXPECT_EQ(desk->installs[0].config, (ISupportSdk::Config{{"notificationIcon", "notification_icon_small"},
                                                           {"largeNotificationIcon", "notification_icon"},
                                                           {"notificationSound", "notification_sound"},
                                                           {"enableInAppNotification", "yes"},
                                                           {ISupportSdk::ReceiverObjectKey, "HelpshiftService"}}));
  EXPECT_EQ(desk->installs[0].apiKey, DeviceHelpshiftServiceInternal::API_KEY);
  EXPECT_EQ(desk->languages, std::vector<std::string>{"en"});
  EXPECT_EQ(desk->countRequests, std::vector<bool>{true});
  EXPECT_EQ(service->GetNotificationCount(), 4);
}

TEST_F(HelpshiftServiceTest, the_metadata_map_follows_the_player) {
  struct Case {
    bool paid;
    int gold, coins;
    std::string name;
    std::string map;
  };
  // The entries that are the same for every player. The user id of the service platform is empty
  // in this test, so its key is followed directly by the separating space.
  const std::string tail = "played_rounds=31 device_id=d-1 user_id=u-1 version=1.2.3 vyxuserid= ";
  // Gold and coins are left out separately when they are zero: the third player has coins=5 and no
  // gold entry. Paying changes two places, the usertype entry and the extra leading tag.
  for (const Case& c : std::vector<Case>{
           {false, 0, 0, "", "usertype=non-paid level=7 score=5000 " + tail + "hs-tags=[1.2.3][loom][android] "},
           {true, 12, 900, "Ann", "usertype=paid level=7 score=5000 gold=12 coins=900 " + tail +
                                     "hs-tags=[paid][1.2.3][loom][android] "},
           {false, 0, 5, "", "usertype=non-paid level=7 score=5000 coins=5 " + tail + "hs-tags=[1.2.3][loom][android] "},
       }) {
    // A fresh desk for each player lets the recorded calls be counted from zero. The service must
    // be rebuilt with it, or it would go on reporting to the previous desk.
    desk = std::make_shared<sdk::RecordingSupportSdk>();
    service = std::make_unique<HelpshiftService>(desk, platform);
    Start();
    Player player;
    player.paid = c.paid;
    player.gold = c.gold;
    player.coins = c.coins;
    player.name = c.name;
    service->ShowFAQ(player);
    service->ShowSingleFAQ("2467", player);
    // Both ways of opening the FAQ send the metadata again, hence two records after two calls.
    ASSERT_EQ(desk->metaData.size(), 2u);
    EXPECT_EQ(Map(desk->metaData[0]), c.map);
    EXPECT_EQ(desk->userIds, (std::vector<std::string>{"u-1", "u-1"}));
    // A name is passed on only if there is one, and the e-mail beside it is empty. Without a name
    // the desk gets no such call, not a call with two empty strings.
    if (c.name.empty())
      EXPECT_TRUE(desk->namesAndEmails.empty());
    else
      EXPECT_EQ(desk->namesAndEmails[0], (std::pair<std::string, std::string>{"Ann", ""}));
    const ISupportSdk::Config contact{{"enableContactUs", c.paid ? "always" : "after_viewing_faqs"}};
    ASSERT_EQ(desk->faqs.size(), 2u);
    // The general FAQ is recorded without an id, the single one with the id that was passed in;
    // both carry the same contact-us setting.
    EXPECT_FALSE(desk->faqs[0].id);
    EXPECT_EQ(desk->faqs[0].config, contact);
    EXPECT_EQ(desk->faqs[1].id, "2467");
    EXPECT_EQ(desk->faqs[1].config, contact);
  }
}

TEST_F(HelpshiftServiceTest, count_callbacks_store_the_number_or_zero_with_the_warning) {
  Start();
  struct Case {
    const char* method;
    const char* text;
    int count;
    const char* warning;
  };
  // The whole text must be a number that fits an int. A minus sign is accepted, but "3x" fails on
  // its trailing letter, an empty text has no digits, and 99999999999 is above the 32-bit limit of
  // 2147483647. The in-app callback has its own wording for the warning.
  for (const Case& c : std::vector<Case>{
           {"didReceiveNotificationCount", "3", 3, nullptr},
           {"didReceiveUnreadMessagesCount", "12", 12, nullptr},
           {"didReceiveInAppNotificationCount", "-2", -2, nullptr},
           {"didReceiveNotificationCount", "", 0, "Could not parse helpshift notification count. Count: "},
           {"didReceiveUnreadMessagesCount", "3x", 0, "Could not parse helpshift notification count. Count: 3x"},
           {"didReceiveInAppNotificationCount", "99999999999", 0,
            "Could not parse helpshift In-app notification count. Count: 99999999999"},
       }) {
    // Starts each case from 7, so a failed parse has to write the zero itself; a count left
    // untouched would show up as 7.
    service->OnMessage("HelpshiftService", "didReceiveNotificationCount", "7");
    // Created after the preparing call, so it holds only what the tested callback logs.
    engine::LogCapture log;
    service->OnMessage("HelpshiftService", c.method, c.text);
    EXPECT_EQ(service->GetNotificationCount(), c.count) << c.method << " " << c.text;
    const auto warnings = log.Messages(engine::LogType::Warning);
    if (c.warning)
      EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
    else
      EXPECT_TRUE(warnings.empty());
  }
  // The last case left the count at 0, so a 9 here would mean that a message for another object or
  // with an unknown method had been accepted.
  service->OnMessage("SomethingElse", "didReceiveNotificationCount", "9");
  service->OnMessage("HelpshiftService", "unknownMethod", "9");
  EXPECT_EQ(service->GetNotificationCount(), 0);
}

TEST_F(HelpshiftServiceTest, push_tokens_are_registered_only_after_the_dependency_check_passed) {
  {
    engine::LogCapture log;
    Start();
    EXPECT_EQ(log.Messages(engine::LogType::Warning),
              std::vector<std::string>{"[Firebase] dependency error: UnavailableOther"});
    EXPECT_FALSE(platform->listener);
  }
  // The second half needs a platform that answers Available. The answer is set before Initialize,
  // which is where the check is started.
  platform = std::make_shared<sdk::ScriptedAppPlatform>();
  platform->answer = Status::Available;
  service = std::make_unique<HelpshiftService>(desk, platform);
  service->Initialize();
  EXPECT_FALSE(platform->listener);  // not before the main thread handled the answer
  MainThreadComputationQueue::Drain();
  ASSERT_TRUE(platform->listener);
  // An empty token is dropped: two tokens arrive and only the second reaches the desk.
  platform->listener("");
  platform->listener("token-1");
  EXPECT_EQ(desk->tokens, std::vector<std::string>{"token-1"});
  service.reset();  // destroyed: unsubscribed
  EXPECT_FALSE(platform->listener);
}

TEST_F(HelpshiftServiceTest, a_service_gone_before_the_answer_arrives_ignores_it) {
  platform->answer = Status::Available;
  service->Initialize();
  // The answer is still waiting in the queue when its service is destroyed. Draining then runs the
  // queued work without the service, and it must not subscribe a listener.
  service.reset();
  MainThreadComputationQueue::Drain();
  EXPECT_FALSE(platform->listener);
}

// Keeps the addresses instead of opening a browser, and reports success to the caller.
struct RecordingActions : engine::PlatformActions {
  std::vector<std::string> opened;
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void MoveToBackground() override {}
};

TEST(HelpshiftInternals, the_editor_form_logs_and_the_browser_form_opens_the_faq_category) {
  auto actions = std::make_shared<RecordingActions>();
  // The actions are shared by the whole process, so the previous ones are kept and put back at the
  // end; otherwise later tests would go on using this recorder.
  auto previous = engine::Platform::SetActions(actions);
  Player player;
  engine::LogCapture log;
  EditorHelpshiftServiceInternal editor;
  editor.ShowFaq(player);
  editor.ShowSingleFaq("1", player);
  EXPECT_EQ(log.Messages(engine::LogType::Log),
            (std::vector<std::string>{"Would show Helpshift FAQ", "Would show Helpshift Single FAQ"}));
  // The site address already ends in a slash, and the expected address shows that the category
  // path is added without doubling it. The FAQ id "1" has no effect on the result.
  WebGLHelpshiftServiceInternal web("https://support.example/");
  web.ShowFaq(player);
  web.ShowSingleFaq("1", player);
  EXPECT_EQ(actions->opened, (std::vector<std::string>{"https://support.example/faq/category/20049026",
                                                       "https://support.example/faq/category/20049026"}));
  engine::Platform::SetActions(previous);
}

}  // namespace
