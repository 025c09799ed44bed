// The consent popups: links of their texts (web address, support article id, anything
// else), the legal-popup tracking and, for the tailored-ads popup, the stored answer.
#include <gtest/gtest.h>

#include "engine/runtime/log_capture.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/prompts/glyph_text_link_handler.h"
#include "shell/services/helpshift_commands.h"
#include "shell/settings_screen/tests/settings_screen_fixture.h"

namespace {

// Adds popup loading to the settings fixture; SetUp brings in the background scene before each
// test that uses it.
struct ConsentPopupsTest : ::testing::Test, settings_testing::SettingsFixture {
  void SetUp() override { ASSERT_TRUE(LoadBackground()); }

  // Loads T, lets configure set it up and shows it on the modal stack.
  template <class T>
  engine::Ref<T> Load(std::function<void(T&)> configure = nullptr) {
    auto load = factory.Get<LoadModalSceneCommand<T>>();
    // A load that doesn't finish or yields no root gives an empty Ref, which the tests catch with
    // ASSERT_TRUE. configure runs before ShowModal, so the popup is set up by the time it appears.
    if (!RunUntilDone(load->ExecuteAsync(engine::LoadSceneMode::Additive))) return {};
    if (!load->LoadedSceneRoot()) return {};
    if (configure) configure(*load->LoadedSceneRoot());
    Start(load->ShowModal(true));
    return Shown<T>();
  }
};

TEST(ConsentLinkRule, web_addresses_plain_ids_and_everything_else) {
  using T = ConsentLinkTarget;
  // Covers the edges of the rule: the scheme may be upper case but must lead the link and be
  // followed by an address, and an id may have 64 characters but not 65. The last case passes its
  // length explicitly to keep the NUL as a third character; the plain literal would end at "12"
  // and count as an id.
  const std::vector<std::pair<std::string, T>> cases{
      {"https://terms.example/a?b=1", T::WebAddress}, {"HTTP://T.example", T::WebAddress},
      {"2467", T::Faq}, {"faq_12-b", T::Faq}, {std::string(64, '7'), T::Faq},
      {std::string(65, '7'), T::Nothing}, {"", T::Nothing}, {"javascript:alert('http')", T::Nothing},
      {"file:///etc/passwd", T::Nothing}, {"http//x", T::Nothing}, {"../2467", T::Nothing},
      {"24 67", T::Nothing}, {"https://", T::Nothing}, {std::string("12\0", 3), T::Nothing}};
  for (const auto& [link, target] : cases) EXPECT_EQ(ClassifyConsentLink(link), target) << link;
}

TEST_F(ConsentPopupsTest, the_privacy_popup_opens_web_links_and_faq_ids_and_tracks_shown_and_confirmed) {
  auto popup = Load<GDPRPopupRoot>([](GDPRPopupRoot& root) { root.Configure(); });
  ASSERT_TRUE(popup);
  // Showing the popup already records action 0; confirming it adds 1 further down.
  EXPECT_EQ(legal->actions, std::vector<std::string>{"gdpr:0"});
  GlyphTextLinkHandler::HandleLink("https://terms.example/privacy");
  GlyphTextLinkHandler::HandleLink("2467");
  {
    engine::LogCapture log;
    for (const char* hostile : {"javascript:alert('http')", "file:///etc/passwd", "../../x", "http//x"})
      GlyphTextLinkHandler::HandleLink(hostile);
    // One warning for each of the four refused links; the checks below show that none of them
    // reached the browser or the desk.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 4u);
  }
  world.StepFrames(2);
  EXPECT_EQ(urls->opened, std::vector<std::string>{"https://terms.example/privacy"});
  EXPECT_EQ(desk->shown, std::vector<std::string>{"2467"});
  popup->_button->Press();
  // Input is off as soon as the button is pressed, so a second press can't answer twice.
  EXPECT_FALSE(popup->_canvasGroup->interactable);
  EXPECT_EQ(legal->actions, (std::vector<std::string>{"gdpr:0", "gdpr:1"}));
  GlyphTextLinkHandler::HandleLink("77");  // its handler is gone with it
  world.StepFrames(2);
  EXPECT_EQ(desk->shown, std::vector<std::string>{"2467"});
}

TEST_F(ConsentPopupsTest, the_tailored_ads_popup_stores_the_answer_marks_itself_seen_and_tracks_it) {
  // Declining comes first, which fixes the expected order at the end: 0 for shown, 2 for declined,
  // then 0 and 1 for accepted.
  for (bool accept : {false, true}) {
    auto popup = Load<TailoredAdsPopupRoot>();
    ASSERT_TRUE(popup);
    GlyphTextLinkHandler::HandleLink("31");
    world.StepFrames(2);
    (accept ? popup->_buttonAccept : popup->_buttonDecline)->Press();
    EXPECT_FALSE(popup->_canvasGroup->interactable);
    EXPECT_EQ(settings->TailoredAds(), accept);
    EXPECT_TRUE(settings->TailoredAdsPopupSeen());
    // The declined popup must be gone before the next round loads the same type again.
    ASSERT_TRUE(WaitFor<TailoredAdsPopupRoot>(false, 300));
  }
  // 5 is the version in the fixture's legal-ads configuration.
  EXPECT_EQ(settings->TailoredAdsAcceptedVersion(), 5);
  EXPECT_EQ(desk->shown, (std::vector<std::string>{"31", "31"}));
  EXPECT_EQ(legal->actions, (std::vector<std::string>{"ads:0", "ads:2", "ads:0", "ads:1"}));
}

}  // namespace
