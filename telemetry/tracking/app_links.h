#pragma once
// App links the app was opened with: each becomes one "ige" event carrying the link's
// query parameters (decoded) and its "event_type" (the last path segment of an http(s)
// link, else the link's host). A link that cannot be processed is logged and dropped.
#include <functional>
#include <string>
#include <vector>

#include "telemetry/tracking/parameter_map.h"

namespace Zintu::Services::Tracking {

class AppLinks {
 public:
  static constexpr const char* CALL_NAME = "ige";
  using LinkReceivedHandler = std::function<void(const std::string&)>;

  static void Track(const std::string& applink);
  // The event's parameters; a malformed link, a query part without "=" or a query that
  // holds "event_type" itself is a FormatException.
  static ParameterMap Parse(const std::string& applink);
  static std::string GetEventType(const std::string& uri);
  // Reads and clears the native store's pending link and tracks it.
  static void CheckPendingLink();
  static std::vector<LinkReceivedHandler>& OnAppLink();
  // "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#NN;" and "&#xHH;" to their characters.
  static std::string HtmlDecode(const std::string& text);
};

}  // namespace Zintu::Services::Tracking
