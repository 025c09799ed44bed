/*
 * Connects the settings widgets to the stored user settings, the localization service and the
 * popups. Start subscribes to the buttons and switches, while Configure loads the current values
 * into them and sets up both dropdowns. Player input then flows from a widget through an On…
 * method into UserSettings or a command, and popups and the restart delay run as routines through
 * Run. A language change comes back through LanguageChanged and rewrites the ads title, the
 * captions and the orientation list. Injected services and widget references are checked before
 * use, so a missing one mostly just disables its part.
 */
#include "shell/settings_screen/settings_root.h"

#include <tuple>

#include "engine/core/application.h"
#include "engine/core/coroutine.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/enum_table.h"
#include "shell/localization/localization_service.h"
#include "shell/localization/right_to_left_text_shaper.h"
#include "shell/popups/popup_commands.h"
#include "shell/remote_config/terms_localisation.h"
#include "shell/services/helpshift_commands.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

// The label keeps what it shows (its localized caption) and gets the value after it.
void Append(const engine::Ref<engine::Label>& label, const std::string& value) {
  if (label) label->text += value;
}

}  // namespace

std::string SettingsRoot::Shown(const std::string& text) {
  return RightToLeftTextShaper::Fix(text, LocalizationService::GetCurrentLanguage() == LocalizationConstants::Language::ar);
}

void SettingsRoot::Start() {
  // The listeners hold this Ref and test it first, so a late event does nothing once the screen is
  // gone.
  engine::Ref<SettingsRoot> self(this);
  if (_helpBtn) help_ = _helpBtn->onClick.AddListener([self] {
    if (self) self->OnHelpPressed();
  });
  if (_notificationsToggle) notifications_ = _notificationsToggle->onValueChanged.AddListener([self](bool on) {
    if (self) self->OnNotificationsToggled(on);
  });
  if (_soundsToggle) sounds_ = _soundsToggle->onValueChanged.AddListener([self](bool on) {
    if (self) self->OnSoundToggled(on);
  });
  AttachAdsToggle();
  if (_adsInfoButton) adsInfo_ = _adsInfoButton->onClick.AddListener([self] {
    if (self) self->OnAdsInfoButton();
  });
}

// Kept apart from Start because OnAdsToggled has to drop this one listener and attach it again.
void SettingsRoot::AttachAdsToggle() {
  engine::Ref<SettingsRoot> self(this);
  if (_adsToggle) ads_ = _adsToggle->onValueChanged.AddListener([self](bool on) {
    if (self) self->OnAdsToggled(on);
  });
}

// The language service can outlive this screen, so the handler registered under this is removed
// here; listening_ tells whether there is one.
void SettingsRoot::OnDestroy() {
  if (listening_) LocalizationService::Instance().LanguageChanged.Remove(this);
  listening_ = false;
  ModalSceneRoot::OnDestroy();
}

// The mark's visibility follows the switch by hand, because silent changes and popup results have
// to be reflected too.
void SettingsRoot::ShowAdsCheckmark() {
  if (_adsCheckmark && _adsToggle) _adsCheckmark->SetActive(_adsToggle->isOn());
}

