/*
 * Checks how the player's settings are stored, loaded back and passed on to notifications, ads and
 * tracking. The fixture runs the real UserSettings and ConfigService over a temporary data root,
 * with recording doubles for the outside services. StartConfig, where a test needs a legal
 * version, comes before the first consent; Make then builds settings from whatever the preferences
 * hold, so calling it twice shows what was really saved.
 */
#include "shell/settings/user_settings.h"

#include <gtest/gtest.h>

#include "foundation/injection/injector.h"

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/localization/localization_service.h"
#include "shell/neighbours/testing/stub_ads_services.h"

namespace {

struct CountingNotifications : LocalNotifications {
  // A count and not a flag, so that a second, unwanted cancel would show.
  int cancelled = 0;
  void CancelAllNotifications() override { ++cancelled; }
};

struct RecordingVideoAds : StubVideoAdsService {
  // Keeps each call in order, so repeated and withdrawn consents can be told apart.
  std::vector<bool> consents;
  void SetGdprConsent(bool consent) override { consents.push_back(consent); }
};

struct RecordingTracking : ITracking {
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
  void Track(const std::string& name, const std::map<std::string, std::string>& p) override {
    events.emplace_back(name, p);
  }
  std::string Id() const override { return "tracking-id"; }
  void SetVyxUserId(const std::string&) override {}
};

// A configuration client that holds one configuration and never signs in.
struct FixedConfigClient : IConfigClient {
  Configs configs;
  Configs LatestConfig() const override { return configs; }
  bool IsSignedIn() const override { return false; }
  engine::RoutinePtr FetchAuthenticated(float, std::shared_ptr<int>) override { return nullptr; }
};
struct FixedConfigFactory : IConfigClientFactory {
  // Copied into a client when it is created, so a change reaches only clients made afterwards.
  std::int64_t adsVersion = 0;
  std::unique_ptr<IConfigClient> Create(const ConfigClientSetup&) override {
    auto client = std::make_unique<FixedConfigClient>();
    client->configs.zintu_legal_ads.version = adsVersion;
    return client;
  }
};

struct UserSettingsTest : ::testing::Test {
  // Members are built in this order, so the temporary root and the world are in place before the
  // preferences are first reached.
  engine::TempDataRoot root;
  engine::TestWorld world;
  engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();
  std::shared_ptr<CountingNotifications> notifications = std::make_shared<CountingNotifications>();
  std::shared_ptr<RecordingVideoAds> ads = std::make_shared<RecordingVideoAds>();
  std::shared_ptr<RecordingTracking> tracking = std::make_shared<RecordingTracking>();
  std::shared_ptr<FixedConfigFactory> configFactory = std::make_shared<FixedConfigFactory>();
  std::shared_ptr<ConfigService> config = std::make_shared<ConfigService>();
  Injection::Injector injector;

  UserSettingsTest() {
    auto go = engine::GameObject::Create("Application");
    auto runner = go->AddComponent<Foundation::CoroutineRunner>();
    injector.BindReference<Foundation::CoroutineRunner>(*runner);
    injector.Bind<IConfigClientFactory>(configFactory);
    injector.Bind<ITracking>(tracking);
    injector.Bind<LocalNotifications>(notifications);
    injector.Bind<IVideoAdsService>(ads);
    // Only bound here; ConfigService gets its own dependencies in StartConfig, so tests without a
    // legal version can skip that.
    injector.Bind<ConfigService>(config);
  }

