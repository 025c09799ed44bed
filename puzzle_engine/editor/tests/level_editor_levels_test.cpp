/*
 * Checks the editor's level list from loading to sharing. The fixture starts a small board and
 * connects a LevelEditorLevels to it, with an alert box, a location label, an in-memory clipboard
 * and a scripted file dialog. The list is loaded at its first use, so preferences and files have
 * to be prepared before the first call that reads it. Leaving, saving or exporting a level writes
 * the board into it, which is why levels here often end up with the board's rows. Failures are
 * read back from the alert text, the saved preferences and the log.
 */
#include "puzzle_engine/editor/level_editor_levels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "puzzle_engine/editor/alert_view.h"
#include "puzzle_engine/editor/level_editor_actions.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/editor/level_migrations.h"
#include "puzzle_engine/editor/testing/editor_board.h"
#include "sdk/file_dialog/i_file_dialog.h"

namespace {

// Levels in resources/Levels/levels.json, the draft included.
constexpr int kBundledLevels = 20;  // the first seven, then the library's levels

// Records the dispatcher's exception reports.
class ExceptionProbe : public Feature {
 public:
  std::vector<std::string> messages;
  // The exception is rethrown to get at its type and message. One that is not an engine::Exception
  // is not caught here and leaves the method.
  void OnException(std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const engine::Exception& x) {
      messages.push_back(x.Message());
    }
  }
};

// Answers each panel with the next scripted choice and keeps what it was asked.
class ScriptedFileDialog : public sdk::IFileDialog {
 public:
  std::vector<std::vector<std::string>> answers;
  std::vector<sdk::FileDialogRequest> asked;
  // The request is recorded even when no answer is left. An empty result then stands for a panel
  // closed without a choice.
  std::vector<std::string> OpenFilePanel(const sdk::FileDialogRequest& request) override {
    asked.push_back(request);
    if (answers.empty()) return {};
    auto answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};

}  // namespace

GAME_TYPE_NAME(ExceptionProbe, "ExceptionProbe")

#define LIST_GAME(X)                                                                                           \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(TestPieces, testPieces) X(EditorPieces, editorPieces) \
  X(ExceptionProbe, exceptions) X(LevelMigrations, migrations)
GAME_FEATURE_LIST(ListGameFeatures, LIST_GAME)
class ListGame : public LibraryEvents<ListGameFeatures> {};
GAME_TYPE_NAME(ListGame, "ListGame")

class LevelListEditing : public EditorBoard {
 protected:
  void SetUp() override {
    EditorBoard::SetUp();
    // The fixture's members, dataRoot among them, are built before SetUp runs, so the preferences
    // are reopened with the temporary data root already in place.
    engine::PlayerPrefs::ReopenInstance();
  }
  void TearDown() override {
    // The model holds the grid and the events of the board, so it is released before the board is
    // taken down.
    levels.reset();
    EditorBoard::TearDown();
    engine::PlayerPrefs::ReopenInstance();
  }

  // The board, then the list model with an alert box, a location label and a clipboard.
  void Begin(const FeatureLevel& rows = EditorLevel({"o1|o2", "o3|o4"})) {
    // Bound before Start, so that the board is started with the counting factory in place.
    Injector::Bind<ViewFactory, CountingViewFactory>();
    Start<ListGame>(rows);
    round->playing = false;
    Injector::Set<ICellEntityCreator>(std::static_pointer_cast<ICellEntityCreator>(Injector::Get<InitLevel>()));
    // A borrowed pointer to the game's probe. Calling Begin again replaces it.
    exceptions = Injector::Get<ExceptionProbe>().get();
    levels = std::make_shared<LevelEditorLevels>();
    levels->grid = grid;
    levels->events = events;
    auto alertObject = engine::GameObject::Create("Alert");
    levels->alertView = alertObject->AddComponent<AlertView>();
    levels->alertView->label = engine::GameObject::Create("AlertText")->AddComponent<engine::Label>();
    // The box starts hidden, so Alert() is empty until a message is shown.
    alertObject->SetActive(false);
    levels->levelEditorActions = engine::GameObject::Create("Toolbar")->AddComponent<LevelEditorActions>();
    levels->levelEditorActions->levelsLocation = engine::GameObject::Create("Location")->AddComponent<engine::Label>();
    levels->clipboard = clipboard;
    levels->fileDialog = dialog;
  }

