#pragma once
// Test helper: the menu fixture with what the settings screen and the consent popups are
// injected with: stored user settings over a configuration with legal-ads texts (version
// 5), a recording support desk, legal-popup tracker, notifications and social session,
// and the real tailored-ads popup road.
#include <gtest/gtest.h>

#include "engine/platform/platform_actions.h"
#include "engine/platform/temp_data_root.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/neighbours/device_services.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/prompts/prompt_commands.h"
#include "shell/remote_config/config_service.h"
#include "shell/services/app_version_service.h"
#include "shell/settings/user_settings.h"
#include "shell/settings_screen/settings_root.h"

namespace settings_testing {

// Both show calls push to both lists, so userIds[i] is the user id given with the request in
// shown[i].
struct Desk : IHelpshiftService {
  std::vector<std::string> shown;  // "" for the list
  std::vector<std::string> userIds;
  void Initialize() override {}
  void ShowFAQ(IHelpshiftServiceMetaDataProvider& p) override {
    shown.push_back("");
    userIds.push_back(p.GetUserId());
  }
  void ShowSingleFAQ(const std::string& id, IHelpshiftServiceMetaDataProvider& p) override {
    shown.push_back(id);
    userIds.push_back(p.GetUserId());
  }
  int GetNotificationCount() const override { return 0; }
};

// One list takes both popups' actions, with the prefix telling them apart, so a test can also
// check the order across popups.
struct LegalTracking : TrackingService {
  std::vector<std::string> actions;  // "gdpr:0", "ads:1", …
  void TrackGdprPopup(const std::string& action) override { actions.push_back("gdpr:" + action); }
  void TrackAdsPopup(const std::string& action) override { actions.push_back("ads:" + action); }
};

// Counts the calls, so a test can tell one cancellation from several.
struct Notifications : LocalNotifications {
  int cancelled = 0;
  void CancelAllNotifications() override { ++cancelled; }
};

struct LoggingOut : menu_testing::Social {
  int logouts = 0;
  void Logout() override { ++logouts; }
};

// Records the address and reports success without opening a browser.
struct Urls : engine::PlatformActions {
  std::vector<std::string> opened;
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void MoveToBackground() override {}
};

// Serves a configuration held in memory: it is never signed in and has no fetch routine to offer.
struct FixedConfig : IConfigClient {
  Configs configs;
  Configs LatestConfig() const override { return configs; }
  bool IsSignedIn() const override { return false; }
  engine::RoutinePtr FetchAuthenticated(float, std::shared_ptr<int>) override { return nullptr; }
};
struct FixedConfigFactory : IConfigClientFactory {
  std::unique_ptr<IConfigClient> Create(const ConfigClientSetup&) override {
    auto client = std::make_unique<FixedConfig>();
    // A reference into the client, so the assignments below change the configuration that is
    // returned.
    auto& ads = client->configs.zintu_legal_ads;
    ads.version = 5;
    ads.termsLink = "https://terms.example";
    ads.localizationJsons["en"] = R"({"toggle_title":"Ads made for you","title":"Ads for you","terms":"Read more"})";
    // German has only the switch title, so a test can change language and see the ads label
    // change, or meet a text that is absent.
    ads.localizationJsons["de"] = R"({"toggle_title":"Werbung für dich"})";
    return client;
  }
};

struct SettingsFixture : menu_testing::MenuFixture {
  // Declared before the services, so the temporary data folder exists before they are built and
  // outlives the fixture's own pointers to them: members are destroyed in reverse order.
  engine::TempDataRoot dataRoot;
  std::shared_ptr<Desk> desk = std::make_shared<Desk>();
  std::shared_ptr<LegalTracking> legal = std::make_shared<LegalTracking>();
  std::shared_ptr<Notifications> notifications = std::make_shared<Notifications>();
  std::shared_ptr<LoggingOut> session = std::make_shared<LoggingOut>();
  std::shared_ptr<ConfigService> config = std::make_shared<ConfigService>();
  std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
  std::shared_ptr<Urls> urls = std::make_shared<Urls>();
  std::shared_ptr<engine::PlatformActions> previousActions;

  SettingsFixture() : MenuFixture(2) {
    // Taken by reference, so the bindings land in the context's own injector and not in a copy.
    auto& injector = context.Injector;
    injector.Bind<IHelpshiftService>(desk);
    injector.Bind<TrackingService>(legal);
    injector.Bind<LocalNotifications>(notifications);
    injector.Bind<IFacebookManager>(session);
    injector.Bind<IConfigClientFactory>(std::make_shared<FixedConfigFactory>());
    injector.Bind<ConfigService>(config);
    injector.Bind<UserSettings>(settings);
    injector.Bind<AppVersionService>(std::make_shared<AppVersionService>());
    auto popups = std::make_shared<ConsentTailoredAdsPopups>();
    injector.Bind<TailoredAdsPopups>(popups);
    // Injection comes after the bindings it draws on, and the configuration is initialized only
    // once it has been injected.
    injector.Inject(*config);
    injector.Inject(*settings);
    injector.Inject(*popups);
    config->Initialize();
    // SetActions returns the actions it replaces; they are kept for the destructor so later tests
    // get them back.
    previousActions = engine::Platform::SetActions(urls);
    RegisterConsentPopupScreens();
  }
  ~SettingsFixture() { engine::Platform::SetActions(previousActions); }

  // Waits until T has finished showing.
  template <class T>
  engine::Ref<T> Shown(int frames = 300) {
    // Steps the world until the root exists, its transition has reached Show and it accepts input.
    // If the frames run out, the last root found is returned: empty when there was none, otherwise
    // possibly still in transition.
    engine::Ref<T> root;
    world.StepUntil([&] {
      root = SceneRoot::GetInstance<T>();
      return root && root->TransitionState() == SceneTransition::Show && root->_canvasGroup->interactable;
    }, frames);
    return root;
  }
};

}  // namespace settings_testing
