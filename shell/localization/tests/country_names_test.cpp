/*
 * Runs the country name service against small files in a temporary resource folder. The tests
 * follow a name from the current language through English and the built-in names to the bare code,
 * and check the order in which the two services must be initialised.
 */
#include <gtest/gtest.h>

#include "shell/localization/country_localization_service.h"
#include "shell/localization/tests/localization_fixture.h"

using Language = LocalizationConstants::Language;

namespace {

// The German file holds only DE, so that looking up FR has to reach the English file. SRB, WO and
// ZZ are in neither file.
struct CountryNames : LocalizationFixture {
  CountryNames() {
    Dictionary("en", "main", R"([{"key":"button_ok","value":"OK"}])");
    Write("CountryLocalization/en.json", R"({"DE":"Germany","FR":"France","US":"United States"})");
    Write("CountryLocalization/de.json", R"({"DE":"Deutschland"})");
  }
  void Start(Language language) {
    engine::PlayerPrefs::Instance().SetInt(LocalizationService::PREFERRED_LANGUAGE_KEY, static_cast<int>(language));
    LocalizationService::Instance().Initialize();
    CountryLocalizationService::Instance().Initialize();
  }
};

TEST_F(CountryNames, names_fall_back_to_english_then_built_ins_then_the_code) {
  Start(Language::de);
  EXPECT_EQ(CL::GetCountryName("DE"), "Deutschland");
  EXPECT_EQ(CL::GetCountryName("FR"), "France");
  EXPECT_TRUE(Warned("Country loca key fallback to en [FR]. Language: de"));
  EXPECT_EQ(CL::GetCountryName("SRB"), "Serbia");
  EXPECT_EQ(CL::GetCountryName("WO"), "Zintuland");
  EXPECT_EQ(CL::GetCountryName("ZZ"), "ZZ");
  EXPECT_TRUE(Warned("Country loca key not found [ZZ]."));
  EXPECT_EQ(CL::GetCountryName(""), "");
  EXPECT_TRUE(Warned("GetCountryName called with null or empty keyempty"));
}

TEST_F(CountryNames, the_keys_language_answers_codes) {
  Start(Language::Keys);
  EXPECT_EQ(CL::GetCountryName("DE"), "DE");
}

TEST_F(CountryNames, needs_the_localization_service_first_and_initialises_once) {
  EXPECT_THROW(CountryLocalizationService::Instance().Initialize(), engine::InvalidOperationException);
  EXPECT_FALSE(CountryLocalizationService::Instance().IsInitialized());
  LocalizationService::Instance().Initialize();
  CountryLocalizationService::Instance().Initialize();
  EXPECT_TRUE(CountryLocalizationService::Instance().IsInitialized());
  // A later language change keeps the names loaded at initialisation.
  LocalizationService::Instance().LoadLanguage(Language::de);
  // The second call warns and loads nothing: DE stays "Germany", although German has become the
  // text language by now.
  CountryLocalizationService::Instance().Initialize();
  EXPECT_TRUE(Warned("Trying to initialize CountryLocalizationService twice."));
  EXPECT_EQ(CL::GetCountryName("DE"), "Germany");
}

// French has no country file at all, while the German one is valid JSON of the wrong shape, a list
// instead of an object. In both cases English still answers.
TEST_F(CountryNames, missing_and_malformed_files_give_the_warnings_and_empty_maps) {
  Write("CountryLocalization/de.json", R"(["not", "an", "object"])");
  Start(Language::fr);
  EXPECT_TRUE(Warned("Could not load localizations from json (CountryLocalization/fr)."));
  // Initialize works once per instance, so the second case needs new singletons.
  Reset();
  Start(Language::de);
  EXPECT_TRUE(Warned("Country localization: Wrong json format found."));
  EXPECT_EQ(CL::GetCountryName("DE"), "Germany");
}

}  // namespace
