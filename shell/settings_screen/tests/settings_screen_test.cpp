// The settings screen in a menu world: what Configure shows, every handler, the
// personalised-ads switch through the tailored-ads popup until it was accepted once, and the
// orientation change through the restart prompt.
#include <gtest/gtest.h>

#include "shell/localization/right_to_left_text_shaper.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/menu_modals/menu_modal_screens.h"
#include "shell/popups/popup_root.h"
#include "shell/services/helpshift_commands.h"
#include "shell/settings_screen/tests/settings_screen_fixture.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

using Language = LocalizationConstants::Language;
using Orientation = OrientationDropdown::Orientation;

// Joins the gtest life cycle to the shared settings fixture. Each test calls Open itself, so it
// can first change a stored setting that the screen must show.
struct SettingsScreenTest : ::testing::Test, settings_testing::SettingsFixture {
  std::vector<int> quits;
  engine::Ref<SettingsRoot> screen;

  void SetUp() override {
    // The saved format is set through a static call rather than on the fixture, and one test here
    // stores Landscape, so each test starts again from Portrait, which is value 0 in the dropdown.
    ScreenFormatDetectionHelper::SetSavedScreenFormat(
        static_cast<int>(ScreenFormatDetectionHelper::ScreenFormat::Portrait));
    RegisterMenuModalScreens();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its modal
    // background.
    ASSERT_TRUE(LoadBackground());
  }
  // The language lives in a singleton that outlasts the test. One test leaves it on Arabic, and
  // the English captions expected elsewhere would fail without this reset.
  void TearDown() override { LocalizationService::Instance().SetPreferredLanguage(Language::en); }
  // Opens the screen by its command, as the menu would, and replaces its quit callback with one
  // that only records the call, so a test can see a quit while the process goes on.
  void Open() {
    factory.Get<ShowSettingsAsyncCommand>()->ExecuteAsync();
    screen = Shown<SettingsRoot>();
    ASSERT_TRUE(screen);
    screen->quit = [this] { quits.push_back(1); };
  }
  bool AdsCheckmarkShown() const { return screen->_adsCheckmark->activeSelf(); }
};

TEST_F(SettingsScreenTest, configure_shows_the_stored_choices_the_ids_and_the_legal_ads_title) {
  // Set before opening, so the toggle has to be read from the stored value: sounds show off while
  // notifications show on.
  settings->SetSounds(false);
  Open();
  EXPECT_FALSE(screen->_soundsToggle->isOn());
  EXPECT_TRUE(screen->_notificationsToggle->isOn());
  EXPECT_FALSE(screen->_adsToggle->isOn());
  EXPECT_FALSE(AdsCheckmarkShown());
  EXPECT_EQ(screen->_userIdText->text, "User ID: device");
  EXPECT_EQ(screen->_deviceIdText->text, "Device ID: device");
  EXPECT_EQ(screen->_versionText->text, "Version: " + AppVersionService().CurrentVersionAsString());
  EXPECT_EQ(screen->_adsText->text, "Ads made for you");
  EXPECT_EQ(screen->_orientationDropdown->dropdown->value(), 0);  // the stored format: portrait
  EXPECT_FALSE(SceneRoot::HasInstance<PromptPopupRoot>());         // selected without asking
  // The language list in menu order under the languages' own names, Arabic shaped.
  const auto& options = screen->_languagesDropdown->dropdown->options;
  // Stops the test on a wrong count before the fixed positions 0, 3 and 14 are read from the list.
  ASSERT_EQ(options.size(), LocalizationConstants::supportedLanguages().size());
  EXPECT_EQ(options[0].text, "English");
  const std::string arabic = LocalizationConstants::LanguageKeyToFullName(Language::ar);
  // Position 14 is Arabic, and its name has to go through the same shaping call as the screen's
  // captions; German at position 3 must come out unshaped.
  EXPECT_EQ(options[14].text, RightToLeftTextShaper::Fix(arabic, true));
  EXPECT_EQ(options[3].text, LocalizationConstants::LanguageKeyToFullName(Language::de));  // as written
  EXPECT_EQ(screen->_languagesDropdown->dropdown->value(), 0);
}

