/*
 * Converts spawning entries and constraints between their two-part form and the joined text that
 * is stored, and supplies entries by definition. On writing, a hook joins definition and
 * configuration into `entityConfig`; on reading, another hook splits that text again. The parts
 * themselves are marked RecordSkipped, so the record form relies on the joined text. The default
 * set is built here as well.
 */
#include "puzzle_engine/level/spawning_set.h"

#include "puzzle_engine/level/cell_text.h"
#include "puzzle_engine/level/record_skipped.h"
#include "puzzle_engine/level/text_hash.h"

namespace spawning_detail {

// Cuts after the first code point, not the first byte, so a multi-byte symbol stays whole: "o4"
// gives "o" and "4". A definition therefore has to be one code point to survive a round trip; "ab"
// with "1" would come back as "a" and "b1".
void SplitEntityConfig(const std::string& entityConfig, std::string& definition, std::string& configuration) {
  // An empty stored form is taken as missing: nothing changes.
  if (entityConfig.empty()) return;
  std::size_t first = CellText::FirstCodePointLength(entityConfig);
  definition = entityConfig.substr(0, first);
  configuration = entityConfig.substr(first);
}

}  // namespace spawning_detail

namespace {
template <class T>
void DescribeJoined(JsonFields<T>& f) {
  // The hook receives a const record, yet the joined text must be refreshed before the fields are
  // written, hence the cast.
  f.OnSerializing([](const T& r) { const_cast<T&>(r).OnBeforeSerialize(); })
      .OnDeserialized([](T& r) { r.OnAfterDeserialize(); });
}
}  // namespace

// Mixes the fields that operator== compares and leaves out index and entityConfig, so equal
// entries hash alike. Unsigned arithmetic lets the products wrap.
std::int32_t SpawningSet::Entry::GetHashCode() const {
  std::uint32_t h = definition.empty() ? 0u : static_cast<std::uint32_t>(TextHash(definition));
  h = (h * 397u) ^ static_cast<std::uint32_t>(TextHash(configuration));
  h = (h * 397u) ^ static_cast<std::uint32_t>(weight);
  h = (h * 397u) ^ static_cast<std::uint32_t>(min);
  h = (h * 397u) ^ static_cast<std::uint32_t>(max);
  return static_cast<std::int32_t>(h);
}

void SpawningSet::Entry::OnBeforeSerialize() { entityConfig = definition + configuration; }
void SpawningSet::Entry::OnAfterDeserialize() {
  spawning_detail::SplitEntityConfig(entityConfig, definition, configuration);
}

void SpawningSet::Entry::Describe(JsonFields<Entry>& f) {
  f.Field("definition", &Entry::definition, RecordSkipped{})
      .Field("configuration", &Entry::configuration, RecordSkipped{})
      .Field("index", &Entry::index, RecordSkipped{})
      .Field("entityConfig", &Entry::entityConfig)
      .Field("weight", &Entry::weight)
      .Field("min", &Entry::min)
      .Field("max", &Entry::max);
  DescribeJoined(f);
}

const std::vector<SpawningSet::Entry>& SpawningSet::GetEntriesForDefinition(const std::string& definition) {
  if (definition.empty()) return entries;
  auto it = cache_.find(definition);
  if (it != cache_.end()) return it->second;
  std::vector<Entry> matching;
  for (const auto& e : entries)
    if (e.definition == definition) matching.push_back(e);
  // References into a std::map survive later insertions, so a result handed out earlier stays
  // valid when another definition is cached. A definition without matches is cached as an empty
  // list.
  return cache_.emplace(definition, std::move(matching)).first->second;
}

void SpawningSet::Describe(JsonFields<SpawningSet>& f) {
  f.Field("id", &SpawningSet::id)
      .Field("entries", &SpawningSet::entries)
      .Field("minMoves", &SpawningSet::minMoves)
      .Field("minMoveCreationDistance", &SpawningSet::minMoveCreationDistance);
}

void SpawningConstraints::OnBeforeSerialize() { entityConfig = definition + configuration; }
void SpawningConstraints::OnAfterDeserialize() {
  spawning_detail::SplitEntityConfig(entityConfig, definition, configuration);
}

void SpawningConstraints::Describe(JsonFields<SpawningConstraints>& f) {
  f.Field("definition", &SpawningConstraints::definition, RecordSkipped{})
      .Field("configuration", &SpawningConstraints::configuration, RecordSkipped{})
      .Field("entityConfig", &SpawningConstraints::entityConfig)
      .Field("min", &SpawningConstraints::min)
      .Field("max", &SpawningConstraints::max);
  DescribeJoined(f);
}

std::shared_ptr<SpawningSet> DefaultSpawningSet::Create() {
  auto set = std::make_shared<SpawningSet>();
  set->id = 0;
  set->minMoves = 2;
  set->minMoveCreationDistance = 0;
  for (const char* configuration : {"1", "2", "3", "4", "5", "6"}) {
    SpawningSet::Entry e;
    e.definition = "o";
    e.configuration = configuration;
    e.weight = 100;
    e.min = 0;
    e.max = -1;
    set->entries.push_back(e);
  }
  return set;
}