  // An empty result means that no alert is visible, whatever text the label may still hold from
  // before.
  std::string Alert() const {
    return levels->alertView->gameObject().activeSelf() ? levels->alertView->label->text : std::string();
  }
  std::string Location() const { return levels->levelEditorActions->levelsLocation->text; }

  static std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<Level>>& list) {
    std::vector<std::string> ids;
    for (const auto& l : list) ids.push_back(l->id);
    return ids;
  }
  // A list of n levels "L1".."Ln", current index `current`.
  void ListOf(int n, int current) {
    // List() gives the model's own list, so clearing it drops the loaded levels and the new ones
    // take their place directly. The index is then set without SetLevelIndex, which leaves out
    // whatever else a change of level does.
    auto& list = levels->List()->levels;
    list.clear();
    for (int i = 1; i <= n; ++i) {
      auto level = std::make_shared<Level>();
      level->id = "L" + std::to_string(i);
      list.push_back(level);
    }
    levels->currentLevelIndex = current;
  }
  void WriteFile(const std::string& path, const std::string& text) {
    // The folder is created first, because the tests write into folders such as old and lists that
    // do not exist yet.
    engine::CreateDirectory(engine::FolderOf(path));
    engine::WriteAllText(path, text);
  }
  // The smallest list in the current format, with one active level. The id is pasted in without
  // escaping, so it must not contain quotes or backslashes.
  static std::string V2(const std::string& id) {
    return R"({"formatVersion":2,"levels":[{"id":")" + id + R"(","active":true}]})";
  }

  // Declared before the other members here, so it is built before them and destroyed after them.
  engine::TempDataRoot dataRoot;
  std::shared_ptr<LevelEditorLevels> levels;
  ExceptionProbe* exceptions = nullptr;
  std::shared_ptr<engine::MemoryClipboard> clipboard = std::make_shared<engine::MemoryClipboard>();
  std::shared_ptr<ScriptedFileDialog> dialog = std::make_shared<ScriptedFileDialog>();
};

TEST_F(LevelListEditing, without_a_save_location_the_list_is_the_bundled_one_and_the_last_edited_level_is_current) {
  Begin();
  // The preference stores a level's unique id, not its name or position. It is set before Ids(),
  // the call that loads the list and looks the level up, here at index 2.
  engine::PlayerPrefs::Instance().SetString(LevelEditorLevels::LAST_EDITED_LEVEL, "6f1c3a52-0d3e-4b8a-9a55-2f0c6b1d7e03");
  // The library's levels follow the first seven.
  const auto ids = levels->Ids();
  ASSERT_EQ(ids.size(), static_cast<std::size_t>(kBundledLevels));
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 7),
            (std::vector<std::string>{"First Steps", "Colour Stripes", "Spawner Column", "Holes and Floors", "Sideways Stream",
                                      "Two Basins", "Draft Level"}));
  EXPECT_EQ(levels->currentLevelIndex, 2);
  EXPECT_EQ(levels->CurrentLevel()->id, "Spawner Column");
  EXPECT_EQ(Location(), "<Bundled>");
  EXPECT_EQ(levels->SaveDir(), "");
  EXPECT_EQ(levels->List()->formatVersion, 2);
}

TEST_F(LevelListEditing, an_unreadable_or_outdated_save_file_falls_back_to_the_bundled_list_and_clears_the_location) {
  const std::string saved = dataRoot.Path() + "/old/levels.json";
  struct Case {
    std::string text, reason;
  };
  // The first file is valid JSON without a format version and must be reported as outdated. The
  // second is broken JSON, whose parser message is left unchecked, so its reason is empty.
  for (const Case& c : {Case{R"({"levels":[]})", LevelListHelper::kOutdated}, Case{"{oops", ""}}) {
    levels.reset();
    Begin();
    WriteFile(saved, c.text);
    engine::PlayerPrefs::Instance().SetString(LevelEditorLevels::LEVELS_SAVE_PATH, saved);
    EXPECT_EQ(levels->Count(), kBundledLevels) << c.text;
    // rfind with position 0 can match only at the start of the text, so this tests how the alert
    // begins.
    EXPECT_EQ(Alert().rfind("Could not load levels (Error: ", 0), 0u) << Alert();
    EXPECT_NE(Alert().find("). Loaded levels from bundled Resources."), std::string::npos) << Alert();
    if (!c.reason.empty()) {
      EXPECT_NE(Alert().find(c.reason), std::string::npos);
    }
    EXPECT_FALSE(levels->SaveLocation());
    // The stored path is removed too, so the next start does not try the same bad file again.
    EXPECT_FALSE(engine::PlayerPrefs::Instance().HasKey(LevelEditorLevels::LEVELS_SAVE_PATH));
    EXPECT_EQ(Location(), "<Bundled>");
  }
}

