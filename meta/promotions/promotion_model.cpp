/*
 * Turns a parsed server answer into the stored Data and answers questions about it: whether the
 * promotion may be shown, what it costs, which picture or text belongs to a key. FromResponse
 * checks the answer and replaces missing values by defaults, so the later methods need no test for
 * absent fields. Purchase and activation are not in Data but in the player preferences, under or
 * as the BuyIdentifier. IsAvailable joins the data with the injected player, store and image
 * cache, and asks them anew on each call.
 */
#include "meta/promotions/promotion_model.h"

#include "economy/resources/utc_clock.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/format.h"
#include "meta/offers/purchasable_prices.h"
#include "meta/promotions/promotion_image_key.h"
#include "shell/environment/vyx_environment.h"
#include "shell/localization/localization_constants.h"
#include "shell/localization/localization_service.h"

// These strings are the keys of the stored record, not the server's names, which FromResponse has
// already mapped. Renaming one breaks the match with records stored earlier.
void PromotionModel::Filter::Describe(JsonFields<Filter>& f) {
  f.Field("ClientIdentifier", &Filter::ClientIdentifier)
      .Field("TriggerIdentifier", &Filter::TriggerIdentifier)
      .Field("ChurnedDateTimeUtc", &Filter::ChurnedDateTimeUtc)
      .Field("MinLevelRequirement", &Filter::MinLevelRequirement)
      .Field("MaxLevelRequirement", &Filter::MaxLevelRequirement)
      .Field("HasLevelRequirement", &Filter::HasLevelRequirement)
      .Field("MustBeABuyer", &Filter::MustBeABuyer);
}

void PromotionModel::PromotionPackage::Describe(JsonFields<PromotionPackage>& f) {
  f.Field("RewardsDelta", &PromotionPackage::RewardsDelta)
      .Field("Price", &PromotionPackage::Price)
      .Field("PricePointIdentifier", &PromotionPackage::PricePointIdentifier)
      .Field("Discount", &PromotionPackage::Discount);
}

void PromotionModel::PromotionImage::Describe(JsonFields<PromotionImage>& f) {
  f.Field("Id", &PromotionImage::Id).Field("Url", &PromotionImage::Url).Field("HashKey", &PromotionImage::HashKey);
}

void PromotionModel::Data::Describe(JsonFields<Data>& f) {
  f.Field("Identifier", &Data::Identifier)
      .Field("PackageId", &Data::PackageId)
      .Field("StartAtUtc", &Data::StartAtUtc)
      .Field("EndsAtUtc", &Data::EndsAtUtc)
      .Field("RemainingTimeInSeconds", &Data::RemainingTimeInSeconds)
      .Field("Filters", &Data::Filters)
      .Field("Package", &Data::Package)
      .Field("Images", &Data::Images)
      .Field("PackageNumber", &Data::PackageNumber)
      .Field("LocalizedTextsDictionary", &Data::LocalizedTextsDictionary);
}

namespace {
const engine::DateTime UtcMin = engine::DateTime::MinValue().WithKind(engine::DateTimeKind::Utc);
// A missing date becomes the earliest one. As a start that lets the promotion begin at once; as an
// end it keeps the promotion out of its time range for good.
engine::DateTime UtcOr(const std::optional<engine::DateTime>& date) { return date ? date->ToUniversalTime() : UtcMin; }
}  // namespace

PromoTrigger PromotionModel::TriggerOfWireName(const std::string& name) {
  if (name == "after_level_up") return PromoTrigger::AfterLevelUp;
  if (name == "after_login") return PromoTrigger::AfterLogin;
  if (name == "after_one_round") return PromoTrigger::AfterOneRound;
  // Also the result for an unknown or missing name.
  return PromoTrigger::None;
}

