#pragma once
// Rich-text markup of labels: <b>, <i>, <u>, <color=#RRGGBB[AA]> or <color=name>,
// <size=N>, <link="id"> (also <link=id>), each closed by its </tag>. A tag that is not
// one of these, or is malformed, or a closing tag that closes nothing, stays in the text as
// written. Tags may nest; an unclosed tag lasts to the end.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace engine {

struct TextRun {
  std::size_t begin = 0;  // byte range in RichText::text
  std::size_t end = 0;
  Color color;
  float size = 0.f;  // 0: the label's size
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int link = -1;  // index in RichText::links, or -1
};

struct RichText {
  std::string text;              // without the markup
  std::vector<TextRun> runs;     // cover text in order, without gaps
  std::vector<std::string> links;  // link ids in order of appearance

  // Parses markup; base gives the colour, size and flags outside any tag.
  static RichText Parse(std::string_view markup, const TextRun& base);
  // The text as plain runs of base (no markup read).
  static RichText Plain(std::string_view text, const TextRun& base);
  // Into an existing value, keeping its memory.
  static void Parse(std::string_view markup, const TextRun& base, RichText& out);
  static void Plain(std::string_view text, const TextRun& base, RichText& out);
};

}  // namespace engine
