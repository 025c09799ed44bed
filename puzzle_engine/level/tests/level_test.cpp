/*
 * Tests levels and their parts: JSON round trips, refused or broken input, Init, the diamond
 * configuration, lookups, unique ids and spawning entries. Most level tests start from
 * SampleLevel, which fills in only the source values and leaves derived ones, such as entry
 * indices, joined texts and charge types, for the code under test to produce. Tests of failing
 * reads capture the log, because the error message is part of the expected result.
 */
#include "puzzle_engine/level/level.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/platform/random.h"
#include "engine/runtime/log_capture.h"
#include "foundation/json_stream/guid.h"
#include "puzzle_engine/level/json_serialization.h"

namespace {

std::shared_ptr<Level> SampleLevel() {
  auto level = std::make_shared<Level>();
  level->id = "Default";
  level->active = true;
  level->width = 7;
  level->height = 8;
  level->fields = std::vector<std::string>{"s0:d|b", "b|b"};
  // Holds only blanks and separators, so saving is expected to drop both rows.
  level->covers = std::vector<std::string>{" |  |", ""};
  auto goal = std::make_shared<Objective>();
  goal->type = "Gem";
  goal->color = EntityColor::Red;
  goal->targetAmount = 20;
  level->objectives.push_back(goal);
  auto set = std::make_shared<SpawningSet>();
  set->id = 3;
  set->minMoves = 1;
  SpawningSet::Entry entry;
  entry.definition = "o";
  entry.configuration = "4";
  entry.weight = 10;
  entry.max = 5;
  set->entries.push_back(entry);
  level->spawningSets.push_back(set);
  level->powerUpConfig = std::make_shared<PowerUpConfig>();
  auto charge = std::make_shared<PowerUpConfig::ChargeConfig>();
  charge->single = {1, 2};
  charge->multi = {3};
  // The record's own type stays empty here; the map key has to supply it on saving.
  level->powerUpConfig->charge.Set("LineGem", charge);
  level->additionalConfig = std::map<std::string, std::string>{{"FireModeAvailable", "True"}};
  return level;
}

TEST(LevelJson, a_level_round_trips_with_its_records_and_a_blank_cover_layer_is_dropped) {
  auto level = SampleLevel();
  auto text = JsonSerialization::ToJson(*level, true);
  ASSERT_TRUE(text);
  // Checks the source level, not the one read back: writing runs the hooks on the object itself
  // and changes it.
  EXPECT_EQ(level->covers->size(), 0u);  // only blanks and separators: stored without rows
  auto back = JsonSerialization::FromJson<Level>(std::string_view(*text));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->uniqueId, level->uniqueId);
  EXPECT_EQ(back->size(), IntVector2(7, 8));
  EXPECT_EQ(back->fields, level->fields);
  EXPECT_EQ(back->covers, std::vector<std::string>{});
  ASSERT_EQ(back->objectives.size(), 1u);
  EXPECT_TRUE(back->objectives[0]->Equals(*level->objectives[0]));
  ASSERT_EQ(back->spawningSets.size(), 1u);
  const auto& entry = back->spawningSets[0]->entries.at(0);
  EXPECT_EQ(entry.entityConfig, "o4");  // stored joined, read back split
  EXPECT_EQ(entry.definition, "o");
  EXPECT_EQ(entry.configuration, "4");
  EXPECT_EQ(entry.max, 5);
  auto charge = back->powerUpConfig->GetChargeConfig("LineGem");
  ASSERT_TRUE(charge);
  // The sample never set this type, so it shows that the key went into the array and came back.
  EXPECT_EQ(charge->type, "LineGem");
  EXPECT_EQ(charge->multi, std::vector<std::int32_t>{3});
  EXPECT_EQ(back->additionalConfig->at("FireModeAvailable"), "True");
}

// The "i" in the second row is enough to keep the blank first row too, so rows do not shift. A
// level that never had covers must stay without a list rather than gain an empty one.
TEST(LevelJson, a_single_real_cover_keeps_every_cover_row) {
  Level level;
  level.covers = std::vector<std::string>{"|  |", "| i |"};
  level.OnBeforeSerialize();
  EXPECT_EQ(level.covers->size(), 2u);
  Level none;
  none.OnBeforeSerialize();
  EXPECT_FALSE(none.covers);
}

