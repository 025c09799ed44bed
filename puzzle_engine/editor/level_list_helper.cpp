/*
 * Turns level list text into Level objects and back. Open and OpenFromFile differ just in where
 * the text comes from: both hand it to Deserialize, which parses through ReadList, accepts the
 * current format alone and drops null and, on request, inactive levels. Serialize goes the other
 * way through filled-in copies. Nothing is kept between calls, so each read yields fresh objects.
 */
#include "puzzle_engine/editor/level_list_helper.h"

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/assets/configuration.h"
#include "puzzle_engine/clock/zururo_dore_file.h"
#include "puzzle_engine/level/json_serialization.h"

namespace {

// A copy whose empty references hold their empty records, as the file writes them.
std::shared_ptr<Level> FileFormOf(const Level& level) {
  // The records behind shared pointers stay shared with the source, but the copy's own pointers
  // and lists can be replaced or filtered without touching the caller's level.
  auto copy = std::make_shared<Level>(level);
  if (!copy->tricklingConfig) copy->tricklingConfig = std::make_shared<TricklingConfig>();
  if (!copy->colorReplacer) copy->colorReplacer = std::make_shared<ColorReplacerConfig>();
  if (!copy->powerUpConfig) copy->powerUpConfig = std::make_shared<PowerUpConfig>();
  for (auto* rows : {&copy->fields, &copy->items, &copy->covers})
    if (!*rows) *rows = std::vector<std::string>{};
  if (!copy->globalSpawningConstraints) copy->globalSpawningConstraints = std::vector<std::shared_ptr<SpawningConstraints>>{};
  std::erase(*copy->globalSpawningConstraints, nullptr);
  std::erase(copy->objectives, nullptr);
  std::erase(copy->spawningSets, nullptr);
  copy->features = std::make_shared<Features>();  // stored as an object without keys
  return copy;
}

}  // namespace

std::shared_ptr<LevelList> LevelListHelper::ReadList(std::string_view text) {
  try {
    return JsonSerialization::FromRecordJson<LevelList>(text);
  } catch (const engine::Exception&) {
    // An engine exception keeps its type and message; the handler below turns other standard
    // exceptions into FormatException.
    throw;
  } catch (const std::exception& e) {
    throw engine::FormatException(e.what());
  }
}

std::vector<std::shared_ptr<Level>> LevelListHelper::Deserialize(std::string_view text, bool onlyActiveLevels) {
  auto list = ReadList(text);
  // A text without the key reads as 1 and is refused here, and so is a newer one such as 3.
  if (list->formatVersion != LevelList::FORMAT_VERSION) throw engine::Exception(kOutdated);
  auto& levels = list->levels;
  // Nulls go first because the active check dereferences each element.
  std::erase(levels, nullptr);
  if (onlyActiveLevels)
    for (std::size_t i = levels.size(); i-- > 0;)
      if (!levels[i]->active) levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(i));
  // levels is a reference into list, so without the move the whole vector would be copied.
  return std::move(levels);
}

std::vector<std::shared_ptr<Level>> LevelListHelper::Open(bool onlyActiveLevels) {
  Configuration config;
  const std::string path = config.core.LevelPathInsideResources();
  auto text = engine::Resources::LoadText(path);
  if (!text) throw engine::FileNotFoundException("No level list resource " + path);
  return Deserialize(*text, onlyActiveLevels);
}

std::vector<std::shared_ptr<Level>> LevelListHelper::OpenFromFile(const std::string& path, bool onlyActiveLevels) {
  return Deserialize(ZururoDore::File::ReadAllText(path), onlyActiveLevels);
}

std::string LevelListHelper::Serialize(const LevelList& list, bool prettyPrinted) {
  LevelList file;
  file.formatVersion = list.formatVersion;
  for (const auto& level : list.levels)
    if (level) file.levels.push_back(FileFormOf(*level));
  return JsonSerialization::ToRecordJson(file, prettyPrinted);
}

std::shared_ptr<Level> LevelListHelper::FindBundled(const std::string& id) {
  // Reads and parses the whole list on each call, inactive levels included; with duplicate ids the
  // first one wins.
  for (auto& level : Open(false))
    if (level->id == id) return level;
  return nullptr;
}
