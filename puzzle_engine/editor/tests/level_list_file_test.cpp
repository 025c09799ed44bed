/*
 * Checks that the level list survives the trip from text to Level objects and back. Reading goes
 * through ReadList or Deserialize, writing through Serialize, and Open supplies the bundled list
 * with or without its inactive levels. Exact strings are compared, so a change in key order,
 * default values or cell padding shows up here as a failure. The last test leaves the list format
 * and looks at one layer row, written by SerializeLayer and taken apart again by CellText.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/editor/level_editor_levels.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/level/cell_text.h"

namespace {

// Reduces levels to their ids in list order, so that one comparison covers both which levels are
// present and their order.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<Level>>& levels) {
  std::vector<std::string> ids;
  for (const auto& l : levels) ids.push_back(l->id);
  return ids;
}

}  // namespace

// The shipped list is exactly what the writer writes for it: reading and writing it back
// gives the same bytes (key order, row strings, blank covers, empty features).
TEST(LevelListFile, the_bundled_list_reads_and_writes_back_byte_for_byte) {
  // The text is dereferenced below, so a missing resource has to stop the test here.
  auto text = engine::Resources::LoadText("Levels/levels");
  ASSERT_TRUE(text);
  auto list = LevelListHelper::ReadList(*text);
  EXPECT_EQ(list->formatVersion, LevelList::FORMAT_VERSION);
  // Serialize with its default second argument gives the layout of the shipped file; the next test
  // passes false and gets one line without spacing.
  EXPECT_EQ(LevelListHelper::Serialize(*list), *text);

  // The two expected lists differ in one name: false returns 20 levels including "Draft Level",
  // true returns 19 without it.
  EXPECT_EQ(Ids(LevelListHelper::Open(false)),
            (std::vector<std::string>{"First Steps", "Colour Stripes", "Spawner Column", "Holes and Floors",
                                      "Sideways Stream", "Two Basins", "Draft Level", "Hidden Shapes", "Gem Growers", "Fluid Pipes", "Portal Pair",
                                      "Swap Sprint", "Swap Marathon", "Link Garden",
                                      "Climbing Gems", "Seeking Removers",
                                      "Blocker Yard", "Covered Gems", "Drop Run",
                                      "Special Gems"}));
  EXPECT_EQ(Ids(LevelListHelper::Open(true)),
            (std::vector<std::string>{"First Steps", "Colour Stripes", "Spawner Column", "Holes and Floors",
                                      "Sideways Stream", "Two Basins", "Hidden Shapes", "Gem Growers", "Fluid Pipes", "Portal Pair",
                                      "Swap Sprint", "Swap Marathon", "Link Garden",
                                      "Climbing Gems", "Seeking Removers",
                                      "Blocker Yard", "Covered Gems", "Drop Run",
                                      "Special Gems"}));
}

// Saved fields only, in declaration order: maps and working members left out, missing
// records written empty, a blank cover layer as an empty array, power-up charges as
// "_charge", the spawning entry as its one "entityConfig".
TEST(LevelListFile, a_level_is_written_with_the_record_keys_in_order) {
  LevelList list;
  list.formatVersion = 2;
  auto level = std::make_shared<Level>();
  level->uniqueId = "u-1";
  level->id = "A \"quoted\" ß";
  level->active = true;
  level->moves = 30;
  level->width = 2;
  level->height = 1;
  // Two cells for a width of 2, each padded to four characters; "cr" carries "_" although it has
  // no configuration.
  level->items = std::vector<std::string>{"  o | cr_"};
  level->covers = std::vector<std::string>{"    |    "};
  auto goal = std::make_shared<Objective>();
  goal->type = "Gem";
  goal->targetAmount = 10;
  goal->color = EntityColor::Blue;
  // Progress within a round is not saved: the 4 is absent from the expected text and reads back as
  // 0.
  goal->currentAmount = 4;
  level->objectives.push_back(goal);
  auto set = std::make_shared<SpawningSet>();
  // min and max keep their defaults, which appear in the text as 0 and -1. Definition "o" and
  // configuration "2" are joined to "o2".
  SpawningSet::Entry entry;
  entry.definition = "o";
  entry.configuration = "2";
  entry.weight = 7;
  set->entries.push_back(entry);
  level->spawningSets.push_back(set);
  level->powerUpConfig = std::make_shared<PowerUpConfig>();
  auto charge = std::make_shared<PowerUpConfig::ChargeConfig>();
  charge->single = {1};
  charge->multi = {2, 3};
  level->powerUpConfig->charge.Set("LineGem", charge);
  // This map is set just to show that it stays out of the text.
  level->additionalConfig = std::map<std::string, std::string>{{"k", "v"}};
  list.levels.push_back(level);

  const std::string expected =
      R"({"formatVersion":2,"levels":[{"tutorialSteps":[],"tricklingConfig":{"MultipleAreas":false,"tricklingMode":0},)"
      R"("climbingGemConfig":{"maxOnBoard":0,"maxSpawn":0},"uniqueId":"u-1","hintsDelay":5.0,"hintsInterval":4.0,)"
      R"("colorReplacer":{"color":-1},"powerUpConfig":{"enabled":false,"_charge":[{"type":"LineGem","single":[1],"multi":[2,3]}]},)"
      R"("id":"A \"quoted\" ß","version":0,"active":true,"moves":30,"width":2,"height":1,"fields":[],)"
      R"("items":["  o | cr_"],"covers":[],"objectives":[{"type":"Gem","targetAmount":10,"autoAmount":false,"color":3}],)"
      R"("globalSpawningConstraints":[],"defaultBoardBackgroundPath":"",)"
      R"("spawningSets":[{"id":0,"entries":[{"entityConfig":"o2","weight":7,"min":0,"max":-1}],"minMoves":0,)"
      R"("minMoveCreationDistance":0}],"features":{}}]})";
  // Values not set above appear with their defaults, such as hintsDelay 5.0. The colour is written
  // as its number, Blue as 3, and the absent colorReplacer as a record with color -1.
  EXPECT_EQ(LevelListHelper::Serialize(list, false), expected);
  EXPECT_TRUE(level->additionalConfig);  // the list itself is not changed
  // Writing an empty record for the missing colorReplacer must not create one in the level.
  EXPECT_FALSE(level->colorReplacer);

  // The round trip uses the default layout, so reading is shown not to depend on the one-line
  // form. False keeps inactive levels as well.
  auto back = LevelListHelper::Deserialize(LevelListHelper::Serialize(list), false);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->id, level->id);
  EXPECT_EQ(back[0]->items, level->items);
  // "o2" was stored as one string, and reading splits it after its single-character definition
  // into "o" and "2".
  EXPECT_EQ(back[0]->spawningSets.at(0)->entries.at(0).configuration, "2");
  EXPECT_EQ(back[0]->powerUpConfig->GetChargeConfig("LineGem")->multi, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(back[0]->objectives.at(0)->currentAmount, 0);
}

// Any text either reads or fails with a message; other formats are refused as outdated.
TEST(LevelListFile, texts_of_other_formats_or_no_list_fail_with_a_message) {
  const std::string outdated = LevelListHelper::kOutdated;
  struct Case {
    std::string text;
    std::string message;  // empty: any message
  };
  // Version 1, version 3 and a missing version give the same message, so a newer format is refused
  // just like an older one. The row of 100000 brackets checks that deep nesting ends in an
  // exception and not in an exhausted stack. The other cases cover wrong types, cut-off text and
  // text that is not Json.
  const std::vector<Case> cases = {
      {R"({"levels":[]})", outdated},  // no version: the first format
      {R"({"formatVersion":1,"levels":[]})", outdated},
      {R"({"formatVersion":3,"levels":[]})", outdated},
      {"", ""},
      {"not json", ""},
      {"[1,2]", ""},
      {R"({"formatVersion":2,"levels":{"a":1}})", ""},
      {R"({"formatVersion":2,"levels":[)", ""},
      {std::string(100000, '['), ""},
      {R"({"formatVersion":2,"levels":[{"width":"wide"}]})", ""},
  };
  for (const auto& c : cases) {
    try {
      LevelListHelper::Deserialize(c.text, false);
      // Reached when Deserialize returns normally, which is a failure for these texts. The output
      // is cut to 40 characters because one case is 100000 long.
      ADD_FAILURE() << "read: " << c.text.substr(0, 40);
    } catch (const engine::Exception& e) {
      if (!c.message.empty()) {
        EXPECT_EQ(e.Message(), c.message) << c.text;
      }
      EXPECT_FALSE(e.Message().empty()) << c.text.substr(0, 40);
    }
  }
  // A null entry is no error: it is dropped, so a list holding just a null gives no levels.
  EXPECT_TRUE(LevelListHelper::Deserialize(R"({"formatVersion":2,"levels":[null]})", false).empty());
}

// Inactive levels stand first, between and last, so the filter is tried at both ends and in the
// middle of the list.
TEST(LevelListFile, only_active_levels_keeps_the_active_ones_in_order) {
  const std::string text =
      R"({"formatVersion":2,"levels":[{"id":"a","active":false},{"id":"b","active":true},)"
      R"({"id":"c","active":false},{"id":"d","active":true},{"id":"e","active":false}]})";
  EXPECT_EQ(Ids(LevelListHelper::Deserialize(text, true)), (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(Ids(LevelListHelper::Deserialize(text, false)), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

// Cells are centred by code points, and definitions of more than one code point carry
// "_" before their configuration, so each cell splits back into what was written.
TEST(LevelListFile, layer_rows_centre_by_code_points_and_split_back_into_their_cells) {
  struct Cell {
    std::string definition, configuration, written;
  };
  // Cells are padded to four code points, with the odd space on the left: "o" has three to spare
  // and gets two before and one after. "ß3" is two code points but three bytes, so counting bytes
  // would lose a space. "Gg_c:2" is already longer than four and stays uncut and unpadded.
  const std::vector<Cell> cells = {
      {"o", "", "  o "},   {"o", "2", " o2 "},     {"ß", "3", " ß3 "},       {"ᴹ", "", "  ᴹ "},
      {"cr", "", " cr_"},  {"Gg", "c:2", "Gg_c:2"}, {"b", "12", " b12"},     {"", "", "    "},
  };
  EntityMatrix layer(static_cast<std::int32_t>(cells.size()), 1);
  std::string expected;
  for (std::size_t x = 0; x < cells.size(); ++x) {
    // The blank cell gets no entity, so its place in the matrix stays null and must be written as
    // four spaces.
    if (!cells[x].written.empty() && cells[x].written != "    ") {
      auto entity = std::make_shared<Entity>();
      entity->definition = cells[x].definition;
      entity->configuration = cells[x].configuration;
      layer(static_cast<std::int32_t>(x), 0) = entity;
    }
    // The separator goes before each cell except the first, so the row neither starts nor ends
    // with "|".
    expected += (x ? "|" : "") + cells[x].written;
  }
  const auto rows = LevelEditorLevels::SerializeLayer(layer, static_cast<std::int32_t>(cells.size()), 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], expected);
  for (const auto& c : cells) {
    if (c.definition.empty()) continue;
    // The padding is trimmed before splitting. "cr_" then gives "cr" and an empty configuration,
    // while "b12" needs no "_" because its definition is a single code point.
    const std::string cell(CellText::Trim(c.written));
    EXPECT_EQ(CellText::Definition(cell), c.definition) << c.written;
    EXPECT_EQ(CellText::Configuration(cell), c.configuration) << c.written;
  }
}
