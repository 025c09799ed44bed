// Feeds arbitrary bytes to the preference store's parser; whatever parses must write,
// parse again and write the very same bytes a second time.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "engine/platform/player_prefs_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::PrefsFormat;
  std::span<const std::uint8_t> bytes(data, size);
  auto parsed = Parse(bytes);
  const auto* values = std::get_if<Values>(&parsed);
  if (!values) {
    if (std::get<Corrupt>(parsed).reason.empty()) std::abort();
    return 0;
  }
  auto written = Serialize(*values);
  auto again = Parse(written);
  const auto* reread = std::get_if<Values>(&again);
  if (!reread || Serialize(*reread) != written) std::abort();
  return 0;
}
