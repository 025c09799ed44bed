/*
 * Parses both texts into trees, copies the fetched tree's top-level tokens into the current tree
 * and serialises that one. Both texts are parsed before anything is copied.
 */
#include "platform_client/config/vyx_config_merge_strategy.h"

#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/json/s_token.h"

namespace {
std::unique_ptr<JSONNode> ParseObject(const std::string& text, const char* which) {
  auto node = JSON::Deserialize(text);
  if (!node || !node->AsDictionary())
    throw engine::FormatException(std::string("[VyxConfigService] The ") + which + " configuration is not a JSON object");
  return node;
}
}  // namespace

std::string DefaultVyxConfigMergeStrategy::Merge(const std::string& currentJson, const std::string& fetchedJson) {
  if (fetchedJson == "{}") return currentJson;
  auto current = ParseObject(currentJson, "current");
  auto fetched = ParseObject(fetchedJson, "fetched");
  JSONObject& target = *current->AsDictionary();
  JSONObject& source = *fetched->AsDictionary();
  // With current {"a":1,"b":2} and fetched {"b":{"c":3}}, only b is set, and the result is
  // {"a":1,"b":{"c":3}}.
  for (const auto& key : source.Keys()) {
    auto* value = dynamic_cast<SToken*>(source.Get(key));
    if (value) target.Set(key, value->CloneToken());
  }
  return JSON::Serialize(*current);
}
