/*
 * Joins the offer's stored data with the purchase interface that shops and price texts use. The
 * data survives a restart, whereas the links to player, controller and catalogue have to be set
 * again on each new or restored object before prices or availability mean anything.
 */
#pragma once
// The personal level-up offer: one store package with its rewards at a discount, made by
// the game server for the level the player reached.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/enum_table.h"
#include "foundation/json/json_fields.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/iap_controller.h"
#include "shell/neighbours/purchasable_model.h"

class OfferModel : public PurchasableModel {
 public:
  // Only Mobile offers take prices from the store; UpdatePricesAndTexts leaves others alone.
  enum class PlatformOrigin : int { Mobile = 0, WebGL = 1 };
  static constexpr const char* LevelOfferType = "level_offer";
  // The first level OfferManager::CanProvideOffers accepts, written there as above 8; keep the two
  // in step.
  static constexpr std::int32_t MinimumLevel = 9;

  // What is stored.
  struct Data {
    PlatformOrigin Origin = PlatformOrigin::Mobile;
    std::string OfferType;
    ::RewardsDelta RewardsDelta;
    // JSON text, so no rewards is the word null, not an empty string.
    std::string RewardsPayload = "null";
    std::string FullStorePackageIdentifier;
    std::int32_t PackageNumber = 0;
    // The level at which the offer was made; it does not follow the player.
    std::int32_t PlayerLevel = 0;
    double Discount = 0;  // percent
    // Stays 0 until the catalogue has supplied a price.
    double Price = 0;
    double RealPrice = 0;
    static void Describe(JsonFields<Data>& f);
  };

  OfferModel() = default;
  explicit OfferModel(Data data) : data_(std::move(data)) {}

  Data& Properties() { return data_; }
  const Data& Properties() const { return data_; }

  PurchaseType Type() const override { return PurchaseType::LevelUpOffer; }
  // Package number 0, also used when the server sends none, gives "leveloffer_0".
  std::string BuyIdentifier() const override { return "leveloffer_" + std::to_string(data_.PackageNumber); }
  std::string PriceWithCurrency() const override;
  std::string RealPriceWithCurrency() const override;
  bool IsAvailable() const override;
  RewardsDelta GetRewards() const override { return data_.RewardsDelta; }
  std::string GetFullStorePackageIdentifier() const override { return data_.FullStorePackageIdentifier; }
  std::int32_t GetPackageNumber() const override { return data_.PackageNumber; }
  double GetPrice() const override { return data_.Price; }
  double GetRealPrice() const override { return data_.RealPrice; }

  // Prices from the store; true when the price moved by more than 0.01.
  bool UpdatePricesAndTexts();
  std::string ToString() const;

  std::shared_ptr<IMainPlayer> MainPlayer;

 private:
  Data data_;
};

GAME_ENUM(OfferModel::PlatformOrigin, GAME_ENUM_VALUE(Mobile), GAME_ENUM_VALUE(WebGL))
GAME_TYPE_NAME(OfferModel, "OfferModel")
