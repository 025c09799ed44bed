#pragma once
// One social-network user as the game keeps it (stored under these member names).
#include <string>

#include "foundation/json/json_fields.h"

struct FacebookUserData {
  std::string UserId;
  std::string Name;
  std::string FirstName;
  std::string LastName;

  FacebookUserData() = default;
  // A user without a name (and with an id) is shown as "Zeved" and the id's last four characters.
  FacebookUserData(std::string userId, std::string name, std::string firstName, std::string lastName)
      : UserId(std::move(userId)), Name(std::move(name)), FirstName(std::move(firstName)), LastName(std::move(lastName)) {
    if (Name.empty() && !UserId.empty()) {
      Name = "Zeved" + UserId.substr(UserId.size() > 4 ? UserId.size() - 4 : 0);
      FirstName = Name;
    }
  }

  static void Describe(JsonFields<FacebookUserData>& f) {
    f.Field("UserId", &FacebookUserData::UserId)
        .Field("Name", &FacebookUserData::Name)
        .Field("FirstName", &FacebookUserData::FirstName)
        .Field("LastName", &FacebookUserData::LastName);
  }
};
