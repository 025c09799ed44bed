/*
 * Builds price texts from the catalogue's product where there is one, and works back from a
 * discounted price to the full one.
 */
#include "meta/offers/purchasable_prices.h"

#include "meta/store/string_utils.h"
#include "shell/localization/localization_service.h"

std::string PriceWithCurrencyOf(const PurchasableModel& purchasable) {
  std::string text = L::FormatNumber(purchasable.GetPrice());
  const std::string id = purchasable.StorePackageIdentifier();
  if (id.empty() || !purchasable.InAppModel) return text;
  auto product = purchasable.InAppModel->GetConfiguredProduct(id);
  if (!product || !product->StoreProduct) return text;
  const std::string& priceText = product->StoreProduct->priceText;
  return StringUtils::ComposePriceStringFromCurrencyString(priceText, priceText, true);
}

std::string RealPriceWithCurrencyOf(const PurchasableModel& purchasable) {
  // Takes the currency form from the discounted text: "$4.99" with 6.2375 gives "$6.24".
  return StringUtils::ComposePriceStringFromCurrencyString(purchasable.PriceWithCurrency(), purchasable.GetRealPrice());
}

double PriceBeforeDiscount(double price, double discountFraction) {
  const double divisor = 1.0 - discountFraction;
  // 4.99 at 0.2 gives 6.2375; at 1.0 the divisor is 0 and 4.99 comes back.
  return divisor > 0 ? price / divisor : price;
}