std::optional<PromotionModel::Data> PromotionModel::FromResponse(const PromotionResponse& r) {
  if (!r.IsValid() || !r.Filter || !r.Package) return std::nullopt;
  Data d;
  d.Identifier = *r.Identifier;
  d.PackageId = r.PackageId.value_or("");
  d.StartAtUtc = UtcOr(r.StartsAtDateTime);
  d.EndsAtUtc = UtcOr(r.EndsAtDateTime);
  d.RemainingTimeInSeconds = r.RemainingTimeInSeconds.value_or(0);
  d.PackageNumber = r.PackageNumber.value_or(INT32_MIN);
  // The address is part of the key, so a picture moved to a new address counts as missing until it
  // is downloaded again.
  if (r.ImagesDictionary)
    for (const auto& [key, url] : *r.ImagesDictionary)
      d.Images.push_back({key, url, PromotionImageCacheKey(key, url)});
  const auto& filter = *r.Filter;
  d.Filters.ClientIdentifier = filter.ClientIdentifier.value_or("");
  d.Filters.ChurnedDateTimeUtc = UtcOr(filter.ChurnedDateTime);
  if (filter.LevelRequirements) {
    // The flag tells a missing requirement from bounds of 0 and 0.
    d.Filters.HasLevelRequirement = true;
    d.Filters.MinLevelRequirement = filter.LevelRequirements->MinLevel;
    d.Filters.MaxLevelRequirement = filter.LevelRequirements->MaxLevel;
  }
  d.Filters.TriggerIdentifier = TriggerOfWireName(filter.TriggerIdentifier.value_or(""));
  // Only the exact text counts: "True" leaves this false.
  d.Filters.MustBeABuyer = filter.Buyer.value_or("") == "true";
  d.Package.RewardsDelta = r.Package->RewardsDelta;
  d.Package.PricePointIdentifier = r.Package->PricePointIdentifier.value_or("");
  d.Package.Price = r.Package->Price.value_or(0.0f);
  d.Package.Discount = r.Package->Discount.value_or(0.0);
  d.LocalizedTextsDictionary = r.TextKeysDictionary;
  return d;
}

std::string PromotionModel::BuyIdentifier() const {
  // Id p1 and package first give promo_p1_first.
  return engine::Format(PromotionConstants::BuyIdentifierFormat, data_.Identifier, data_.PackageId);
}

// The presence of the key decides; its value is not read.
bool PromotionModel::IsBought() const { return engine::PlayerPrefs::Instance().HasKey(BuyIdentifier()); }

bool PromotionModel::IsActive() const {
  // One key holds the active promotion, so activating another one ends this one's activity.
  auto& prefs = engine::PlayerPrefs::Instance();
  return prefs.HasKey(PromotionConstants::CachedActivePromotionPrefStoreKey) &&
         prefs.GetString(PromotionConstants::CachedActivePromotionPrefStoreKey) == BuyIdentifier();
}

bool PromotionModel::IsInTimeRange() const {
  const auto now = UtcClock::Now();
  return data_.StartAtUtc < now && now < data_.EndsAtUtc;
}

engine::TimeSpan PromotionModel::TimeLeft() const {
  return IsInTimeRange() ? data_.EndsAtUtc - UtcClock::Now() : engine::TimeSpan();
}

// All conditions must hold. The bought mark is tested first and counts in each environment.
bool PromotionModel::IsAvailable() const {
  if (IsBought()) return false;
  // Only production asks the store; elsewhere a package unknown to it does not block the
  // promotion.
  if (VyxEnvironment::Env() == VyxEnvironment::Type::PRODUCTION) {
    if (!InAppPurchaseController || !InAppPurchaseController->StoreAvailable()) return false;
    const std::string id = StorePackageIdentifier();
    if (id.empty() || !InAppModel || !InAppModel->GetConfiguredProduct(id)) return false;
  }
  // Without a player the level is 0, which fails a minimum of 1 or more. Both bounds are
  // inclusive: 10 to 20 admits 10 and 20.
  const std::int32_t level = MainPlayer ? MainPlayer->Level() : 0;
  if (data_.Filters.HasLevelRequirement &&
      (level < data_.Filters.MinLevelRequirement || level > data_.Filters.MaxLevelRequirement))
    return false;
  if (data_.Filters.MustBeABuyer && !(MainPlayer && MainPlayer->IsPayingUser())) return false;
  if (!IsInTimeRange()) return false;
  // One missing picture is enough to refuse; without pictures no cache is needed.
  for (const auto& image : data_.Images)
    if (!ImageCache || !ImageCache->HasSprite(image.HashKey)) return false;
  return true;
}

