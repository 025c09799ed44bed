/*
 * Parses the unlock table from JSON into a list of level and features pairs, then answers queries
 * by walking that list from the front. Parsing is strict: a bad level, an unknown feature or a
 * value that is no list throws. The queries go through UnlockEntries, which throws until a table
 * has been loaded, and those about the current player also need the injected main player.
 */
#include "shell/settings/game_features.h"

#include <string>

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"

namespace {

// Digits only, so signs and spaces are refused. Nine digits at most keep stoi in range: 999999999
// still fits in 32 bits, while ten digits might not.
std::int32_t ParseLevel(const std::string& key) {
  if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos)
    throw engine::FormatException("GameFeatures: level '" + key + "' is not a number");
  return std::stoi(key);
}

GameFeature ParseFeature(JSONNode& node) {
  std::string text = node.AsString();
  // Names are tried before numbers. A number must be short enough for stoi and also a declared
  // enum value, or it falls through to the throw.
  if (auto byName = engine::TryParseEnum<GameFeature>(text)) return *byName;
  if (!text.empty() && text.size() < 6 && text.find_first_not_of("0123456789") == std::string::npos) {
    auto feature = static_cast<GameFeature>(std::stoi(text));
    if (engine::IsDefined(feature)) return feature;
  }
  throw engine::FormatException("GameFeatures: '" + text + "' is no feature");
}

const std::vector<GameFeature>& NoFeatures() {
  // Static, because GetUnlockedFeatures returns a reference that must outlive the call.
  static const std::vector<GameFeature> none;
  return none;
}

}  // namespace

void GameFeatures::Initialize() {
  auto text = engine::Resources::LoadText(SettingsPath);
  if (!text) throw engine::FileNotFoundException(std::string("GameFeatures: no resource ") + SettingsPath);
  InitializeFromText(*text);
}

void GameFeatures::InitializeFromText(std::string_view json) {
  auto document = JSON::Deserialize(json);
  JSONObject* table = document ? document->AsDictionary() : nullptr;
  if (!table) throw engine::FormatException("GameFeatures: the table is no JSON object");
  // Filled aside and stored only at the end, so a throw halfway leaves an earlier table as it was.
  std::vector<std::pair<std::int32_t, std::vector<GameFeature>>> entries;
  for (auto [key, value] : *table) {
    auto* array = dynamic_cast<JSONArray*>(value);
    if (!array) throw engine::FormatException("GameFeatures: level " + std::string(key) + " holds no list");
    std::vector<GameFeature> features;
    for (JSONNode* item : *array) features.push_back(ParseFeature(*item));
    entries.emplace_back(ParseLevel(std::string(key)), std::move(features));
  }
  _unlockEntries = std::move(entries);
}

const std::vector<std::pair<std::int32_t, std::vector<GameFeature>>>& GameFeatures::UnlockEntries() const {
  if (!_unlockEntries) throw engine::InvalidOperationException("GameFeatures is not initialised");
  return *_unlockEntries;
}

std::int32_t GameFeatures::PlayerLevel() const {
  if (!_mainPlayer) throw engine::InvalidOperationException("GameFeatures has no main player");
  return _mainPlayer->Level();
}

std::optional<std::int32_t> GameFeatures::GetUnlockLevel(GameFeature feature) const {
  for (const auto& [level, features] : UnlockEntries())
    for (GameFeature f : features)
      if (f == feature) return level;
  return std::nullopt;
}

bool GameFeatures::IsUnlocked(GameFeature feature) const {
  auto level = GetUnlockLevel(feature);
  // A feature that is not listed gives false before the player's level is asked for.
  return level && PlayerLevel() >= *level;
}

bool GameFeatures::IsUnlockedThisLevel(GameFeature feature) const {
  auto level = GetUnlockLevel(feature);
  return level && PlayerLevel() == *level;
}

const std::vector<GameFeature>& GameFeatures::GetUnlockedFeatures(std::int32_t level) const {
  for (const auto& [entryLevel, features] : UnlockEntries())
    if (entryLevel == level) return features;
  return NoFeatures();
}

std::optional<GameFeature> GameFeatures::GetNotificableUnlockedFeature(std::int32_t level) const {
  // List order decides: when a level holds two features with an unlock screen, only the first is
  // returned.
  for (GameFeature feature : GetUnlockedFeatures(level))
    if (FeatureRequiresUnlockScreen(feature)) return feature;
  return std::nullopt;
}

std::optional<GameFeature> GameFeatures::GetCurrentNotificableUnlockedFeature() const {
  return GetNotificableUnlockedFeature(PlayerLevel());
}

bool GameFeatures::FeatureRequiresUnlockScreen(GameFeature feature) {
  // The enum's numbering carries the rule: 1 to 99 have an unlock screen, 0 and 100 do not.
  int value = static_cast<int>(feature);
  return value >= 1 && value <= 99;
}