TEST_F(LevelListEditing, list_operations_add_delete_and_move) {
  Begin();
  ListOf(5, 1);
  // The new level goes in behind the current one and becomes current. It is named by its position
  // counted from 1: index 2 gives "New Level 3".
  levels->AddNewLevel();
  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"L1", "L2", "New Level 3", "L3", "L4", "L5"}));
  EXPECT_EQ(levels->currentLevelIndex, 2);
  EXPECT_EQ(levels->CurrentLevel()->moves, 30);
  EXPECT_TRUE(levels->CurrentLevel()->active);
  EXPECT_EQ(levels->LastEditedLevel(), levels->CurrentLevel()->uniqueId);

  ListOf(3, 2);  // the last one
  // With the last level gone, index 2 would lie past the end, so the one before it becomes
  // current.
  levels->DeleteCurrentLevel();
  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"L1", "L2"}));
  EXPECT_EQ(levels->currentLevelIndex, 1);

  ListOf(1, 0);
  // Deleting the only level puts a fresh one in its place, so the list does not end up empty.
  levels->DeleteCurrentLevel();
  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"New Level 1"}));
  EXPECT_EQ(levels->currentLevelIndex, 0);

  ListOf(3, 0);
  // The argument is an offset from the current index, and a target outside the list is refused
  // without a change.
  EXPECT_FALSE(levels->MoveLevelInList(-1));
  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"L1", "L2", "L3"}));
  // The move swaps two places and does not shift the levels between them: L1 and L3 change over
  // and L2 stays. A shift would have given L2, L3, L1. The index follows the moved level to 2.
  EXPECT_TRUE(levels->MoveLevelInList(2));
  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"L3", "L2", "L1"}));
  EXPECT_EQ(levels->currentLevelIndex, 2);
  EXPECT_FALSE(levels->MoveLevelInList(1));

  // The index is clamped to the range from 0 to the number of levels, so 99 becomes 3 in a list of
  // three.
  levels->SetLevelIndex(99, false);
  EXPECT_EQ(levels->currentLevelIndex, 3);  // past the end: no current level
  EXPECT_FALSE(levels->CurrentLevel());
  levels->SetLevelIndex(-4, false);
  EXPECT_EQ(levels->currentLevelIndex, 0);
  levels->currentLevelIndex = 4;
  // Index 4 in a list of three needs five places. The place at 3 stays null, so code that walks
  // the list can meet null levels.
  levels->SetCurrentLevel(std::make_shared<Level>());  // empty places appended until it fits
  EXPECT_EQ(levels->List()->levels.size(), 5u);
  EXPECT_FALSE(levels->List()->levels[3]);
}

