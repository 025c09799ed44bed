#pragma once
// Medals won in weekly tournaments; the server names them "medal1" (gold), "medal2"
// (silver) and "medal3" (bronze).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json/json_fields.h"

class JSONNode;

class UserAwards {
 public:
  struct BackendAwardEntry {
    std::string MedalRank;
    std::int32_t MedalCount = 0;
    bool operator==(const BackendAwardEntry&) const = default;
    static void Describe(JsonFields<BackendAwardEntry>& f) {
      f.Field("id", &BackendAwardEntry::MedalRank).Field("count", &BackendAwardEntry::MedalCount);
    }
  };

  std::optional<std::int32_t> BronzeMedalCount;
  std::optional<std::int32_t> SilverMedalCount;
  std::optional<std::int32_t> GoldMedalCount;

  UserAwards() = default;
  // Later entries of one rank win; unknown ranks are ignored.
  explicit UserAwards(const std::vector<BackendAwardEntry>& entries);

  // None for a missing token; a token that is not a list of {"id", "count"} fails.
  static std::optional<UserAwards> FromBackendJson(const JSONNode* token);
  static bool FromBackendJson(const JSONNode* token, std::optional<UserAwards>& awards);
  // Gold, silver, bronze, each only when counted.
  static std::vector<BackendAwardEntry> ToBackendAwardList(const std::optional<UserAwards>& awards);

  bool operator==(const UserAwards&) const = default;

  static void Describe(JsonFields<UserAwards>& f) {
    f.Field("BronzeMedalCount", &UserAwards::BronzeMedalCount)
        .Field("SilverMedalCount", &UserAwards::SilverMedalCount)
        .Field("GoldMedalCount", &UserAwards::GoldMedalCount);
  }
};
