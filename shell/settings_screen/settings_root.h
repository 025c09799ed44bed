#pragma once
// The settings screen: language and orientation lists, the sound, notification and
// personalised-ads switches (the latter asks through the tailored-ads popup until the
// player has accepted once), the support desk's help button and the player's ids and app
// version. ShowSettingsAsyncCommand configures it when it has loaded.
#include <functional>
#include <memory>

#include "engine/core/routine_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/tailored_ads_popups.h"
#include "shell/remote_config/config_service.h"
#include "shell/services/app_version_service.h"
#include "shell/settings/user_settings.h"
#include "shell/settings_screen/languages_dropdown.h"
#include "shell/settings_screen/orientation_dropdown.h"

class SettingsRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(SettingsRoot)

 public:
  static constexpr float RestartDelaySeconds = 0.5f;
  // The captions the ids and the version follow.
  static constexpr const char* UserIdKey = "settings_user_id";
  static constexpr const char* DeviceIdKey = "settings_device_id";
  static constexpr const char* VersionKey = "settings_version";

  engine::Ref<engine::Button> _helpBtn;
  engine::Ref<LanguagesDropdown> _languagesDropdown;
  engine::Ref<OrientationDropdown> _orientationDropdown;
  engine::Ref<engine::Toggle> _notificationsToggle;
  engine::Ref<engine::Toggle> _soundsToggle;
  engine::Ref<engine::Toggle> _adsToggle;
  engine::Ref<engine::GameObject> _adsCheckmark;
  engine::Ref<engine::Button> _adsInfoButton;
  engine::Ref<engine::Label> _adsText;
  engine::Ref<engine::Label> _userIdText;
  engine::Ref<engine::Label> _deviceIdText;
  engine::Ref<engine::Label> _versionText;

  OrientationDropdown::Orientation orientation = OrientationDropdown::Orientation::portrait;
  // How the restart ends the app (tests record it instead).
  std::function<void()> quit;

  // A text as the current language shows it (Arabic shaped right to left).
  static std::string Shown(const std::string& text);

  void Start() override;
  void OnDestroy() override;

  void Configure();
  // The language-changed step: the ads label from the "zintu_legal_ads" texts.
  void OnLanguageChanged();
  void OnLanguageChanged(LocalizationConstants::Language language);
  void OnSoundToggled(bool on);
  void OnNotificationsToggled(bool on);
  void OnAdsToggled(bool on);
  void OnAdsInfoButton();
  void OnHelpPressed();
  void OnAboutPressed();
  void OnAchievementsPressed() {}
  void OnOrientationChanged(OrientationDropdown::Orientation chosen);
  void OnRestartPressed();

  // The routine of the last popup or restart this screen started (tests wait on it).
  const std::shared_ptr<engine::RoutineHandle>& running() const { return running_; }

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void AttachAdsToggle();
  void ShowAdsCheckmark();
  std::shared_ptr<engine::RoutineHandle> Run(engine::RoutinePtr routine);

  // Captions and lists in the new language; the values Configure appended stay.
  void Relocalize();

  engine::OwnedSubscription help_, notifications_, sounds_, ads_, adsInfo_;
  std::string userId_, deviceId_, version_;
  bool listening_ = false;
  std::shared_ptr<engine::RoutineHandle> running_;

  std::shared_ptr<IBackend> _backend;
  std::shared_ptr<CommandFactory> _commandFactory;
  std::shared_ptr<UserSettings> _userSettings;
  std::shared_ptr<AppVersionService> _appVersionService;
  std::shared_ptr<IFacebookManager> _facebookManager;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  std::shared_ptr<ConfigService> _configService;
  std::shared_ptr<TailoredAdsPopups> _tailoredAdsPopups;
  GAME_INJECT(ModalSceneRoot, _backend, _commandFactory, _userSettings, _appVersionService, _facebookManager,
              _coroutineRunner, _configService, _tailoredAdsPopups)
};

GAME_TYPE_NAME(SettingsRoot, "SettingsRoot")

// Builds the "Settings" scene.
void RegisterSettingsScreen();
