/*
 * Shapes Arabic text with ICU in two passes: the first, without a buffer, only measures, and the
 * second writes.
 */
#include "shell/localization/right_to_left_text_shaper.h"

#include <unicode/ushape.h>
#include <unicode/unistr.h>

#include <vector>

std::string RightToLeftTextShaper::Fix(std::string_view text, bool rightToLeft) {
  if (!rightToLeft || text.empty()) return std::string(text);
  auto source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  const uint32_t options = U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK;
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = u_shapeArabic(source.getBuffer(), source.length(), nullptr, 0, options, &status);
  // An overflow is the expected answer to the measuring call, whose buffer has size 0. Other
  // failures return the text unshaped.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::string(text);
  status = U_ZERO_ERROR;
  // One extra unit leaves room for the terminating zero.
  std::vector<UChar> shaped(static_cast<std::size_t>(length) + 1);
  length = u_shapeArabic(source.getBuffer(), source.length(), shaped.data(), static_cast<int32_t>(shaped.size()),
                         options, &status);
  if (U_FAILURE(status)) return std::string(text);
  std::string out;
  icu::UnicodeString(shaped.data(), length).toUTF8String(out);
  return out;
}
