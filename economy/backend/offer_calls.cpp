/*
 * Ties the promotion and generated-offer records to their JSON keys, with no other logic.
 * PromotionResponse has members for a filter and a package, which have key lists of their own; the
 * two GenerateOfferResponse records are separate lists for the mobile and WebGL calls. Fields
 * marked LeftOutWhenNone are omitted from written JSON when they hold no value.
 */
#include "economy/backend/offer_calls.h"

#include "economy/backend/wire_enum_converter.h"

void PromotionLevelRequirements::Describe(JsonFields<PromotionLevelRequirements>& f) {
  f.Field("min", &PromotionLevelRequirements::MinLevel).Field("max", &PromotionLevelRequirements::MaxLevel);
}

// Every condition here is optional, so one that is not set is missing from the JSON and not
// written as an empty value.
void PromotionFilter::Describe(JsonFields<PromotionFilter>& f) {
  f.Field("client", &PromotionFilter::ClientIdentifier, LeftOutWhenNone())
      .Field("trigger", &PromotionFilter::TriggerIdentifier, LeftOutWhenNone())
      .Field("churned", &PromotionFilter::ChurnedDateTime, LeftOutWhenNone())
      .Field("level", &PromotionFilter::LevelRequirements, LeftOutWhenNone())
      .Field("buyer", &PromotionFilter::Buyer, LeftOutWhenNone());
}

void PromotionPackage::Describe(JsonFields<PromotionPackage>& f) {
  f.Field("rewards", &PromotionPackage::RewardsDelta)
      .Field("price", &PromotionPackage::Price, LeftOutWhenNone())
      .Field("price_point", &PromotionPackage::PricePointIdentifier, LeftOutWhenNone())
      .Field("discount", &PromotionPackage::Discount, LeftOutWhenNone());
}

void PromotionResponse::Describe(JsonFields<PromotionResponse>& f) {
  using R = PromotionResponse;
  // The text keys at the end are the one field listed without LeftOutWhenNone.
  f.Field("id", &R::Identifier, LeftOutWhenNone())
      .Field("package_id", &R::PackageId, LeftOutWhenNone())
      .Field("starts_at", &R::StartsAtDateTime, LeftOutWhenNone())
      .Field("ends_at", &R::EndsAtDateTime, LeftOutWhenNone())
      .Field("remaining_time", &R::RemainingTimeInSeconds, LeftOutWhenNone())
      .Field("filter", &R::Filter, LeftOutWhenNone())
      .Field("package", &R::Package, LeftOutWhenNone())
      .Field("images", &R::ImagesDictionary, LeftOutWhenNone())
      .Field("package_number", &R::PackageNumber, LeftOutWhenNone())
      .Field("text_keys", &R::TextKeysDictionary);
}

void GenerateOfferMobileCall::GenerateOfferResponse::Describe(JsonFields<GenerateOfferResponse>& f) {
  using R = GenerateOfferResponse;
  // The rewards travel under "details" here, but under "rewards" in PromotionPackage, so the two
  // records cannot share a key list.
  f.Field("details", &R::RewardsDelta)
      .Field("package_id", &R::StorePackageId, LeftOutWhenNone())
      .Field("package_number", &R::PackageNumber, LeftOutWhenNone())
      .Field("discount", &R::Discount, LeftOutWhenNone());
}

// Unlike the mobile record, this one has a type, two prices and a level, and neither a package id
// nor a discount.
void GenerateOfferWebGLCall::GenerateOfferResponse::Describe(JsonFields<GenerateOfferResponse>& f) {
  using R = GenerateOfferResponse;
  f.Field("type", &R::OfferType, LeftOutWhenNone())
      .Field("details", &R::RewardsDelta)
      .Field("price", &R::Price, LeftOutWhenNone())
      .Field("real_price", &R::RealPrice, LeftOutWhenNone())
      .Field("package_number", &R::PackageNumber, LeftOutWhenNone())
      .Field("level", &R::Level, LeftOutWhenNone());
}
