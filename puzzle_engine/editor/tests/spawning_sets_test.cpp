// The spawning-set panel: the sorted list, rows reused, the entry chooser, adding,
// duplicating and removing sets and the global constraints.
#include <gtest/gtest.h>

#include "puzzle_engine/editor/tests/panels_fixture.h"
#include "puzzle_engine/kernel/injector.h"

namespace {

// Returns a new sprite on each call, so comparing pointers tells which brush a picture came from.
std::shared_ptr<const engine::Sprite> Picture() { return engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2)); }

// min and max keep the defaults of SpawningSet::Entry.
SpawningSet::Entry Entry(const std::string& definition, const std::string& configuration, int weight) {
  SpawningSet::Entry e;
  e.definition = definition;
  e.configuration = configuration;
  e.weight = weight;
  return e;
}

// Sets up a level with three spawning sets and three spawnable pieces, then drives the panel
// through clicks or its handlers. The dropdown index equals the set id once the sets are sorted,
// and the constraints, if present, take the index after the last set.
class SpawningSets : public EditorPanelsBoard {
 protected:
  // Spawners: (0, 2) draws from set 0, (1, 2) from set 2 (facing left); sets 2, 0, 1.
  void StartSets(bool constraints = false) {
    FeatureLevel level = EditorLevel({"o1|o2", "o3|o4"});
    // A spawner's configuration starts with its set id, optionally followed by a direction, so
    // "2:l" draws from set 2 and faces left.
    level.fields[0] = "s0|s2:l";
    StartPanels(level);
    auto& sets = round->currentLevel->spawningSets;
    // Out of order on purpose: the panel has to sort them.
    sets = {std::make_shared<SpawningSet>(2, std::vector<SpawningSet::Entry>{Entry("o", "1", 5)}),
            std::make_shared<SpawningSet>(0, std::vector<SpawningSet::Entry>{Entry("o", "1", 1), Entry("o", "2", 2)}),
            std::make_shared<SpawningSet>(1, std::vector<SpawningSet::Entry>{})};
    // Index 1 is set 0 at this point; after sorting the same set is at index 0.
    sets[1]->minMoves = 3;
    sets[1]->minMoveCreationDistance = 2;
    // An empty list means constraints exist but hold no entries, which is different from having
    // none.
    if (constraints) round->currentLevel->globalSpawningConstraints = ConstraintList{};
    // Brushes offering red and green gems and a configured piece; the clear brushes and
    // the unspawnable ice offer nothing.
    auto& groups = panels.brushes->brushGroups;
    // The brushes are added before the view is updated, so their pieces can be offered. The
    // argument after the sprite marks a brush as spawnable; Ice leaves it out.
    groups.push_back(std::make_shared<BrushGroup>(
        "Gem BrushGroup", nullptr,
        std::vector<std::shared_ptr<ABrush>>{
            std::make_shared<SimpleBrush>(Layer::Item, "Gem", "o", "1", red, true, FilterRules{}),
            std::make_shared<SimpleBrush>(Layer::Item, "Gem", "o", "2", green, true, FilterRules{})}));
    groups.push_back(std::make_shared<BrushGroup>(
        "Ice BrushGroup", nullptr,
        std::vector<std::shared_ptr<ABrush>>{std::make_shared<SimpleBrush>(Layer::Cover, "Ice", "c", "", ice, FilterRules{}),
                                             std::make_shared<SimpleBrush>(Layer::Item, "Stone", "x", "2", stone, true,
                                                                           FilterRules{})}));
    view = panels.spawning.Get();
    view->UpdateDropdown();
    world.StepFrames(1);
  }
  std::vector<std::string> Options() const {
    std::vector<std::string> texts;
    for (const auto& o : view->dropdown->options) texts.push_back(o.text);
    return texts;
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& s : round->currentLevel->spawningSets) ids.push_back(s->id);
    return ids;
  }
  // Counts active rows, since rows no longer needed are hidden and kept for reuse.
  int ShownRows() const {
    int n = 0;
    for (const auto& row : view->entryViews) n += row->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  // Calls the view's handler directly instead of operating the dropdown.
  void Select(int option) { view->ChangeDropdown(option); }

  std::shared_ptr<const engine::Sprite> red = Picture(), green = Picture(), ice = Picture(), stone = Picture();
  SpawningSetsEditorView* view = nullptr;
};