// Works through the controls in one session of the screen. The two language changes come last,
// because they change the captions and the language of everything read after them.
TEST_F(SettingsScreenTest, each_handler_changes_its_setting) {
  Open();
  screen->_soundsToggle->SetIsOn(false);
  EXPECT_FALSE(settings->SoundEnabled());
  screen->_notificationsToggle->SetIsOn(false);
  EXPECT_FALSE(settings->NotificationsEnabled());
  // Switching notifications off must also cancel what is scheduled, exactly once.
  EXPECT_EQ(notifications->cancelled, 1);
  screen->_helpBtn->Press();
  // The help button starts a routine, so the desk is checked after two frames.
  world.StepFrames(2);
  EXPECT_EQ(desk->shown, std::vector<std::string>{""});  // the FAQ list, with the game server's user id
  EXPECT_EQ(desk->userIds, std::vector<std::string>{"device"});
  // The handler is called directly rather than through a button, and its visible effect is one
  // logout of the session.
  screen->OnAboutPressed();
  EXPECT_EQ(session->logouts, 1);
  screen->OnAchievementsPressed();
  // A language picked in the list becomes the game's; the ads title follows it.
  screen->_languagesDropdown->dropdown->SetValue(3);
  EXPECT_EQ(LocalizationService::GetCurrentLanguage(), Language::de);
  EXPECT_EQ(screen->_adsText->text, "Werbung für dich");
  // Guards the back() call below, which is undefined on an empty list.
  ASSERT_FALSE(tracking->events.empty());
  EXPECT_EQ(tracking->events.back().second.at("type"), "language_change");
  // In Arabic the captions and lists follow, shaped; the ids stay after their captions.
  screen->_languagesDropdown->dropdown->SetValue(14);
  EXPECT_EQ(screen->_orientationDropdown->dropdown->options[0].text,
            RightToLeftTextShaper::Fix(L::Format("portrait"), true));
  // Only the caption is shaped. The id is appended afterwards as it is, since shaping the joined
  // text could reorder the id's characters.
  EXPECT_EQ(screen->_userIdText->text, RightToLeftTextShaper::Fix(L::Format("settings_user_id"), true) + "device");
  // Keeps the checks above meaningful: they compare against the current translation, so they would
  // also pass if the language had stayed English.
  EXPECT_NE(L::Format("portrait"), "Portrait");
}

TEST_F(SettingsScreenTest, the_ads_switch_asks_until_accepted_once_then_changes_consent_at_once) {
  Open();
  // Declined: the switch goes back off.
  screen->_adsToggle->SetIsOn(true);
  auto popup = Shown<TailoredAdsPopupRoot>();
  ASSERT_TRUE(popup);
  popup->_buttonDecline->Press();
  // The screen's own routine ends after the popup's answer has been applied, so the settings are
  // read only then; 300 is the limit on the wait.
  ASSERT_TRUE(world.StepUntil([&] { return screen->running()->IsDone(); }, 300));
  EXPECT_FALSE(screen->_adsToggle->isOn());
  EXPECT_FALSE(AdsCheckmarkShown());
  EXPECT_FALSE(settings->TailoredAds());
  // Seen and accepted once are separate flags. A refusal sets only the first, which is why the
  // next attempt asks again.
  EXPECT_TRUE(settings->TailoredAdsPopupSeen());
  EXPECT_FALSE(settings->TailoredAdAcceptedOnce());
  // Accepted: on, and the legal-ads version is recorded.
  ASSERT_TRUE(WaitFor<TailoredAdsPopupRoot>(false));
  screen->_adsToggle->SetIsOn(true);
  popup = Shown<TailoredAdsPopupRoot>();
  ASSERT_TRUE(popup);
  popup->_buttonAccept->Press();
  ASSERT_TRUE(world.StepUntil([&] { return screen->running()->IsDone(); }, 300));
  EXPECT_TRUE(screen->_adsToggle->isOn());
  EXPECT_TRUE(AdsCheckmarkShown());
  EXPECT_TRUE(settings->TailoredAds());
  EXPECT_EQ(settings->TailoredAdsAcceptedVersion(), 5);
  // The log covers both rounds in order: ads:0 and ads:2 for the refusal, then ads:0 and ads:1 for
  // the acceptance.
  EXPECT_EQ(legal->actions, (std::vector<std::string>{"ads:0", "ads:2", "ads:0", "ads:1"}));
  // From now on the switch alone decides.
  ASSERT_TRUE(WaitFor<TailoredAdsPopupRoot>(false));
  screen->_adsToggle->SetIsOn(false);
  // Gives a popup five frames to appear before its absence is checked.
  world.StepFrames(5);
  EXPECT_FALSE(SceneRoot::HasInstance<TailoredAdsPopupRoot>());
  EXPECT_FALSE(settings->TailoredAds());
  EXPECT_FALSE(AdsCheckmarkShown());
  // No frame is stepped here: after an earlier acceptance, consent must change within the call
  // itself, and the accepted version stays 5.
  screen->_adsToggle->SetIsOn(true);
  EXPECT_TRUE(settings->TailoredAds());
  EXPECT_EQ(settings->TailoredAdsAcceptedVersion(), 5);
}

