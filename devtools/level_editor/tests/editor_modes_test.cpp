// Edit and play mode on the board: the temporary file written and read back, a new input
// stream with the level's index, the Core made for play and removed for edit; a win, a
// loss and a feature's failure bring the editor back to edit mode with their alerts.
#include <gtest/gtest.h>

#include "devtools/level_editor/tests/editor_session.h"
#include "engine/platform/file_io.h"
#include "puzzle_engine/editor/level_list_helper.h"

namespace {

class EditorModes : public EditorSession {
 protected:
  const FeatureLevel kFirst = EditorLevel({"o1|o2|o1", "o2|o1|o2"});
  const FeatureLevel kSecond = EditorLevel({"o3|o3", "o4|o4"});
};

TEST_F(EditorModes, the_editor_starts_in_edit_mode_on_the_current_level_without_a_core) {
  Open({kFirst, kSecond});
  EXPECT_TRUE(editor->inEditMode);
  EXPECT_TRUE(editor->runningInEditorScene());
  EXPECT_FALSE(HasCore());
  EXPECT_EQ(ItemRow(1), "o1|o2|o1");
  EXPECT_TRUE(panels.actions->undoRedoPanel->activeSelf()) << "shown once the level's history starts";
  EXPECT_FALSE(panels.actions->undoButton->interactable);
  EXPECT_TRUE(Engine::instance) << "the context made the board clock";
  EXPECT_EQ(panels.actions->levelDropdown->options.size(), 2u);
  EXPECT_EQ(Injector::Get<LevelEditor>().get(), static_cast<LevelEditor*>(editor.get()))
      << "level loading reads the editor through its base";
  EXPECT_TRUE(Injector::Get<User>()->state) << "a fresh user state";
}

TEST_F(EditorModes, play_saves_to_the_temporary_file_reads_it_back_and_plays_with_a_new_stream) {
  Open({kFirst, kSecond});
  editor->SetLevel(1);
  world.StepFrames(2);
  // A paint not yet written into the level: play writes the board into it first.
  SimpleBrush brush(Layer::Item, "Gem", "o", "5", nullptr, {});
  ASSERT_EQ(ItemRow(2), "o4|o4");
  ASSERT_TRUE(brush.Paint({0, 0}));
  ASSERT_EQ(ItemRow(2), "o5|o4");
  Play();
  EXPECT_FALSE(editor->inEditMode);
  EXPECT_TRUE(HasCore());
  EXPECT_TRUE(round->started);
  EXPECT_EQ(Engine::instance->parameters, "1") << "the stream's parameter is the level index";
  EXPECT_EQ(editor->playStreams, 1);
  const auto saved = LevelListHelper::OpenFromFile(LevelEditorFeature::LEVELS_TMP_PATH(), false);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1]->id, "L2");
  ASSERT_EQ(saved[1]->items->size(), 3u);
  EXPECT_EQ((*saved[1]->items)[2], " o5 | o4 ") << "the painted cell went into the file";
  EXPECT_EQ(levels->CurrentLevel()->id, "L2") << "the level read back is the current one";
  EXPECT_EQ(round->currentLevel, levels->CurrentLevel());

  editor->SwitchEditMode(true);
  world.StepFrames(2);
  EXPECT_TRUE(editor->inEditMode);
  EXPECT_FALSE(HasCore()) << "the board stops in edit mode";
  EXPECT_EQ(ItemRow(2), "o5|o4");
}

TEST_F(EditorModes, a_temporary_file_that_cannot_be_read_back_keeps_edit_mode_and_the_list) {
  Open({kFirst, kSecond});
  // The temporary path is a folder: neither written nor read.
  engine::CreateDirectory(LevelEditorFeature::LEVELS_TMP_PATH());
  Play();
  EXPECT_TRUE(editor->inEditMode);
  EXPECT_FALSE(HasCore());
  EXPECT_NE(Alert().find("Could not start play mode"), std::string::npos) << Alert();
  EXPECT_EQ(levels->Ids(), (std::vector<std::string>{"L1", "L2"}));
}

TEST_F(EditorModes, a_level_larger_than_the_board_is_refused_with_an_alert) {
  Open({kFirst});
  levels->CurrentLevel()->width = 17;
  // The board is what is written: a level file that says otherwise is refused when read.
  auto list = *levels->List();
  list.levels = {LibraryBoard::LevelOf(kFirst)};
  list.levels[0]->width = 17;
  LevelEditorLevels::SaveLevelListAt(list, LevelEditorFeature::LEVELS_TMP_PATH());
  editor->SwitchEditMode(false);
  // Play rewrote the file from the board; break it after the write, before the read.
  LevelEditorLevels::SaveLevelListAt(list, LevelEditorFeature::LEVELS_TMP_PATH());
  world.StepFrames(4);
  EXPECT_TRUE(editor->inEditMode);
  EXPECT_NE(Alert().find("larger than the board"), std::string::npos) << Alert();
  EXPECT_FALSE(HasCore());
}

TEST_F(EditorModes, a_win_a_loss_and_a_failure_return_to_edit_mode_with_their_alerts) {
  struct Case {
    Referee::Call call;
    const char* alert;
  };
  Open({kFirst});
  for (const Case& c : {Case{Referee::Call::Win, "Level won!"}, Case{Referee::Call::Lose, "You lost!"},
                        Case{Referee::Call::Throw, "The referee broke the board"}}) {
    SCOPED_TRACE(c.alert);
    panels.alert->Hide();
    Play();
    ASSERT_FALSE(editor->inEditMode);
    referee->next = c.call;
    world.StepFrames(3);
    EXPECT_EQ(Alert(), c.alert);
    EXPECT_TRUE(editor->inEditMode);
    EXPECT_FALSE(HasCore());
    EXPECT_EQ(ItemRow(1), "o1|o2|o1") << "the board is built from the level's data again";
  }
}

TEST_F(EditorModes, a_failure_in_edit_mode_is_shown_and_the_editor_stays) {
  Open({kFirst});
  events->Exception(std::make_exception_ptr(engine::ArgumentException("Objective x not listed", "objective")));
  EXPECT_NE(Alert().find("Objective x not listed"), std::string::npos);
  EXPECT_TRUE(editor->inEditMode);
}

TEST_F(EditorModes, outside_the_editor_scene_the_handlers_stand_back) {
  Open({kFirst});
  LevelEditorFeature bare;  // no toolbar: not in the editor scene
  EXPECT_FALSE(bare.runningInEditorScene());
  EXPECT_FALSE(bare.OnLevelWon());
  EXPECT_FALSE(bare.OnLevelLost());
  EXPECT_FALSE(bare.OnOutOfMoves());
  bare.OnException(std::make_exception_ptr(std::runtime_error("x")));
  EXPECT_EQ(Alert(), "");
}

TEST_F(EditorModes, a_replay_forces_play_mode) {
  Open({kFirst});
  Engine::instance->eventStreamAction = EventStreamAction::Playback;
  editor->SwitchEditMode(true);
  EXPECT_FALSE(editor->inEditMode);
  Engine::instance->eventStreamAction = EventStreamAction::Record;
}

}  // namespace
