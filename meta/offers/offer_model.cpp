/*
 * Decides whether an offer can be sold and refreshes its prices from the store catalogue. Both
 * paths need the purchase controller and catalogue model set from outside, and both look the
 * product up by its short package identifier.
 */
#include "meta/offers/offer_model.h"

#include <cmath>

#include "foundation/json/json.h"
#include "meta/offers/purchasable_prices.h"
#include "shell/environment/vyx_environment.h"

// The strings are the keys of the stored JSON and of ToString's output.
void OfferModel::Data::Describe(JsonFields<Data>& f) {
  f.Field("Origin", &Data::Origin)
      .Field("OfferType", &Data::OfferType)
      .Field("RewardsDelta", &Data::RewardsDelta)
      .Field("RewardsPayload", &Data::RewardsPayload)
      .Field("FullStorePackageIdentifier", &Data::FullStorePackageIdentifier)
      .Field("PackageNumber", &Data::PackageNumber)
      .Field("PlayerLevel", &Data::PlayerLevel)
      .Field("Discount", &Data::Discount)
      .Field("Price", &Data::Price)
      .Field("RealPrice", &Data::RealPrice);
}

std::string OfferModel::PriceWithCurrency() const { return PriceWithCurrencyOf(*this); }
std::string OfferModel::RealPriceWithCurrency() const { return RealPriceWithCurrencyOf(*this); }

bool OfferModel::IsAvailable() const {
  if (data_.PlayerLevel < MinimumLevel) return false;
  if (!InAppPurchaseController || !InAppPurchaseController->StoreAvailable()) return false;
  // Outside production the package may be missing from the catalogue; level and store still count.
  if (VyxEnvironment::Env() != VyxEnvironment::Type::PRODUCTION) return true;
  return !data_.FullStorePackageIdentifier.empty() && InAppModel &&
         InAppModel->GetConfiguredProduct(StorePackageIdentifier()).has_value();
}

bool OfferModel::UpdatePricesAndTexts() {
  if (data_.Origin != PlatformOrigin::Mobile) return false;
  if (data_.FullStorePackageIdentifier.empty()) return false;
  if (!InAppPurchaseController || !InAppPurchaseController->StoreAvailable() || !InAppModel) return false;
  auto product = InAppModel->GetConfiguredProduct(StorePackageIdentifier());
  if (!product || !product->StoreProduct) return false;
  const double old = data_.Price;
  data_.Price = static_cast<double>(product->StoreProduct->priceAmount);
  // At a price of 4.99 and a discount of 20 the fraction is 0.2, giving 4.99 / 0.8 = 6.2375.
  data_.RealPrice = PriceBeforeDiscount(data_.Price, data_.Discount / 100.0);
  // Smaller moves are already written to the data; only the result, which makes Initialize save,
  // ignores them.
  return std::abs(data_.Price - old) > 0.01;
}

std::string OfferModel::ToString() const { return JSON::Serialize(data_); }
