/*
 * Exercises the text service from start to lookup, formatting, language change and refresh, using
 * dictionaries written to a temporary folder. Each test stores a choice or sets a device language
 * where it needs one, initialises the service and then checks both the answers and the logged
 * messages. The export parser is tested separately, because it is static and needs no loaded
 * language.
 */
#include <gtest/gtest.h>

#include "engine/platform/file_io.h"
#include "shell/localization/localization_service.h"
#include "shell/localization/right_to_left_text_shaper.h"
#include "shell/localization/tests/localization_fixture.h"

using Language = LocalizationConstants::Language;

namespace {

// The entries are chosen for their edge cases: only_en is missing from the German file, broken has
// an unclosed brace, dup appears twice and blank has an empty value in both English and German.
struct Localization : LocalizationFixture {
  Localization() {
    Dictionary("en", "main", R"([{"key":"button_ok","value":"OK"},{"key":"only_en","value":"English only"},
                               {"key":"coins","value":"{0} coins"},{"key":"broken","value":"{0 coins"},
                               {"key":"dup","value":"first"},{"key":"dup","value":"second"},
                               {"key":"blank","value":""}])");
    Dictionary("de", "main", R"([{"key":"button_ok","value":"Okay"},{"key":"coins","value":"{0} Münzen"},{"key":"blank","value":""}])");
    Dictionary("sv", "main", R"([{"key":"button_ok","value":"Okej"}])");
    Dictionary("ar", "main", R"([{"key":"button_ok","value":"حسنا"}])");
  }
  LocalizationService& service() { return LocalizationService::Instance(); }
};

// No files exist for zhs, yet it becomes the current language: the choice does not depend on
// finding dictionaries. Unknown or unsupported device languages stay with English.
TEST_F(Localization, the_device_language_decides_without_a_stored_choice) {
  struct Case {
    const char* device;
    Language expected;
  };
  for (Case c : {Case{"Swedish", Language::sv}, Case{"Ukrainian", Language::en}, Case{"Vietnamese", Language::en},
                 Case{"Klingon", Language::en}, Case{"Chinese", Language::zhs}, Case{"German", Language::de}}) {
    // A second Initialize on the same instance would only warn, so each case starts with new
    // singletons.
    Reset();
    Device(c.device);
    service().Initialize();
    EXPECT_EQ(LocalizationService::GetCurrentLanguage(), c.expected) << c.device;
  }
}

TEST_F(Localization, a_stored_choice_wins_over_the_device) {
  Device("Swedish");
  engine::PlayerPrefs::Instance().SetInt(LocalizationService::PREFERRED_LANGUAGE_KEY, static_cast<int>(Language::de));
  service().Initialize();
  EXPECT_EQ(LocalizationService::GetCurrentLanguage(), Language::de);
  EXPECT_EQ(service().Localize("button_ok"), "Okay");
  service().Initialize();
  EXPECT_TRUE(Warned("Trying to initialize LocalizationService twice"));
}

TEST_F(Localization, lookups_fall_back_to_english_then_to_the_key) {
  engine::PlayerPrefs::Instance().SetInt(LocalizationService::PREFERRED_LANGUAGE_KEY, static_cast<int>(Language::de));
  service().Initialize();
  EXPECT_EQ(service().Localize("only_en"), "English only");
  EXPECT_TRUE(Warned("Loca key fallback to en [only_en]. Language: de"));
  EXPECT_EQ(service().Localize("nowhere"), "nowhere");
  EXPECT_TRUE(Warned("Loca key not found[nowhere]."));
  EXPECT_EQ(service().Localize(""), "");
  EXPECT_TRUE(Warned("Localize called with null or empty keyempty"));
  EXPECT_EQ(service().Localize(std::nullopt), "");
  EXPECT_TRUE(Warned("Localize called with null or empty keynull"));
  EXPECT_EQ(service().Localize("dup"), "second");  // the last entry of a key wins
  EXPECT_EQ(service().Localize("blank"), "");      // an empty value is found
  EXPECT_FALSE(Warned("Loca key fallback to en [blank]. Language: de"));
}

// 999 is the stored number of Language::Keys. IsSupported refuses that language, but a stored
// choice is not checked against it. The argument 3 has no effect, because the text is the key
// "coins" and has no placeholder.
TEST_F(Localization, the_keys_language_answers_every_key_itself) {
  engine::PlayerPrefs::Instance().SetInt(LocalizationService::PREFERRED_LANGUAGE_KEY, 999);
  service().Initialize();
  EXPECT_EQ(L::Format("button_ok"), "button_ok");
  EXPECT_EQ(L::Format("coins", {3}), "coins");
  EXPECT_EQ(L::FormatNumber(1234567), "1,234,567");
}

TEST_F(Localization, numbers_follow_the_culture_of_the_language) {
  EXPECT_EQ(L::FormatNumber(1234567), "1,234,567");  // en-US before any language is loaded
  service().Initialize();
  EXPECT_EQ(L::FormatNumber(4.5), "4.50");
  service().LoadLanguage(Language::de);
  EXPECT_EQ(L::FormatNumber(1234567), "1.234.567");
  EXPECT_EQ(L::FormatNumber(4.5), "4,50");
  service().LoadLanguage(Language::ar);
  // Arabic uses the en-US culture, hence the commas and Latin digits.
  EXPECT_EQ(L::FormatNumber(1234567), "1,234,567");
  service().LoadLanguage(Language::uk);
  // No Ukrainian dictionary was written; the culture changes all the same.
  EXPECT_EQ(LocalizationService::GetCurrentCulture().Name(), "ru-UA");
}

