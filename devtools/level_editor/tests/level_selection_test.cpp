// Choosing, deleting, renaming and switching levels through the toolbar.
#include <gtest/gtest.h>

#include "devtools/level_editor/tests/editor_session.h"
#include "engine/platform/data_folders.h"
#include "engine/ui/image.h"
#include "sdk/file_dialog/i_file_dialog.h"

namespace {

// Tests on one list of three two-column levels whose gem colour tells them apart: o1 in L1, o2 in
// L2, o3 in L3. Reading the board's row is therefore enough to know which level it was built from.
class LevelSelection : public EditorSession {
 protected:
  // The build count is taken after Open, which sets viewFactory and already builds the board, so
  // the first Rebuilds() of a test starts from that finished board.
  void SetUp() override {
    EditorSession::SetUp();
    Open({EditorLevel({"o1|o1"}), EditorLevel({"o2|o2"}), EditorLevel({"o3|o3"})});
    builds = viewFactory->boardViews;
  }
  bool DeleteIsRed() const {
    return panels.actions->deleteLvlButton->gameObject().GetComponent<engine::Image>()->color == engine::Color(1.f, 0.f, 0.f, 1.f);
  }
  // Board rebuilds since the last look.
  int Rebuilds() {
    // The two frames let a rebuild requested just before the call reach the view factory. The
    // baseline then moves to the present count, so a call made for its side effect drops earlier
    // rebuilds from the next result.
    world.StepFrames(2);
    const int n = viewFactory->boardViews - builds;
    builds = viewFactory->boardViews;
    return n;
  }
  int builds = 0;
};

TEST_F(LevelSelection, the_dropdown_and_the_arrow_buttons_select_clamped_and_the_same_level_does_nothing) {
  struct Step {
    const char* how;
    int index;
    bool rebuilt;
  };
  auto& a = *panels.actions;
  // The steps depend on each other: the list opens at index 0, the dropdown goes to 2, "next"
  // stays at 2, and two of the three "previous" presses reach 0. A step that leaves the index
  // alone must also leave the board alone.
  for (const Step& s : {Step{"dropdown 2", 2, true}, Step{"dropdown 2 again", 2, false}, Step{"next at the end", 2, false},
                        Step{"previous", 1, true}, Step{"previous", 0, true}, Step{"previous at the start", 0, false}}) {
    SCOPED_TRACE(s.how);
    const std::string how = s.how;
    // The start of the text picks the widget and the rest is there for the failure trace, so a new
    // step must begin with "dropdown" or "next", or it presses the previous button. The dropdown
    // sends 2 whatever its text says.
    if (how.rfind("dropdown", 0) == 0)
      a.levelDropdown->onValueChanged.Invoke(2);
    else if (how.rfind("next", 0) == 0)
      a.nextLevelButton->onClick.Invoke();
    else
      a.previousLevelButton->onClick.Invoke();
    EXPECT_EQ(levels->currentLevelIndex, s.index);
    EXPECT_EQ(Rebuilds() > 0, s.rebuilt);
    EXPECT_EQ(a.levelDropdown->value(), s.index);
  }
  EXPECT_EQ(ItemRow(1), "o1|o1");
}

// Deleting L3 at index 2, the end of the list, makes the new last level current, hence L2's o2 row
// at the end.
TEST_F(LevelSelection, delete_takes_two_presses_and_a_selection_between_them_cancels_it) {
  editor->SetLevel(1);
  Rebuilds();
  editor->DeleteCurrentLevel();
  EXPECT_TRUE(DeleteIsRed());
  EXPECT_EQ(levels->Count(), 3) << "the first press only arms the delete";
  editor->SetLevel(2);
  EXPECT_FALSE(DeleteIsRed()) << "selecting another level cancels it";
  editor->DeleteCurrentLevel();
  editor->DeleteCurrentLevel();
  EXPECT_FALSE(DeleteIsRed());
  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"L1", "L2"}));
  EXPECT_GT(Rebuilds(), 0) << "deleting rebuilds the board";
  EXPECT_EQ(ItemRow(1), "o2|o2");
}

// The copy is made of L1, so its row reads o1 as well; the counts go from 3 to 4 to 5. After the
// new level the frames must run before the round is compared, because the board is rebuilt in them
// and not inside the call.
TEST_F(LevelSelection, new_and_duplicate_rebuild_the_board_and_the_list_in_the_dropdown) {
  editor->DuplicateLevel();
  EXPECT_GT(Rebuilds(), 0);
  EXPECT_EQ(levels->Count(), 4);
  EXPECT_EQ(ItemRow(1), "o1|o1") << "the copy is current";
  editor->AddNewLevel();
  world.StepFrames(2);
  EXPECT_EQ(levels->Count(), 5);
  EXPECT_EQ(round->currentLevel, levels->CurrentLevel()) << "the board is the new level's";
  EXPECT_EQ(panels.actions->levelDropdown->options.size(), 5u);
}

