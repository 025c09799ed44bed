#pragma once
// Reading one entry of "/me/apprequests" into a LifeRequest. The entry comes from outside:
// its ids end up in Graph paths and game-server bodies, so only plain ids are taken.
#include <optional>
#include <string_view>

#include "shell/neighbours/social_services.h"

class JSONNode;

// Letters, digits, "_" and "-", at most 128 of them: a Graph object id that cannot change
// the path it is put in.
bool IsPlainGraphId(std::string_view id);

// A dictionary with "from" (a dictionary whose "id" is the sender), "id" and "data" (a
// life-request data text); none when anything is missing, of a wrong type or unreadable,
// and when the request id or the sender is not a plain id.
std::optional<LifeRequest> ParseReceivedLifeRequest(JSONNode& entry);