TEST_F(LevelListEditing, a_duplicate_copies_the_level_and_is_inserted_after_it_as_current) {
  Begin();
  ListOf(2, 0);
  auto intro = levels->CurrentLevel();
  intro->id = "Intro";
  intro->moves = 12;
  intro->active = true;
  intro->width = 2;
  intro->height = 1;
  intro->items = std::vector<std::string>{" o1 | o2 "};
  auto goal = std::make_shared<Objective>();
  goal->type = "Gem";
  goal->targetAmount = 9;
  goal->color = EntityColor::Red;
  intro->objectives.push_back(goal);
  auto set = std::make_shared<SpawningSet>();
  set->id = 4;
  set->minMoves = 3;
  set->minMoveCreationDistance = 2;
  set->entries.resize(2);
  intro->spawningSets.push_back(set);
  auto constraint = std::make_shared<SpawningConstraints>();
  intro->globalSpawningConstraints = std::vector<std::shared_ptr<SpawningConstraints>>{constraint};
  intro->tutorialSteps = {TutorialStep{"swap"}};
  intro->colorReplacer = std::make_shared<ColorReplacerConfig>(EntityColor::Blue);
  intro->defaultBoardBackgroundPath = "Backgrounds/Sea";

  // Kept before the call, because duplicating also writes the board into the original and replaces
  // its single row.
  const auto items = intro->items;
  levels->DuplicateCurrentLevel();

  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"Intro", "Intro [copy]", "L2"}));
  EXPECT_EQ(levels->currentLevelIndex, 1);
  auto copy = levels->CurrentLevel();
  // The last edited level is remembered by unique id, so a copy with the same id could not be told
  // from its original.
  EXPECT_NE(copy->uniqueId, intro->uniqueId);
  EXPECT_EQ(copy->moves, 12);
  EXPECT_TRUE(copy->active);
  EXPECT_EQ(copy->items, items);
  // The three rows are the board's: an empty one on top and the two rows of gems.
  EXPECT_EQ(intro->items->size(), 3u);  // the board was written into the level being left
  ASSERT_EQ(copy->objectives.size(), 1u);
  // The objective is a new object with equal contents, so changing one level's goal leaves the
  // other's alone.
  EXPECT_NE(copy->objectives[0], goal);
  EXPECT_TRUE(copy->objectives[0]->Equals(*goal));
  EXPECT_EQ(copy->objectives[0]->targetAmount, 9);
  ASSERT_EQ(copy->spawningSets.size(), 1u);
  EXPECT_NE(copy->spawningSets[0], set);
  EXPECT_EQ(copy->spawningSets[0]->id, 4);
  EXPECT_EQ(copy->spawningSets[0]->entries.size(), 2u);
  // The copied set keeps its id and its entries, while these two values are 0 in the copy instead
  // of 3 and 2.
  EXPECT_EQ(copy->spawningSets[0]->minMoves, 0);
  EXPECT_EQ(copy->spawningSets[0]->minMoveCreationDistance, 0);
  // The constraint pointers are shared, so editing a constraint through the copy changes it for
  // the original too.
  EXPECT_EQ(copy->globalSpawningConstraints->at(0), constraint);  // the same constraint objects
  EXPECT_EQ(copy->tutorialSteps.at(0).text, "swap");
  ASSERT_TRUE(copy->colorReplacer);
  EXPECT_NE(copy->colorReplacer, intro->colorReplacer);
  EXPECT_EQ(copy->colorReplacer->color, EntityColor::Blue);
  EXPECT_EQ(copy->defaultBoardBackgroundPath, "Backgrounds/Sea");
  EXPECT_EQ(copy->version, 0);
}

// Width and height come from the largest occupied x and y over the layers: empty columns
// at the right and rows at the top go, those at the left and bottom stay.
TEST_F(LevelListEditing, the_written_size_is_that_of_the_occupied_cells) {
  struct Case {
    int firstColumn;  // where the pieces start
    int width;
  };
  // Five columns of pieces starting at column 0 end at x = 4 and give width 5. Starting at column
  // 1 they end at x = 5 and give width 6, because the empty left column stays.
  for (const Case c : {Case{0, 5}, Case{1, 6}}) {
    levels.reset();
    FeatureLevel rows;
    for (int y = 9; y >= 0; --y) {
      std::string fieldRow, itemRow;
      for (int x = 0; x < 9; ++x) {
        const bool in = x >= c.firstColumn && x < c.firstColumn + 5;
        if (x) {
          fieldRow += "|";
          itemRow += "|";
        }
        // Spawners fill y = 6 and gems the six rows below it. The rows 7 to 9 are empty and get
        // cut, which leaves a height of 7.
        if (in && y == 6) fieldRow += "s";
        if (in && y < 6) itemRow += "o" + std::to_string(1 + (x + y) % 3);
      }
      rows.fields.push_back(fieldRow);
      rows.items.push_back(itemRow);
    }
    Begin(rows);
    ASSERT_EQ(grid->size, IntVector2(9, 10));
    auto level = std::make_shared<Level>();
    levels->SerializeLevel(level, {});
    EXPECT_EQ(level->width, c.width);
    EXPECT_EQ(level->height, 7);
    ASSERT_EQ(level->items->size(), 7u);
    // An empty cell is written as four spaces, so the kept left column adds this lead to each row.
    const std::string lead = c.firstColumn ? "    |" : "";
    // Row 0 is the top one, at y = 6. A plain "s" in the input comes back in its full form "s0:d".
    EXPECT_EQ(level->fields->at(0), lead + "s0:d|s0:d|s0:d|s0:d|s0:d");
    EXPECT_EQ(level->items->at(0), lead + "    |    |    |    |    ");
    // Row 6 is y = 0, and its first gem has the colour 1 + firstColumn % 3: "o1" when the pieces
    // start at column 0 and "o2" at column 1.
    EXPECT_EQ(level->items->at(6).substr(lead.size(), 4), " o" + std::to_string(1 + c.firstColumn % 3) + " ");
    EXPECT_EQ(level->covers->size(), 7u);
  }
}

