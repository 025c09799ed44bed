/*
 * Writes the unconfirmed purchases as lines of text and reads them back, accepting a text only
 * when all of it is well formed.
 */
#include "sdk/store/desktop_ledger.h"

namespace sdk {

namespace {
constexpr std::string_view kHeader = "desktop-store-ledger 1";
}

bool IsLedgerId(std::string_view id) {
  if (id.empty() || id.size() > 128) return false;
  // Shuts out the tab and line break that separate fields and entries, and non-ASCII bytes whether
  // char is signed or not.
  for (char c : id)
    if (c <= ' ' || c > '~') return false;
  return true;
}

// Ids are not checked here; one that IsLedgerId refuses would make the whole text unreadable
// later.
std::string WriteDesktopLedger(const std::vector<LedgerEntry>& entries) {
  std::string text(kHeader);
  text += '\n';
  for (const auto& entry : entries) text += entry.transactionId + '\t' + entry.productId + '\n';
  return text;
}

std::optional<std::vector<LedgerEntry>> ReadDesktopLedger(std::string_view text) {
  std::vector<LedgerEntry> entries;
  bool first = true;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // every line ends with a line break
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (first) {
      if (line != kHeader) return std::nullopt;
      first = false;
      continue;
    }
    // A second tab lands in the product id, where IsLedgerId refuses it.
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    std::string_view transaction = line.substr(0, tab), product = line.substr(tab + 1);
    if (!IsLedgerId(transaction) || !IsLedgerId(product)) return std::nullopt;
    entries.push_back({std::string(transaction), std::string(product)});
  }
  // An empty text is damaged, while a header alone is a valid ledger without entries.
  if (first) return std::nullopt;
  return entries;
}

}  // namespace sdk
