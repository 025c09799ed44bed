// Any text as an app link: it is decoded into parameters or refused with an exception,
// never a crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "telemetry/tracking/app_links.h"
#include "telemetry/tracking/url_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string link(reinterpret_cast<const char*>(data), size);
  try {
    auto map = Zintu::Services::Tracking::AppLinks::Parse(link);
    (void)Zintu::Tracking::UrlBuilder("127.0.0.1/qmua/w").BuildUrl("ige", map);
  } catch (const std::exception&) {
  }
  (void)Zintu::Services::Tracking::AppLinks::HtmlDecode(link);
  return 0;
}
