// The desktop's web support desk: pages open through the platform's URL opener, only on an
// https site, with the FAQ id as one encoded path segment; the player's data never leaves
// the SDK layer.
#include <gtest/gtest.h>

#include "engine/platform/platform_actions.h"
#include "engine/runtime/log_capture.h"
#include "sdk/support_desk/web_support_desk.h"

namespace {

// Keeps each address instead of opening it, and answers true so the caller sees a successful
// opening.
struct RecordingActions : engine::PlatformActions {
  std::vector<std::string> opened;
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void MoveToBackground() override {}
};

// Swaps the process-wide platform actions for the recorder and puts the earlier ones back at the
// end, so later tests don't inherit it. The recorder must be declared before previous, whose
// initializer installs it.
struct WebSupportDeskTest : ::testing::Test {
  std::shared_ptr<RecordingActions> actions = std::make_shared<RecordingActions>();
  std::shared_ptr<engine::PlatformActions> previous = engine::Platform::SetActions(actions);
  ~WebSupportDeskTest() override { engine::Platform::SetActions(previous); }
};

TEST_F(WebSupportDeskTest, the_list_and_single_faqs_open_pages_of_the_site_with_the_id_encoded) {
  engine::LogCapture log;
  // The slash at the end is deliberate: the expected addresses show it dropped, so "/faq/" is
  // joined with a single slash.
  sdk::WebSupportSdk desk("https://support.example/gem-rush/");
  // Identity and metadata are set before any page opens, so the searches below have real values to
  // look for.
  desk.SetUserIdentifier("user-42");
  desk.SetNameAndEmail("Ann Player", "");
  desk.SetMetaData({{"device_id", std::string("device-secret")}, {"hs-tags", std::vector<std::string>{"paid"}}});
  desk.ShowFAQs({{"enableContactUs", "always"}});
  desk.ShowSingleFAQ("2467", {});
  // Slashes, the question mark and the hash would change the path, query or fragment if left raw.
  // Encoded, the whole id stays one segment; the dots may remain, since "..%2F" holds no real
  // slash.
  desk.ShowSingleFAQ("../../admin?x=1&y=<script>#frag", {});
  // Encoding works on UTF-8 bytes: the letter takes two, %C3%BC, followed by %20 for the space and
  // %2F for the slash.
  desk.ShowSingleFAQ("ü /", {});
  EXPECT_EQ(actions->opened, (std::vector<std::string>{
                                 "https://support.example/gem-rush",
                                 "https://support.example/gem-rush/faq/2467",
                                 "https://support.example/gem-rush/faq/..%2F..%2Fadmin%3Fx%3D1%26y%3D%3Cscript%3E%23frag",
                                 "https://support.example/gem-rush/faq/%C3%BC%20%2F",
                             }));
  for (const auto& address : actions->opened)
    for (const char* secret : {"user-42", "Ann", "device-secret"}) EXPECT_EQ(address.find(secret), std::string::npos);
  // The log is searched as well, because a message could carry the player's data even when the
  // address doesn't.
  for (const auto& entry : log.Entries())
    for (const char* secret : {"user-42", "Ann", "device-secret"})
      EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
}

TEST_F(WebSupportDeskTest, without_an_https_site_nothing_opens_and_a_warning_says_why) {
  // In order: no site, plain http, another scheme, https without a host, and a host with a space.
  for (const char* site : {"", "http://support.example", "javascript:alert(1)", "https://", "https://a b.example"}) {
    engine::LogCapture log;
    sdk::WebSupportSdk desk(site);
    desk.ShowFAQs({});
    desk.ShowSingleFAQ("12", {});
    // One warning for each of the two calls. The capture starts before the desk is built, so a
    // warning from the constructor would break the count.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u) << site;
  }
  EXPECT_TRUE(actions->opened.empty());
}

TEST_F(WebSupportDeskTest, the_unread_count_answers_zero_to_the_installed_receiver) {
  sdk::WebSupportSdk desk("https://support.example");
  std::vector<std::string> heard;
  desk.SetMessageReceiver([&](const std::string& object, const std::string& method, const std::string& text) {
    heard.push_back(object + "." + method + "(" + text + ")");
  });
  desk.Install("k", "d", "a", {{sdk::ISupportSdk::ReceiverObjectKey, "HelpshiftService"}});
  desk.RequestUnreadMessagesCount(true);
  // Checked straight after the request, without a poll, so the answer has to arrive inside the
  // call.
  EXPECT_EQ(heard, std::vector<std::string>{"HelpshiftService.didReceiveUnreadMessagesCount(0)"});
}

TEST(PercentEncodeSegment, keeps_only_unreserved_characters) {
  EXPECT_EQ(sdk::PercentEncodeSegment("AZaz09-._~"), "AZaz09-._~");
  // The length is passed because a plain literal would end at the zero byte. The percent sign is
  // encoded too, so text that is already encoded gets encoded again.
  EXPECT_EQ(sdk::PercentEncodeSegment(std::string("a\0b/%", 5)), "a%00b%2F%25");
  EXPECT_EQ(sdk::PercentEncodeSegment(""), "");
}

TEST(DesktopAppPlatform, the_dependency_check_answers_unavailable) {
  sdk::DesktopAppPlatform platform;
  // Starts empty, so a check that didn't answer before returning would fail the comparison.
  std::optional<sdk::IAppPlatform::DependencyStatus> answer;
  platform.CheckDependencies([&](sdk::IAppPlatform::DependencyStatus status) { answer = status; });
  EXPECT_EQ(answer, sdk::IAppPlatform::DependencyStatus::UnavailableOther);
}

}  // namespace
