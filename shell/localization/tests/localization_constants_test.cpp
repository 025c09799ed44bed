/*
 * Pins single rows of the language table and what each lookup gives for a language without an
 * entry. Some answer a default, such as "en" for the Helpshift code, and others an empty optional,
 * which callers have to handle.
 */
#include <gtest/gtest.h>

#include "shell/localization/localization_constants.h"

using C = LocalizationConstants;
using Language = C::Language;

namespace {

TEST(LocalizationConstants, language_table_rows_and_fallbacks) {
  EXPECT_EQ(C::supportedLanguages().size(), 19u);
  EXPECT_EQ(C::supportedLanguages()[8], Language::ru);  // menu order: ru before sv
  EXPECT_FALSE(C::IsSupported(Language::vi));
  EXPECT_FALSE(C::IsSupported(Language::Keys));
  EXPECT_EQ(C::LanguageKeyToFullName(Language::ru).substr(0, 1), "P");  // Latin P, then Cyrillic
  // Counts UTF-8 bytes: one for the Latin P and two for each of six Cyrillic letters, 1 + 12 = 13.
  EXPECT_EQ(C::LanguageKeyToFullName(Language::ru).size(), 13u);
  EXPECT_EQ(C::LanguageKeyToFullName(Language::Keys), "LOCA_KEYS");
  EXPECT_EQ(C::LanguageKeyToFullName(Language::Invalid), "Invalid");
  // A number without a row is shown as its digits.
  EXPECT_EQ(C::LanguageKeyToFullName(static_cast<Language>(16)), "16");
  EXPECT_EQ(C::LanguageToHelpshiftCode(Language::nb), "no");
  EXPECT_EQ(C::LanguageToHelpshiftCode(Language::Invalid), "en");
  EXPECT_EQ(C::cultureNameForLanguage(Language::ar), "en-US");
  EXPECT_EQ(C::cultureNameForLanguage(Language::uk), "ru-UA");
  EXPECT_FALSE(C::cultureNameForLanguage(Language::Invalid));
  EXPECT_FALSE(C::crowdinCodeForLanguage(Language::Keys));
  EXPECT_EQ(C::crowdinCodeForLanguage(Language::sv), "sv-SE");
  EXPECT_FALSE(C::charsetForLanguage(Language::vi));
  EXPECT_EQ(C::charsetForLanguage(Language::th), C::CharsetType::th);
  EXPECT_EQ(C::languageForSystemLanguage("Chinese (Traditional)"), Language::zht);
  EXPECT_FALSE(C::languageForSystemLanguage("Vietnamese"));
}

}  // namespace
