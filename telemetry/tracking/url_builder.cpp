/*
 * Assembles the address by appending to one string. Only values are escaped, so host, call name
 * and keys must already be fit for a URL.
 */
#include "telemetry/tracking/url_builder.h"

#include "engine/net/url_escape.h"

namespace Zintu::Tracking {

using Zintu::Services::Tracking::TrackingNull;
using Zintu::Services::Tracking::TrackingValue;

std::string UrlBuilder::EncodeValue(const TrackingValue& value) {
  // A text value "null" gives the same output, so the receiver cannot tell the two apart.
  if (std::holds_alternative<TrackingNull>(value)) return "null";
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "1" : "0";
  return engine::UrlEscape(Zintu::Services::Tracking::ValueText(value));
}

std::string UrlBuilder::BuildUrl(const std::string& callName, const Zintu::Services::Tracking::ParameterMap& data) const {
  std::string url;
  // A size estimate to save reallocations, not a limit.
  url.reserve(64 + _hostName.size() + data.size() * 24);
  url += "https://";
  url += _hostName;
  url += '/';
  url += callName;
  url += "/?";
  bool first = true;
  for (const auto& [key, value] : data) {
    if (!first) url += '&';
    first = false;
    url += key;
    url += '=';
    url += EncodeValue(value);
  }
  return url;
}

}  // namespace Zintu::Tracking
