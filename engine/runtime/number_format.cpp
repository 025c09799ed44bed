/*
 * Formats numbers in two stages: a value is first turned into a NumberBuffer of decimal digits
 * with a scale and sign, and then written by a standard format or a custom picture. Floats get
 * their digits from std::to_chars, already rounded for standard formats, whereas integers keep
 * exact digits and are rounded in the buffer. ParseFormatSpecifier decides which writer runs.
 * Plain G, D and X on integers skip the buffer. RoundNumber must run before the writers, since
 * they cut off or pad digits but do not round.
 */
#include "engine/runtime/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

// A number as decimal digits: value = 0.d1d2d3... x 10^scale. No trailing zeros;
// empty digits mean zero.
struct NumberBuffer {
  // For example, 120 is "12" with scale 3, and 0.05 is "5" with scale -1.
  std::string digits;
  int scale = 0;
  bool negative = false;
  bool isFloat = false;
};

// These serve twice: as the number of significant digits a custom picture works from, and as the
// smallest digit allowance before a plain G switches to an exponent.
constexpr int kDoublePrecision = 15;
constexpr int kSinglePrecision = 7;
// Beyond these counts a double's exact expansion has only zeros.
constexpr int kMaxFixedDecimals = 1100;
constexpr int kMaxSignificant = 800;

[[noreturn]] void BadSpecifier() { throw FormatException("Format specifier was invalid."); }

void TrimTrailingZeros(NumberBuffer& n) {
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  // Zero has one form, with scale 0, which the writers and the sign handling of custom pictures
  // rely on.
  if (n.digits.empty()) n.scale = 0;
}

// Reads to_chars scientific output "d.ddde+XX" into the buffer.
void ReadScientific(std::string_view s, NumberBuffer& n) {
  size_t e = s.find('e');
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') n.digits += s[i];
  int exp = 0;
  // from_chars does not accept a plus sign, so it is skipped, while a minus is left in place.
  // "1.5e+02" gives digits "15" and scale 3.
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
  n.scale = exp + 1;
  TrimTrailingZeros(n);
}

// Reads to_chars fixed output "ddd.ddd" into the buffer.
void ReadFixed(std::string_view s, NumberBuffer& n) {
  size_t dot = s.find('.');
  std::string_view intPart = s.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
  size_t lead = 0;
  while (lead < intPart.size() && intPart[lead] == '0') ++lead;
  // With a non-zero integer part the scale is its length: "120.50" gives "1205" and scale 3.
  // Otherwise the zeros after the point make it negative: "0.050" gives "5" and scale -1.
  if (lead < intPart.size()) {
    n.digits.assign(intPart.substr(lead));
    n.digits.append(frac);
    n.scale = static_cast<int>(intPart.size() - lead);
  } else {
    size_t z = 0;
    while (z < frac.size() && frac[z] == '0') ++z;
    n.digits.assign(frac.substr(z));
    n.scale = -static_cast<int>(z);
  }
  TrimTrailingZeros(n);
}

// Without a precision, to_chars yields the fewest digits that read back as the same value.
template <class T>
void ShortestDigits(T value, NumberBuffer& n) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  ReadScientific(std::string_view(buf, r.ptr - buf), n);
}

template <class T>
void SignificantDigits(T value, int count, NumberBuffer& n) {
  // One digit stands before the point, so count - 1 is passed on and must not be negative. The 32
  // spare bytes hold the point and the exponent.
  count = std::clamp(count, 1, kMaxSignificant);
  std::string buf(static_cast<size_t>(count) + 32, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, count - 1);
  ReadScientific(std::string_view(buf.data(), r.ptr - buf.data()), n);
}

