/*
 * Turns label markup into plain text plus style runs that cover it without gaps. Parse walks from
 * one '<' to the next, keeping a stack of complete styles: an opening tag copies the current
 * style, changes one field and is pushed, and a closing tag pops, which brings the outer style
 * back. The value parsers decide whether a tag is well formed; whatever is refused goes through
 * Append as ordinary text. Append is the one place that writes text and runs, so byte ranges and
 * text stay in step.
 */
#include "engine/text/rich_text.h"

#include <charconv>
#include <cstdint>

namespace engine {

namespace {

enum class Tag { Bold, Italic, Underline, Color, Size, Link };

// Holding the whole style rather than the changed field means closing a tag needs no undo: the
// entry below already has the outer values.
struct Open {
  Tag tag;
  TextRun style;  // the style inside the tag
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes out only on success. Names are matched exactly, in lower case.
bool ParseColor(std::string_view v, Color& out) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    // Three or four digits are the short form, six or eight the long one; without alpha digits the
    // colour is opaque.
    if (v.size() != 6 && v.size() != 8 && v.size() != 3 && v.size() != 4) return false;
    int bytes[4] = {0, 0, 0, 255};
    const bool shortForm = v.size() <= 4;
    for (std::size_t i = 0; i < (shortForm ? v.size() : v.size() / 2); ++i) {
      const int hi = Hex(v[shortForm ? i : 2 * i]), lo = Hex(v[shortForm ? i : 2 * i + 1]);
      if (hi < 0 || lo < 0) return false;
      // Multiplying by 17 doubles a hex digit: 8 becomes 0x88, which is 136, and f becomes 255. In
      // the long form "80" gives 8 * 16 + 0 = 128.
      bytes[i] = shortForm ? hi * 17 : hi * 16 + lo;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
  }
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"black", Color::black()},   {"white", Color::white()},     {"red", Color::red()},
      {"green", Color(0.f, 0.5f, 0.f)}, {"lime", Color::green()}, {"blue", Color::blue()},
      {"yellow", Color(1.f, 1.f, 0.f)}, {"cyan", Color::cyan()},  {"magenta", Color::magenta()},
      {"grey", Color::gray()},     {"gray", Color::gray()},       {"orange", Color::FromBytes(255, 165, 0)},
      {"purple", Color::FromBytes(128, 0, 128)}, {"brown", Color::FromBytes(165, 42, 42)},
  };
  for (const Named& n : kNames)
    if (n.name == v) {
      out = n.color;
      return true;
    }
  return false;
}

bool ParseSize(std::string_view v, float& out) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  int value = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // The number must use up the whole value, so "12px" and "12.5" are refused, as are zero,
  // negative sizes, sizes above 1000 and numbers too large for an int.
  if (ec != std::errc() || end != v.data() + v.size() || value <= 0 || value > 1000) return false;
  out = static_cast<float>(value);
  return true;
}

// Quotes must match and may enclose spaces or nothing at all. Without quotes the id must be
// non-empty and free of quotes and spaces. The id is a view into the markup, so the caller copies
// it.
bool ParseLink(std::string_view v, std::string_view& id) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    id = v.substr(1, v.size() - 2);
    return true;
  }
  if (v.empty() || v.find_first_of("\"' ") != std::string_view::npos) return false;
  id = v;
  return true;
}

// The begin and end in style are ignored and set here. An empty piece adds no run, so "<b></b>"
// leaves no trace.
void Append(RichText& out, std::string_view piece, const TextRun& style) {
  if (piece.empty()) return;
  const std::size_t begin = out.text.size();
  out.text.append(piece);
  if (!out.runs.empty()) {
    TextRun& last = out.runs.back();
    // Extends the last run when the style is the same, so a refused tag does not split its
    // surroundings. Links compare by index, so two neighbouring links with equal ids stay
    // separate.
    if (last.end == begin && last.color == style.color && last.size == style.size && last.bold == style.bold &&
        last.italic == style.italic && last.underline == style.underline && last.link == style.link) {
      last.end = out.text.size();
      return;
    }
  }
  TextRun run = style;
  run.begin = begin;
  run.end = out.text.size();
  out.runs.push_back(run);
}

}  // namespace