// Loads stored values into the widgets. The switches are set without notifying, otherwise showing
// a stored value would run the toggle handlers and write it back or open the ads popup.
void SettingsRoot::Configure() {
  if (_userSettings) {
    if (_notificationsToggle) _notificationsToggle->SetIsOnWithoutNotify(_userSettings->NotificationsEnabled());
    if (_soundsToggle) _soundsToggle->SetIsOnWithoutNotify(_userSettings->SoundEnabled());
    if (_adsToggle) _adsToggle->SetIsOnWithoutNotify(_userSettings->TailoredAds());
  }
  ShowAdsCheckmark();
  engine::Ref<SettingsRoot> self(this);
  if (_languagesDropdown)
    _languagesDropdown->Configure(LocalizationService::GetCurrentLanguage(), [self](LocalizationConstants::Language l) {
      if (self) self->OnLanguageChanged(l);
    });
  if (_backend) {
    // The values are kept in fields as well, since Relocalize later rebuilds each whole line from
    // caption and value.
    userId_ = _backend->GetUserId();
    deviceId_ = _backend->GetDeviceId();
    Append(_userIdText, userId_);
    Append(_deviceIdText, deviceId_);
  }
  if (_appVersionService) {
    version_ = _appVersionService->CurrentVersionAsString();
    Append(_versionText, version_);
  }
  orientation = ScreenFormatDetectionHelper::IsPortrait() ? OrientationDropdown::Orientation::portrait
                                                          : OrientationDropdown::Orientation::landscape;
  if (_orientationDropdown)
    _orientationDropdown->Configure(orientation,
                                    [self](OrientationDropdown::Orientation o) {
                                      if (self) self->OnOrientationChanged(o);
                                    });
  // Fills the ads label now; it has no text of its own until this runs.
  OnLanguageChanged();
  // Registered once even if Configure runs again; a second handler would repeat the refresh on
  // each change.
  if (!listening_) {
    LocalizationService::Instance().LanguageChanged.Add(this, [self] {
      if (!self) return;
      self->OnLanguageChanged();
      self->Relocalize();
    });
    listening_ = true;
  }
}

// Hands the remote texts to TermsLocalisation under the current language's enum name, then writes
// the ads label. With the fixture's "en" texts the label reads "Ads made for you"; a missing or
// empty title falls back to the game's own "tailored_ads_title".
void SettingsRoot::OnLanguageChanged() {
  if (!_configService) return;
  const TermsConfig& terms = _configService->GetConfigs().zintu_legal_ads;
  TermsLocalisation::Initialize(std::string(engine::EnumName(LocalizationService::GetCurrentLanguage())),
                                terms.termsLink, terms.policyLink, terms.localizationJsons);
  if (!_adsText) return;
  // Without remote texts the game's own title stands in.
  std::optional<std::string> title = TermsLocalisation::GetLocalization("toggle_title");
  _adsText->text = Shown(title && !title->empty() ? *title : L::Format("tailored_ads_title"));
}

// Assigns caption plus value instead of appending, so repeated language changes don't pile up
// text. Only the caption is shaped. The orientation list is refilled because its names are
// translated; the language list isn't, as each language keeps its own name. Passing the
// orientation field keeps a choice made earlier on this screen selected.
void SettingsRoot::Relocalize() {
  for (auto [label, key, value] : {std::tuple{_userIdText, UserIdKey, &userId_}, std::tuple{_deviceIdText, DeviceIdKey, &deviceId_},
                                   std::tuple{_versionText, VersionKey, &version_}})
    if (label) label->text = Shown(L::Format(key)) + *value;
  engine::Ref<SettingsRoot> self(this);
  if (_orientationDropdown)
    _orientationDropdown->Configure(orientation, [self](OrientationDropdown::Orientation o) {
      if (self) self->OnOrientationChanged(o);
    });
}

void SettingsRoot::OnLanguageChanged(LocalizationConstants::Language language) {
  if (_userSettings) _userSettings->SetLanguage(language);
}

void SettingsRoot::OnSoundToggled(bool on) {
  if (_userSettings) _userSettings->SetSounds(on);
}

void SettingsRoot::OnNotificationsToggled(bool on) {
  if (_userSettings) _userSettings->SetNotifications(on);
}

// Returns null without a routine or a runner; running_ then still holds the previous handle.
std::shared_ptr<engine::RoutineHandle> SettingsRoot::Run(engine::RoutinePtr routine) {
  if (!routine || !_coroutineRunner) return nullptr;
  running_ = _coroutineRunner->StartRoutine(std::move(routine));
  return running_;
}