template <class T>
void FixedDigits(T value, int decimals, NumberBuffer& n) {
  decimals = std::clamp(decimals, 0, kMaxFixedDecimals);
  // The 400 spare bytes cover the integer part, which has up to 309 digits for the largest double.
  std::string buf(static_cast<size_t>(decimals) + 400, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
  ReadFixed(std::string_view(buf.data(), r.ptr - buf.data()), n);
}

// The scale is taken before trimming, so 1200 becomes "12" with scale 4. Zero becomes empty
// digits.
void IntegerDigits(std::uint64_t magnitude, NumberBuffer& n) {
  n.digits = std::to_string(magnitude);
  if (magnitude == 0) n.digits.clear();
  n.scale = static_cast<int>(n.digits.size());
  TrimTrailingZeros(n);
  if (magnitude != 0 && n.digits.empty()) n.digits = "0";  // unreachable; keeps the invariant obvious
}

// Letter plus up to nine digits is a standard format; anything else is custom ('\0').
char ParseFormatSpecifier(std::string_view format, int& digits) {
  // -1 means that no precision was given, which differs from an explicit 0. "D2" gives 'D' and 2,
  // while "0.00" is a custom picture.
  digits = -1;
  if (format.empty()) return 'G';
  char c = format[0];
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
    if (format.size() == 1) return c;
    int n = 0;
    size_t i = 1;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      // Checked before each further digit, this keeps n below 1,000,000,000 and so within an int.
      if (n >= 100'000'000) BadSpecifier();
      n = n * 10 + (format[i++] - '0');
    }
    if (i >= format.size() || format[i] == '\0') {
      digits = n;
      return c;
    }
  }
  return c == '\0' ? 'G' : '\0';
}

// Keeps the first pos digits and drops the rest, trimming zeros or carrying through nines. A carry
// past the front raises the scale: "996" with scale 0 cut to 2 digits becomes "1" with scale 1, so
// 0.996 turns into 1. A negative pos leaves zero.
void RoundNumber(NumberBuffer& n, int pos, bool isCorrectlyRounded) {
  int size = static_cast<int>(n.digits.size());
  int i = 0;
  while (i < pos && i < size) ++i;
  // Digits that to_chars has already rounded are only cut here, as rounding them again could push
  // a value up twice.
  if (i == pos && i < size && !isCorrectlyRounded && n.digits[i] >= '5') {
    while (i > 0 && n.digits[i - 1] == '9') --i;
    if (i > 0) {
      n.digits[i - 1]++;
    } else {
      n.scale++;
      n.digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && n.digits[i - 1] == '0') --i;
  }
  n.digits.resize(static_cast<size_t>(i));
  if (i == 0) {
    // An integer that rounds to zero loses its minus, but a float keeps it: -0.001 under "F2"
    // gives "-0.00".
    if (!n.isFloat) n.negative = false;
    n.scale = 0;
  }
}

// Pads the exponent with zeros to minDigits, after the sign: 5 with two digits and a forced sign
// gives "E+05".
void FormatExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
  out += expChar;
  if (value < 0) {
    out += '-';
    value = -value;
  } else if (positiveSign) {
    out += '+';
  }
  std::string d = std::to_string(value);
  if (static_cast<int>(d.size()) < minDigits) out.append(static_cast<size_t>(minDigits) - d.size(), '0');
  out += d;
}

void FormatGeneral(std::string& out, const NumberBuffer& n, int nMaxDigits, char expChar) {
  int digPos = n.scale;
  bool scientific = false;
  // The exponent form starts when the integer part needs more than nMaxDigits digits or the value
  // is below 0.0001. 0.0001 has scale -3 and stays as it is, while 0.00001 has scale -4 and
  // becomes "1E-05".
  if (digPos > nMaxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  size_t d = 0;
  if (digPos > 0) {
    do {
      out += d < n.digits.size() ? n.digits[d++] : '0';
    } while (--digPos > 0);
  } else {
    out += '0';
  }
  if (d < n.digits.size() || digPos < 0) {
    out += '.';
    while (digPos < 0) {
      out += '0';
      ++digPos;
    }
    while (d < n.digits.size()) out += n.digits[d++];
  }
  if (scientific) FormatExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 2, true);
}

// Writes the integer part, padded with zeros up to the scale, and then exactly nMaxDigits
// decimals. The digits must already be rounded, because any surplus is silently left out.
void FormatFixed(std::string& out, const NumberBuffer& n, int nMaxDigits, bool groups) {
  int digPos = n.scale;
  size_t d = 0;
  if (digPos > 0) {
    std::string intPart;
    while (digPos > 0) {
      intPart += d < n.digits.size() ? n.digits[d++] : '0';
      --digPos;
    }
    if (groups) {
      size_t len = intPart.size();
      for (size_t i = 0; i < len; ++i) {
        // A comma goes where the number of digits still to come is a multiple of three: "1234567"
        // gets one before the 2 and one before the 5.
        if (i > 0 && (len - i) % 3 == 0) out += ',';
        out += intPart[i];
      }
    } else {
      out += intPart;
    }
  } else {
    out += '0';
  }
  if (nMaxDigits > 0) {
    out += '.';
    if (digPos < 0) {
      // Zeros between the point and the first digit use up decimals: 0.05 with two decimals writes
      // one zero and then the 5.
      int zeros = std::min(-digPos, nMaxDigits);
      out.append(static_cast<size_t>(zeros), '0');
      digPos += zeros;
      nMaxDigits -= zeros;
    }
    while (nMaxDigits > 0) {
      out += d < n.digits.size() ? n.digits[d++] : '0';
      --nMaxDigits;
    }
  }
}

