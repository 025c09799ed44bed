#pragma once
// The product catalogue: "Settings/purchasableProducts_android" completed with the
// store's localized prices.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/store/store.h"
#include "shell/neighbours/facebook_user_data.h"
#include "shell/neighbours/launcher_services.h"

using ConfiguredProducts = std::vector<ConfiguredProduct>;

class StoreIAPModel : public IAPModel {
 public:
  static constexpr const char* ResourcePath = "Settings/purchasableProducts_android";

  // Throws engine::FileNotFoundException when the resource is missing; a malformed
  // list is reported and gives no products.
  void LoadProductsFromConfig();
  // The list's text (a JSON array of products); throws engine::FormatException.
  static ConfiguredProducts ParseProducts(std::string_view json);

  std::vector<std::string> StoreIds() const;
  void OnInitialized(const std::vector<sdk::StoreProduct>& storeProducts);
  static Product ParseLoomProduct(const sdk::StoreProduct& storeProduct);
  void InitWebGlProducts(const FBPreferredCurrency& currency);
  static std::string GetWebGLPriceText(const std::map<std::string, std::string>& localPrices,
                                       const FBPreferredCurrency& currency);

  bool IsSetup() const override { return _isSetup; }
  void SetIsSetup(bool value) { _isSetup = value; }
  std::optional<ConfiguredProduct> GetConfiguredProduct(const std::string& id) const override;
  std::optional<ConfiguredProduct> GetConfiguredProductFromStoreProductId(const std::string& id) const override;
  std::vector<ConfiguredProduct> AvailableStoreProducts() const override;
  std::vector<ConfiguredProduct> UnavailableStoreProducts() const;

  // For tests and the developer screens.
  void SetProducts(ConfiguredProducts products) { _paymentBundlesConfig = std::move(products); }

 private:
  std::optional<ConfiguredProducts> _paymentBundlesConfig;
  bool _isSetup = false;
};
