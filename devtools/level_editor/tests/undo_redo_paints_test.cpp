// Undo and redo of paints on the board: the buttons, Z (released, held on the board
// clock), Left Shift for redo, and the history's life.
#include <gtest/gtest.h>

#include "devtools/level_editor/tests/editor_session.h"
#include "puzzle_engine/editor/input_mode.h"

namespace {

class UndoRedoPaints : public EditorSession {
 protected:
  // A power of two, so the sums of frame times are exact and the frame in which a hold reaches its
  // limit does not depend on rounding.
  static constexpr double kFrame = 1.0 / 64.0;

  void SetUp() override {
    EditorSession::SetUp();
    Open({EditorLevel({"o1|o1|o1|o1"})});
    undo = Injector::Get<UndoRedoBrushes>().get();
    auto gem = [](const char* colour) {
      return std::make_shared<SimpleBrush>(Layer::Item, "Gem", "o", colour, nullptr, FilterRules{});
    };
    // Strokes paint with the first brush of the group, colour 2, which is why painted cells read
    // o2 in these tests.
    panels.brushPanel->SetBrushGroup(std::make_shared<BrushGroup>(
        "Gem BrushGroup", nullptr, std::vector<std::shared_ptr<ABrush>>{gem("2"), gem("3")}));
  }
  std::string Board() const { return ItemRow(1); }
  // Paints cell by cell, one stroke each.
  void Paint(std::initializer_list<int> columns) {
    // Separate strokes make separate history entries: Paint({0, 2}) adds two undo steps. The row y
    // = 0 is the one Board() reads.
    for (int x : columns) Stroke({{x, 0}});
  }
  // Key frames on the board clock: down for `held` frames (the first one included), then up.
  void HoldZ(int held, bool shift = false) {
    auto& keys = input.source();
    // Shift goes down before Z and up after the frame that sees Z released, because the direction
    // is read when the step happens. Let go together with Z, it would turn the release step into
    // an undo.
    if (shift) keys.PressKey(engine::KeyCode::LeftShift);
    keys.PressKey(engine::KeyCode::Z);
    world.StepFrames(held, kFrame);
    keys.ReleaseKey(engine::KeyCode::Z);
    world.Step(kFrame);
    if (shift) keys.ReleaseKey(engine::KeyCode::LeftShift);
    // Time for the board to be rebuilt from the restored level before a test reads it.
    world.StepFrames(2, kFrame);
  }
  bool Interactable(const engine::Ref<engine::Button>& b) const { return b->interactable; }