// nMaxDigits counts all significant digits, including the one before the point. 1234.5 under "E2"
// arrives as 3 and gives "1.23E+003".
void FormatScientific(std::string& out, const NumberBuffer& n, int nMaxDigits, char expChar) {
  size_t d = 0;
  out += d < n.digits.size() ? n.digits[d++] : '0';
  if (nMaxDigits != 1) out += '.';
  while (--nMaxDigits > 0) out += d < n.digits.size() ? n.digits[d++] : '0';
  FormatExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

// Standard formats over a digit buffer; the buffer is already rounded for floats.
void NumberToString(std::string& out, NumberBuffer& n, char fmt, int nMaxDigits, bool isCorrectlyRounded) {
  switch (fmt) {
    case 'C':
    case 'c': {
      if (nMaxDigits < 0) nMaxDigits = 2;
      // The rounding position counts from the first digit, so the integer digits are added to the
      // decimals: 1234.567 with 2 decimals keeps 4 + 2 digits.
      RoundNumber(n, n.scale + nMaxDigits, isCorrectlyRounded);
      std::string body = "\xC2\xA4";  // the invariant currency sign
      FormatFixed(body, n, nMaxDigits, true);
      // A negative amount is shown by parentheses and has no minus sign.
      out += n.negative ? "(" + body + ")" : body;
      return;
    }
    case 'F':
    case 'f':
      if (nMaxDigits < 0) nMaxDigits = 2;
      RoundNumber(n, n.scale + nMaxDigits, isCorrectlyRounded);
      if (n.negative) out += '-';
      FormatFixed(out, n, nMaxDigits, false);
      return;
    case 'N':
    case 'n':
      if (nMaxDigits < 0) nMaxDigits = 2;
      RoundNumber(n, n.scale + nMaxDigits, isCorrectlyRounded);
      if (n.negative) out += '-';
      FormatFixed(out, n, nMaxDigits, true);
      return;
    case 'E':
    case 'e':
      if (nMaxDigits < 0) nMaxDigits = 6;
      // The precision counts decimals only, so one is added for the digit before the point.
      nMaxDigits++;
      RoundNumber(n, nMaxDigits, isCorrectlyRounded);
      if (n.negative) out += '-';
      FormatScientific(out, n, nMaxDigits, fmt);
      return;
    case 'G':
    case 'g':
      if (nMaxDigits < 1) nMaxDigits = static_cast<int>(n.digits.size());
      RoundNumber(n, nMaxDigits, isCorrectlyRounded);
      if (n.negative) out += '-';
      FormatGeneral(out, n, nMaxDigits, fmt == 'G' ? 'E' : 'e');
      return;
    case 'P':
    case 'p':
      if (nMaxDigits < 0) nMaxDigits = 2;
      // Raising the scale by two multiplies by 100 without touching the digits: 0.256 becomes
      // "25.60 %". Zero keeps its scale of 0.
      if (!n.digits.empty()) n.scale += 2;
      RoundNumber(n, n.scale + nMaxDigits, isCorrectlyRounded);
      if (n.negative) out += '-';
      FormatFixed(out, n, nMaxDigits, true);
      out += " %";
      return;
    case 'R':
    case 'r':
      // Integers do not support this specifier. For floats the caller has already chosen the
      // shortest digits, so the G writer finishes the work.
      if (!n.isFloat) BadSpecifier();
      NumberToString(out, n, fmt == 'R' ? 'G' : 'g', nMaxDigits, isCorrectlyRounded);
      return;
    default:
      BadSpecifier();
  }
}

// Index just past the n-th ';' that starts a non-empty section, or 0.
size_t FindSection(std::string_view format, int section) {
  // A result of 0 also means that the wanted section is missing or empty, and the caller then uses
  // the first one. Quoted and backslash-escaped semicolons do not separate sections.
  if (section == 0) return 0;
  size_t src = 0;
  while (true) {
    if (src >= format.size()) return 0;
    char ch = format[src++];
    switch (ch) {
      case '\'':
      case '"':
        while (src < format.size() && format[src] != 0 && format[src++] != ch) {
        }
        break;
      case '\\':
        if (src < format.size() && format[src] != 0) src++;
        break;
      case ';':
        if (--section != 0) break;
        if (src < format.size() && format[src] != 0 && format[src] != ';') return src;
        return 0;
      case '\0':
        return 0;
      default:
        break;
    }
  }
}

// Custom numeric format, following the platform's picture rules.
void NumberToStringFormat(std::string& out, NumberBuffer& n, std::string_view format) {
  // Reading past the end yields NUL, so the lookahead below needs no bounds checks and both passes
  // stop there.
  auto at = [&](size_t i) -> char { return i < format.size() ? format[i] : '\0'; };
  // Sections are ordered positive, negative, zero.
  size_t section = FindSection(format, n.digits.empty() ? 2 : (n.negative ? 1 : 0));
  int digitCount, decimalPos, firstDigit, lastDigit, scaleAdjust, thousandPos, thousandCount;
  bool thousandSeps, scientific;
  // The first pass only measures the picture and rounds the number to fit it. It runs again with
  // another section when rounding leaves zero: 0.001 under "0.0;-0.0;-" ends up in the third
  // section and prints "-".
  while (true) {
    digitCount = 0;
    decimalPos = -1;
    firstDigit = 0x7FFFFFFF;
    lastDigit = 0;
    scaleAdjust = 0;
    thousandPos = -1;
    thousandCount = 0;
    thousandSeps = false;
    scientific = false;
    size_t src = section;
    char ch;
    while ((ch = at(src++)) != 0 && ch != ';') {
      switch (ch) {
        case '#':
          digitCount++;
          break;
        case '0':
          // firstDigit and lastDigit mark the span from the first to the last '0', counted in
          // placeholders. '#' placeholders outside that span write nothing when there is no digit
          // for them.
          if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
          digitCount++;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // Commas before the first placeholder or after the point are ignored. Repeated commas at
          // one position are counted, while commas at different positions can only mean group
          // separators.
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                thousandCount++;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (at(src) != 0 && at(src++) != ch) {
          }
          break;
        case '\\':
          if (at(src) != 0) src++;
          break;
        case 'E':
        case 'e':
          // Without a '0' after it, or after its sign, the letter is plain text.
          if (at(src) == '0' || ((at(src) == '+' || at(src) == '-') && at(src + 1) == '0')) {
            while (at(++src) == '0') {
            }
            scientific = true;
          }
          break;
        default:
          // The per-mille sign (U+2030, UTF-8 E2 80 B0) scales by 1000.
          if (static_cast<unsigned char>(ch) == 0xE2 && static_cast<unsigned char>(at(src)) == 0x80 &&
              static_cast<unsigned char>(at(src + 1)) == 0xB0) {
            scaleAdjust += 3;
            src += 2;
          }
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // Commas directly before the decimal point divide by 1000 each: "0,," turns 1234567 into
      // "1". Commas elsewhere ask for grouping.
      if (thousandPos == decimalPos)
        scaleAdjust -= thousandCount * 3;
      else
        thousandSeps = true;
    }
    if (!n.digits.empty()) {
      n.scale += scaleAdjust;
      // Digits to keep: the integer digits plus the decimal placeholders, or all placeholders when
      // an exponent is used. 1234.567 under "0.0" keeps 4 + 1 digits.
      int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
      // Custom pictures round here for floats too, with halves going away from zero: 2.5 under "0"
      // gives "3".
      RoundNumber(n, pos, false);
      if (n.digits.empty()) {
        size_t s = FindSection(format, 2);
        if (s != section) {
          section = s;
          continue;
        }
      }
    } else {
      if (!n.isFloat) n.negative = false;
      n.scale = 0;
    }
    break;
  }

  // Now both count from the decimal point: firstDigit is the number of integer places that must
  // appear, and lastDigit is minus the number of forced decimals. "#,##0.00" gives 1 and -2.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos, adjust;
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    // digPos is the place about to be written, counted leftwards from the point. adjust is the
    // surplus of integer digits over integer placeholders: 1234 under "0" gives 3, and 5 under
    // "000" gives -2.
    digPos = n.scale > decimalPos ? n.scale : decimalPos;
    adjust = n.scale - decimalPos;
  }
  size_t src = section;

  // Where group separators go, counted from the decimal point, precomputed so that the
  // picture can be walked forwards.
  std::vector<int> sepPos;
  if (thousandSeps) {
    int totalDigits = digPos + (adjust < 0 ? adjust : 0);
    // Forced zeros are grouped as well, so 5 under "0,000" gives "0,005".
    int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
    for (int g = 3; numDigits > g; g += 3) sepPos.push_back(g);
  }
  // The picture is walked from the left, so the separator farthest from the point comes first. For
  // 1234567 the positions are 3 and 6, and 6 is used first.
  int sepCtr = static_cast<int>(sepPos.size()) - 1;

  const size_t start = out.size();
  // The minus is automatic only in the first section; a negative section has to spell out its own
  // sign. Scale 0 is dealt with at the end, once it is known whether anything was written.
  if (n.negative && section == 0 && n.scale != 0) out += '-';
  bool decimalWritten = false;
  size_t cur = 0;
  auto nextDigit = [&]() -> char { return cur < n.digits.size() ? n.digits[cur] : '\0'; };
  auto maybeSeparator = [&]() {
    if (thousandSeps && digPos > 1 && sepCtr >= 0 && digPos == sepPos[static_cast<size_t>(sepCtr)] + 1) {
      out += ',';
      sepCtr--;
    }
  };
  char ch;
  while ((ch = at(src++)) != 0 && ch != ';') {
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // Integer digits without a placeholder of their own are written before the first
      // placeholder, so the picture never cuts off the number's front.
      while (adjust > 0) {
        char c = nextDigit();
        out += c != 0 ? n.digits[cur++] : '0';
        maybeSeparator();
        digPos--;
        adjust--;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char c;
        // There are more integer placeholders than digits, so this place gets a zero or nothing
        // and no digit is consumed.
        if (adjust < 0) {
          adjust++;
          c = digPos <= firstDigit ? '0' : '\0';
        } else {
          // Once the digits run out, zeros go on only down to the last '0': 1.5 gives "1.50" under
          // "0.00" but "1.5" under "0.0#".
          c = nextDigit() != 0 ? n.digits[cur++] : (digPos > lastDigit ? '0' : '\0');
        }
        if (c != 0) {
          out += c;
          maybeSeparator();
        }
        digPos--;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point appears only if a decimal follows it, so 5 under "0.##" is just "5".
        if (lastDigit < 0 || (decimalPos < digitCount && nextDigit() != 0)) {
          out += '.';
          decimalWritten = true;
        }
        break;
      case '%':
        out += '%';
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (at(src) != 0 && at(src) != ch) out += format[src++];
        if (at(src) != 0) src++;
        break;
      case '\\':
        if (at(src) != 0) out += format[src++];
        break;
      case 'E':
      case 'e': {
        bool positiveSign = false;
        int i = 0;
        if (scientific) {
          if (at(src) == '0') {
            i++;
          } else if (at(src) == '+' && at(src + 1) == '0') {
            positiveSign = true;
          } else if (at(src) == '-' && at(src + 1) == '0') {
            // the default: a sign only for negative exponents
          } else {
            out += ch;
            break;
          }
          while (at(++src) == '0') i++;
          if (i > 10) i = 10;
          // The exponent makes up for the digits placed before the point: 1234 under "0.0E+0" has
          // scale 4 and one integer placeholder, giving "1.2E+3".
          int exp = n.digits.empty() ? 0 : n.scale - decimalPos;
          FormatExponent(out, exp, ch, i, positiveSign);
          // Only the first exponent is filled in; a later one in the same section is copied as
          // text.
          scientific = false;
        } else {
          out += ch;
          if (at(src) == '+' || at(src) == '-') out += format[src++];
          while (at(src) == '0') out += format[src++];
        }
        break;
      }
      default:
        out += ch;
        break;
    }
  }
  // A negative float rounded to zero gets its minus only if some text was written: -0.4 gives "-0"
  // under "0" and an empty text under "#".
  if (n.negative && section == 0 && n.scale == 0 && out.size() > start) out.insert(start, 1, '-');
}

// Handles NaN and the infinities before looking at the format, so they print the same under every
// format. Then it chooses how many digits to request from to_chars and passes them to a writer.
template <class T>
std::string FormatFloating(T value, std::string_view format, int defaultPrecision, int customPrecision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  int precision = -1;
  char fmt = ParseFormatSpecifier(format, precision);
  NumberBuffer n;
  n.isFloat = true;
  // The sign bit is read separately because a comparison with zero would miss negative zero.
  n.negative = std::signbit(value);
  T magnitude = std::fabs(value);
  if (fmt == '\0') {
    // Limiting the digits first hides binary noise: 0.1 + 0.2 as a double enters the picture as
    // 0.3.
    if (magnitude != 0) SignificantDigits(magnitude, customPrecision, n);
    std::string out;
    NumberToStringFormat(out, n, format);
    return out;
  }
  // nMaxDigits keeps the precision for the writer, while precision becomes the number of digits to
  // request. The two differ for E and P.
  int nMaxDigits = precision;
  bool significant = true;
  switch (fmt) {
    case 'C':
    case 'c':
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      if (precision == -1) precision = 2;
      significant = false;
      break;
    case 'E':
    case 'e':
      if (precision == -1) precision = 6;
      precision++;
      break;
    case 'G':
    case 'g':
      if (precision == 0) precision = -1;
      break;
    case 'P':
    case 'p':
      if (precision == -1) precision = 2;
      // Multiplying by 100 moves two decimals in front of the point, so two more are requested:
      // "P1" rounds 0.12345 to 0.123 and prints "12.3 %".
      precision += 2;
      significant = false;
      break;
    case 'R':
    case 'r':
      precision = -1;
      break;
    default:
      BadSpecifier();
  }
  if (magnitude != 0) {
    if (precision == -1)
      ShortestDigits(magnitude, n);
    else if (significant)
      SignificantDigits(magnitude, precision, n);
    else
      FixedDigits(magnitude, precision, n);
  }
  // With the shortest digits the allowance is at least the default precision, so the double 1e14
  // is written in full and 1e15 becomes "1E+15".
  if (precision == -1) nMaxDigits = std::max(static_cast<int>(n.digits.size()), defaultPrecision);
  std::string out;
  NumberToString(out, n, fmt, nMaxDigits, true);
  return out;
}

// The magnitude serves the decimal forms and bitsForHex the X form, so a negative number shows its
// two's complement bits in hexadecimal and has no minus there.
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::uint64_t bitsForHex, std::string_view format) {
  int digits = -1;
  char fmt = ParseFormatSpecifier(format, digits);
  char upper = static_cast<char>(fmt & 0xDF);
  // Clearing bit 0x20 in upper folds the letter's case. These forms need no rounding and are
  // written directly.
  if (fmt != '\0' && (upper == 'G' ? digits < 1 : upper == 'D')) {
    std::string d = std::to_string(magnitude);
    std::string out = negative ? "-" : "";
    // The padding goes after the sign and does not count it: -42 under "D5" gives "-00042".
    if (digits > static_cast<int>(d.size())) out.append(static_cast<size_t>(digits) - d.size(), '0');
    return out + d;
  }
  if (fmt != '\0' && upper == 'X') {
    const char* hex = fmt == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string d;
    std::uint64_t v = bitsForHex;
    // The body runs at least once, so zero gives "0".
    do {
      d.insert(d.begin(), hex[v & 0xF]);
      v >>= 4;
    } while (v);
    if (digits > static_cast<int>(d.size())) d.insert(0, static_cast<size_t>(digits) - d.size(), '0');
    return d;
  }
  NumberBuffer n;
  n.negative = negative;
  IntegerDigits(magnitude, n);
  std::string out;
  if (fmt == '\0')
    NumberToStringFormat(out, n, format);
  else
    NumberToString(out, n, fmt, digits, false);
  return out;
}

}  // namespace

// The empty format selects G with the shortest digits that read back as the same value.
std::string ToInvariantString(double value) { return FormatNumber(value, ""); }
std::string ToInvariantString(float value) { return FormatNumber(value, ""); }

std::string FormatNumber(double value, std::string_view format) {
  return FormatFloating(value, format, kDoublePrecision, kDoublePrecision);
}

std::string FormatNumber(float value, std::string_view format) {
  return FormatFloating(value, format, kSinglePrecision, kSinglePrecision);
}

std::string FormatSignedInteger(std::int64_t value, int bits, std::string_view format) {
  std::uint64_t raw = static_cast<std::uint64_t>(value);
  // A shift by 64 is undefined, so the full width has its own case. For narrower types the mask
  // drops the sign extension: an 8-bit -1 under "X" gives "FF".
  std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << bits) - 1);
  // Negating in unsigned arithmetic also works for the minimum 64-bit value, whose magnitude does
  // not fit the signed type.
  std::uint64_t magnitude = value < 0 ? 0 - raw : raw;
  return FormatInteger(value < 0, magnitude, raw & mask, format);
}

std::string FormatUnsignedInteger(std::uint64_t value, std::string_view format) {
  return FormatInteger(false, value, value, format);
}

}  // namespace engine
