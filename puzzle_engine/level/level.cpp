/*
 * Implements lookups in a level's settings, its preparation for building and its storing. Init
 * fills in what a freshly made or loaded level may lack and numbers the spawning entries, so it
 * has to run before code relies on those indices. Describe ties the class to the JSON layer and
 * registers the hooks that run around storing and loading. The lookups leave the level unchanged,
 * whereas Init and OnBeforeSerialize modify it.
 */
#include "puzzle_engine/level/level.h"

#include <random>

#include "engine/platform/random.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/json_stream/guid.h"
#include "puzzle_engine/level/cell_text.h"

SpawnDiamondConfig Level::DiamondConfig() const {
  if (!additionalConfig) return SpawnDiamondConfig::DefaultConfig();
  auto it = additionalConfig->find(SpawnDiamondConfigurationKey);
  if (it == additionalConfig->end() || it->second.empty()) return SpawnDiamondConfig::DefaultConfig();
  try {
    // The map holds strings only, so this setting is JSON text inside a string and needs a parse
    // of its own.
    return JSON::Deserialize<SpawnDiamondConfig>(std::string_view(it->second));
  } catch (...) {
    // Any reading failure falls back silently.
    return SpawnDiamondConfig::DefaultConfig();
  }
}

std::shared_ptr<SpawningSet> Level::GetSpawningSet(std::int32_t id) const {
  // The sign is tested before the cast, because -1 as size_t would become a huge number. A valid
  // position can still hold a null set.
  if (id < 0 || static_cast<std::size_t>(id) >= spawningSets.size()) throw engine::IndexOutOfRangeException();
  return spawningSets[static_cast<std::size_t>(id)];
}

std::int32_t Level::GetGlobalSpawningContraintsIndex(const std::string& definition,
                                                     const std::string& configuration) const {
  if (!globalSpawningConstraints) return -1;
  // The first match wins when two constraints have the same pair; null entries are skipped but
  // keep their position, so the index fits the original list.
  for (std::size_t i = 0; i < globalSpawningConstraints->size(); ++i) {
    const auto& c = (*globalSpawningConstraints)[i];
    if (c && c->configuration == configuration && c->definition == definition) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::shared_ptr<SpawningConstraints> Level::GetGlobalSpawningContraints(const std::string& definition,
                                                                        const std::string& configuration) const {
  std::int32_t index = GetGlobalSpawningContraintsIndex(definition, configuration);
  // An index of 0 or more proves that the optional list exists, so it can be dereferenced here.
  return index < 0 ? nullptr : (*globalSpawningConstraints)[static_cast<std::size_t>(index)];
}

void Level::Init() {
  // Only the first set decides: if it is missing, null or empty, the whole list is replaced,
  // including later sets that have entries.
  if (spawningSets.empty() || !spawningSets.front() || spawningSets.front()->entries.empty())
    spawningSets = {DefaultSpawningSet::Create()};
  for (const auto& set : spawningSets) {
    if (!set) continue;
    // Overwrites each stored index with the entry's position; run Init again after entries are
    // added, removed or reordered.
    for (std::size_t i = 0; i < set->entries.size(); ++i) set->entries[i].index = static_cast<std::int32_t>(i);
  }
  if (!features) features = std::make_shared<Features>();
}

// Clears the covers when each cell is blank, so a row such as " | | " counts as no cover. An unset
// list stays unset.
void Level::OnBeforeSerialize() {
  if (!covers) return;
  for (const auto& row : *covers) {
    std::string_view rest = row;
    while (true) {
      auto bar = rest.find('|');
      // Without a further bar, find gives npos and substr takes the rest of the row, so the last
      // cell is tested too.
      if (!CellText::Trim(rest.substr(0, bar)).empty()) return;  // a real cover: keep every row
      if (bar == std::string_view::npos) break;
      rest.remove_prefix(bar + 1);
    }
  }
  covers = std::vector<std::string>{};
}

std::string Level::NewUniqueId() {
  // Seeded once per run from the system's random device; later ids continue the same sequence.
  static engine::Random ids(static_cast<std::int32_t>(std::random_device{}()));
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t word = ids.NextUInt();
    // Splits each word lowest byte first: 0x11223344 fills 44, 33, 22, 11.
    for (std::size_t b = 0; b < 4; ++b) bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
  }
  bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);  // version 4 (byte 7 holds the high bits of group 3)
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant
  return Guid(std::span<const std::uint8_t, 16>(bytes)).ToString();
}

// The strings are the keys of stored levels, so renaming one loses the old data. Storing runs
// OnBeforeSerialize through a const_cast and may empty the covers of the caller's level, which
// therefore must not be an object defined as const.
void Level::Describe(JsonFields<Level>& f) {
  f.Field("tutorialSteps", &Level::tutorialSteps)
      .Field("tricklingConfig", &Level::tricklingConfig)
      .Field("climbingGemConfig", &Level::climbingGemConfig)
      .Field("uniqueId", &Level::uniqueId)
      .Field("hintsDelay", &Level::hintsDelay)
      .Field("hintsInterval", &Level::hintsInterval)
      .Field("colorReplacer", &Level::colorReplacer)
      .Field("powerUpConfig", &Level::powerUpConfig)
      .Field("id", &Level::id)
      .Field("version", &Level::version)
      .Field("active", &Level::active)
      .Field("moves", &Level::moves)
      .Field("width", &Level::width)
      .Field("height", &Level::height)
      .Field("fields", &Level::fields)
      .Field("items", &Level::items)
      .Field("covers", &Level::covers)
      .Field("objectives", &Level::objectives)
      .Field("globalSpawningConstraints", &Level::globalSpawningConstraints)
      .Field("defaultBoardBackgroundPath", &Level::defaultBoardBackgroundPath)
      .Field("spawningSets", &Level::spawningSets)
      .Field("features", &Level::features)
      .Field("additionalConfig", &Level::additionalConfig)
      // The serialiser's hooks: the before-storing step changes the level being written.
      .OnSerializing([](const Level& level) { const_cast<Level&>(level).OnBeforeSerialize(); })
      .OnDeserialized([](Level& level) { level.OnAfterDeserialize(); });
}