TEST_F(SpawningSets, sets_are_sorted_by_id_in_the_level_and_listed_before_the_constraints) {
  StartSets(/*constraints=*/true);
  // Read from the level itself: the sorting changes its list and not just the options shown.
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Options(), (std::vector<std::string>{"SpawningSet 0", "SpawningSet 1", "SpawningSet 2", "Global Constraints"}));
  EXPECT_EQ(view->brushSpritePairs.size(), 3u) << "the spawnable pieces only";
  ASSERT_EQ(ShownRows(), 2);
  EXPECT_EQ(view->entryViews[1]->weight->text(), "2");
  // Entry 1 of set 0 is "o2", which is matched to its brush by definition and configuration
  // together.
  EXPECT_EQ(view->entryViews[1]->image->sprite, green);
  EXPECT_EQ(view->configView->minMoves->text(), "3");
  EXPECT_EQ(view->entryImage->sprite, stone) << "the one piece set 0 does not use yet";
  Select(3);
  EXPECT_EQ(ShownRows(), 0);
  EXPECT_FALSE(view->configView->gameObject().activeSelf()) << "no set settings for the constraints";
  EXPECT_EQ(view->entryImage->sprite, stone) << "the chooser keeps the piece it showed";
  Select(0);
  // The view went from two rows to none and back to two without creating a third.
  EXPECT_EQ(view->entryViews.size(), 2u) << "rows are reused";
}

TEST_F(SpawningSets, a_new_entry_leaves_the_chooser_and_removing_it_brings_it_back) {
  StartSets();
  Select(2);  // set 2 uses the red gem
  EXPECT_EQ(view->availablePairs.size(), 2u);
  // Green and stone are free here. The chooser still shows the stone it had for set 0, because
  // that piece is free in this set as well.
  EXPECT_EQ(view->entryImage->sprite, stone);
  Click(view->nextEntry);
  EXPECT_EQ(view->entryImage->sprite, green) << "wraps past the end";
  Click(view->previousEntry);
  // The first step back went from green around to the stone, this one goes from the stone to
  // green.
  Click(view->previousEntry);
  EXPECT_EQ(view->entryImage->sprite, green) << "wraps before the start";
  // Back to the stone, so that is the piece added next.
  Click(view->nextEntry);
  Click(view->addEntry);
  // The reference stays good through the adding and removing below, because the set itself is not
  // replaced.
  auto& entries = round->currentLevel->spawningSets[2]->entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].definition + entries[1].configuration, "x2");
  // A new entry has weight 1, a minimum of 0 and a maximum of -1.
  EXPECT_EQ(std::make_tuple(entries[1].weight, entries[1].min, entries[1].max), std::make_tuple(1, 0, -1));
  EXPECT_EQ(view->entryImage->sprite, green);
  EXPECT_EQ(ShownRows(), 2);

  // Removes the red gem, the entry the set began with, so the stone moves from index 1 to 0.
  Click(view->entryViews[0]->removeButton);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].definition, "x");
  EXPECT_EQ(ShownRows(), 1);
  EXPECT_EQ(view->entryViews[0]->index, 0) << "the row after it moved up";
  EXPECT_EQ(view->entryViews.size(), 2u) << "the removed row waits at the end";
  // The add panel has to remain the last child, below the rows, including the hidden one.
  EXPECT_EQ(view->entryViews[1]->transform().parent()->childCount() - 1,
            static_cast<std::size_t>(view->addEntryPanel->transform().GetSiblingIndex()));
  EXPECT_EQ(view->availablePairs.size(), 2u) << "the red gem is offered again";
  EXPECT_EQ(view->entryImage->sprite, green) << "the chooser keeps its piece";
}

TEST_F(SpawningSets, each_edit_stores_its_number_with_the_fallbacks_for_sets_and_constraints) {
  StartSets(true);
  auto row = view->entryViews[1];
  Click(row->weight);
  input.TypeText("7");
  auto& entry = round->currentLevel->spawningSets[0]->entries[1];
  // The 7 is appended to the 2 already in the field, and the value is stored without pressing
  // Return.
  EXPECT_EQ(entry.weight, 27) << "every keystroke counts";
  row->weight->SetText("");
  // For a set, text without a number stores 0 instead of keeping the previous value.
  EXPECT_EQ(entry.weight, 0);
  row->max->SetText("x");
  EXPECT_EQ(entry.max, 0);
  view->configView->minMoveCreationDistance->SetText("-");
  EXPECT_EQ(round->currentLevel->spawningSets[0]->minMoveCreationDistance, 0);

  Select(3);
  Click(view->addEntry);
  // The first dereference opens the optional list, the last one the shared constraint.
  auto& constraint = *(*round->currentLevel->globalSpawningConstraints)[0];
  EXPECT_EQ(constraint.definition + constraint.configuration, "x2");
  EXPECT_FALSE(view->entryViews[0]->weight->gameObject().parent()->activeSelf()) << "no weight for a constraint";
  view->entryViews[0]->max->SetText("4");
  EXPECT_EQ(constraint.max, 4);
  view->entryViews[0]->max->SetText("");
  // Unlike a set's entry, which would fall to 0 on the same input.
  EXPECT_EQ(constraint.max, 4) << "a constraint keeps its value";
  // Constraints count definitions alone: the configured stone stays on offer.
  EXPECT_EQ(view->availablePairs.size(), 3u);
  // Set 0 already uses both gems, so the stone is its one remaining piece.
  Select(0);
  Click(view->addEntry);  // the stone, set 0's last unused piece
  EXPECT_FALSE(view->addEntryPanel->activeSelf()) << "nothing left to add";
}

