#pragma once
// Reading the game server's player record: required numbers fail when missing or not a
// number; the lenient ones also take decimal text and give 0 when missing or null.
#include <cstdint>
#include <string_view>

class JSONNode;

namespace BackendJson {

JSONNode& RequireObject(JSONNode* node, std::string_view what);
std::int32_t RequiredInt32(JSONNode& object, std::string_view key);
std::int64_t RequiredInt64(JSONNode& object, std::string_view key);
std::int64_t LenientInt64(JSONNode& object, std::string_view key);
// Narrowed with a range check.
std::int32_t LenientInt32(JSONNode& object, std::string_view key);

}  // namespace BackendJson
