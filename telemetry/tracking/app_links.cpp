/*
 * Turns a link into the parameters of one tracking event. ParseUri splits the link, the query is
 * HTML-decoded, cut into pairs and percent-decoded, and the event type is added last. Track sends
 * the result and then tells the listeners, while CheckPendingLink feeds it the link left in the
 * native store. Parsing errors travel as exceptions up to Track, which logs them.
 */
#include "telemetry/tracking/app_links.h"

#include <cctype>
#include <string_view>

#include "engine/net/url_escape.h"
#include "engine/runtime/exceptions.h"
#include "foundation/utilities/log.h"
#include "sdk/tracking_plugins/tracking_plugins.h"
#include "telemetry/tracking/tracking.h"

namespace Zintu::Services::Tracking {

namespace {
struct ParsedUri {
  std::string scheme;
  std::string host;
  std::string path;
  std::string query;  // without "?"
  bool hasQuery = false;
};

// Splits a link by hand and lowercases scheme and host, while path and query keep their case and
// escapes. User info and port are dropped, so an authority of "me@Shop:80" gives the host "shop".
ParsedUri ParseUri(std::string_view text) {
  ParsedUri uri;
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
    throw engine::FormatException("Invalid URI: The format of the URI could not be determined.");
  for (std::size_t i = 0; i < colon; ++i) {
    char c = text[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      throw engine::FormatException("Invalid URI: The URI scheme is not valid.");
    uri.scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  std::string_view rest = text.substr(colon + 1);
  // The fragment goes first, so a "?" behind the "#" cannot start a query.
  if (std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    std::size_t end = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, end);
    // substr throws when given npos as its start, so an authority that runs to the end of the link
    // needs its own case.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    // Colons inside a bracketed host belong to the address and must not be taken for a port
    // separator.
    if (!authority.starts_with('[')) {
      if (std::size_t port = authority.rfind(':'); port != std::string_view::npos) authority = authority.substr(0, port);
    }
    for (char c : authority) uri.host.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  std::size_t question = rest.find('?');
  uri.path = std::string(rest.substr(0, question));
  if (question != std::string_view::npos) {
    uri.hasQuery = true;
    uri.query = std::string(rest.substr(question + 1));
  }
  if ((uri.scheme == "http" || uri.scheme == "https") && uri.host.empty())
    throw engine::FormatException("Invalid URI: The hostname could not be parsed.");
  // With a host but no path, the path becomes "/", which LastSegment returns unchanged as the
  // event type of an http(s) link.
  if (uri.path.empty() && !uri.host.empty()) uri.path = "/";
  return uri;
}

std::string LastSegment(const std::string& path) {
  if (path.empty()) return path;
  // As the URI gives its segments: a trailing "/" stays with the last one.
  std::size_t end = path.size();
  // The search starts before a trailing "/": "/a/b/" gives "b/", and "/shop/gold" gives "gold".
  std::size_t searchFrom = path.back() == '/' ? end - 1 : end;
  // Only the path "/" gets here; searchFrom - 1 would wrap around below.
  if (searchFrom == 0) return path.substr(0, 1);
  std::size_t slash = path.rfind('/', searchFrom - 1);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void AppendUtf8(std::string& out, unsigned long code) {
  // Surrogates and values past the Unicode range have no UTF-8 form and become the replacement
  // character. As a normal case, 0xE9 takes the two-byte branch and gives C3 A9.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}
}  // namespace

std::string AppLinks::HtmlDecode(const std::string& text) {
  static constexpr std::pair<std::string_view, char> Named[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.push_back(text[i]);
      continue;
    }
    std::size_t semicolon = text.find(';', i + 1);
    // At most 9 characters may stand between "&" and ";", so a plain separator is not paired with
    // a semicolon far behind it.
    if (semicolon == std::string::npos || semicolon - i > 10) {
      out.push_back('&');
      continue;
    }
    std::string_view entity(text.data() + i + 1, semicolon - i - 1);
    bool decoded = false;
    for (const auto& [name, c] : Named) {
      if (entity == name) {
        out.push_back(c);
        decoded = true;
        break;
      }
    }
    // "&#x41;" is read as 4 * 16 + 1 = 65, which is "A".
    if (!decoded && entity.size() >= 2 && entity[0] == '#') {
      const bool hex = entity[1] == 'x' || entity[1] == 'X';
      std::string_view digits = entity.substr(hex ? 2 : 1);
      unsigned long code = 0;
      bool valid = !digits.empty();
      for (char c : digits) {
        int v = std::isdigit(static_cast<unsigned char>(c))  ? c - '0'
                : hex && std::isxdigit(static_cast<unsigned char>(c)) ? (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10)
                                                                       : -1;
        // Testing before the multiplication keeps code from overflowing. "&#x110000;" passes the
        // limit on its last digit and becomes the replacement character; with one more digit it
        // stays as text.
        if (v < 0 || code > 0x10FFFF) {
          valid = false;
          break;
        }
        code = code * (hex ? 16 : 10) + static_cast<unsigned long>(v);
      }
      if (valid) {
        AppendUtf8(out, code);
        decoded = true;
      }
    }
    // A decoded entity is skipped whole and its result is not decoded again: "&amp;lt;" gives
    // "&lt;". Otherwise only the "&" is copied, and the text after it is scanned as usual.
    if (decoded)
      i = semicolon;
    else
      out.push_back('&');
  }
  return out;
}

std::string AppLinks::GetEventType(const std::string& uri) {
  ParsedUri parsed = ParseUri(uri);
  if (parsed.scheme == "http" || parsed.scheme == "https") return LastSegment(parsed.path);
  return parsed.host;
}

ParameterMap AppLinks::Parse(const std::string& applink) {
  ParsedUri uri = ParseUri(applink);
  const std::string eventType =
      (uri.scheme == "http" || uri.scheme == "https") ? LastSegment(uri.path) : uri.host;
  // HTML decoding must precede the split, so that "a=1&amp;b=2" yields two pairs. Percent decoding
  // waits until after it, so an escaped "&" or "=" stays inside its value.
  std::string query = HtmlDecode(uri.query);
  ParameterMap map;
  std::size_t start = 0;
  while (start < query.size()) {
    std::size_t amp = query.find('&', start);
    if (amp == std::string::npos) amp = query.size();
    std::string_view part(query.data() + start, amp - start);
    start = amp + 1;
    if (part.empty()) continue;
    // Only the first "=" separates: "a=b=c" gives the name "a" and the value "b=c".
    std::size_t eq = part.find('=');
    if (eq == std::string_view::npos) throw engine::FormatException("App link query part without '='");
    std::string name = engine::UrlUnescape(part.substr(0, eq), true);
    std::string value = engine::UrlUnescape(part.substr(eq + 1), true);
    // Repeated names are joined in link order: "id=1&id=2" gives "1,2". The map holds only strings
    // at this point, so std::get cannot fail.
    if (const TrackingValue* existing = map.Find(name))
      map.Set(name, std::get<std::string>(*existing) + "," + value);
    else
      map.Set(name, std::move(value));
  }
  if (map.Contains("event_type")) throw engine::ArgumentException("An item with the same key has already been added.");
  map.Set("event_type", eventType);
  return map;
}

void AppLinks::Track(const std::string& applink) {
  try {
    ParameterMap map = Parse(applink);
    ::Zintu::Services::Tracking::Tracking::Track(CALL_NAME, std::move(map));
    // Handlers get the raw link, after the event was tracked. One that throws ends the loop and is
    // logged like a parsing error.
    for (auto& handler : OnAppLink())
      if (handler) handler(applink);
  } catch (const std::exception&) {
    Utilities::Log::Error("Error processing applink " + applink);
  }
}

void AppLinks::CheckPendingLink() {
  Utilities::Log::Info("Checking applinks");
  std::optional<std::string> link = sdk::AppLinkData::GetValue();
  // Cleared before tracking, so the next check does not pick up the same link again.
  sdk::AppLinkData::set__appLinkData("");
  if (link && !link->empty()) Track(*link);
}

std::vector<AppLinks::LinkReceivedHandler>& AppLinks::OnAppLink() {
  static std::vector<LinkReceivedHandler> handlers;
  return handlers;
}

}  // namespace Zintu::Services::Tracking
