// Parses arbitrary bytes; whatever parses must write, parse again and write the very
// same text a second time.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto node = JSON::Deserialize(text);
  if (!node) return 0;
  std::string first = JSON::Serialize(*node);
  auto again = JSON::Deserialize(first);
  if (!again) std::abort();
  std::string second = JSON::Serialize(*again);
  if (first != second) std::abort();
  // The indented form reads back as the same document.
  auto indented = JSON::Deserialize(JSON::Serialize(*node, true, 2));
  if (!indented || JSON::Serialize(*indented) != first) std::abort();
  return 0;
}