void RichText::Plain(std::string_view text, const TextRun& base, RichText& out) {
  out.text.clear();
  out.runs.clear();
  out.links.clear();
  Append(out, text, base);
}

RichText RichText::Plain(std::string_view text, const TextRun& base) {
  RichText out;
  Plain(text, base, out);
  return out;
}

RichText RichText::Parse(std::string_view markup, const TextRun& base) {
  RichText out;
  Parse(markup, base, out);
  return out;
}

// The output is cleared before the markup is read, so markup must not be a view into out.text.
void RichText::Parse(std::string_view markup, const TextRun& base, RichText& out) {
  out.text.clear();
  out.runs.clear();
  out.links.clear();
  // A small fixed stack: markup nests a few levels deep; deeper tags stay as text.
  constexpr std::size_t kDepth = 16;
  Open stack[kDepth];
  std::size_t depth = 0;
  auto current = [&]() -> const TextRun& { return depth ? stack[depth - 1].style : base; };

  std::size_t i = 0;
  while (i < markup.size()) {
    const std::size_t lt = markup.find('<', i);
    if (lt == std::string_view::npos) {
      Append(out, markup.substr(i), current());
      break;
    }
    Append(out, markup.substr(i, lt - i), current());
    const std::size_t gt = markup.find('>', lt + 1);
    const std::size_t nextLt = markup.find('<', lt + 1);
    // With no '>' before the next '<', only this one character is text and the scan resumes right
    // after it. In "a < <b>x</b>" the first '<' is kept and "<b>" is still read as a tag.
    if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
      Append(out, markup.substr(lt, 1), current());
      i = lt + 1;
      continue;
    }
    const std::string_view body = markup.substr(lt + 1, gt - lt - 1);
    bool understood = false;
    if (!body.empty() && body[0] == '/') {
      const std::string_view name = body.substr(1);
      Tag tag{};
      bool known = true;
      if (name == "b") tag = Tag::Bold;
      else if (name == "i") tag = Tag::Italic;
      else if (name == "u") tag = Tag::Underline;
      else if (name == "color") tag = Tag::Color;
      else if (name == "size") tag = Tag::Size;
      else if (name == "link") tag = Tag::Link;
      else known = false;
      // Only the innermost open tag can be closed, which keeps the stack properly nested; a
      // crossing closer falls through and is kept as text.
      if (known && depth > 0 && stack[depth - 1].tag == tag) {
        --depth;
        understood = true;
      }
    } else if (depth < kDepth) {
      TextRun style = current();
      // Splits at the first '=', so an unquoted link id may itself contain one: "<link=a=b>" has
      // the id "a=b".
      const std::size_t eq = body.find('=');
      const std::string_view name = body.substr(0, eq);
      const std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
      const bool hasValue = eq != std::string_view::npos;
      Tag tag{};
      if (!hasValue && name == "b") tag = Tag::Bold, style.bold = true, understood = true;
      else if (!hasValue && name == "i") tag = Tag::Italic, style.italic = true, understood = true;
      else if (!hasValue && name == "u") tag = Tag::Underline, style.underline = true, understood = true;
      else if (hasValue && name == "color") tag = Tag::Color, understood = ParseColor(value, style.color);
      else if (hasValue && name == "size") tag = Tag::Size, understood = ParseSize(value, style.size);
      else if (hasValue && name == "link") {
        std::string_view id;
        tag = Tag::Link;
        understood = ParseLink(value, id);
        if (understood) {
          // The index is read before the id is added, so it is the position the new id gets.
          style.link = static_cast<int>(out.links.size());
          out.links.emplace_back(id);
        }
      }
      if (understood) stack[depth++] = Open{tag, style};
    }
    // Nothing was pushed or popped for a refused tag, so it is written in the style around it.
    if (!understood) Append(out, markup.substr(lt, gt - lt + 1), current());
    i = gt + 1;
  }
}

}  // namespace engine