TEST_F(LevelListEditing, an_objective_no_feature_offers_is_reported_and_kept) {
  Begin();
  auto level = std::make_shared<Level>();
  auto offered = std::make_shared<Objective>();
  offered->type = "Gem";
  auto stray = std::make_shared<Objective>();
  stray->type = "Chocolate";
  level->objectives = {offered, stray};
  // The second argument lists the objectives on offer. The stray one is reported through the
  // events and ends in the probe's messages, while the level keeps both objectives.
  levels->SerializeLevel(level, {offered});
  EXPECT_EQ(exceptions->messages,
            (std::vector<std::string>{"Objective Chocolate not listed in possible Objectives, can not be included!"}));
  EXPECT_EQ(level->objectives.size(), 2u);
}

TEST_F(LevelListEditing, save_as_writes_the_default_file_and_remembers_it) {
  Begin();
  // Loads the bundled list first, so that there is something to save.
  levels->Count();
  EXPECT_TRUE(levels->SaveAs());
  const std::string expected = engine::DataFolders::PersistentDataPath() + "/Config/levels.json";
  EXPECT_EQ(levels->SaveLocation(), expected);
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetString(LevelEditorLevels::LEVELS_SAVE_PATH), expected);
  bool logged = false;
  // Other lines may be logged as well, so the message is looked for among them all.
  for (const auto& line : log().Messages(engine::LogType::Log)) logged |= line == "SaveTo: " + expected;
  EXPECT_TRUE(logged);
  auto back = LevelListHelper::Deserialize(engine::ReadAllText(expected), false);
  EXPECT_EQ(back.size(), static_cast<std::size_t>(kBundledLevels));
  // The current level holds the painted board now.
  EXPECT_EQ(back[static_cast<std::size_t>(levels->currentLevelIndex)]->items,
            (std::vector<std::string>{"    |    ", " o1 | o2 ", " o3 | o4 "}));

  // Saving again writes to the remembered place, and a new model finds it there.
  levels->CurrentLevel()->id = "Renamed";
  EXPECT_TRUE(levels->Save());
  // This model has no board or views and can know the file only from the stored preference.
  LevelEditorLevels again;
  EXPECT_EQ(again.Ids().at(static_cast<std::size_t>(levels->currentLevelIndex)), "Renamed");
}

// A failed write falls back to the default place once; when that fails too, the save
// ends with its failure shown.
TEST_F(LevelListEditing, a_failed_save_falls_back_to_the_default_location_once) {
  Begin();
  const std::string blocker = dataRoot.Path() + "/a_file";
  WriteFile(blocker, "x");
  const std::string unwritable = blocker + "/levels.json";  // its folder is a file
  levels->SetSaveLocation(unwritable);
  EXPECT_EQ(Location(), unwritable);
  // Save reports success because the second attempt worked, although the alert tells of the first
  // failure.
  EXPECT_TRUE(levels->Save());
  const std::string fallback = engine::DataFolders::PersistentDataPath() + "/Config/levels.json";
  EXPECT_EQ(Alert().rfind("Could not save levels at Path " + unwritable + " (Error: ", 0), 0u) << Alert();
  EXPECT_NE(Alert().find("). Please provide a valid path."), std::string::npos);
  EXPECT_EQ(levels->SaveLocation(), fallback);
  EXPECT_TRUE(engine::FileExists(fallback));

  // Now the default place is blocked too.
  engine::DeleteDirectoryRecursive(engine::DataFolders::PersistentDataPath() + "/Config");
  // A file now has the name of the Config folder, so the folder cannot be made and the default
  // place fails as well.
  WriteFile(engine::DataFolders::PersistentDataPath() + "/Config", "x");
  levels->SetSaveLocation(unwritable);
  log().Clear();
  EXPECT_FALSE(levels->Save());
  // The alert shown at the end is that of the last attempt, so it names the default path and not
  // the one chosen first.
  EXPECT_EQ(Alert().rfind("Could not save levels at Path " + fallback + " (Error: ", 0), 0u) << Alert();
  EXPECT_FALSE(levels->SaveLocation());
  // Adds up the log lines that begin with "SaveTo: ". A single one shows that the fallback is not
  // tried over and over.
  std::size_t saves = 0;
  for (const auto& line : log().Messages(engine::LogType::Log)) saves += line.rfind("SaveTo: ", 0) == 0;
  EXPECT_EQ(saves, 1u);
}

