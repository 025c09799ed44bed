// The objectives panel (offered objectives, rows, automatic amounts) and the moves field.
#include <gtest/gtest.h>

#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/editor/tests/panels_fixture.h"
#include "puzzle_engine/kernel/injector.h"

namespace {

// The defaults give what the panel offers: no colour, amount 0 and a manual amount.
std::shared_ptr<Objective> Goal(const std::string& type, EntityColor color = EntityColor::None, int target = 0,
                                bool automatic = false) {
  auto o = std::make_shared<Objective>();
  o->type = type;
  o->color = color;
  o->targetAmount = target;
  o->autoAmount = automatic;
  return o;
}

// Runs the objectives panel on a board of five gems and a stone. The level's objectives and the
// round's progress are separate lists of separate objects, and the tests check both because an
// edit in the panel has to reach the two of them.
class Objectives : public EditorPanelsBoard {
 protected:
  // Items: gems, one stone counted as a gem; the panel offers four objectives.
  void StartObjectives(std::vector<std::shared_ptr<Objective>> levelObjectives = {}) {
    // The first string is the upper row: the stone "x" is at (2, 1) and "o3" at (0, 0).
    StartPanels(EditorLevel({"o1|o2|x", "o3|o4|o5"}));
    round->currentLevel->objectives = std::move(levelObjectives);
    round->objectiveProgress.clear();
    // Copies keep the two lists parallel by index without sharing objects, so progress in a round
    // does not alter the level.
    for (const auto& o : round->currentLevel->objectives) round->objectiveProgress.push_back(Objective::CopyOf(*o));
    list = panels.objectives.Get();
    // Unsorted on purpose, so that the sorted dropdown is the panel's work.
    list->possibleObjectives = {Goal("Stone"), Goal("Gem", EntityColor::Green), Goal("Gem"), Goal("Floor")};
    list->Init();
    world.StepFrames(1);
  }
  std::vector<std::string> Offered() const {
    std::vector<std::string> texts;
    for (const auto& o : list->possibleObjectivesDropdown->options) texts.push_back(o.text);
    return texts;
  }
  // Gives name and target amount together, such as "Gem 0".
  std::vector<std::string> LevelGoals() const {
    std::vector<std::string> texts;
    for (const auto& o : round->currentLevel->objectives) texts.push_back(o->ToString() + " " + std::to_string(o->targetAmount));
    return texts;
  }
  LevelEditorObjectivesListView* list = nullptr;
};

TEST_F(Objectives, offers_are_sorted_by_type_then_colour_number_and_leave_out_the_levels_own) {
  StartObjectives({Goal("Stone", EntityColor::None, 4)});
  // The level's Stone asks for 4 and the offered one for 0, yet the offer is left out: type and
  // colour decide, not the amount. Plain "Gem" precedes "Green Gem" because no colour sorts first.
  EXPECT_EQ(Offered(), (std::vector<std::string>{"Floor", "Gem", "Green Gem"})) << "Stone is the level's";
  ASSERT_EQ(list->objectiveViews.size(), 1u);
  EXPECT_EQ(list->objectiveViews[0]->objectiveName->text, "Stone");
  EXPECT_EQ(list->objectiveViews[0]->inputField->text(), "4");
  // The row must hold the round's own object, not an equal copy, to follow its progress.
  EXPECT_EQ(list->objectiveViews[0]->roundObjective, round->objectiveProgress[0]);
}

TEST_F(Objectives, adding_takes_the_offer_out_and_deleting_brings_it_back_at_the_end) {
  StartObjectives();
  list->possibleObjectivesDropdown->SetValue(1);  // "Gem"
  Click(list->addButton);
  EXPECT_EQ(LevelGoals(), std::vector<std::string>{"Gem 0"});
  ASSERT_EQ(round->objectiveProgress.size(), 1u);
  EXPECT_NE(round->objectiveProgress[0], round->currentLevel->objectives[0]) << "two copies";
  EXPECT_EQ(Offered(), (std::vector<std::string>{"Floor", "Green Gem", "Stone"}));
  // The index stays while the options move up, so 1 now means "Green Gem".
  EXPECT_EQ(list->possibleObjectivesDropdown->value(), 1);
  list->possibleObjectivesDropdown->SetValue(2);  // "Stone"
  Click(list->addButton);
  world.StepFrames(1);
  EXPECT_EQ(Offered(), (std::vector<std::string>{"Floor", "Green Gem"}));
  // Index 2 went with "Stone", leaving two options, so the selection drops to 1.
  EXPECT_EQ(list->possibleObjectivesDropdown->value(), 1) << "clamped to the last option";

  auto gemRow = list->objectiveViews[0];
  Click(gemRow->deleteButton);
  world.StepFrames(1);
  EXPECT_EQ(LevelGoals(), std::vector<std::string>{"Stone 0"});
  ASSERT_EQ(round->objectiveProgress.size(), 1u);
  EXPECT_EQ(round->objectiveProgress[0]->type, "Stone");
  EXPECT_FALSE(gemRow) << "the row is destroyed";
  EXPECT_EQ(list->objectiveViews.size(), 1u);
  // "Gem" is appended and not sorted in again, unlike at the start.
  EXPECT_EQ(Offered(), (std::vector<std::string>{"Floor", "Green Gem", "Gem"}));
  // An equal objective that is not the row's own object gives the zero vector.
  EXPECT_EQ(list->GetPositionOfObjectiveView(Goal("Stone")), engine::Vector3{}) << "only the very object counts";
  EXPECT_EQ(list->GetPositionOfObjectiveView(round->objectiveProgress[0]), list->objectiveViews[0]->transform().position());
}

TEST_F(Objectives, deleting_keeps_each_remaining_type_and_colour_once_in_order) {
  StartObjectives({Goal("Gem", EntityColor::None, 1), Goal("Stone", EntityColor::None, 2),
                   Goal("Floor", EntityColor::None, 3), Goal("Stone", EntityColor::None, 4)});
  // Row 2 is Floor. The level's list is rebuilt with one objective per type and colour, so the
  // second Stone, with amount 4, goes too. The progress list loses just the Floor entry and keeps
  // three.
  list->DeleteObjectiveFromLevel(*list->objectiveViews[2]);
  EXPECT_EQ(LevelGoals(), (std::vector<std::string>{"Gem 1", "Stone 2"}));
  EXPECT_EQ(round->objectiveProgress.size(), 3u) << "only the first equal progress entry goes";
}

TEST_F(Objectives, automatic_amounts_count_hit_points_by_objective_type) {
  StartObjectives({Goal("Gem", EntityColor::None, 0, true), Goal("Stone", EntityColor::None, 9)});
  grid->GetEntity(Layer::Item, {0, 1})->hitpoints = 3;
  grid->GetEntity(Layer::Item, {1, 1})->hitpoints = 0;
  // The entity's objectiveType decides what it counts for, whatever its definition is.
  grid->GetEntity(Layer::Item, {2, 1})->objectiveType = "Gem";  // the stone counts as a gem
  auto editor = Injector::Get<LevelEditor>();
  editor->UpdateAutoAmountObjectives();
  // Gems: 3 + 1 (0 hit points) + 1 + 1 + 1, and the stone.
  EXPECT_EQ(round->currentLevel->objectives[0]->targetAmount, 8);
  EXPECT_EQ(round->objectiveProgress[0]->targetAmount, 8);
  EXPECT_EQ(round->currentLevel->objectives[1]->targetAmount, 9) << "manual amounts stay";
  // No piece on the board has this type; the 42 comes from a feature asked before the hit points
  // are counted.
  auto claimed = Goal("Claimed", EntityColor::None, 0, true);
  editor->UpdateObjectiveTargetAmount(claimed);
  EXPECT_EQ(claimed->targetAmount, 42) << "a feature that answers sets the amount itself";
}

TEST_F(Objectives, typing_minus_one_switches_to_automatic_and_the_button_switches_back) {
  StartObjectives({Goal("Gem", EntityColor::None, 2)});
  auto row = list->objectiveViews[0];
  EXPECT_TRUE(row->inputField->gameObject().activeSelf());
  EXPECT_FALSE(row->autoButton->gameObject().activeSelf());
  // -1 is not stored as an amount but read as the request to count automatically.
  Type(row->inputField, "-1");
  EXPECT_FALSE(InputMode::TextEditMode());
  const auto& goal = *round->currentLevel->objectives[0];
  EXPECT_TRUE(goal.autoAmount);
  // All five gems have one hit point here, and the stone does not count because its type was not
  // changed in this test.
  EXPECT_EQ(goal.targetAmount, 5) << "counted from the board";
  EXPECT_EQ(round->objectiveProgress[0]->targetAmount, 5);
  EXPECT_FALSE(row->inputField->gameObject().activeSelf());
  EXPECT_TRUE(row->autoButton->gameObject().activeSelf());
  // Going back to manual keeps the counted 5 as the starting amount.
  Click(row->autoButton);
  EXPECT_FALSE(goal.autoAmount);
  EXPECT_TRUE(row->inputField->gameObject().activeSelf());
  EXPECT_EQ(row->inputField->text(), "5");
  // None of these is a whole number that fits: an empty text, a letter, a sign without digits and
  // a value beyond 32 bits. They are passed straight to the handler, past the input field.
  for (const char* bad : {"", "x", "+", "123456789012"}) {
    row->UpdateObjective(bad);
    EXPECT_EQ(goal.targetAmount, 5) << '"' << bad << "\" stores nothing";
  }
}

TEST_F(Objectives, the_row_shows_what_is_left_and_an_amount_field_registers_as_text_entry) {
  StartObjectives({Goal("Gem", EntityColor::None, 6)});
  auto row = list->objectiveViews[0];
  // The row subtracts the visual count, not currentAmount, from the round's target: 6 - 4 leaves
  // 2.
  round->objectiveProgress[0]->currentAmountVisual = 4;
  world.StepFrames(4);
  EXPECT_EQ(row->currentAmount->text, "2");
  round->objectiveProgress[0]->currentAmountVisual = 9;
  round->objectiveProgress[0]->targetAmount = 3;
  world.StepFrames(4);
  // 3 - 9 would be -6; the display stops at 0.
  EXPECT_EQ(row->currentAmount->text, "0");
  EXPECT_EQ(row->inputField->text(), "3") << "a round target below the level's shows";
  Click(row->inputField);
  EXPECT_TRUE(InputMode::TextEditMode());
}

TEST_F(Objectives, the_moves_field_sets_the_levels_and_the_rounds_moves) {
  StartObjectives();
  // Set before Init, which copies the level's moves into the field.
  round->currentLevel->moves = 12;
  auto moves = panels.moves.Get();
  moves->Init();
  moves->Init();  // a second level initialisation adds no second listener
  EXPECT_EQ(moves->input->text(), "12");
  EXPECT_EQ(moves->input->onEndEdit.listenerCount(), 2u) << "the moves listener and the text-entry flag's";
  // Return ends the edit, and the listener then writes 25 to the level and to the running round.
  Type(moves->input, "25");
  EXPECT_EQ(round->currentLevel->moves, 25);
  EXPECT_EQ(round->availableMoves, 25);
  round->movesMade = 3;
  world.StepFrames(4);
  // The label shows what is left, 25 available less 3 made.
  EXPECT_EQ(moves->movesValue->text, "22");
  EXPECT_EQ(moves->movesMade->text, "3");
  // "2x" is refused as a whole; its leading 2 is not taken.
  for (const char* bad : {"", "-", "2x"}) {
    moves->UpdateMoves(bad);
    EXPECT_EQ(round->currentLevel->moves, 25);
  }
}

TEST_F(Objectives, pieces_fly_to_the_moves_label_and_go_when_asked) {
  StartObjectives();
  auto moves = panels.moves.Get();
  moves->movesValuePosition = {3.f, 4.f, 0.f};
  auto kept = engine::GameObject::Create("Kept");
  auto gone = engine::GameObject::Create("Gone");
  // False keeps the object after its flight; the call below relies on the default, which destroys
  // it.
  moves->FlyToMovesValue(kept, 0.1f, false);
  moves->FlyToMovesValue(gone, 0.1f);
  // Thirty frames leave time for both flights of 0.1 seconds to end.
  world.StepFrames(30);
  EXPECT_EQ(kept->transform().position(), engine::Vector3(3.f, 4.f, 0.f));
  EXPECT_FALSE(gone) << "destroyed on arrival";
}

}  // namespace
