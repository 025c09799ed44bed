// Arbitrary header blocks, fed line by line as they come off the wire, never crash.
#include <cstdint>
#include <string_view>

#include "engine/net/http_headers.h"
#include "engine/net/url_escape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::HttpHeaders headers;
  while (!text.empty()) {
    auto end = text.find('\n');
    // The line keeps its newline, and a last line without one takes the rest. Its size is
    // therefore at least 1, and the loop ends.
    auto line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    headers.ParseLine(line);
    text.remove_prefix(line.size());
  }
  // Fetched once before the loop, because Set modifies the headers inside it.
  const auto fields = headers.fields();
  for (const auto& [name, value] : fields) {
    (void)headers.GetCombined(name);
    headers.Set(name, value);
  }
  (void)engine::UrlUnescape(engine::UrlEscape(std::string_view(reinterpret_cast<const char*>(data), size)), true);
  return 0;
}
