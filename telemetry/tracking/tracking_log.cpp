/*
 * Shortens or masks analytics addresses by plain text search, with no URL parsing or decoding.
 */
#include "telemetry/tracking/tracking_log.h"

#include <array>

namespace Zintu::Services::Tracking::TrackingLog {

namespace {
constexpr std::array<std::string_view, 11> IdentifierKeys{"mid",       "idfv", "android_id", "gadid",      "adid", "s",
                                                          "vyxuserid", "guid", "qmbeuserid", "user_ids", "awake_id"};
}

// The match is exact and case-sensitive, so a new identifier parameter needs its own entry in
// IdentifierKeys to be masked.
bool IsIdentifierKey(std::string_view key) {
  for (auto k : IdentifierKeys)
    if (k == key) return true;
  return false;
}

std::string CallNameOf(std::string_view url) {
  std::size_t query = url.find("/?");
  std::string_view head = url.substr(0, query);
  std::size_t slash = head.rfind('/');
  return std::string(slash == std::string_view::npos ? head : head.substr(slash + 1));
}

std::string Masked(std::string_view url) {
  std::size_t query = url.find('?');
  if (query == std::string_view::npos) return std::string(url);
  std::string out(url.substr(0, query + 1));
  std::string_view rest = url.substr(query + 1);
  bool first = true;
  // The test of first lets an empty query through once. "a=1&mid=7" comes out as "a=1&mid=***".
  while (!rest.empty() || first) {
    std::size_t amp = rest.find('&');
    std::string_view part = rest.substr(0, amp);
    if (!first) out += '&';
    first = false;
    std::size_t eq = part.find('=');
    if (eq != std::string_view::npos && IsIdentifierKey(part.substr(0, eq))) {
      out += part.substr(0, eq + 1);
      out += "***";
    } else {
      out += part;
    }
    if (amp == std::string_view::npos) break;
    rest = rest.substr(amp + 1);
  }
  return out;
}

}  // namespace Zintu::Services::Tracking::TrackingLog
