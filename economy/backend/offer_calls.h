/*
 * Fetches promotions and generated offers from the server and tells it when an offer is turned
 * down. Each call class supplies a path and a class name and adds no request members of its own,
 * so its Describe passes on just the base members. An answer is read either from a call through
 * ParseResponse or from plain JSON text through BackendParse::FromString, and both ways end in the
 * same record, whose Describe ties JSON keys to members. The promotion records stand outside the
 * call class and are aliased back into it, so both spellings name one type.
 */
#pragma once
// The calls behind the shop's promotions and personal offers. Their records are also
// kept by the models that show them, so members marked so are left out when none.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "economy/backend/backend_call.h"
#include "shell/neighbours/rewards_delta.h"
#include "engine/runtime/date_time.h"

// The parts of a promotion, at namespace scope: the promotion holds them as optionals,
// which needs them complete.
struct PromotionLevelRequirements {
  // Plain integers, unlike the optionals around them: a bound that was not set and a bound of 0
  // look the same here.
  std::int32_t MinLevel = 0;
  std::int32_t MaxLevel = 0;
  static void Describe(JsonFields<PromotionLevelRequirements>& f);
};
struct PromotionFilter {
  std::optional<std::string> ClientIdentifier;
  std::optional<std::string> TriggerIdentifier;
  std::optional<engine::DateTime> ChurnedDateTime;
  // None means there are no level bounds, which is not the same as a present record whose two
  // bounds are 0.
  std::optional<PromotionLevelRequirements> LevelRequirements;
  std::optional<std::string> Buyer;
  static void Describe(JsonFields<PromotionFilter>& f);
};
// The reward member is declared with a leading :: because it takes the name of its own type, and
// the plain name would change its meaning inside the struct.
struct PromotionPackage {
  ::RewardsDelta RewardsDelta;
  // None is no price at all, while 0 is a price, so test for presence before comparing.
  std::optional<float> Price;
  std::optional<std::string> PricePointIdentifier;
  std::optional<double> Discount;
  static void Describe(JsonFields<PromotionPackage>& f);
};

struct PromotionResponse {
  using PromotionLevelRequirements = ::PromotionLevelRequirements;
  using PromotionFilter = ::PromotionFilter;
  using PromotionPackage = ::PromotionPackage;

  std::optional<std::string> Identifier;
  std::optional<std::string> PackageId;
  std::optional<engine::DateTime> StartsAtDateTime;
  std::optional<engine::DateTime> EndsAtDateTime;
  // None says that no remaining time was given; 0 is a real value and means something else.
  std::optional<std::int64_t> RemainingTimeInSeconds;
  std::optional<PromotionFilter> Filter;
  // Can be none even when IsValid is true, since that looks at the identifier alone. Check it
  // before reaching for the rewards or the price.
  std::optional<PromotionPackage> Package;
  std::optional<std::map<std::string, std::string>> ImagesDictionary;
  std::optional<std::int32_t> PackageNumber;
  // Two levels of keys. This is not an optional, so having no texts is an empty map and not none.
  std::map<std::string, std::map<std::string, std::string>> TextKeysDictionary;  // always written

  // An identifier that is neither none nor empty.
  bool IsValid() const { return Identifier && !Identifier->empty(); }
  static void Describe(JsonFields<PromotionResponse>& f);
};

class PromotionsCall final : public BackendCallOf<PromotionsCall> {
 public:
  using PromotionResponse = ::PromotionResponse;
  using PromotionFilter = ::PromotionFilter;
  using PromotionPackage = ::PromotionPackage;
  using PromotionLevelRequirements = ::PromotionLevelRequirements;
  std::string BasePath() const override { return "/promotions"; }
  std::string ClassName() const override { return "PromotionsCall"; }
  PromotionResponse ParseResponse() const { return ParseWhole<PromotionResponse>(); }
  // Takes the call by pointer and passes it straight on, so how a null call is treated is up to
  // BackendParse and not to this class.
  static PromotionResponse ParseResponse(const PromotionsCall* call) { return BackendParse::Response(call); }
  // The promotion manager reads its built-in promotion ("Mocks/Backend/PromotionsCall") this way.
  static PromotionResponse ParsePromotionResponseFromString(std::string_view json) {
    // Needs neither a call object nor an answer from the server, just the text.
    return BackendParse::FromString<PromotionResponse>(json);
  }
  static void Describe(JsonFields<PromotionsCall>& f) { f.Base<BackendCall>(); }
};

