/*
 * Loads the boost price table from JSON text into a map keyed by boost kind. Initialize fetches
 * the text from the resources and passes it to InitializeFromText, which checks each entry and
 * replaces the held table at the end. Until a load has succeeded the map is empty and a lookup
 * throws.
 */
#include "economy/boosts/boost_configurations.h"

#include <string>

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"

namespace {

std::string Where() { return std::string(BoostConfigurations::SettingsPath) + ": "; }

template <class E>
E ReadEnum(JSONNode* node, const char* key) {
  if (!node) throw engine::FormatException(Where() + "an entry has no " + key);
  std::string text = node->AsString();
  if (auto byName = engine::TryParseEnum<E>(text)) return *byName;
  // A number counts only if it is a defined value of E: the tests read BaseType 3 as BlackHole and
  // refuse ResourceType 9.
  if (node->IsInt()) {
    auto value = static_cast<E>(static_cast<std::int32_t>(*node));
    if (engine::IsDefined(value)) return value;
  }
  throw engine::FormatException(Where() + "'" + text + "' is no " + key);
}

}  // namespace

void BoostConfigurations::Initialize() {
  auto text = engine::Resources::LoadText(SettingsPath);
  if (!text) throw engine::FileNotFoundException("Boost config local file not found at Settings/BoostSettings");
  InitializeFromText(*text);
}

void BoostConfigurations::InitializeFromText(std::string_view json) {
  auto document = JSON::Deserialize(json);
  JSONObject* root = document ? document->AsDictionary() : nullptr;
  if (!root) throw engine::FormatException(Where() + "the settings are no JSON object");
  auto* boosts = dynamic_cast<JSONArray*>(root->Get("boosts"));
  if (!boosts) throw engine::FormatException(Where() + "\"boosts\" is no list");
  // Filled aside and moved in after the loop, so an exception from a bad entry leaves the held
  // table as it was.
  std::map<BoostBaseType, BoostConfiguration> table;
  for (JSONNode* item : *boosts) {
    JSONObject* entry = item ? item->AsDictionary() : nullptr;
    if (!entry) throw engine::FormatException(Where() + "a boost entry is no object");
    JSONNode* price = entry->Get("Price");
    if (!price || !price->IsInt()) throw engine::FormatException(Where() + "a boost entry has no integer Price");
    BoostConfiguration c{ReadEnum<BoostBaseType>(entry->Get("BaseType"), "BaseType"),
                         static_cast<std::int32_t>(*price),
                         ReadEnum<ResourceType>(entry->Get("ResourceType"), "ResourceType")};
    // Assignment lets a later entry overwrite an earlier one; emplace would keep the first.
    table[c.BaseType] = c;
  }
  configurations_ = std::move(table);
}

const BoostConfiguration& BoostConfigurations::operator[](BoostBaseType type) const {
  auto it = configurations_.find(type);
  if (it == configurations_.end())
    throw engine::KeyNotFoundException("The given key '" + std::string(engine::EnumName(type)) +
                                       "' was not present in the dictionary.");
  return it->second;
}
