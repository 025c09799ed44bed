/*
 * Holds the configured product list and joins to it what the store knows. LoadProductsFromConfig
 * must come first; until then StoreIds and the lookups find nothing and the setup methods have
 * nothing to fill. OnInitialized then attaches the store's titles and prices, while
 * InitWebGlProducts builds that data from the configured local prices. Whether StoreProduct is set
 * decides if a product counts as available.
 */
#include "meta/store/store_iap_model.h"

#include <charconv>
#include <exception>

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/logging/zyn_debug.h"
#include "meta/store/string_utils.h"

namespace {

// Marked noreturn so that TypeOf and FlagOf may end with it instead of a return value.
[[noreturn]] void Bad(const std::string& what) {
  throw engine::FormatException("[IAP] product list: " + what);
}

ConfiguredProduct::ProductType TypeOf(const std::string& text) {
  if (text == "coins") return ConfiguredProduct::ProductType::Coins;
  if (text == "gold") return ConfiguredProduct::ProductType::Gold;
  if (text == "offer") return ConfiguredProduct::ProductType::Offer;
  Bad("unknown type \"" + text + "\"");
}

// A missing or null node counts as false, but a text other than the four spellings is rejected.
bool FlagOf(JSONNode* node) {
  if (!node || node->IsNull()) return false;
  std::string text = node->AsString();
  if (text == "True" || text == "true") return true;
  if (text == "False" || text == "false") return false;
  Bad("\"bestBuy\" is no flag");
}

}  // namespace

// All or nothing: the first bad entry throws and the entries read so far are dropped. Missing
// fields are milder: without a type the product is coins, and without a quantity it has 0.
ConfiguredProducts StoreIAPModel::ParseProducts(std::string_view json) {
  auto document = JSON::Deserialize(json);
  auto* list = dynamic_cast<JSONArray*>(document.get());
  if (!list) Bad("no JSON array");
  ConfiguredProducts products;
  for (JSONNode* item : *list) {
    if (!item || !item->AsDictionary()) Bad("an entry is no object");
    ConfiguredProduct product;
    product.Id = item->GetString("id", "");
    product.StoreProductId = item->GetString("storeIdentifier", "");
    product.Type = TypeOf(item->GetString("type", "coins"));
    try {
      product.Quantity = item->GetInt("quantity", 0);
      product.Discount = item->GetInt("discount", 0);
    } catch (const std::exception&) {
      Bad("a number does not read");
    }
    product.BestBuy = FlagOf(item->GetNode("bestBuy"));
    if (JSONNode* local = item->GetNode("localCurrency"); local && !local->IsNull()) {
      JSONObject* prices = local->AsDictionary();
      if (!prices) Bad("\"localCurrency\" is no object");
      for (const auto& code : prices->Keys()) product.LocalCurrency[code] = local->GetString(code, "");
    }
    products.push_back(std::move(product));
  }
  return products;
}

// The two failures differ: a missing file throws to the caller and leaves the old list, while a
// list that does not parse is logged and becomes empty.
void StoreIAPModel::LoadProductsFromConfig() {
  auto text = engine::Resources::LoadText(ResourcePath);
  if (!text)
    throw engine::FileNotFoundException(
        "[IAP] Product specification local file not found at Settings/purchasableProducts_android");
  try {
    _paymentBundlesConfig = ParseProducts(*text);
  } catch (const std::exception& error) {
    ZynDebug::LogError("IAP", error.what());
    _paymentBundlesConfig = ConfiguredProducts{};
  }
}

std::vector<std::string> StoreIAPModel::StoreIds() const {
  std::vector<std::string> ids;
  if (_paymentBundlesConfig)
    for (const auto& product : *_paymentBundlesConfig) ids.push_back(product.StoreProductId);
  return ids;
}

Product StoreIAPModel::ParseLoomProduct(const sdk::StoreProduct& p) {
  return Product{p.id, p.metadata.localizedTitle, p.metadata.localizedDescription, p.metadata.localizedPrice,
                 p.metadata.isoCurrencyCode, p.metadata.localizedPriceString};
}

