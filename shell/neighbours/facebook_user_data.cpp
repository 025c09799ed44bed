/*
 * Builds a user, making up a name when only the id is given.
 */
#include "shell/neighbours/facebook_user_data.h"

#include <utility>

FacebookUserData::FacebookUserData(std::string userId, std::string name, std::string firstName, std::string lastName)
    : UserId(std::move(userId)), Name(std::move(name)), FirstName(std::move(firstName)), LastName(std::move(lastName)) {
  if (Name.empty() && !UserId.empty()) {
    // A shorter id is used whole, because size() - 4 would wrap around and substr would throw.
    Name = "Zeved" + (UserId.size() < 4 ? UserId : UserId.substr(UserId.size() - 4));
    FirstName = Name;
  }
}
