#include "platform_client/key_value/vyx_key_value_store_data.h"

#include <map>

#include "engine/runtime/int_parse.h"
#include "foundation/json/json.h"

// The platform's two patterns, unanchored, counted the way std::regex_iterator counts
// (leftmost matches, each search starting where the last match ended):
//   A  \s*\{\s*"data"\s*:(.*),\s*"format_version"\s*:\s*(\d*)\s*\}\s*
//   B  \s*\{\s*"format_version"\s*:(\d*),\s*"data"\s*:\s*(.*)\s*\}\s*
// std::regex backtracks recursively, once per character, and overflows the stack on long
// texts; this matcher walks the same choices in the same order without recursion.
// "\s" is the C locale's white space and "." stops at '\n' and '\r', as in std::regex.
// Every choice but the greedy "(.*)" is forced: white space, digits and the literals
// exclude each other. So "(.*)" ends at the last place on its line where the rest
// matches, and in B the "\s*" before it never gives anything back (the tests prove the
// agreement with std::regex on the examples and on generated texts).
namespace {

using Text = std::string_view;
constexpr std::size_t kNone = Text::npos;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

struct Scanner {
  Text s;
  std::map<std::size_t, std::size_t> tailA;  // line end → last comma whose tail matches
  std::map<std::size_t, std::size_t> tailB;  // line end → last place whose tail matches

  std::size_t SkipSpace(std::size_t i) const {
    while (i < s.size() && IsSpace(s[i])) ++i;
    return i;
  }
  std::size_t SkipDigits(std::size_t i) const {
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
  }
  std::size_t LineEnd(std::size_t i) const {
    while (i < s.size() && !IsLineEnd(s[i])) ++i;
    return i;
  }
  bool Char(std::size_t& i, char c) const {
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
  }
  bool Literal(std::size_t& i, Text literal) const {
    if (s.substr(std::min(i, s.size()), literal.size()) != literal) return false;
    i += literal.size();
    return true;
  }
  // `\s*"key"\s*:` from i; the position after the colon, or kNone.
  std::size_t Key(std::size_t i, Text key) const {
    i = SkipSpace(i);
    if (!Literal(i, key)) return kNone;
    i = SkipSpace(i);
    return Char(i, ':') ? i : kNone;
  }

  // A's tail from a comma at e: `,\s*"format_version"\s*:\s*(\d*)\s*\}\s*`. The match end.
  std::size_t TailA(std::size_t e, std::size_t& digits, std::size_t& digitsEnd) const {
    std::size_t i = e;
    if (!Char(i, ',')) return kNone;
    i = Key(i, "\"format_version\"");
    if (i == kNone) return kNone;
    digits = SkipSpace(i);
    digitsEnd = SkipDigits(digits);
    i = SkipSpace(digitsEnd);
    if (!Char(i, '}')) return kNone;
    return SkipSpace(i);
  }
  // B's tail from e: `\s*\}\s*`. The match end.
  std::size_t TailB(std::size_t e) const {
    std::size_t i = SkipSpace(e);
    if (!Char(i, '}')) return kNone;
    return SkipSpace(i);
  }

  struct Match {
    std::size_t end;
    Text data, version;
  };

  std::optional<Match> DataFirstAt(std::size_t brace) {
    const std::size_t d = Key(brace + 1, "\"data\"");
    if (d == kNone) return std::nullopt;
    const std::size_t line = LineEnd(d);
    auto [it, fresh] = tailA.try_emplace(line, kNone);
    if (fresh) {
      std::size_t digits = 0, digitsEnd = 0;
      for (std::size_t e = line; e-- > 0 && !IsLineEnd(s[e]);)
        if (TailA(e, digits, digitsEnd) != kNone) {
          it->second = e;
          break;
        }
    }
    const std::size_t e = it->second;
    if (e == kNone || e < d) return std::nullopt;
    std::size_t digits = 0, digitsEnd = 0;
    const std::size_t end = TailA(e, digits, digitsEnd);
    return Match{end, s.substr(d, e - d), s.substr(digits, digitsEnd - digits)};
  }

  std::optional<Match> VersionFirstAt(std::size_t brace) {
    std::size_t i = Key(brace + 1, "\"format_version\"");
    if (i == kNone) return std::nullopt;
    const std::size_t digits = i;
    i = SkipDigits(i);
    const std::size_t digitsEnd = i;
    if (!Char(i, ',')) return std::nullopt;
    i = Key(i, "\"data\"");
    if (i == kNone) return std::nullopt;
    const std::size_t w = SkipSpace(i);
    const std::size_t line = LineEnd(w);
    auto [it, fresh] = tailB.try_emplace(line, kNone);
    if (fresh) {
      for (std::size_t e = line + 1; e-- > 0 && (e == line || !IsLineEnd(s[e]));)
        if (TailB(e) != kNone) {
          it->second = e;
          break;
        }
    }
    const std::size_t e = it->second;
    if (e == kNone || e < w) return std::nullopt;
    return Match{TailB(e), s.substr(w, e - w), s.substr(digits, digitsEnd - digits)};
  }

  // The match when the pattern matches exactly once.
  template <class At>
  std::optional<Match> Single(At at) {
    std::optional<Match> first;
    int count = 0;
    std::size_t pos = 0;
    while (count < 2) {
      std::optional<Match> match;
      for (std::size_t b = s.find('{', pos); b != kNone && !match; b = s.find('{', b + 1)) match = (this->*at)(b);
      if (!match) break;
      if (!first) first = match;
      ++count;
      pos = match->end;
    }
    if (count != 1) return std::nullopt;
    return first;
  }
};

std::int32_t ReadVersion(Text digits) {
  std::int32_t value = 0;
  return engine::TryParseInt32(digits, value) ? value : 0;
}

}  // namespace

VyxKeyValueStoreData::VyxKeyValueStoreData(std::string_view json) {
  if (json.size() > MaxJsonLength) return;
  Scanner scanner{json, {}, {}};
  if (auto match = scanner.Single(&Scanner::DataFirstAt)) {
    Data = std::string(match->data);
    FormatVersion = ReadVersion(match->version);
  } else if (auto other = scanner.Single(&Scanner::VersionFirstAt)) {
    FormatVersion = ReadVersion(other->version);
    Data = std::string(other->data);
  }
}

std::unique_ptr<JSONNode> VyxKeyValueStoreData::Dictionary() const {
  if (!Data) return nullptr;
  return JSON::Deserialize(*Data);
}