TEST_F(LevelListEditing, load_from_takes_one_chosen_file_and_keeps_everything_on_failure) {
  Begin();
  const std::string good = dataRoot.Path() + "/lists/easy.json";
  const std::string old = dataRoot.Path() + "/lists/old.json";
  WriteFile(good, V2("Easy One"));
  WriteFile(old, R"({"formatVersion":1,"levels":[]})");
  levels->SetSaveLocation(good);
  levels->Count();

  // The outdated file is refused with an alert, and both the list and the save location stay as
  // they were.
  dialog->answers = {{old}};
  levels->LoadFrom();
  ASSERT_EQ(dialog->asked.size(), 1u);
  EXPECT_EQ(dialog->asked[0].title, "Load Levels");
  // The panel opens in the folder of the current save file.
  EXPECT_EQ(dialog->asked[0].startFolder, dataRoot.Path() + "/lists");
  EXPECT_EQ(dialog->asked[0].extension, "json");
  EXPECT_FALSE(dialog->asked[0].multipleChoice);
  EXPECT_NE(Alert().find(LevelListHelper::kOutdated), std::string::npos) << Alert();
  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"Easy One"}));
  EXPECT_EQ(levels->SaveLocation(), good);

  WriteFile(dataRoot.Path() + "/other.json", V2("Other"));
  // Three answers that must change nothing: no file, an empty name and two files. Both files of
  // the last one are readable, so it is their number that is refused.
  for (const std::vector<std::string>& none :
       {std::vector<std::string>{}, {""}, {dataRoot.Path() + "/other.json", good}}) {
    dialog->answers = {none};
    levels->LoadFrom();
    EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"Easy One"}));
  }

  dialog->answers = {{dataRoot.Path() + "/other.json"}};
  levels->LoadFrom();
  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"Other"}));
  // A successful load also moves the save location, so the next Save writes to the file just
  // opened.
  EXPECT_EQ(levels->SaveLocation(), dataRoot.Path() + "/other.json");
  EXPECT_EQ(levels->currentLevelIndex, 0);
}

TEST_F(LevelListEditing, the_code_export_lays_the_board_out_with_tabs) {
  FeatureLevel rows;
  // Rows run from the top down, and "|" is a row of two empty cells. The export writes these out
  // at four characters a cell.
  rows.fields = {"s|s", "|"};
  rows.items = {"|", "o1|g"};
  Begin(rows);
  auto goal = std::make_shared<Objective>();
  goal->type = "Gem";
  goal->targetAmount = 7;
  goal->color = EntityColor::Green;
  auto second = std::make_shared<Objective>();
  second->type = "Ice";
  second->targetAmount = 3;
  second->color = EntityColor::None;
  // Loads the list so that there is a current level to give the objectives to. The export then
  // takes its size and rows from the board, not from the bundled level.
  levels->Count();
  levels->CurrentLevel()->objectives = {goal, second};
  levels->CopyCodeToClipboard();
  // The text is compared exactly, tabs and the deeper indent of the closing braces included. The
  // covers layer has no piece on this board and comes out as null.
  const std::string expected =
      "\t\t\tLevel level = new Level\n"
      "\t\t\t{\n"
      "\t\t\t\twidth = 2,\n"
      "\t\t\t\theight = 2,\n"
      "\t\t\t\tfields = new[]{\n"
      "\t\t\t\t\t\"s0:d|s0:d\",\n"
      "\t\t\t\t\t\"    |    \",\n"
      "\t\t\t\t},\n"
      "\t\t\t\titems = new[]{\n"
      "\t\t\t\t\t\"    |    \",\n"
      "\t\t\t\t\t\" o1 |  g \",\n"
      "\t\t\t\t},\n"
      "\t\t\t\tcovers = null,\n"
      "\t\t\t\tobjectives = new[]{\n"
      "\t\t\t\t\tnew Objective{\n"
      "\t\t\t\t\t\ttype = \"Gem\",\n"
      "\t\t\t\t\t\ttargetAmount = 7,\n"
      "\t\t\t\t\t\tcolor = EntityColor.Green\n"
      "\t\t\t\t\t\t\t},\n"
      "\t\t\t\t\tnew Objective{\n"
      "\t\t\t\t\t\ttype = \"Ice\",\n"
      "\t\t\t\t\t\ttargetAmount = 3,\n"
      "\t\t\t\t\t\tcolor = EntityColor.None\n"
      "\t\t\t\t\t\t\t}}\n"
      "\t\t\t};\n";
  EXPECT_EQ(clipboard->GetText(), expected);
}

