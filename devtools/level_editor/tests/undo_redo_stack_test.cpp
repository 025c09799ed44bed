/*
 * Exercises the undo history on plain strings, without a board or an editor. The caller holds the
 * current value and passes it through the stack, which returns the value to hold next, so the
 * tests follow both that value and the two counts.
 */
#include "devtools/level_editor/undo_redo_stack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Stack = UndoRedoStack<std::string>;
std::shared_ptr<ReplaceStringCommand> Replace(const std::string& text) {
  return std::make_shared<ReplaceStringCommand>(text);
}

// Undo ignores its argument and returns what the latest Do replaced, so the second Do, on "c",
// changes the answer from "a" to "c".
TEST(UndoRedo, a_replacement_gives_back_what_it_replaced_whatever_it_is_undone_on) {
  ReplaceStringCommand command("b");
  EXPECT_EQ(command.Do("a"), "b");
  EXPECT_EQ(command.oldValue, "a");
  EXPECT_EQ(command.Undo("anything"), "a");
  EXPECT_EQ(command.Do("c"), "b") << "done again on another value";
  EXPECT_EQ(command.Undo("b"), "c");
}

TEST(UndoRedo, the_stack_walks_back_and_forth_and_a_new_step_forgets_the_undone_ones) {
  Stack stack;
  std::string value = "0";
  for (const char* next : {"1", "2", "3"}) value = stack.Do(Replace(next), value);
  EXPECT_EQ(value, "3");
  struct Step {
    bool undo;
    const char* value;
    int undoCount, redoCount;
  };
  // The repeated "0" step undoes with nothing left: value and counts stay at 0 and 3.
  for (const Step& s : {Step{true, "2", 2, 1}, Step{true, "1", 1, 2}, Step{false, "2", 2, 1}, Step{true, "1", 1, 2},
                        Step{true, "0", 0, 3}, Step{true, "0", 0, 3}, Step{false, "1", 1, 2}}) {
    value = s.undo ? stack.Undo(value) : stack.Redo(value);
    EXPECT_EQ(value, s.value);
    EXPECT_EQ(stack.UndoCount(), s.undoCount);
    EXPECT_EQ(stack.RedoCount(), s.redoCount);
  }
  value = stack.Do(Replace("x"), value);
  EXPECT_EQ(stack.RedoCount(), 0) << "a new step empties the redo stack";
  EXPECT_EQ(stack.Redo(value), "x") << "redo with nothing undone keeps the value";
  // "x" was put over "1", so "1" returns, not the forgotten "2".
  EXPECT_EQ(stack.Undo(value), "1");
  stack.Reset();
  EXPECT_EQ(stack.UndoCount() + stack.RedoCount(), 0);
  EXPECT_EQ(stack.Undo("kept"), "kept");
}

TEST(UndoRedo, the_history_has_no_depth_limit) {
  Stack stack;
  std::string value = "0";
  for (int i = 1; i <= 500; ++i) value = stack.Do(Replace(std::to_string(i)), value);
  for (int i = 0; i < 500; ++i) value = stack.Undo(value);
  EXPECT_EQ(value, "0");
}

}  // namespace
