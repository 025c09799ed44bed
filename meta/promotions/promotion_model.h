/*
 * Declares the promotion's shared constants, its stored form and the model around it. FromResponse
 * builds a Data from a server answer, a PromotionModel wraps that Data, and the manager saves the
 * same Data again. Derived values such as price and availability are computed from data_ on each
 * call, so a change through Properties() takes effect at once but is not stored by itself. The
 * service pointers are public and start empty; PromotionManager::Make fills them.
 */
#pragma once
// A server promotion: one store package at a discount for a group of players, with its
// own pictures (in the image cache) and texts in every language, shown on one trigger.
// Bought promotions are marked in the preferences under their buy identifier.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/backend/offer_calls.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/enum_table.h"
#include "foundation/json/json_fields.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "shell/neighbours/iap_controller.h"
#include "shell/neighbours/purchasable_model.h"
#include "shell/neighbours/social_services.h"

namespace engine { class Sprite; }

// QmConfiguration.Promotions
namespace PromotionConstants {
inline constexpr const char* ModelPrefStoreKey = "Promotion";
// Holds the buy identifier of the one activated promotion.
inline constexpr const char* CachedActivePromotionPrefStoreKey = "activePromo";
// A package with this id gets the intro and the activation before its first sale screen.
inline constexpr const char* FirstPackagePromotionIdentifier = "first";
// One second less than a day: 86399 seconds.
inline constexpr engine::TimeSpan ShouldShowTimerForCellTime =
    engine::TimeSpan::FromWholeSeconds(23 * 3600 + 59 * 60 + 59);
// PromotionImageCacheKey spells this prefix out itself, so both must change together.
inline constexpr const char* ImageCachePrefix = "promo";
inline constexpr const char* ZevedImageKey = "zeved";
inline constexpr const char* ScreenImageKey = "screen";
inline constexpr const char* ButtonImageKey = "button";
inline constexpr const char* TitleTextKey = "title";
inline constexpr const char* TeaserTextKey = "teaser";
inline constexpr const char* HeadlineTextKey = "headline";
inline constexpr const char* DefaultTextKeyLanguage = "en";
// The result is the preference key that marks a purchase; a changed format would make earlier
// purchases count as not bought.
inline constexpr const char* BuyIdentifierFormat = "promo_{0}_{1}";
}  // namespace PromotionConstants

class PromotionModel : public PurchasableModel, public std::enable_shared_from_this<PromotionModel> {
 public:
  struct Filter {
    std::string ClientIdentifier;
    PromoTrigger TriggerIdentifier = PromoTrigger::None;
    // FromResponse stores the earliest date, not an empty value, when the server names none.
    std::optional<engine::DateTime> ChurnedDateTimeUtc;
    // The bounds are inclusive and count only while HasLevelRequirement is true.
    std::int32_t MinLevelRequirement = 0;
    std::int32_t MaxLevelRequirement = 0;
    bool HasLevelRequirement = false;
    bool MustBeABuyer = false;
    static void Describe(JsonFields<Filter>& f);
  };
  struct PromotionPackage {
    ::RewardsDelta RewardsDelta;
    // The server's price, used when no configured store product supplies one.
    float Price = 0;
    std::string PricePointIdentifier;
    double Discount = 0;  // a fraction
    static void Describe(JsonFields<PromotionPackage>& f);
  };
  struct PromotionImage {
    std::string Id;
    std::string Url;
    // Made from Id and Url; it must be built again if either changes.
    std::string HashKey;
    static void Describe(JsonFields<PromotionImage>& f);
  };
  // What is stored.
  struct Data {
    std::string Identifier;
    std::string PackageId;
    engine::DateTime StartAtUtc = engine::DateTime::MinValue().WithKind(engine::DateTimeKind::Utc);
    // With both defaults a promotion is never in its time range.
    engine::DateTime EndsAtUtc = engine::DateTime::MinValue().WithKind(engine::DateTimeKind::Utc);
    std::int64_t RemainingTimeInSeconds = 0;
    Filter Filters;
    PromotionPackage Package;
    std::vector<PromotionImage> Images;
    // Stands for a package number the server did not send.
    std::int32_t PackageNumber = INT32_MIN;
    // Text key first, then language code: title, then en, gives the English title.
    std::map<std::string, std::map<std::string, std::string>> LocalizedTextsDictionary;
    static void Describe(JsonFields<Data>& f);
  };

  PromotionModel() = default;
  explicit PromotionModel(Data data) : data_(std::move(data)) {}
  // None for an unusable answer: empty "id", or no "filter" or "package".
  static std::optional<Data> FromResponse(const PromotionResponse& response);
  static PromoTrigger TriggerOfWireName(const std::string& name);

  Data& Properties() { return data_; }
  const Data& Properties() const { return data_; }

  PurchaseType Type() const override { return PurchaseType::Promotion; }
  std::string BuyIdentifier() const override;
  std::string PriceWithCurrency() const override;
  std::string RealPriceWithCurrency() const override;
  bool IsAvailable() const override;
  RewardsDelta GetRewards() const override { return data_.Package.RewardsDelta; }
  std::string GetFullStorePackageIdentifier() const override { return data_.Package.PricePointIdentifier; }
  std::int32_t GetPackageNumber() const override { return data_.PackageNumber; }
  double GetPrice() const override;
  double GetRealPrice() const override;

  bool IsBought() const;
  bool IsActive() const;
  bool IsFirstPackage() const { return data_.PackageId == PromotionConstants::FirstPackagePromotionIdentifier; }
  bool IsInTimeRange() const;
  engine::TimeSpan TimeLeft() const;
  // As a percentage: 0.4 gives 40.
  double Discount() const { return data_.Package.Discount * 100.0; }
  PromoTrigger TriggerType() const { return data_.Filters.TriggerIdentifier; }

  void ActivatePromotion();
  void BoughtPromotion();
  const PromotionImage* GetImageByKey(const std::string& key) const;
  std::optional<std::string> GetImageHashKeyByKey(const std::string& key) const;
  std::shared_ptr<const engine::Sprite> GetSpriteByKey(const std::string& key) const;
  // None when the key is missing, or has neither the current language nor "en".
  std::optional<std::string> GetLocalizedTextByKey(const std::string& key) const;
  std::optional<std::string> GetLocalizedTextByKey(const std::string& key, const std::string& languageCode) const;

  // When empty, the level counts as 0 and the player as not paying.
  std::shared_ptr<IMainPlayer> MainPlayer;
  // When empty, a promotion with pictures is not available.
  std::shared_ptr<IImageCacheService> ImageCache;
  std::weak_ptr<IPromotionManager> Manager;  // whose PromotionUpdated an activation announces

 private:
  Data data_;
};

GAME_TYPE_NAME(PromotionModel, "PromotionModel")
