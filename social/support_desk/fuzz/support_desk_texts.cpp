// Arbitrary bytes as remote texts reaching the support desk: a consent link is classified
// (a FAQ id is plain, and encodes as one path segment of unreserved characters and escapes)
// and a count callback's text either parses or leaves the count at 0.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/runtime/log.h"
#include "sdk/support_desk/testing/recording_support_sdk.h"
#include "sdk/support_desk/web_support_desk.h"
#include "shell/services/helpshift_commands.h"
#include "social/support_desk/helpshift_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::LogStream::Instance().SetConsoleEnabled(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);

  const ConsentLinkTarget target = ClassifyConsentLink(text);
  if (target == ConsentLinkTarget::Faq) {
    if (text.empty() || text.size() > 64) std::abort();
    const std::string segment = sdk::PercentEncodeSegment(text);
    if (segment != text) std::abort();  // a plain id needs no escape
  }
  for (char c : sdk::PercentEncodeSegment(text))
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%'))
      std::abort();

  static HelpshiftService service(std::make_shared<sdk::RecordingSupportSdk>(),
                                  std::make_shared<sdk::ScriptedAppPlatform>());
  for (const char* method : {"didReceiveNotificationCount", "didReceiveUnreadMessagesCount",
                             "didReceiveInAppNotificationCount"}) {
    service.OnMessage("HelpshiftService", method, text);
    int expected = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    if (error != std::errc() || end != text.data() + text.size()) expected = 0;
    if (service.GetNotificationCount() != expected) std::abort();
  }
  return 0;
}