TEST_F(SpawningSets, duplicating_copies_the_entries_and_minimum_moves_before_the_constraints) {
  StartSets(true);
  // Set 0 is selected after the start, so it is the one copied.
  Click(view->addButton);  // with constraints the add button duplicates at once
  EXPECT_FALSE(view->duplicateSpawningSetButton->gameObject().activeSelf());
  EXPECT_EQ(Options(), (std::vector<std::string>{"SpawningSet 0", "SpawningSet 1", "SpawningSet 2", "SpawningSet 3",
                                                 "Global Constraints"}));
  const auto& copy = round->currentLevel->spawningSets.back();
  // The new id follows the highest one, which keeps ids equal to positions.
  EXPECT_EQ(copy->id, 3);
  EXPECT_EQ(copy->entries, round->currentLevel->spawningSets[0]->entries);
  EXPECT_EQ(copy->minMoves, 3);
  // This value is not carried over: set 0 has 2, the copy starts at 0.
  EXPECT_EQ(copy->minMoveCreationDistance, 0);
  EXPECT_EQ(view->dropdown->value(), 3) << "the copy is selected";
  // The copy took index 3 and moved the constraints to 4.
  Select(4);
  view->DuplicateSpawningSet();
  EXPECT_EQ(round->currentLevel->spawningSets.size(), 4u) << "the constraints duplicate nothing";
}

TEST_F(SpawningSets, without_constraints_add_offers_the_choice_and_adds_the_constraints_last) {
  StartSets();
  Click(view->addButton);
  EXPECT_TRUE(view->addGlobalConstraintsButton->gameObject().activeSelf());
  // A click on the background closes the choice without adding a set or constraints.
  Click(view->addClickAwayBackgroundButton);
  EXPECT_FALSE(view->addGlobalConstraintsButton->gameObject().activeSelf());
  Click(view->addButton);
  Click(view->addGlobalConstraintsButton);
  ASSERT_TRUE(round->currentLevel->globalSpawningConstraints.has_value());
  EXPECT_EQ(Options().back(), "Global Constraints");
  // Three sets take 0 to 2, so the new constraints are selected at 3.
  EXPECT_EQ(view->dropdown->value(), 3);
  // With the constraints selected, removing clears the optional itself and not just its entries.
  view->HandleRemove();
  EXPECT_FALSE(round->currentLevel->globalSpawningConstraints.has_value());
  EXPECT_EQ(Options().size(), 3u);
  // Index 3 is gone, so the selection falls back to the last set.
  EXPECT_EQ(view->dropdown->value(), 2);
}

TEST_F(SpawningSets, removing_a_used_set_is_refused_and_a_free_one_renumbers_the_later_sets_and_spawners) {
  StartSets();
  // The spawner at (0, 2) draws from this set, so removing it would leave that spawner without a
  // source.
  Select(0);
  Click(view->removeButton);
  EXPECT_TRUE(panels.alert->gameObject().activeSelf());
  EXPECT_EQ(panels.alert->label->text, SpawningSetsEditorView::kSetInUseAlert);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
  // No spawner draws from set 1, so it can go.
  Select(1);
  Click(view->removeButton);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1}));
  // The removed set had no entries, so a size of 1 proves that the later set moved into its place.
  EXPECT_EQ(round->currentLevel->spawningSets[1]->entries.size(), 1u) << "set 2 is set 1 now";
  EXPECT_EQ(Options(), (std::vector<std::string>{"SpawningSet 0", "SpawningSet 1"}));
  // Its configuration was "2:l"; the id is lowered by one to follow its set.
  const auto& moved = grid->GetEntity(Layer::Field, {1, 2});
  EXPECT_EQ(moved->configuration, "1:l") << "the direction stays";
  ASSERT_TRUE(moved->spawning);
  // The parsed spawning data has to change along with the text, or the spawner would still ask for
  // set 2.
  EXPECT_EQ(moved->spawning->id, 1) << "configured again";
  EXPECT_EQ(moved->spawning->direction, Direction::Left);
  // Ids below the removed one keep their number.
  EXPECT_EQ(grid->GetEntity(Layer::Field, {0, 2})->spawning->id, 0);
  // The index stays at 1, which is now the former set 2.
  EXPECT_EQ(view->dropdown->value(), 1);
}

}  // namespace
