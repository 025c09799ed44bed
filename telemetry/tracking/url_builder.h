#pragma once
// The analytics address of one event: "https://{endpoint}/{call}/?" and the parameters
// as key=value joined by "&" in the map's order. Keys are sent as they are; a value is
// "null", "1"/"0" for a bool, else its plain text percent-encoded (RFC 3986 unreserved
// characters kept, UTF-8 bytes as upper-case %XX). The scheme is always https.
#include <string>

#include "telemetry/tracking/parameter_map.h"

namespace Zintu::Tracking {

class UrlBuilder {
 public:
  explicit UrlBuilder(std::string hostName) : _hostName(std::move(hostName)) {}
  std::string BuildUrl(const std::string& callName, const Zintu::Services::Tracking::ParameterMap& data) const;
  static std::string EncodeValue(const Zintu::Services::Tracking::TrackingValue& value);
  const std::string& hostName() const { return _hostName; }

 private:
  std::string _hostName;
};

}  // namespace Zintu::Tracking
