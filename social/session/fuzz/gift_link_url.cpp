// Arbitrary bytes as an app link's target address: the gift hash never holds "%3A" (all
// were restored) and is never longer than the address.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "social/session/gift_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view url(reinterpret_cast<const char*>(data), size);
  std::string hash = GiftHashFromTargetUrl(url);
  if (hash.find("%3A") != std::string::npos) std::abort();
  if (hash.size() > url.size()) std::abort();
  return 0;
}
