// Any bytes as the desktop store's ledger: refused, or read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdk/store/desktop_ledger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto entries = sdk::ReadDesktopLedger(text);
  if (entries && sdk::ReadDesktopLedger(sdk::WriteDesktopLedger(*entries)) != entries) std::abort();
  return 0;
}
