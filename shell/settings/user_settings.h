/*
 * Holds the settings in memory and describes their stored form through the Describe functions,
 * which the serializer base uses to write and read them. Initialize comes after injection and
 * before the getters are relied on; until then they return the construction values. The getters
 * only read fields, except Language, which asks the localization service.
 */
#pragma once
// The player's choices: sound, local notifications and personalised ads, stored under
// "UserSettingsService" (format 1) and saved on every change; the language is held by the
// localization service, which this forwards the choice to.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/type_name.h"
#include "foundation/injection/inject.h"
#include "foundation/json/json_fields.h"
#include "foundation/persistence/common_serializer.h"
#include "shell/localization/localization_constants.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "shell/neighbours/local_notifications.h"
#include "shell/neighbours/tracking.h"
#include "shell/remote_config/config_service.h"

class UserSettings : public Injection::Injectable, public CommonSerializer<UserSettings> {
 public:
  // Part of the stored key: with another name, settings already saved would no longer be found.
  static constexpr const char* StoreName = "UserSettingsService";

  struct TailoredAdsData {
    bool tailored = false;
    // The legal version at the first acceptance; 0 stands for none.
    std::int64_t acceptedVersion = 0;
    bool seenPopup = false;
    static void Describe(JsonFields<TailoredAdsData>& f) {
      // These names are the stored keys, so renaming one loses its saved value.
      f.Field("tailored", &TailoredAdsData::tailored)
          .Field("acceptedVersion", &TailoredAdsData::acceptedVersion)
          .Field("seenPopup", &TailoredAdsData::seenPopup);
    }
  };

  void Initialize();

  LocalizationConstants::Language Language() const;
  bool SoundEnabled() const { return _soundEnabled; }
  bool NotificationsEnabled() const { return _notificationsEnabled; }
  bool TailoredAds() const { return _tailoredAdsData.tailored; }
  // Stays true after the ads are switched off, and turns false only through ResetTailoredAds.
  bool TailoredAdAcceptedOnce() const { return _tailoredAdsData.acceptedVersion > 0; }
  bool TailoredAdsPopupSeen() const { return _tailoredAdsData.seenPopup; }
  std::int64_t TailoredAdsAcceptedVersion() const { return _tailoredAdsData.acceptedVersion; }

  void SetLanguage(LocalizationConstants::Language language);
  void SetSounds(bool enabled);
  void SetNotifications(bool enabled);
  void SetAdPersonalisation(bool tailored);
  void MarkSeen();
  void ResetTailoredAds();

  static void Describe(JsonFields<UserSettings>& f) {
    f.Field("_soundEnabled", &UserSettings::_soundEnabled)
        .Field("_notificationsEnabled", &UserSettings::_notificationsEnabled)
        .Field("_tailoredAdsData", &UserSettings::_tailoredAdsData);
  }

 private:
  void Store();

  // Initialize repeats these defaults when a load fails, so change both together.
  bool _soundEnabled = true;
  bool _notificationsEnabled = true;
  TailoredAdsData _tailoredAdsData;

  // The setters check these for null and skip the step, so the choice itself is still stored.
  std::shared_ptr<LocalNotifications> _localNotifications;
  std::shared_ptr<IVideoAdsService> _videoAdService;
  std::shared_ptr<ConfigService> configService;
  std::shared_ptr<ITracking> tracking;
  GAME_INJECT(Injection::Injectable, _localNotifications, _videoAdService, configService, tracking)
};

GAME_TYPE_NAME(UserSettings, "UserSettings")
