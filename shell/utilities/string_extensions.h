#pragma once
// Small text helpers. Texts are UTF-8; lengths and positions count UTF-16 code units, as
// the callers' texts were measured.
#include <string>
#include <string_view>

class StringExtensions {
 public:
  // "PDFReader" -> "PDF Reader", "myValue" -> "my Value".
  static std::string SplitCamelCase(std::string_view text);
  // Ordinal search; ignores case unless caseSensitive.
  static bool Contains(std::string_view source, std::string_view toFind, bool caseSensitive);
  // The first `length` characters when the text is longer, else the text.
  static std::string Truncate(std::string_view text, int length);
  // Replaces the first occurrence; a text that does not occur leaves the text unchanged.
  static std::string ReplaceFirstOccurrence(std::string_view text, std::string_view find, std::string_view replacement);
};