  UndoRedoBrushes* undo = nullptr;
};

TEST_F(UndoRedoPaints, each_paint_is_one_step_and_the_buttons_walk_it_back_and_forth) {
  EXPECT_FALSE(Interactable(panels.actions->undoButton));
  Paint({0, 2});
  EXPECT_EQ(Board(), "o2|o1|o2|o1");
  EXPECT_EQ(undo->undoRedoStack.UndoCount(), 2);
  EXPECT_TRUE(panels.actions->undoRedoPanel->activeSelf());
  EXPECT_TRUE(Interactable(panels.actions->undoButton));
  EXPECT_FALSE(Interactable(panels.actions->redoButton));

  Click(panels.actions->undoButton);
  EXPECT_EQ(Board(), "o2|o1|o1|o1");
  EXPECT_EQ(levels->CurrentLevel()->items->at(1), " o2 | o1 | o1 | o1 ") << "the restored level replaced the current one";
  EXPECT_EQ(round->currentLevel, levels->CurrentLevel());
  EXPECT_TRUE(Interactable(panels.actions->redoButton)) << "the restore keeps the history";
  Click(panels.actions->undoButton);
  EXPECT_EQ(Board(), "o1|o1|o1|o1");
  EXPECT_FALSE(Interactable(panels.actions->undoButton));
  Click(panels.actions->redoButton);
  EXPECT_EQ(Board(), "o2|o1|o1|o1");
  EXPECT_EQ(undo->undoRedoStack.UndoCount(), 1);
  EXPECT_EQ(undo->undoRedoStack.RedoCount(), 1);

  // One step is still undone here, so this paint has something to discard: redo goes from 1 to 0
  // while column 3 joins column 0 on the board.
  Paint({3});
  EXPECT_EQ(undo->undoRedoStack.RedoCount(), 0) << "a new paint empties the redo stack";
  Click(panels.actions->redoButton);
  EXPECT_EQ(Board(), "o2|o1|o1|o2") << "redo then does nothing";
}

// An empty stack hands the present snapshot back unchanged, and it is still loaded like another
// one, so the build count rises while the board and both stacks stay as they were.
TEST_F(UndoRedoPaints, undo_with_an_empty_history_rebuilds_the_same_board) {
  const int builds = viewFactory->boardViews;
  undo->Undo();
  world.StepFrames(2);
  EXPECT_GT(viewFactory->boardViews, builds);
  EXPECT_EQ(Board(), "o1|o1|o1|o1");
  EXPECT_EQ(undo->undoRedoStack.UndoCount() + undo->undoRedoStack.RedoCount(), 0);
}

// One held frame is 1/64 s, well under the limit, so the single step comes from the release.
TEST_F(UndoRedoPaints, z_released_undoes_once_and_with_left_shift_redoes) {
  Paint({0, 1, 2});
  HoldZ(1);
  EXPECT_EQ(Board(), "o2|o2|o1|o1");
  HoldZ(1, /*shift=*/true);
  EXPECT_EQ(Board(), "o2|o2|o2|o1");
}

TEST_F(UndoRedoPaints, z_held_steps_each_time_a_tenth_of_a_second_of_board_time_has_gathered) {
  Paint({0, 1, 2, 3});
  ASSERT_EQ(undo->undoRedoStack.UndoCount(), 4);
  // 1/64 s frames: the held time reaches 0.1 s in the 7th frame and again 7 frames later.
  struct Case {
    int held;
    int undone;  // by the held frames and the release
  };
  // Six frames gather 0.094 s and give the release step alone; seven gather 0.109 s and add one
  // held step; fourteen add two, as the time restarts from zero after a step.
  for (const Case& c : {Case{6, 1}, Case{7, 2}, Case{14, 3}}) {
    SCOPED_TRACE(c.held);
    while (undo->undoRedoStack.RedoCount() > 0) undo->Redo();
    // The redos change the stacks at once but rebuild the board over frames, so those rebuilds get
    // time before the next hold.
    world.StepFrames(2);
    HoldZ(c.held);
    EXPECT_EQ(undo->undoRedoStack.RedoCount(), c.undone);
  }
  // The same presses with Left Shift held redo.
  HoldZ(7, /*shift=*/true);
  // The last case left three steps undone; seven frames and the release redo two of them, leaving
  // column 3 unpainted.
  EXPECT_EQ(undo->undoRedoStack.RedoCount(), 1);
  EXPECT_EQ(Board(), "o2|o2|o2|o1");
}

TEST_F(UndoRedoPaints, no_key_acts_while_a_text_field_is_being_edited) {
  Paint({0});
  InputMode::textEditMode = true;
  // Twenty frames would otherwise give two held steps and one on release.
  HoldZ(20);
  EXPECT_EQ(Board(), "o2|o1|o1|o1");
  EXPECT_EQ(undo->undoRedoStack.UndoCount(), 1);
}

TEST_F(UndoRedoPaints, saving_selecting_and_play_mode_start_a_fresh_history) {
  Paint({0});
  editor->Save();
  world.StepFrames(2);
  EXPECT_EQ(undo->undoRedoStack.UndoCount(), 0) << "saving reinitialises the level";
  EXPECT_EQ(Board(), "o2|o1|o1|o1");
  Paint({1});
  Play();
  // Outside edit mode Undo returns before it touches the stack, so the entry is still counted; the
  // return to edit mode is what clears it, while the painted cells stay.
  undo->Undo();
  EXPECT_EQ(undo->undoRedoStack.UndoCount(), 1) << "no undo in play mode";
  editor->SwitchEditMode(true);
  world.StepFrames(2);
  EXPECT_EQ(undo->undoRedoStack.UndoCount(), 0);
  EXPECT_EQ(Board(), "o2|o2|o1|o1");
}

}  // namespace
