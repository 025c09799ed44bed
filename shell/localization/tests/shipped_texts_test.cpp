/*
 * Checks the shipped English texts end to end: with the device facts reporting English and the
 * three localization services reset, a handful of keys and one country name must resolve, and
 * nothing may be logged as a warning or an error.
 */
#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/platform/device_facts.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "shell/localization/country_localization_service.h"
#include "shell/localization/fonts_localization_service.h"
#include "shell/localization/loca_keys.h"
#include "shell/localization/localization_service.h"

namespace {

TEST(ShippedTexts, english_dictionary_and_country_names_read_and_hold_what_the_code_shows) {
  engine::TempDataRoot data;
  engine::TestWorld world;
  engine::PlayerPrefs::ReopenInstance();
  engine::ScopedDeviceFacts facts([] {
    auto f = engine::CurrentDeviceFacts();
    f.systemLanguage = "English";
    return f;
  }());
  LocalizationService::ResetForTests();
  FontsLocalizationService::ResetForTests();
  CountryLocalizationService::ResetForTests();
  LocalizationService::Instance().Initialize();
  CountryLocalizationService::Instance().Initialize();
  // A text that comes back equal to its key counts as not found, so this proves that an entry
  // exists, not what it says.
  for (auto key : {LocaKeys::button_play, LocaKeys::button_ok, LocaKeys::app_requests_asked_for_life_message,
                   LocaKeys::app_requests_sent_life_message, LocaKeys::labelMissionsSpecialTutorial1,
                   LocaKeys::labelMissionsSpecialTutorial6, LocaKeys::labelMissionsSpecialTutorial8})
    EXPECT_NE(L::Format(key, {"Ann"}), key);
  EXPECT_EQ(CL::GetCountryName("DE"), "Germany");
  for (const auto& w : world.log().Messages(engine::LogType::Warning)) ADD_FAILURE() << w;
  EXPECT_TRUE(world.log().Messages(engine::LogType::Error).empty());
  // The services outlive the test, so they are reset once more while the world and the data root
  // still exist.
  CountryLocalizationService::ResetForTests();
  FontsLocalizationService::ResetForTests();
  LocalizationService::ResetForTests();
}

}  // namespace
