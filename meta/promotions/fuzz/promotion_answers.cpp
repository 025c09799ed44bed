// Arbitrary bytes as the "/promotions" and "/android_offers/generate" answers and as the
// stored promotion and offer records, read through the call classes' parse and the models
// (availability, image keys, texts). Nothing throws out of the models and nothing crashes.
#include <cstdint>
#include <exception>
#include <string_view>

#include "economy/backend/offer_calls.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "meta/offers/offer_model.h"
#include "meta/promotions/promotion_image_key.h"
#include "meta/promotions/promotion_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::TempDataRoot root;
  static bool quiet = [] {
    engine::LogStream::Instance().SetConsoleEnabled(false);
    engine::PlayerPrefs::ReopenInstance();
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)PromotionImageCacheKey("screen", text);

  try {
    auto answer = PromotionsCall::ParsePromotionResponseFromString(text);
    if (auto promotion = PromotionModel::FromResponse(answer)) {
      PromotionModel model(*promotion);
      (void)model.IsAvailable();
      (void)model.GetRealPrice();
      (void)model.GetLocalizedTextByKey("title", "fr");
      (void)model.TimeLeft();
    }
  } catch (const std::exception&) {
  }
  try {
    auto offer = GenerateOfferMobileCall::ParseResponseFromString(text);
    OfferModel model;
    model.Properties().RewardsDelta = offer.RewardsDelta;
    model.Properties().Discount = offer.Discount.value_or(0);
    model.Properties().FullStorePackageIdentifier = offer.StorePackageId.value_or("");
    (void)model.StorePackageIdentifier();
    (void)model.IsAvailable();
  } catch (const std::exception&) {
  }
  // As the stored records.
  try {
    PromotionModel stored(JSON::Deserialize<PromotionModel::Data>(text));
    (void)stored.IsAvailable();
    (void)stored.GetImageHashKeyByKey("zeved");
    (void)stored.GetLocalizedTextByKey("teaser", "en");
  } catch (const std::exception&) {
  }
  try {
    OfferModel stored(JSON::Deserialize<OfferModel::Data>(text));
    (void)stored.IsAvailable();
    (void)stored.BuyIdentifier();
  } catch (const std::exception&) {
  }
  return 0;
}
