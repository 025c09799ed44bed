/*
 * Unescapes the whole address, cuts the hash out with a pattern and then turns the colons still
 * escaped back by hand.
 */
#include "social/session/gift_link.h"

#include <regex>

#include "engine/net/url_escape.h"

namespace {
// The standard library's matcher recurses once per character: longer addresses are no link.
constexpr std::size_t kMaxTargetUrl = 4096;
}  // namespace

std::string GiftHashFromTargetUrl(std::string_view targetUrl) {
  if (targetUrl.size() > kMaxTargetUrl) return {};
  static const std::regex pattern("(?:.*gift_link=)(.*)(?:.*$)");
  std::string unescaped = engine::UrlUnescape(targetUrl);
  std::smatch match;
  std::string hash;
  if (std::regex_search(unescaped, match, pattern)) hash = match[1].str();
  std::string out;
  out.reserve(hash.size());
  for (std::size_t i = 0; i < hash.size(); ++i) {
    // Catches colons escaped twice: "%253A" became "%3A" in the unescaping above and becomes ":"
    // here.
    if (hash.compare(i, 3, "%3A") == 0) {
      out += ':';
      i += 2;
    } else {
      out += hash[i];
    }
  }
  return out;
}