  // Returns a new object over the same preferences, much like a restart of the game.
  std::unique_ptr<UserSettings> Make() {
    config->SetVyxConfig();
    auto settings = std::make_unique<UserSettings>();
    injector.Inject(*settings);
    settings->Initialize();
    return settings;
  }
  void StartConfig(std::int64_t adsVersion) {
    // Set before Initialize, as the factory reads it while creating the client.
    configFactory->adsVersion = adsVersion;
    injector.Inject(*config);
    config->Initialize();
  }
};

TEST_F(UserSettingsTest, fresh_settings_have_sound_and_notifications_on_and_no_tailored_ads) {
  auto settings = Make();
  EXPECT_TRUE(settings->SoundEnabled());
  EXPECT_TRUE(settings->NotificationsEnabled());
  EXPECT_FALSE(settings->TailoredAds());
  EXPECT_FALSE(settings->TailoredAdAcceptedOnce());
  EXPECT_FALSE(settings->TailoredAdsPopupSeen());
  // Loading alone must write nothing; the key appears with the first change.
  EXPECT_FALSE(prefs.HasKey("qmu_UserSettingsService"));
}

TEST_F(UserSettingsTest, every_change_is_saved_in_the_exact_stored_form_and_loads_back) {
  StartConfig(7);
  auto settings = Make();
  settings->SetSounds(false);
  // Data is JSON text held inside JSON, hence the escaped quotes. The fields stand in the order of
  // the Describe functions, so reordering or renaming them there breaks this check.
  EXPECT_EQ(prefs.GetString("qmu_UserSettingsService"),
            R"({"Data":"{\"_soundEnabled\":false,\"_notificationsEnabled\":true,\"_tailoredAdsData\":{\"tailored\":false,\"acceptedVersion\":0,\"seenPopup\":false}}","FormatVersion":1})");
  settings->SetAdPersonalisation(true);
  settings->MarkSeen();
  // The setters must have flushed the preferences themselves, without a further Save.
  EXPECT_FALSE(prefs.HasUnsavedChanges());

  auto loaded = Make();
  EXPECT_FALSE(loaded->SoundEnabled());
  EXPECT_TRUE(loaded->TailoredAds());
  // The accepted version went from 0 to the configured 7 when the ads were accepted.
  EXPECT_EQ(loaded->TailoredAdsAcceptedVersion(), 7);
  EXPECT_TRUE(loaded->TailoredAdsPopupSeen());
}

TEST_F(UserSettingsTest, another_format_version_leaves_the_construction_values) {
  // The stored text says false, but under format 2. The result is the default true, so the data
  // was not applied.
  prefs.SetString("qmu_UserSettingsService", R"({"Data":"{\"_soundEnabled\":false}","FormatVersion":2})");
  EXPECT_TRUE(Make()->SoundEnabled());
}

TEST_F(UserSettingsTest, switching_notifications_off_cancels_scheduled_ones_and_on_schedules_nothing) {
  auto settings = Make();
  settings->SetNotifications(false);
  EXPECT_EQ(notifications->cancelled, 1);
  settings->SetNotifications(true);
  // Still 1: switching back on must not cancel anything either.
  EXPECT_EQ(notifications->cancelled, 1);
  EXPECT_TRUE(settings->NotificationsEnabled());
}

TEST_F(UserSettingsTest, accepting_tailored_ads_twice_keeps_the_first_legal_version_and_reset_withdraws) {
  StartConfig(3);
  auto settings = Make();
  settings->SetAdPersonalisation(true);
  EXPECT_EQ(settings->TailoredAdsAcceptedVersion(), 3);
  // Version 9 is now current. Since 3 is already recorded, declining and accepting again must not
  // replace it.
  configFactory->adsVersion = 9;
  config->Initialize();
  settings->SetAdPersonalisation(false);
  settings->SetAdPersonalisation(true);
  EXPECT_EQ(settings->TailoredAdsAcceptedVersion(), 3);
  EXPECT_TRUE(settings->TailoredAdAcceptedOnce());
  settings->ResetTailoredAds();
  EXPECT_FALSE(settings->TailoredAds());
  EXPECT_FALSE(settings->TailoredAdAcceptedOnce());
  // The first three come from SetAdPersonalisation, the last false from the reset.
  EXPECT_EQ(ads->consents, (std::vector<bool>{true, false, true, false}));
}

TEST_F(UserSettingsTest, set_language_tracks_the_change_and_stores_the_preferred_language) {
  auto settings = Make();
  settings->SetLanguage(LocalizationConstants::Language::de);
  ASSERT_EQ(tracking->events.size(), 1u);
  EXPECT_EQ(tracking->events[0].first, "event");
  EXPECT_EQ(tracking->events[0].second.at("type"), "language_change");
  EXPECT_EQ(tracking->events[0].second.at("param"), "de");
  // The language is kept under its own key as the enum's number, apart from the settings record.
  EXPECT_EQ(prefs.GetInt("PREFERRED_LANGUAGE_KEY"), static_cast<int>(LocalizationConstants::Language::de));
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  // The localization service outlives the test, so German would otherwise carry over to later
  // ones.
  LocalizationService::ResetForTests();
}

}  // namespace
