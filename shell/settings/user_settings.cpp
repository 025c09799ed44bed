/*
 * Loads the settings, and makes each change in the same way: set the field, store the record, and
 * tell the service concerned if one was injected. Language is the exception, as it goes to the
 * localization service and is not part of the record.
 */
#include "shell/settings/user_settings.h"

#include "engine/platform/player_prefs.h"
#include "engine/runtime/enum_table.h"
#include "shell/localization/localization_service.h"

void UserSettings::Initialize() {
  try {
    LoadInto(StoreName);
  } catch (const JsonException&) {
    // Kept aside by the store; the construction values stay.
    _soundEnabled = true;
    // All three fields are set back, so nothing from a failed load remains.
    _notificationsEnabled = true;
    _tailoredAdsData = TailoredAdsData();
  }
}

LocalizationConstants::Language UserSettings::Language() const { return LocalizationService::GetCurrentLanguage(); }

void UserSettings::Store() { Save(StoreName, nullptr); }

void UserSettings::SetSounds(bool enabled) {
  _soundEnabled = enabled;
  Store();
}

void UserSettings::SetNotifications(bool enabled) {
  _notificationsEnabled = enabled;
  if (!enabled && _localNotifications) _localNotifications->CancelAllNotifications();
  Store();
}

void UserSettings::SetAdPersonalisation(bool tailored) {
  _tailoredAdsData.tailored = tailored;
  // Version 0 means not accepted yet, so only the first consent is recorded: accepted at 3, it
  // stays 3 when the configuration moves to 9.
  if (tailored && _tailoredAdsData.acceptedVersion == 0 && configService)
    _tailoredAdsData.acceptedVersion = configService->GetConfigs().zintu_legal_ads.version;
  Store();
  if (_videoAdService) _videoAdService->SetGdprConsent(tailored);
}

void UserSettings::MarkSeen() {
  _tailoredAdsData.seenPopup = true;
  Store();
}

void UserSettings::ResetTailoredAds() {
  // This also clears the accepted version, so the next consent records the one then current.
  _tailoredAdsData = TailoredAdsData();
  Store();
  if (_videoAdService) _videoAdService->SetGdprConsent(false);
}

void UserSettings::SetLanguage(LocalizationConstants::Language language) {
  if (tracking)
    tracking->Track("event", {{"type", "language_change"}, {"param", std::string(engine::EnumName(language))}});
  LocalizationService::Instance().SetPreferredLanguage(language);
  engine::PlayerPrefs::Instance().Save();
}