TEST_F(LevelSelection, the_id_is_trimmed_and_the_active_toggle_sets_the_level) {
  panels.actions->inputField->onEndEdit.Invoke("  First Steps \t");
  EXPECT_EQ(levels->CurrentLevel()->id, "First Steps");
  EXPECT_EQ(panels.actions->levelDropdown->options[0].text, "First Steps");
  panels.actions->activeToggle->onValueChanged.Invoke(false);
  EXPECT_FALSE(levels->CurrentLevel()->active);
  // The first level was just made inactive and the second is set active by hand, so the two differ
  // and the toggle has to change on both selections. No frame is stepped: the toolbar follows
  // within SetLevel itself.
  levels->List()->levels[1]->active = true;
  editor->SetLevel(1);
  EXPECT_TRUE(panels.actions->activeToggle->isOn()) << "the toggle shows the new level";
  editor->SetLevel(0);
  EXPECT_FALSE(panels.actions->activeToggle->isOn());
}

TEST_F(LevelSelection, moving_a_level_reorders_the_list_and_keeps_it_current) {
  editor->MoveLevel(1);
  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"L2", "L1", "L3"}));
  EXPECT_EQ(levels->currentLevelIndex, 1);
  // Selection clamps but a move does not: clamped, -5 would bring L1 back to the front and give
  // L1, L2, L3.
  editor->MoveLevel(-5);
  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"L2", "L1", "L3"})) << "out of range: nothing moves";
}

TEST_F(LevelSelection, a_board_click_raises_one_tap_per_entity_of_the_cell_in_edit_mode_only) {
  // The referee's list is not cleared in this test, so a size still at 2 after the later clicks
  // shows that they raised nothing.
  editor->OnClick({1, 0});
  EXPECT_EQ(referee->taps, (std::vector<std::string>{"f@1,0", "o@1,0"})) << "the grid's order: field, then item";
  editor->OnClick({9, 9});
  editor->OnClick({-1, 0});
  EXPECT_EQ(referee->taps.size(), 2u) << "outside the board";
  Play();
  editor->OnClick({1, 0});
  EXPECT_EQ(referee->taps.size(), 2u) << "play mode";
}

}  // namespace

namespace {

// Opens no level in SetUp; a test calls Open with its own list before it touches the editor.
class EditorFiles : public EditorSession {};

// Answers every panel with one path.
class OnePathDialog : public sdk::IFileDialog {
 public:
  explicit OnePathDialog(std::string path) : path_(std::move(path)) {}
  std::vector<std::string> OpenFilePanel(const sdk::FileDialogRequest&) override { return {path_}; }

 private:
  std::string path_;
};

// The second level is selected first, so index 0 afterwards shows that loading resets the
// selection. The file's rows have three columns against two in the open list, so the board's row
// can come from the file alone.
TEST_F(EditorFiles, load_from_replaces_the_list_and_rebuilds_the_board_from_its_first_level) {
  Open({EditorLevel({"o1|o1"}), EditorLevel({"o2|o2"})});
  editor->SetLevel(1);
  LevelList file;
  file.formatVersion = LevelList::FORMAT_VERSION;
  for (const char* id : {"A", "B", "C"}) {
    auto level = LibraryBoard::LevelOf(EditorLevel({"o3|o4|o3"}));
    level->id = id;
    file.levels.push_back(level);
  }
  const std::string path = engine::DataFolders::PersistentDataPath() + "/other.json";
  LevelEditorLevels::SaveLevelListAt(file, path);
  // The dialog has to be replaced before LoadFrom, which takes its path from it.
  levels->fileDialog = std::make_shared<OnePathDialog>(path);
  editor->LoadFrom();
  world.StepFrames(2);
  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(levels->currentLevelIndex, 0);
  EXPECT_EQ(ItemRow(1), "o3|o4|o3");
  EXPECT_EQ(panels.actions->levelDropdown->options.size(), 3u);
}

// Three ways a cell becomes text: the feature's own text where it supplies one; a one-letter
// definition joined directly to its configuration, "o" and "4" giving "o4"; a longer one joined
// with an underscore, "Gg" and "1:3" giving "Gg_1:3".
TEST_F(EditorFiles, cells_keep_the_features_own_text_and_longer_definitions_their_separator) {
  Open({EditorLevel({"o1|o2"})});
  const auto& spawner = grid->GetField(0, grid->size.y - 1);
  ASSERT_TRUE(spawner);
  std::string own;
  // The expected text is asked of the spawner feature instead of being written out, so the test
  // holds if that format changes. A true result means the feature handled the entity.
  ASSERT_TRUE(Injector::Get<Spawner>()->OnLevelEditorSerializeEntity(spawner, own));
  EXPECT_EQ(LevelEditorLevels::SerializeEntity(spawner, events.get()), own) << "the spawner writes its own cell";
  auto grower = std::make_shared<Entity>();
  grower->definition = "Gg";
  grower->configuration = "1:3";
  EXPECT_EQ(LevelEditorLevels::SerializeEntity(grower, events.get()), "Gg_1:3");
  auto gem = std::make_shared<Entity>();
  gem->definition = "o";
  gem->configuration = "4";
  EXPECT_EQ(LevelEditorLevels::SerializeEntity(gem, events.get()), "o4");
}

}  // namespace
