#pragma once
// The desktop store's record of purchases it reported and nobody confirmed yet: a first
// line "desktop-store-ledger 1", then one line per purchase, "<transaction id>\t<product id>".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct LedgerEntry {
  std::string transactionId;
  std::string productId;
  bool operator==(const LedgerEntry&) const = default;
};

std::string WriteDesktopLedger(const std::vector<LedgerEntry>& entries);
// None when the text is not a ledger (any damaged line damages it all: a guess at what
// it meant could pay twice or lose a purchase).
std::optional<std::vector<LedgerEntry>> ReadDesktopLedger(std::string_view text);
// Ids the ledger can hold: 1 to 128 visible ASCII characters.
bool IsLedgerId(std::string_view id);

}  // namespace sdk