// After a first acceptance the switch writes straight to the settings. Before that, its new
// position is only a request: the popup's answer is stored and the switch is set from it.
void SettingsRoot::OnAdsToggled(bool on) {
  if (!_userSettings) return;
  if (_userSettings->TailoredAdAcceptedOnce()) {
    _userSettings->SetAdPersonalisation(on);
    ShowAdsCheckmark();
    return;
  }
  // Not accepted yet: the popup decides; the switch then shows what was stored.
  engine::Ref<SettingsRoot> self(this);
  engine::RoutinePtr popup = _tailoredAdsPopups ? _tailoredAdsPopups->ShowTailoredAdsPopup() : nullptr;
  // Ref and popup are parameters rather than captures: the coroutine frame copies its parameters,
  // while captures would die with this temporary lambda at the first suspension.
  Run([](engine::Ref<SettingsRoot> self, engine::RoutinePtr popup) -> engine::Coroutine {
    if (popup) co_yield popup;
    if (!self || !self->_adsToggle) co_return;
    // SetIsOn notifies, so the listener is detached around it; otherwise setting the stored answer
    // would re-enter OnAdsToggled and could open the popup again.
    self->ads_.Reset();
    self->_adsToggle->SetIsOn(self->_userSettings->TailoredAds());
    self->ShowAdsCheckmark();
    self->AttachAdsToggle();
  }(self, std::move(popup)).Share());
}

void SettingsRoot::OnAdsInfoButton() {
  if (_tailoredAdsPopups) Run(_tailoredAdsPopups->ShowTailoredAdsInfoPopup());
}

void SettingsRoot::OnHelpPressed() {
  if (_commandFactory) _commandFactory->Get<HelpshiftShowFAQCommand>()->ExecuteAsync("");
}

void SettingsRoot::OnAboutPressed() {
  if (_facebookManager) _facebookManager->Logout();
}

// The choice is stored before the prompt because OnRestartPressed reads it from the field. Nothing
// is saved for the next launch until the player answers yes.
void SettingsRoot::OnOrientationChanged(OrientationDropdown::Orientation chosen) {
  orientation = chosen;
  if (!_commandFactory) return;
  engine::Ref<SettingsRoot> self(this);
  Run(_commandFactory->Get<ShowPromptPopupAsyncCommand>()->Run([self](bool yes) {
    if (yes && self) self->OnRestartPressed();
  }));
}

// Saves the format first, then quits after half a second. The routine owns its copy of the quit
// function and doesn't touch the screen.
void SettingsRoot::OnRestartPressed() {
  using Format = ScreenFormatDetectionHelper::ScreenFormat;
  ScreenFormatDetectionHelper::SetSavedScreenFormat(
      static_cast<int>(orientation == OrientationDropdown::Orientation::landscape ? Format::Landscape : Format::Portrait));
  std::function<void()> quitApp = quit ? quit : std::function<void()>(&engine::Application::Quit);
  Run([](std::function<void()> quitApp) -> engine::Coroutine {
    co_yield std::make_shared<engine::WaitForSeconds>(RestartDelaySeconds);
    quitApp();
  }(std::move(quitApp)).Share());
}

// Lists each widget reference this class declares under its field name; a new one must be added
// here for visitors to see it.
void SettingsRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ModalSceneRoot::VisitReferences(visit);
  visit("_helpBtn", _helpBtn);
  visit("_languagesDropdown", _languagesDropdown);
  visit("_orientationDropdown", _orientationDropdown);
  visit("_notificationsToggle", _notificationsToggle);
  visit("_soundsToggle", _soundsToggle);
  visit("_adsToggle", _adsToggle);
  visit("_adsCheckmark", _adsCheckmark);
  visit("_adsInfoButton", _adsInfoButton);
  visit("_adsText", _adsText);
  visit("_userIdText", _userIdText);
  visit("_deviceIdText", _deviceIdText);
  visit("_versionText", _versionText);
}
