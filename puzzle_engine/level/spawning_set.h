#pragma once
// The weighted tables from which spawners and colour assignment draw new pieces, and
// the bounds on what spawners may produce. Entries and constraints are stored with
// their definition and configuration joined in `entityConfig`.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"

class SpawningSet {
 public:
  struct Entry {
    std::string definition;
    std::string configuration;
    std::int32_t index = 0;     // position in the set's entry list, set when the level is prepared
    std::string entityConfig;   // stored form: definition followed by configuration
    std::int32_t weight = 0;
    std::int32_t min = 0;
    std::int32_t max = -1;      // -1: no upper limit

    bool IsValid() const { return !definition.empty(); }
    // Index and the stored form are not compared.
    bool operator==(const Entry& o) const {
      return definition == o.definition && configuration == o.configuration && weight == o.weight && min == o.min &&
             max == o.max;
    }
    std::int32_t GetHashCode() const;
    void OnBeforeSerialize();
    void OnAfterDeserialize();
    static void Describe(JsonFields<Entry>& f);
  };

  std::int32_t id = 0;  // matches spawner ids
  std::vector<Entry> entries;
  std::int32_t minMoves = 0;
  std::int32_t minMoveCreationDistance = 0;

  SpawningSet() = default;
  SpawningSet(std::int32_t setId, std::vector<Entry> setEntries) : id(setId), entries(std::move(setEntries)) {}

  // All entries for an empty definition, else those with exactly that definition;
  // computed once per definition (the cache outlives changes of the entries).
  const std::vector<Entry>& GetEntriesForDefinition(const std::string& definition);

  static void Describe(JsonFields<SpawningSet>& f);

 private:
  std::map<std::string, std::vector<Entry>> cache_;
};

class SpawningConstraints {
 public:
  std::string definition;
  std::string configuration;
  std::string entityConfig;  // stored form
  std::int32_t min = 0;
  std::int32_t max = -1;  // -1: no upper limit

  void OnBeforeSerialize();
  void OnAfterDeserialize();
  static void Describe(JsonFields<SpawningConstraints>& f);
};

struct DefaultSpawningSet {
  // Id 0, two moves, six entries "o" 1 … 6 of weight 100.
  static std::shared_ptr<SpawningSet> Create();
};

namespace spawning_detail {
// The stored form split again: the first code point, then the rest (none when shorter).
void SplitEntityConfig(const std::string& entityConfig, std::string& definition, std::string& configuration);
}  // namespace spawning_detail

GAME_TYPE_NAME(SpawningSet, "SpawningSet")
GAME_TYPE_NAME(SpawningSet::Entry, "SpawningSet.Entry")
GAME_TYPE_NAME(SpawningConstraints, "SpawningConstraints")
