/*
 * Splits, searches, shortens and replaces text without changing the caller's string. The first
 * three convert UTF-8 to ICU's UTF-16 strings and work there, while ReplaceFirstOccurrence stays
 * on the bytes.
 */
#include "shell/utilities/string_extensions.h"

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>


namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

icu::UnicodeString ReplaceAll(const icu::UnicodeString& text, const char* pattern, const char* replacement) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), text, 0, status);
  // A pattern that fails to compile, or a failed replacement below, yields the text unchanged.
  if (U_FAILURE(status)) return text;
  icu::UnicodeString result = matcher.replaceAll(icu::UnicodeString::fromUTF8(replacement), status);
  return U_FAILURE(status) ? text : result;
}

}  // namespace

std::string StringExtensions::SplitCamelCase(std::string_view text) {
  auto value = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // Splits before the last capital of a run: in "PDFReader" the match is "FRe", which becomes "F
  // Re".
  value = ReplaceAll(value, "(\\P{Ll})(\\P{Ll}\\p{Ll})", "$1 $2");
  // Then splits after a lower-case letter. The second class is anything but lower case, so digits
  // count too: "level2" becomes "level 2".
  value = ReplaceAll(value, "(\\p{Ll})(\\P{Ll})", "$1 $2");
  return ToUtf8(value);
}

bool StringExtensions::Contains(std::string_view source, std::string_view toFind, bool caseSensitive) {
  auto s = icu::UnicodeString::fromUTF8(icu::StringPiece(source.data(), static_cast<int32_t>(source.size())));
  auto f = icu::UnicodeString::fromUTF8(icu::StringPiece(toFind.data(), static_cast<int32_t>(toFind.size())));
  if (!caseSensitive) {
    // Ordinal ignore-case compares upper-cased code units, culture-free.
    s.toUpper(icu::Locale::getRoot());
    f.toUpper(icu::Locale::getRoot());
  }
  return s.indexOf(f) >= 0;
}

std::string StringExtensions::Truncate(std::string_view text, int length) {
  auto value = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // A negative length returns the whole text, and 0 an empty one. The length is compared in UTF-16
  // units, so "é" counts as one though it takes two bytes.
  if (length < 0 || value.length() <= length) return std::string(text);
  return ToUtf8(value.tempSubString(0, length));
}

std::string StringExtensions::ReplaceFirstOccurrence(std::string_view text, std::string_view find,
                                                     std::string_view replacement) {
  // An empty find matches at 0, which puts the replacement in front of the text.
  auto pos = text.find(find);
  if (pos == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, pos));
  out += replacement;
  // Resumes after the match, so later ones stay: "a-b-c" with "-" to "+" gives "a+b-c".
  out += text.substr(pos + find.size());
  return out;
}
