/*
 * Turns the shipped settings text into a MissionsManagerConfigModel. Load fetches the text and
 * hands it to FromText, which reads the prices, then the special-mission modes, then the mission
 * pool, converting each value through the small readers above it. The first value that does not
 * read throws with the settings path in front of its message, so a caller gets a whole
 * configuration or an exception, not a half-filled one.
 */
#include "meta/missions/missions_manager_config_model.h"

#include <cctype>
#include <charconv>
#include <set>
#include <string>

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"

namespace {

std::string Where() { return std::string(MissionsManagerConfigModel::SettingsPath) + ": "; }

// Compares without regard to case. The casts to unsigned char matter because std::tolower is
// undefined for negative values, which a plain char can hold for bytes above 127.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Scans the object in its own order, so when two keys differ only in case the first one wins. Only
// the mission members go through here; prices, levels and missions are looked up with Get.
JSONNode* Member(JSONObject& object, std::string_view name) {
  for (auto [key, value] : object)
    if (SameLetters(key, name)) return value;
  return nullptr;
}

// Accepts a value by name or by number, both through the node's text: the name is tried first,
// then the whole text as an integer. Requiring the parse to stop at the end of the text refuses
// something like "13x", and IsDefined refuses a number that no enumerator has.
template <class E>
E ReadEnum(JSONNode* node, const char* what) {
  if (!node || node->IsNull()) throw engine::FormatException(Where() + "a mission has no " + what);
  const std::string text = node->AsString();
  if (auto byName = engine::TryParseEnum<E>(text)) return *byName;
  int number = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec == std::errc() && end == text.data() + text.size() && engine::IsDefined(static_cast<E>(number)))
    return static_cast<E>(number);
  throw engine::FormatException(Where() + "'" + text + "' is no " + what);
}

std::int32_t ReadInt(JSONNode* node, const std::string& what) {
  if (!node || !node->IsInt()) throw engine::FormatException(Where() + what + " is no integer");
  return static_cast<std::int32_t>(*node);
}

// Works on the node's text, so 50 and 0.5 both read. A missing node becomes empty text and ends in
// the same error as a malformed number.
float ReadFloat(JSONNode* node, const std::string& what) {
  const std::string text = node ? node->AsString() : std::string();
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw engine::FormatException(Where() + what + " is no number");
  return value;
}

}  // namespace

MissionsManagerConfigModel MissionsManagerConfigModel::Load() {
  auto text = engine::Resources::LoadText(SettingsPath);
  if (!text) throw engine::FileNotFoundException("Missions local file not found at Settings/MissionSettings");
  return FromText(*text);
}

MissionsManagerConfigModel MissionsManagerConfigModel::FromText(std::string_view json) {
  auto document = JSON::Deserialize(json);
  JSONObject* root = document ? document->AsDictionary() : nullptr;
  if (!root) throw engine::FormatException(Where() + "the settings are no JSON object");
  MissionsManagerConfigModel config;

  JSONObject* prices = root->Get("prices") ? root->Get("prices")->AsDictionary() : nullptr;
  if (!prices) throw engine::FormatException(Where() + "\"prices\" is no object");
  // Each of the three difficulties must have its prices, even when the pool holds no mission of
  // that difficulty.
  for (MissionDifficulty difficulty : {MissionDifficulty::Easy, MissionDifficulty::Medium, MissionDifficulty::Hard}) {
    const std::string name(engine::EnumName(difficulty));
    JSONObject* entry = prices->Get(name) ? prices->Get(name)->AsDictionary() : nullptr;
    if (!entry) throw engine::FormatException(Where() + "no prices for " + name);
    config.Prices.ReplacePrices[difficulty] = ReadInt(entry->Get("replace_coins"), name + " replace_coins");
    auto* ranges = dynamic_cast<JSONArray*>(entry->Get("complete_gold"));
    if (!ranges) throw engine::FormatException(Where() + name + " complete_gold is no list");
    auto& list = config.Prices.CompletePrices[difficulty];
    // The ranges keep their order from the settings, and an empty list is accepted. The pair [50,
    // 10] becomes progress 50 and gold 10.
    for (JSONNode* item : *ranges) {
      auto* pair = dynamic_cast<JSONArray*>(item);
      if (!pair || pair->Count() != 2) throw engine::FormatException(Where() + name + " has a price range that is no pair");
      list.push_back({ReadFloat((*pair)[0], "a price range's progress"), ReadInt((*pair)[1], "a price range's gold")});
    }
  }

  // The modes are optional: without a list here AvailableLevelTypes stays empty and no error is
  // raised. An entry inside the list that is no game mode still throws.
  if (auto* levels = dynamic_cast<JSONArray*>(root->Get("levels"))) {
    for (JSONNode* item : *levels) config.AvailableLevelTypes.push_back(ReadEnum<GameMode>(item, "game mode"));
  }

  auto* missions = dynamic_cast<JSONArray*>(root->Get("missions"));
  if (!missions) throw engine::FormatException(Where() + "\"missions\" is no list");
  std::set<std::string> ids;
  for (JSONNode* item : *missions) {
    JSONObject* entry = item ? item->AsDictionary() : nullptr;
    if (!entry) throw engine::FormatException(Where() + "a mission is no object");
    MissionConfigModel mission;
    JSONNode* id = Member(*entry, "id");
    if (!id || id->IsNull() || id->AsString().empty()) throw engine::FormatException(Where() + "a mission has no id");
    mission.Id = id->AsString();
    // Ids are compared exactly, unlike the member names, so "Gems" and "gems" count as two
    // missions.
    if (!ids.insert(mission.Id).second) throw engine::FormatException(Where() + "mission id '" + mission.Id + "' twice");
    mission.Difficulty = ReadEnum<MissionDifficulty>(Member(*entry, "difficulty"), "difficulty");
    mission.Type = ReadEnum<MissionType>(Member(*entry, "type"), "mission type");
    mission.Kind = ReadEnum<MissionKind>(Member(*entry, "kind"), "mission kind");
    mission.Goal = ReadInt(Member(*entry, "goal"), "mission '" + mission.Id + "' goal");
    if (mission.Goal < 1) throw engine::FormatException(Where() + "mission '" + mission.Id + "' has a goal below 1");
    JSONNode* tutorial = Member(*entry, "tutorial");
    // Compared as text, so a missing member or a value other than true in some spelling gives
    // false instead of an error.
    mission.Tutorial = tutorial && SameLetters(tutorial->AsString(), "true");
    config.MissionConfigs.push_back(std::move(mission));
  }
  return config;
}
