#pragma once
// One social-network user, and the preferred currency the social model carries along.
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

// Never filled by the social layer; kept as a member of the stored social model.
struct FBPreferredCurrency {
  double UsdExchange = 0;
  double UsdExchangeInverse = 0;
  std::string UserCurrency;

  bool operator==(const FBPreferredCurrency&) const = default;

  static void Describe(JsonFields<FBPreferredCurrency>& f) {
    f.Field("UsdExchange", &FBPreferredCurrency::UsdExchange)
        .Field("UsdExchangeInverse", &FBPreferredCurrency::UsdExchangeInverse)
        .Field("UserCurrency", &FBPreferredCurrency::UserCurrency);
  }
};

GAME_TYPE_NAME(FacebookUserData, "FacebookUserData")
GAME_TYPE_NAME(FBPreferredCurrency, "FBPreferredCurrency")
