#include "platform_client/key_value/vyx_key_value_store_data.h"

#include <iterator>
#include <regex>

#include "engine/runtime/int_parse.h"
#include "foundation/json/json.h"

namespace {

// The platform's patterns with positional groups: (data, format_version) and
// (format_version, data). Unanchored; "." stops at line ends.
const std::regex& DataFirst() {
  static const std::regex pattern(
      R"(\s*\{\s*"data"\s*:(.*),\s*"format_version"\s*:\s*(\d*)\s*\}\s*)", std::regex::ECMAScript);
  return pattern;
}
const std::regex& VersionFirst() {
  static const std::regex pattern(
      R"(\s*\{\s*"format_version"\s*:(\d*),\s*"data"\s*:\s*(.*)\s*\}\s*)", std::regex::ECMAScript);
  return pattern;
}

// The single match of the pattern in the text, or none when it matches zero or several times.
std::optional<std::smatch> SingleMatch(const std::string& text, const std::regex& pattern) {
  std::sregex_iterator it(text.begin(), text.end(), pattern), end;
  if (it == end) return std::nullopt;
  std::smatch first = *it;
  if (++it != end) return std::nullopt;
  return first;
}

std::int32_t ReadVersion(const std::string& digits) {
  std::int32_t value = 0;
  return engine::TryParseInt32(digits, value) ? value : 0;
}

}  // namespace

VyxKeyValueStoreData::VyxKeyValueStoreData(std::string_view json) {
  if (json.size() > MaxJsonLength) return;
  const std::string text(json);
  if (auto match = SingleMatch(text, DataFirst())) {
    Data = (*match)[1].str();
    FormatVersion = ReadVersion((*match)[2].str());
  } else if (auto other = SingleMatch(text, VersionFirst())) {
    FormatVersion = ReadVersion((*other)[1].str());
    Data = (*other)[2].str();
  }
}

std::unique_ptr<JSONNode> VyxKeyValueStoreData::Dictionary() const {
  if (!Data) return nullptr;
  return JSON::Deserialize(*Data);
}
