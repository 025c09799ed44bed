#pragma once
// One social-network user, and the preferred currency the social model carries along.
#include <optional>
#include <string>

#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"

class FacebookUserData {
 public:
  FacebookUserData() = default;
  // A user without a name is called "Zeved" and the last four characters of the id.
  FacebookUserData(std::string userId, std::string name, std::string firstName, std::string lastName);

  std::string UserId;
  std::string Name;
  std::string FirstName;
  std::string LastName;

  bool operator==(const FacebookUserData&) const = default;

  static void Describe(JsonFields<FacebookUserData>& f) {
    f.Field("UserId", &FacebookUserData::UserId)
        .Field("Name", &FacebookUserData::Name)
        .Field("FirstName", &FacebookUserData::FirstName)
        .Field("LastName", &FacebookUserData::LastName);
  }
};

// Never filled by the social layer; kept as a member of the stored social model. Records
// written before the keys were "usd_exchange"… carry "UsdExchange"…: those are read too.
struct FBPreferredCurrency {
  double UsdExchange = 1;
  double UsdExchangeInverse = 1;
  std::string UserCurrency = "USD";

  bool operator==(const FBPreferredCurrency&) const = default;

  static void Describe(JsonFields<FBPreferredCurrency>& f) {
    f.Field("usd_exchange", &FBPreferredCurrency::UsdExchange)
        .Field("usd_exchange_inverse", &FBPreferredCurrency::UsdExchangeInverse)
        .Field("user_currency", &FBPreferredCurrency::UserCurrency);
    OldKey(f, "UsdExchange", &FBPreferredCurrency::UsdExchange);
    OldKey(f, "UsdExchangeInverse", &FBPreferredCurrency::UsdExchangeInverse);
    OldKey(f, "UserCurrency", &FBPreferredCurrency::UserCurrency);
  }

 private:
  // An old key: read into the member, never written (its getter gives null, left out).
  template <class M>
  static void OldKey(JsonFields<FBPreferredCurrency>& f, const char* key, M FBPreferredCurrency::*member) {
    JsonPropertyAttribute leftOutWhenNull;
    leftOutWhenNull.nullValueHandling = NullValueHandling::Ignore;
    f.Property(
        key, [](const FBPreferredCurrency&) { return std::optional<M>(); },
        [member](FBPreferredCurrency& c, std::optional<M> value) {
          if (value) c.*member = std::move(*value);
        },
        leftOutWhenNull);
  }
};

GAME_TYPE_NAME(FacebookUserData, "FacebookUserData")
GAME_TYPE_NAME(FBPreferredCurrency, "FBPreferredCurrency")
