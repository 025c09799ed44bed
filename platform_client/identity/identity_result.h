#pragma once
// The outcomes of a social association, and the platform's list of user ids.
#include <string>
#include <vector>

#include "engine/runtime/enum_table.h"
#include "foundation/json/json_fields.h"

enum class IdentityResult : int { AssociationSuccess = 0, AssociationError = 1, MergeSuccess = 2, MergeError = 3 };
GAME_ENUM(IdentityResult, GAME_ENUM_VALUE(AssociationSuccess), GAME_ENUM_VALUE(AssociationError),
          GAME_ENUM_VALUE(MergeSuccess), GAME_ENUM_VALUE(MergeError))

// {"user_ids": [...]}
struct IdentityUserIdsResponse {
  std::vector<std::string> user_ids;

  static void Describe(JsonFields<IdentityUserIdsResponse>& f) {
    f.Field("user_ids", &IdentityUserIdsResponse::user_ids);
  }
};