class GenerateOfferMobileCall final : public BackendCallOf<GenerateOfferMobileCall> {
 public:
  // Separate from the record of the same name in GenerateOfferWebGLCall: this one names a store
  // package, that one carries two prices and a level.
  struct GenerateOfferResponse {
    ::RewardsDelta RewardsDelta;
    // No IsValid goes with this record, so a caller has to look for none and for an empty text
    // itself.
    std::optional<std::string> StorePackageId;
    std::optional<std::int32_t> PackageNumber;
    std::optional<double> Discount;
    static void Describe(JsonFields<GenerateOfferResponse>& f);
  };
  std::string BasePath() const override { return "/android_offers/generate"; }
  std::string ClassName() const override { return "GenerateOfferMobileCall"; }
  GenerateOfferResponse ParseResponse() const { return ParseWhole<GenerateOfferResponse>(); }
  static GenerateOfferResponse ParseResponse(const GenerateOfferMobileCall* call) {
    return BackendParse::Response(call);
  }
  static GenerateOfferResponse ParseResponseFromString(std::string_view json) {
    return BackendParse::FromString<GenerateOfferResponse>(json);
  }
  static void Describe(JsonFields<GenerateOfferMobileCall>& f) { f.Base<BackendCall>(); }
};

// Never made by this build.
class GenerateOfferWebGLCall final : public BackendCallOf<GenerateOfferWebGLCall> {
 public:
  struct GenerateOfferResponse {
    std::optional<std::string> OfferType;
    ::RewardsDelta RewardsDelta;
    // A double, where the promotion package keeps its price as a float. The same decimal need not
    // compare equal across the two: 0.99 as a float widens to about 0.9900000095.
    std::optional<double> Price;
    std::optional<double> RealPrice;
    std::optional<std::int32_t> PackageNumber;
    std::optional<std::int32_t> Level;
    static void Describe(JsonFields<GenerateOfferResponse>& f);
  };
  std::string BasePath() const override { return "/offers/generate"; }
  std::string ClassName() const override { return "GenerateOfferWebGLCall"; }
  GenerateOfferResponse ParseResponse() const { return ParseWhole<GenerateOfferResponse>(); }
  static GenerateOfferResponse ParseResponse(const GenerateOfferWebGLCall* call) {
    return BackendParse::Response(call);
  }
  static GenerateOfferResponse ParseResponseFromString(std::string_view json) {
    return BackendParse::FromString<GenerateOfferResponse>(json);
  }
  static void Describe(JsonFields<GenerateOfferWebGLCall>& f) { f.Base<BackendCall>(); }
};

// Adds nothing to the body that would say which offer is turned down; it has the base members
// alone.
class RejectOfferCall final : public BackendCallOf<RejectOfferCall> {
 public:
  struct RejectOfferResponse {
    // Empty until an answer is read, so a response that was merely constructed is not valid.
    std::string Message;
    // Exactly "ok".
    bool IsValid() const { return Message == "ok"; }
    static void Describe(JsonFields<RejectOfferResponse>& f) { f.Field("message", &RejectOfferResponse::Message); }
  };
  std::string BasePath() const override { return "/android_offers/reject"; }
  std::string ClassName() const override { return "RejectOfferCall"; }
  RejectOfferResponse ParseResponse() const { return ParseWhole<RejectOfferResponse>(); }
  static RejectOfferResponse ParseResponse(const RejectOfferCall* call) { return BackendParse::Response(call); }
  static RejectOfferResponse ParseResponseFromString(std::string_view json) {
    return BackendParse::FromString<RejectOfferResponse>(json);
  }
  static void Describe(JsonFields<RejectOfferCall>& f) { f.Base<BackendCall>(); }
};
