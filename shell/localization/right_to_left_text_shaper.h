#pragma once
// Arabic letters in their joined (presentation) forms, still in logical order: labels
// reorder every text into visual order when they lay it out, so the text is reordered
// exactly once. Shaping an already shaped text changes nothing.
#include <string>
#include <string_view>

class RightToLeftTextShaper {
 public:
  // Without the right-to-left flag the text comes back as it is.
  static std::string Fix(std::string_view text, bool rightToLeft = true);
};