void StoreIAPModel::OnInitialized(const std::vector<sdk::StoreProduct>& storeProducts) {
  if (_paymentBundlesConfig)
    for (const auto& storeProduct : storeProducts) {
      if (!storeProduct.availableToPurchase) continue;
      for (auto& configured : *_paymentBundlesConfig)
        if (configured.StoreProductId == storeProduct.id) {
          configured.StoreProduct = ParseLoomProduct(storeProduct);
          // Only the first entry with this store id is filled; a duplicate further down gets no
          // store data.
          break;
        }
    }
  _isSetup = true;
}

// Hands out a copy of the first match, so a caller that keeps it does not see store data attached
// later.
std::optional<ConfiguredProduct> StoreIAPModel::GetConfiguredProduct(const std::string& id) const {
  if (_paymentBundlesConfig)
    for (const auto& product : *_paymentBundlesConfig)
      if (product.Id == id) return product;
  return std::nullopt;
}

std::optional<ConfiguredProduct> StoreIAPModel::GetConfiguredProductFromStoreProductId(const std::string& id) const {
  if (_paymentBundlesConfig)
    for (const auto& product : *_paymentBundlesConfig)
      if (product.StoreProductId == id) return product;
  return std::nullopt;
}

std::vector<ConfiguredProduct> StoreIAPModel::AvailableStoreProducts() const {
  std::vector<ConfiguredProduct> found;
  if (_paymentBundlesConfig)
    for (const auto& product : *_paymentBundlesConfig)
      if (product.StoreProduct) found.push_back(product);
  return found;
}

std::vector<ConfiguredProduct> StoreIAPModel::UnavailableStoreProducts() const {
  std::vector<ConfiguredProduct> found;
  if (_paymentBundlesConfig)
    for (const auto& product : *_paymentBundlesConfig)
      if (!product.StoreProduct) found.push_back(product);
  return found;
}

// Fills every configured product, so all of them count as available, even one whose price text
// comes out empty.
void StoreIAPModel::InitWebGlProducts(const FBPreferredCurrency& currency) {
  if (_paymentBundlesConfig)
    for (auto& product : *_paymentBundlesConfig) {
      Product web;
      web.productId = product.StoreProductId;
      web.currencyCode = currency.UserCurrency;
      web.priceText = GetWebGLPriceText(product.LocalCurrency, currency);
      product.StoreProduct = web;
    }
  _isSetup = true;
}

std::string StoreIAPModel::GetWebGLPriceText(const std::map<std::string, std::string>& localPrices,
                                             const FBPreferredCurrency& currency) {
  std::string code = currency.UserCurrency;
  // Lower-case codes are raised before the lookup, so "eur" finds the key "EUR"; only ASCII
  // letters change.
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  auto read = [](const std::string& text) -> std::optional<float> {
    float value = 0;
    // The whole text must be a number with a dot as decimal sign, whatever the locale: "4.99"
    // reads, while "4,99", "4.99 EUR" and an empty text do not.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  };
  if (auto it = localPrices.find(code); it != localPrices.end()) {
    if (auto amount = read(it->second)) {
      // The currency as its own culture writes it.
      std::string digits = StringUtils::TwoDecimals(*amount);
      // An amount of 4.99 gives "$4.99" for USD, "4,99 €" with a comma for EUR, and "4.99 CHF" for
      // a code without its own form.
      if (code == "USD") return "$" + digits;
      if (code == "GBP") return "\u00a3" + digits;
      if (code == "EUR") {
        for (char& c : digits)
          if (c == '.') c = ',';
        return digits + " \u20ac";
      }
      return digits + " " + code;
    }
  }
  // Also reached when the user's own price does not read. 2 dollars at an inverse rate of 1.5 give
  // "3.00", followed by the currency code as it came in, not the upper-cased one.
  if (auto it = localPrices.find("USD"); it != localPrices.end())
    if (auto usd = read(it->second))
      return StringUtils::TwoDecimals(static_cast<double>(*usd) * currency.UsdExchangeInverse) + " " + currency.UserCurrency;
  // Neither the user's currency nor dollars: no price to show.
  return "";
}