// The configured store product's price wins over the one the server sent; without a package
// identifier the price is 0.
double PromotionModel::GetPrice() const {
  const std::string id = StorePackageIdentifier();
  if (id.empty()) return 0;
  if (InAppModel)
    if (auto product = InAppModel->GetConfiguredProduct(id); product && product->StoreProduct)
      return static_cast<double>(product->StoreProduct->priceAmount);
  return static_cast<double>(data_.Package.Price);
}

// A store price of 0.99 at a discount of 0.4 gives 0.99 / 0.6, about 1.65.
double PromotionModel::GetRealPrice() const { return PriceBeforeDiscount(GetPrice(), data_.Package.Discount); }

std::string PromotionModel::PriceWithCurrency() const { return PriceWithCurrencyOf(*this); }
std::string PromotionModel::RealPriceWithCurrency() const { return RealPriceWithCurrencyOf(*this); }

void PromotionModel::ActivatePromotion() {
  auto& prefs = engine::PlayerPrefs::Instance();
  prefs.SetString(PromotionConstants::CachedActivePromotionPrefStoreKey, BuyIdentifier());
  prefs.Save();
  // Announced after the write, so listeners that ask IsActive get true. Locking weak_from_this
  // gives null for a model no shared pointer owns, where shared_from_this would throw.
  if (auto manager = Manager.lock()) manager->PromotionUpdated.Dispatch(weak_from_this().lock());
}

void PromotionModel::BoughtPromotion() {
  auto& prefs = engine::PlayerPrefs::Instance();
  prefs.SetInt(BuyIdentifier(), 1);
  prefs.Save();
}

// The first match wins. The pointer goes into data_.Images and holds only while that vector is
// unchanged.
const PromotionModel::PromotionImage* PromotionModel::GetImageByKey(const std::string& key) const {
  for (const auto& image : data_.Images)
    if (image.Id == key) return &image;
  return nullptr;
}

std::optional<std::string> PromotionModel::GetImageHashKeyByKey(const std::string& key) const {
  const auto* image = GetImageByKey(key);
  if (!image) return std::nullopt;
  return image->HashKey;
}

std::shared_ptr<const engine::Sprite> PromotionModel::GetSpriteByKey(const std::string& key) const {
  auto hash = GetImageHashKeyByKey(key);
  if (!hash || hash->empty() || !ImageCache) return nullptr;
  return ImageCache->GetSprite(*hash);
}

std::optional<std::string> PromotionModel::GetLocalizedTextByKey(const std::string& key,
                                                                 const std::string& languageCode) const {
  auto texts = data_.LocalizedTextsDictionary.find(key);
  if (texts == data_.LocalizedTextsDictionary.end()) return std::nullopt;
  if (auto text = texts->second.find(languageCode); text != texts->second.end()) return text->second;
  // With a title in en and de, asking for fr ends here and gives the en text.
  if (auto text = texts->second.find(PromotionConstants::DefaultTextKeyLanguage); text != texts->second.end())
    return text->second;
  return std::nullopt;
}

std::optional<std::string> PromotionModel::GetLocalizedTextByKey(const std::string& key) const {
  return GetLocalizedTextByKey(key, LocalizationConstants::NameOf(LocalizationService::GetCurrentLanguage()));
}
