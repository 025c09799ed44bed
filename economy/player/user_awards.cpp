/*
 * Turns the server's award list into three optional medal counts and back. FromBackendJson checks
 * the shape and collects entries, the constructor sorts them by rank, and ToBackendAwardList
 * writes the counted ranks out again. An absent count differs from zero: a count of 0 is still
 * written.
 */
#include "economy/player/user_awards.h"

#include "economy/player/backend_json.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json_node.h"

UserAwards::UserAwards(const std::vector<BackendAwardEntry>& entries) {
  for (const auto& entry : entries) {
    if (entry.MedalRank == "medal1") GoldMedalCount = entry.MedalCount;
    else if (entry.MedalRank == "medal2") SilverMedalCount = entry.MedalCount;
    else if (entry.MedalRank == "medal3") BronzeMedalCount = entry.MedalCount;
  }
}

std::optional<UserAwards> UserAwards::FromBackendJson(const JSONNode* token) {
  if (!token || token->IsNull()) return std::nullopt;
  auto* list = dynamic_cast<const JSONArray*>(token);
  if (!list) throw engine::FormatException("Player record key 'awards' is not a list");
  std::vector<BackendAwardEntry> entries;
  // One malformed entry fails the whole list, even if its rank would have been ignored.
  for (JSONNode* item : *const_cast<JSONArray*>(list)) {
    JSONNode& entry = BackendJson::RequireObject(item, "awards");
    auto rank = entry.GetString("id");
    if (!rank) throw engine::FormatException("An award entry has no 'id'");
    entries.push_back({*rank, BackendJson::RequiredInt32(entry, "count")});
  }
  return UserAwards(entries);
}

// False means malformed input. A missing or null token is not a failure: it gives true with empty
// awards.
bool UserAwards::FromBackendJson(const JSONNode* token, std::optional<UserAwards>& awards) {
  try {
    awards = FromBackendJson(token);
    return true;
  } catch (const engine::Exception&) {
    // Clears what the caller passed in, so old awards cannot be taken for the result of a failed
    // read.
    awards.reset();
    return false;
  }
}

std::vector<UserAwards::BackendAwardEntry> UserAwards::ToBackendAwardList(const std::optional<UserAwards>& awards) {
  std::vector<BackendAwardEntry> list;
  if (!awards) return list;
  if (awards->GoldMedalCount) list.push_back({"medal1", *awards->GoldMedalCount});
  if (awards->SilverMedalCount) list.push_back({"medal2", *awards->SilverMedalCount});
  if (awards->BronzeMedalCount) list.push_back({"medal3", *awards->BronzeMedalCount});
  return list;
}