TEST_F(SettingsScreenTest, the_info_button_shows_the_tailored_ads_info_until_ok) {
  Open();
  screen->_adsInfoButton->Press();
  auto info = Shown<TailoredAdsInfoPopupRoot>();
  ASSERT_TRUE(info);
  info->_buttonOk->Press();
  // Checked before any frame is stepped, so the press itself has to block further input while the
  // popup is still closing.
  EXPECT_FALSE(info->_canvasGroup->interactable);
  ASSERT_TRUE(world.StepUntil([&] { return screen->running()->IsDone(); }, 300));
  EXPECT_FALSE(SceneRoot::HasInstance<TailoredAdsInfoPopupRoot>());
}

TEST_F(SettingsScreenTest, a_new_orientation_asks_and_a_yes_stores_the_format_and_quits_after_half_a_second) {
  using Format = ScreenFormatDetectionHelper::ScreenFormat;
  Open();
  // The refusal runs first because it must leave Portrait stored; the yes round changes the stored
  // format for good.
  for (bool yes : {false, true}) {
    // Puts the dropdown back to 0 without calling the handler, so SetValue(1) is a real change in
    // both rounds and opens one prompt each time.
    screen->_orientationDropdown->dropdown->SetValueWithoutNotify(0);
    screen->_orientationDropdown->dropdown->SetValue(1);
    EXPECT_EQ(screen->orientation, Orientation::landscape);
    auto prompt = Shown<PromptPopupRoot>();
    ASSERT_TRUE(prompt);
    (yes ? prompt->_yesButton : prompt->_noButton)->Press();
    ASSERT_TRUE(world.StepUntil([&] { return !SceneRoot::HasInstance<PromptPopupRoot>(); }, 300));
    if (!yes) {
      // Forty frames leave time for a delayed quit to show up, so an empty list means that none
      // was scheduled.
      world.StepFrames(40);
      EXPECT_TRUE(quits.empty());
      EXPECT_EQ(ScreenFormatDetectionHelper::GetSavedScreenFormat(), static_cast<int>(Format::Portrait));
    }
  }
  EXPECT_EQ(ScreenFormatDetectionHelper::GetSavedScreenFormat(), static_cast<int>(Format::Landscape));
  // The prompt has already closed, yet the quit must still be pending; it then has to arrive
  // within 60 more frames.
  EXPECT_TRUE(quits.empty());
  ASSERT_TRUE(world.StepUntil([&] { return !quits.empty(); }, 60));
}

}  // namespace

namespace {

// Checks what the command reports about the player, using the fixture's values, and then that it
// opens one FAQ by id.
TEST_F(SettingsScreenTest, the_faq_command_tells_the_desk_the_player_from_the_game_services) {
  auto command = factory.Get<HelpshiftShowFAQCommand>();
  EXPECT_EQ(command->GetUserId(), "device");
  EXPECT_EQ(command->GetDeviceId(), "device");
  EXPECT_EQ(command->GetPlayerLevel(), 2);
  EXPECT_EQ(command->GetAmountOfGold(), 20);
  EXPECT_EQ(command->GetAmountOfCoins(), 300);
  EXPECT_FALSE(command->IsPaidUser());
  EXPECT_EQ(command->GetAppVersion(), AppVersionService().CurrentVersionAsString());
  EXPECT_EQ(command->GetPlatformAsShortenedString(), "android");
  EXPECT_EQ(command->GetBuildEnvironment(), "loom");
  EXPECT_EQ(command->GetUsername(), "");  // not logged in to the social network
  // The same command object is asked again after the login, so the name must be read at each call
  // and not kept from the first.
  session->loggedIn = true;
  EXPECT_EQ(command->GetUsername(), session->MainUser().Name);
  // A FAQ id opens that FAQ; the routine yields once and ends.
  auto run = command->ExecuteAsync("2467");
  // The desk is called within ExecuteAsync, before a frame passes, while the routine itself is
  // still unfinished.
  EXPECT_EQ(desk->shown, std::vector<std::string>{"2467"});
  EXPECT_FALSE(run->IsDone());
  world.StepFrames(2);
  EXPECT_TRUE(run->IsDone());
}

}  // namespace