TEST(LevelJson, type_names_are_written_on_request_and_only_registered_ones_are_read) {
  auto level = SampleLevel();
  auto hinted = JsonSerialization::ToJson(*level, false, true);
  ASSERT_TRUE(hinted);
  EXPECT_NE(hinted->find("\"$type\":\"Objective\""), std::string::npos);
  EXPECT_TRUE(JsonSerialization::FromJson<Level>(std::string_view(*hinted)));

  // Capturing starts after the successful calls, so the single expected error belongs to the
  // refused read below.
  engine::LogCapture log;
  // Starts out non-null so that the later null check proves a failed read resets the target.
  std::shared_ptr<Level> read = std::make_shared<Level>();
  std::string foreign = R"({"id":"x","powerUpConfig":{"$type":"System.Diagnostics.Process","enabled":true}})";
  EXPECT_FALSE(JsonSerialization::FromJson(std::optional<std::string_view>(foreign), read));
  EXPECT_EQ(read, nullptr);
  auto errors = log.Messages(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  // Finding the prefix at position 0 means the message starts with it; the rest is left open.
  EXPECT_EQ(errors[0].rfind("--- Could not deserialize Level -> [", 0), 0u) << errors[0];
}

TEST(LevelJson, a_root_type_name_must_be_the_level_itself) {
  EXPECT_TRUE(JsonSerialization::FromJson<Level>(std::string_view(R"({"$type":"Level","id":"x"})")));
  // Each pair holds a root text and a part of the expected reason. "Objective" is a registered
  // type but does not fit a Level, while the second name is not registered at all, so the two take
  // different refusal paths.
  const std::pair<std::string_view, std::string_view> refused[] = {
      {R"({"$type":"Objective","id":"x"})", "Type specified in JSON 'Objective' is not compatible with"},
      {R"({"$type":"System.Diagnostics.Process"})", "'System.Diagnostics.Process': it is not a registered type"},
  };
  for (const auto& [root, why] : refused) {
    // A fresh capture per pass keeps the count at one error for each root.
    engine::LogCapture log;
    EXPECT_EQ(JsonSerialization::FromJson<Level>(root), nullptr) << root;
    auto errors = log.Messages(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << root;
    EXPECT_EQ(errors[0].rfind("--- Could not deserialize Level -> [", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(why), std::string::npos) << errors[0];
  }
}

TEST(LevelJson, absent_or_broken_text_is_logged_and_answers_none) {
  engine::LogCapture log;
  std::shared_ptr<Level> level;
  EXPECT_FALSE(JsonSerialization::FromJson(std::nullopt, level));
  EXPECT_EQ(JsonSerialization::FromJsonAsJObject(std::nullopt), nullptr);
  EXPECT_EQ(JsonSerialization::FromJsonAsJObject(std::string_view("{\"a\":")), nullptr);
  EXPECT_EQ(JsonSerialization::FromJson<Level>(std::string_view("[1,2")), nullptr);
  auto errors = log.Messages(engine::LogType::Error);
  // One error for each of the four failed calls, in call order: two absent texts, a cut-off object
  // and a cut-off array.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "Tried to deserialze empty / short string");
  EXPECT_EQ(errors[1], "Tried to deserialze empty / short string");
  EXPECT_EQ(errors[2].rfind("--- Could not deserialize to JObject! Reason: ", 0), 0u);
  // Runs after the messages were collected and shows that the same call accepts well-formed text.
  auto object = JsonSerialization::FromJsonAsJObject(std::string_view(R"({"width":7})"));
  ASSERT_TRUE(object);
  EXPECT_TRUE(object->ContainsKey("width"));
}

TEST(Level, init_gives_the_default_set_numbers_entries_and_keeps_features) {
  Level empty;
  empty.Init();
  ASSERT_EQ(empty.spawningSets.size(), 1u);
  const auto& set = *empty.spawningSets[0];
  EXPECT_EQ(set.minMoves, 2);
  ASSERT_EQ(set.entries.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(set.entries[i].index, static_cast<std::int32_t>(i));
    EXPECT_EQ(set.entries[i].configuration, std::to_string(i + 1));
    EXPECT_EQ(set.entries[i].weight, 100);
  }
  ASSERT_TRUE(empty.features);

  auto level = SampleLevel();
  auto features = std::make_shared<Features>();
  level->features = features;
  // The copied entry carries index 0, so the 1 expected below can only come from Init numbering
  // the list.
  level->spawningSets[0]->entries.push_back(level->spawningSets[0]->entries[0]);
  level->Init();
  // Compares pointers: Init must keep the features object already present and not put a new one in
  // its place.
  EXPECT_EQ(level->features, features);
  EXPECT_EQ(level->spawningSets[0]->id, 3);
  EXPECT_EQ(level->spawningSets[0]->entries[1].index, 1);

  // A set that exists but has no entries must also end up with the six default ones.
  Level noEntries;
  noEntries.spawningSets = {std::make_shared<SpawningSet>()};
  noEntries.Init();
  EXPECT_EQ(noEntries.spawningSets[0]->entries.size(), 6u);
}

TEST(Level, diamond_configuration_falls_back_to_the_default_on_missing_empty_or_broken_text) {
  const auto fallback = SpawnDiamondConfig::DefaultConfig();
  Level level;
  // The four cases are a missing key, empty text, malformed JSON, and valid JSON that is an array
  // instead of an object.
  for (std::optional<std::string> value : {std::optional<std::string>(), std::optional<std::string>(""),
                                           std::optional<std::string>("{broken"), std::optional<std::string>("[]")}) {
    // A new map on each pass keeps the previous case's text from leaking into the missing-key
    // case.
    level.additionalConfig = std::map<std::string, std::string>{};
    if (value) (*level.additionalConfig)["SpawnDiamondConfiguration"] = *value;
    EXPECT_EQ(level.DiamondConfig().MaxValue, fallback.MaxValue) << value.value_or("<missing>");
    EXPECT_EQ(level.DiamondConfig().DecreaseAmountPerWrongClick, 10);
  }
  (*level.additionalConfig)["SpawnDiamondConfiguration"] = R"({"MaxValue":50,"GroupSizeSmall":3})";
  // This level answered with the default maximum of 100 in the loop, so getting 50 now shows that
  // changed text takes effect on the next call.
  EXPECT_EQ(level.DiamondConfig().MaxValue, 50);
  EXPECT_EQ(level.DiamondConfig().GroupSizeSmall, 3);
}

TEST(Level, spawning_sets_and_global_constraints_are_looked_up_by_position_and_key) {
  auto level = SampleLevel();
  // The argument is a position, not an id: position 0 holds the set with id 3, and position 1 is
  // past the end.
  EXPECT_EQ(level->GetSpawningSet(0)->id, 3);
  EXPECT_THROW(level->GetSpawningSet(1), engine::IndexOutOfRangeException);
  // Without a constraint list the index is -1 and the lookup gives null; neither throws.
  EXPECT_EQ(level->GetGlobalSpawningContraintsIndex("o", "1"), -1);
  EXPECT_EQ(level->GetGlobalSpawningContraints("o", "1"), nullptr);
  auto first = std::make_shared<SpawningConstraints>();
  first->definition = "o";
  first->configuration = "2";
  auto second = std::make_shared<SpawningConstraints>(*first);
  second->configuration = "1";
  // The first element shares the definition but not the configuration, and the third repeats the
  // second. The expected index 1 shows that both keys must match and that the earliest match wins.
  level->globalSpawningConstraints = std::vector{first, second, std::make_shared<SpawningConstraints>(*second)};
  EXPECT_EQ(level->GetGlobalSpawningContraintsIndex("o", "1"), 1);
  EXPECT_EQ(level->GetGlobalSpawningContraints("o", "1"), second);
}

TEST(Level, unique_ids_are_fresh_guids_and_leave_the_shared_generator_alone) {
  // Taken before the levels are built, since drawing ids from the shared generator would change
  // its state and upset seeded sequences.
  auto before = engine::Random::Shared().GetState();
  Level a, b;
  EXPECT_EQ(engine::Random::Shared().GetState(), before);
  EXPECT_NE(a.uniqueId, b.uniqueId);
  ASSERT_EQ(a.uniqueId.size(), 36u);
  // In the 8-4-4-4-12 text form, index 14 is the first digit of the third group (8 + 1 + 4 + 1),
  // which holds the version; 4 marks a random GUID.
  EXPECT_EQ(a.uniqueId[14], '4');
  EXPECT_TRUE(Guid::TryParse(a.uniqueId));
}

TEST(SpawningSet, entries_by_definition_are_cached_and_equality_ignores_index_and_stored_form) {
  SpawningSet set;
  SpawningSet::Entry gem{"o", "1", 0, "", 10, 0, -1};
  SpawningSet::Entry diamond{"d", "", 1, "", 1, 0, -1};
  set.entries = {gem, diamond};
  EXPECT_EQ(set.GetEntriesForDefinition("").size(), 2u);
  EXPECT_EQ(set.GetEntriesForDefinition("o").size(), 1u);
  set.entries.push_back(gem);
  // The list now has two "o" entries, but the answer computed before the insertion is returned.
  EXPECT_EQ(set.GetEntriesForDefinition("o").size(), 1u);  // cached
  SpawningSet::Entry moved = gem;
  moved.index = 7;
  moved.entityConfig = "o1";
  EXPECT_EQ(moved, gem);
  EXPECT_EQ(moved.GetHashCode(), gem.GetHashCode());
  moved.weight = 11;
  EXPECT_FALSE(moved == gem);
  EXPECT_TRUE(gem.IsValid());
  EXPECT_FALSE(SpawningSet::Entry{}.IsValid());

  // The stored form splits at the first code point.
  SpawningConstraints c;
  // This character takes three bytes in UTF-8, so cutting after one byte would break it.
  c.entityConfig = "\u1D39" "12";
  c.OnAfterDeserialize();
  EXPECT_EQ(c.definition, "\u1D39");
  EXPECT_EQ(c.configuration, "12");
  c.entityConfig = "x";
  c.OnAfterDeserialize();
  // The earlier "12" must be overwritten when nothing follows the first code point.
  EXPECT_EQ(c.configuration, "");
}

}  // namespace
