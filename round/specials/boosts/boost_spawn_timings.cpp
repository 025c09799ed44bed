/*
 * Loads the spawn table from JSON and answers which boost kind is due at a given countdown time.
 * Loading also turns the round's enabled boosts into a string of digits that selects one scenario
 * of the table. Each kind then has its own position in its list of seconds, and an answer moves
 * that position forward. Load before querying, since a query for a scenario not in the table
 * throws.
 */
#include "round/specials/boosts/boost_spawn_timings.h"

#include <memory>

#include "engine/runtime/exceptions.h"
#include "engine/core/resources.h"
#include "foundation/json/json.h"
#include "foundation/json/json_node.h"
#include "puzzle_engine/kernel/board_types.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<BoostSpawnTimings>(), true);
}

// The order matters twice: it fixes the digit positions of the scenario key, and it decides which
// kind wins when several are due. Changing it means changing the keys in the settings file as
// well.
const std::vector<BoostSpawnTimings::BaseType> BoostSpawnTimings::ScenarioBoostsOrder = {
    BaseType::MysticBomb, BaseType::TimeBonus, BaseType::ColorSplash, BaseType::SuperCube, BaseType::BlackHole};
const std::vector<BoostSpawnTimings::BaseType>& BoostSpawnTimings::BoostsToIncludeInSpawningLogic =
    BoostSpawnTimings::ScenarioBoostsOrder;

void BoostSpawnTimings::Initialize() {
  const auto text = engine::Resources::LoadText(SettingsPath);
  if (!text) throw engine::FileNotFoundException("Boost spawn timings not found at Settings/BoostSpawnTimings");
  InitializeFromText(*text);
}

void BoostSpawnTimings::InitializeFromText(std::string_view text) {
  const std::unique_ptr<JSONNode> document = JSON::Deserialize(text);
  JSONObject* root = document ? document->AsDictionary() : nullptr;
  if (!root) throw engine::FormatException("Boost spawn timings at Settings/BoostSpawnTimings are no JSON object");
  // Filled locally and moved into _table only at the end, so a malformed entry throws without
  // leaving a half-loaded table.
  OrderedMap<std::string, KindMap> table;
  for (const auto& [scenario, value] : *root) {
    JSONObject* kinds = value ? value->AsDictionary() : nullptr;
    if (!kinds) throw engine::InvalidCastException("Unable to cast the value of \"" + std::string(scenario) + "\" to JSONObject.");
    KindMap kindMap;
    for (const auto& [name, list] : *kinds) {
      const BaseType kind = StringToEnum(name);
      // A null entry also fails this cast, so it is reported like a value of the wrong type.
      auto* array = dynamic_cast<JSONArray*>(list);
      if (!array) throw engine::InvalidCastException("Unable to cast the value of \"" + std::string(name) + "\" to a list of integers.");
      std::vector<int> seconds;
      for (JSONNode* item : *array) {
        if (!item || !item->IsInt()) throw engine::InvalidCastException("Unable to cast a value of \"" + std::string(name) + "\" to an integer.");
        seconds.push_back(static_cast<std::int32_t>(*item));
      }
      kindMap[kind] = std::move(seconds);
    }
    table.Set(std::string(scenario), std::move(kindMap));
  }
  _table = std::move(table);
  // A reload starts every kind at its first due time again.
  _currentIndex.clear();
  // Without a level configuration the scenario keeps its previous value.
  if (levelConfigModel && levelConfigModel->MetagameConfiguration)
    _scenario = GetScenarioString(levelConfigModel->MetagameConfiguration->EnabledBoosts().get());
}

BoostSpawnTimings::BaseType BoostSpawnTimings::StringToEnum(std::string_view text) {
  if (text == "bomb") return BaseType::MysticBomb;
  if (text == "time") return BaseType::TimeBonus;
  if (text == "color") return BaseType::ColorSplash;
  if (text == "hole") return BaseType::BlackHole;
  if (text == "supercube") return BaseType::SuperCube;
  if (text == "lucky") return BaseType::Lucky;
  // An unknown kind name aborts the whole load, as the exception passes through
  // InitializeFromText.
  throw engine::ArgumentException("str");
}

std::string BoostSpawnTimings::GetScenarioString(const std::vector<BoostType>* boosts) {
  std::string scenario;
  // With only bomb and colour enabled the key is "10100".
  for (BaseType kind : ScenarioBoostsOrder) scenario += BoostType::ContainsBaseBoost(boosts, kind) ? '1' : '0';
  return scenario;
}

std::optional<BoostSpawnTimings::BaseType> BoostSpawnTimings::GetBoostToSpawn(int timeLeft) {
  return GetBoostToSpawn(_scenario, timeLeft);
}

std::optional<BoostSpawnTimings::BaseType> BoostSpawnTimings::GetBoostToSpawn(const std::string& scenario,
                                                                              int timeLeft) {
  // The positions in _currentIndex are kept per kind, not per scenario, so queries for different
  // scenarios advance the same ones.
  const KindMap* kinds = _table.Find(scenario);
  if (!kinds) throw engine::KeyNotFoundException("The given key '" + scenario + "' was not present in the dictionary.");
  for (BaseType kind : BoostsToIncludeInSpawningLogic) {
    const auto list = kinds->find(kind);
    if (list == kinds->end()) continue;
    const auto index = _currentIndex.find(kind);
    const int idx = index == _currentIndex.end() ? 0 : index->second;
    // For a list of 50, 30 nothing is due at 51; at 50 the first entry is returned and the
    // position becomes 1; at 49 the entry 30 is not yet due. Because the test is "at or below", a
    // skipped second only delays an answer. The lists must fall: with 30, 50 the second entry
    // would be due right after the first.
    if (idx < static_cast<int>(list->second.size()) && list->second[static_cast<std::size_t>(idx)] >= timeLeft) {
      _currentIndex[kind] = idx + 1;
      // Returning here leaves other due kinds untouched, so they are answered by later calls.
      return kind;
    }
  }
  return std::nullopt;
}

// Returns a copy of the full list, including times already answered, and moves no position.
std::vector<int> BoostSpawnTimings::GetSpawnTimings(const BoostType& type) const {
  const KindMap* kinds = _table.Find(_scenario);
  if (!kinds) return {};
  const auto list = kinds->find(type.Base());
  return list == kinds->end() ? std::vector<int>() : list->second;
}