TEST(LevelListSharing, encode_string_for_json) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"Level42 plain", "Level42 plain"},
      {"a\nb", "a\\nb"},
      {"it's", "it\\u0027s"},
      {"<a>", "\\u003ca\\u003e"},
      {"\b\t\f\r", "\\b\\t\\f\\r"},
      {std::string("\0\x01\x0b\x1f", 4), "\\u0000\\u0001\\u000b\\u001f"},
      {"say \"hi\" \\ bye", "say \\\"hi\\\" \\\\ bye"},
      {"ß ᴹ \x7f", "ß ᴹ \x7f"},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(LevelEditorLevels::EncodeStringForJson(text), encoded) << text;
}

TEST(LevelListSharing, the_share_body_has_its_tab_layout_and_escapes_the_name) {
  EXPECT_EQ(LevelEditorLevels::ShareBody("easy.json", "{\n  \"a\": 1\n}"),
            "{\n\t\"public\":false,\n\t\"files\":{\n\t\t\"easy.json\":{\n\t\t\t\"content\":\"{\\n  \\\"a\\\": 1\\n}\"\n"
            "\t\t}\n\t}\n}");
  // The file name is used as a JSON key, so a quote or backslash in it must be escaped for the
  // body to parse.
  const std::string body = LevelEditorLevels::ShareBody("a\"b\\.json", "x");
  EXPECT_NE(body.find("\"a\\\"b\\\\.json\":{"), std::string::npos) << body;
  EXPECT_TRUE(JSON::Deserialize(std::string_view(body)));
}

// A first-format list: the JSON pass and the object pass run (logged), every objective
// with target -1 becomes automatic and counted from its level's board.
TEST_F(LevelListEditing, a_first_format_list_is_migrated_and_a_current_one_read_as_it_is) {
  Begin();
  const std::string old =
      R"({"levels":[{"id":"one","active":true,"width":3,"height":2,"items":[" o1 | o1 | o2 "," o1 | o3 | o1 "],)"
      R"("objectives":[{"type":"Gem","targetAmount":-1,"color":1},{"type":"Gem","targetAmount":8,"color":2}]}]})";
  std::shared_ptr<LevelList> list;
  // Cleared so that the migration lines found below come from this run.
  log().Clear();
  ASSERT_TRUE(LevelMigrations::RunMigration(old, list));
  EXPECT_EQ(list->formatVersion, 2);
  ASSERT_EQ(list->levels.size(), 1u);
  const auto& objectives = list->levels[0]->objectives;
  EXPECT_TRUE(objectives.at(0)->autoAmount);
  // The target is 6, the number of cells in the full 3 by 2 board, and not 4, the number of its
  // "o1" gems.
  EXPECT_EQ(objectives.at(0)->targetAmount, 6);  // every gem counts for the type
  EXPECT_FALSE(objectives.at(1)->autoAmount);
  EXPECT_EQ(objectives.at(1)->targetAmount, 8);
  const auto lines = log().Messages(engine::LogType::Log);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Json Migration ran for migration from 1 to 2"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Object Migration ran for migration from 1 to 2"), lines.end());
  // The migrated list is a current one.
  EXPECT_EQ(LevelListHelper::Deserialize(LevelListHelper::Serialize(*list), true).size(), 1u);

  std::shared_ptr<LevelList> current;
  // False means that no migration was needed. The list is filled in all the same, so callers must
  // not take false for a failure.
  EXPECT_FALSE(LevelMigrations::RunMigration(V2("two"), current));
  EXPECT_EQ(current->levels.at(0)->id, "two");
  // An empty text, text that is not JSON and an array in place of an object are reported by an
  // exception, not by the return value.
  for (const char* bad : {"", "nope", "[]"}) EXPECT_THROW(LevelMigrations::RunMigration(bad, current), engine::Exception);
}