TEST_F(Localization, format_fills_placeholders_and_never_throws) {
  service().Initialize();
  // The number is formatted before it is passed, so the text receives the finished string "1,500".
  EXPECT_EQ(L::Format("coins", {L::FormatNumber(1500)}), "1,500 coins");
  // The unclosed brace makes formatting fail, and the text comes back as stored. The warning has
  // to name the key so that the faulty entry can be found.
  EXPECT_EQ(L::Format("broken", {7}), "{0 coins");
  ASSERT_FALSE(Warnings().empty());
  EXPECT_NE(Warnings().back().find("[broken]"), std::string::npos);
  EXPECT_EQ(L::Format("coins"), "{0} coins");  // no arguments: the text as it is
}

TEST_F(Localization, arabic_texts_come_back_joined) {
  service().Initialize();
  service().LoadLanguage(Language::ar);
  std::string shaped = L::Format("button_ok");
  EXPECT_NE(shaped, "حسنا");
  // Joined letters are presentation forms (U+FE70..U+FEFF, three UTF-8 bytes from EF B9/BA/BB).
  EXPECT_NE(shaped.find("\xEF\xBB"), std::string::npos);
  EXPECT_EQ(RightToLeftTextShaper::Fix(shaped), shaped);  // shaping twice changes nothing
}

// The listener reads a text and the culture during the event, which proves that both were switched
// before it ran. Registering twice under one token shows that listeners run in the order they were
// added.
TEST_F(Localization, a_language_change_is_complete_before_any_listener_runs) {
  service().Initialize();
  std::vector<std::string> seen;
  int token = 0;
  service().LanguageChanged.Add(&token, [&] {
    seen.push_back(service().Localize("button_ok") + "|" + LocalizationService::GetCurrentCulture().Name());
  });
  service().LanguageChanged.Add(&token, [&] { seen.push_back("again"); });
  service().SetPreferredLanguage(Language::de);
  EXPECT_EQ(seen, (std::vector<std::string>{"Okay|de-DE", "again"}));
  // German is stored as 4; these numbers live in players' preferences, so renumbering the
  // languages would change their choice.
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt(LocalizationService::PREFERRED_LANGUAGE_KEY), 4);
  service().LanguageChanged.Remove(&token);  // takes away one occurrence, the latest
  seen.clear();
  service().LoadLanguage(Language::sv);
  EXPECT_EQ(seen, (std::vector<std::string>{"Okej|sv-SE"}));
}

TEST_F(Localization, a_malformed_dictionary_is_reported_and_the_others_still_answer) {
  // The text breaks off after "value", so it cannot be parsed. As extra.json sorts before
  // main.json, the broken file is met first and the good one must still load.
  Dictionary("de", "extra", R"([{"key":"x","value": )");
  service().Initialize();
  service().LoadLanguage(Language::de);
  auto errors = world.log().Messages(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Localization/de/extra"), std::string::npos) << errors[0];
  EXPECT_EQ(service().Localize("button_ok"), "Okay");
}

// A missing folder is not an error: the list is empty, the language is French all the same, and
// each text comes from English with a warning.
TEST_F(Localization, a_missing_language_folder_falls_back_to_english) {
  service().Initialize();
  service().LoadLanguage(Language::fr);
  EXPECT_TRUE(service().loadedDictionaries().empty());
  EXPECT_EQ(service().Localize("button_ok"), "OK");
  EXPECT_TRUE(Warned("Loca key fallback to en [button_ok]. Language: fr"));
}

TEST(TranslationExport, items_become_game_keys_and_values) {
  engine::TestWorld world;
  // Four items go in and three come out, because achievement_x is skipped. In the second value, %d
  // and %2$s become {0} and {1}, the backslash and n become a real newline, and the ellipsis
  // becomes three dots. In the last, "100%% ×2" becomes "100% x2".
  auto entries = LocalizationService::ParseTranslationExport(
      "\"button ok\" = \"OK\";\n\"event.2015-x\" = \"Got %d of %2$s\\nnow…\";\n"
      "\"achievement_x\" = \"skip\";\n\"per%cent\" = \"100%% ×2\";\n\n");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "button_ok");
  EXPECT_EQ(entries[1].key, "event_N2015_x");
  EXPECT_EQ(entries[1].value, "Got {0} of {1}\nnow...");
  EXPECT_EQ(entries[2].key, "percent");
  EXPECT_EQ(entries[2].value, "100% x2");
  // The last item has no closing semicolon, which the parser accepts; only the repeated key makes
  // it throw.
  EXPECT_THROW(LocalizationService::ParseTranslationExport("\"a\" = \"1\";\n\"a\" = \"2\""), engine::ArgumentException);
}

TEST_F(Localization, fetched_texts_replace_the_main_dictionary_in_memory) {
  service().Initialize();
  service().LoadLanguage(Language::de);
  int raised = 0;
  int owner = 0;
  service().LanguageChanged.Add(&owner, [&] { ++raised; });
  // The duplicate is found while parsing, so the old text still answers below, and the final count
  // of 1 shows that this call raised no event.
  EXPECT_THROW(service().ApplyFetchedTexts("\"k\" = \"1\";\n\"k\" = \"2\""), engine::ArgumentException);
  EXPECT_EQ(service().Localize("button_ok"), "Okay");
  // The whole entry list is replaced, not merged: after this call "coins" is gone from the German
  // dictionary and would come from English.
  service().ApplyFetchedTexts("\"button_ok\" = \"Jawohl\"");
  EXPECT_EQ(service().Localize("button_ok"), "Jawohl");
  EXPECT_EQ(raised, 1);
  // Nothing was written back to the shipped file.
  EXPECT_NE(engine::ReadAllText((root / "Localization/de/main.json").string()).find("Okay"), std::string::npos);
}

}  // namespace
