/*
 * Turns members of a JSON object into whole numbers and throws an exception naming the key when it
 * cannot. The readers find the node first, strictly through Required or leniently, and then parse
 * its text with ParseWhole. The 32-bit readers pass that 64-bit result on through Narrow.
 */
#include "economy/player/backend_json.h"

#include <limits>
#include <string>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/int_parse.h"
#include "foundation/json/json_node.h"

namespace {

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

std::int64_t ParseWhole(const JSONNode& node, std::string_view key) {
  std::int64_t value = 0;
  if (!engine::TryParseInt64(node.AsString(), value))
    throw engine::FormatException("Player record key " + Quoted(key) + " is not a whole number: " + node.AsString());
  return value;
}

// Compares in 64 bits before the cast, so 2147483648 throws instead of turning into a negative
// number.
std::int32_t Narrow(std::int64_t value, std::string_view key) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw engine::OverflowException("Player record key " + Quoted(key) + " is out of range: " + std::to_string(value));
  return static_cast<std::int32_t>(value);
}

JSONNode& Required(JSONNode& object, std::string_view key) {
  JSONNode* node = object.HasKey(key) ? object.GetNode(key) : nullptr;
  if (!node || !node->IsInt())
    throw engine::FormatException("Player record key " + Quoted(key) + " is missing or not a number");
  return *node;
}

}  // namespace

namespace BackendJson {

// Returns the same node as a reference, so callers need no further null check.
JSONNode& RequireObject(JSONNode* node, std::string_view what) {
  if (!node || !node->AsDictionary())
    throw engine::FormatException("Player record part " + Quoted(what) + " is missing or not an object");
  return *node;
}

std::int32_t RequiredInt32(JSONNode& object, std::string_view key) {
  return Narrow(ParseWhole(Required(object, key), key), key);
}

std::int64_t RequiredInt64(JSONNode& object, std::string_view key) { return ParseWhole(Required(object, key), key); }

// Leniency ends at missing and null: text that is present but not a whole number still throws.
std::int64_t LenientInt64(JSONNode& object, std::string_view key) {
  JSONNode* node = object.HasKey(key) ? object.GetNode(key) : nullptr;
  if (!node || node->IsNull()) return 0;
  return ParseWhole(*node, key);
}

std::int32_t LenientInt32(JSONNode& object, std::string_view key) { return Narrow(LenientInt64(object, key), key); }

}  // namespace BackendJson
