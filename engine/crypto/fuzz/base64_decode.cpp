// Decoding arbitrary text never crashes, and whatever decodes survives a round trip.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/crypto/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto decoded = engine::crypto::Base64Decode(text);
  if (!decoded) return 0;
  auto again = engine::crypto::Base64Decode(engine::crypto::Base64Encode(*decoded));
  if (!again || *again != *decoded) std::abort();
  return 0;
}
