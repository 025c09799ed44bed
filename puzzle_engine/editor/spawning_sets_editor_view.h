#pragma once
// The editor's spawning-set panel: a dropdown of the level's spawning sets (by id) and its
// global constraints, the selected one's entries as rows, a chooser of the spawnable
// pieces the brushes offer, and adding, duplicating and removing sets. It edits the
// current level in place; the undo history does not record these edits.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/subscription.h"
#include "engine/ui/ui_event.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/alert_view.h"
#include "puzzle_engine/editor/brush_group_panel.h"
#include "puzzle_engine/editor/brushes_list.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/view.h"
#include "puzzle_engine/level/level.h"

using ConstraintList = std::vector<std::shared_ptr<SpawningConstraints>>;

// One entry of a set, or one constraint of the global list.
class SpawningSetEntryView : public engine::Copyable<SpawningSetEntryView> {
 public:
  // Set in the scene.
  engine::Ref<engine::Image> image;
  engine::Ref<engine::InputField> weight, min, max;
  engine::Ref<engine::Button> removeButton;

  std::int32_t index = 0;
  std::function<void(std::int32_t)> onRemove;
  std::shared_ptr<SpawningSet> set;  // exactly one of the two is set
  std::shared_ptr<Level> constraintsOf;

  void Init(std::shared_ptr<SpawningSet> edited, std::int32_t entryIndex, std::shared_ptr<const engine::Sprite> sprite);
  void Init(std::shared_ptr<Level> level, std::int32_t constraintIndex, std::shared_ptr<const engine::Sprite> sprite);
  // Every edit: a set's value becomes the number (0 for no number); a constraint keeps its
  // value for a text that is no number.
  void HandleWeightChanged(const std::string& text);
  void HandleMinChanged(const std::string& text);
  void HandleMaxChanged(const std::string& text);
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("image", image, false);
    visit("weight", weight, false);
    visit("min", min, false);
    visit("max", max, false);
    visit("removeButton", removeButton, false);
  }

 private:
  void Bind();
  void SetConstraintValue(const std::string& text, std::int32_t SpawningConstraints::*value);
  void SetEntryValue(const std::string& text, std::int32_t SpawningSet::Entry::*value);
  bool bound_ = false;
  std::vector<engine::OwnedSubscription> subscriptions_;
};

// A set's minimum moves and minimum move-creation distance; hidden for the constraints.
class SpawningSetConfigView : public engine::Component {
 public:
  engine::Ref<engine::InputField> minMoves, minMoveCreationDistance;
  std::shared_ptr<SpawningSet> set;

  void Init(std::shared_ptr<SpawningSet> edited);

 private:
  void Bind();
  bool bound_ = false;
  std::vector<engine::Subscription> subscriptions_;
};

class SpawningSetsEditorView : public View {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;
  using Pair = std::pair<std::shared_ptr<BrushComponent>, SpritePtr>;

  // A dropdown option: a spawning set, or the level's global constraints.
  struct SpawningOptionData {
    std::shared_ptr<SpawningSet> set;
    std::shared_ptr<Level> globalConstraints;  // the level whose list this stands for
    std::string text() const { return set ? "SpawningSet " + std::to_string(set->id) : "Global Constraints"; }
    std::size_t AmountOfEntries() const;
    std::vector<std::string> AlreadyUsedDefinitions() const;
  };

  // Injected.
  std::shared_ptr<Events> events;
  std::shared_ptr<Round> round;
  std::shared_ptr<Grid> grid;
  // Set in the scene (the brushes, panel and alert box are scene components).
  engine::Ref<Brushes> brushes;
  engine::Ref<BrushGroupPanel> brushGroupPanel;
  engine::Ref<AlertView> alertView;
  engine::Ref<engine::Dropdown> dropdown;
  engine::Ref<engine::GameObject> entriesContainer;
  engine::Ref<SpawningSetEntryView> entryViewTemplate;
  engine::Ref<SpawningSetConfigView> configView;
  engine::Ref<engine::GameObject> addEntryPanel;
  engine::Ref<engine::Image> entryImage;
  engine::Ref<engine::Button> previousEntry, nextEntry, addEntry;
  engine::Ref<engine::Button> addButton, removeButton, duplicateSpawningSetButton, addGlobalConstraintsButton,
      addClickAwayBackgroundButton;

  std::vector<engine::Ref<SpawningSetEntryView>> entryViews;
  std::vector<Pair> brushSpritePairs;
  std::vector<Pair> availablePairs;
  std::int32_t availablePairsIndex = 0;
  bool initialised = false;
  std::vector<SpawningOptionData> options;  // the dropdown's options, in its order

  static constexpr const char* kSetInUseAlert =
      "Grid contains spawner that use this spawning set. Remove or exchange them them before deleting the set.";

  void Awake() override;
  void Init();
  void UpdateDropdown();
  void ChangeDropdown(std::int32_t value);
  // The dropdown's change: the entries of the option now selected.
  void HandleDropdownChanged(std::int32_t value);
  void GenerateEntries(const SpawningOptionData* option);
  void UpdateAddEntryPanel(const std::vector<std::string>& usedTexts);
  void MoveEntryDelta(std::int32_t delta);
  void HandleAddEntry();
  void HandleRemoveEntry(std::int32_t index);
  void HandleAdd();
  void HandleRemove();
  void AddGlobalConstraints();
  void DuplicateSpawningSet();
  void ShowAddSpecificButtons(bool shown);
  void UpdateBrushGroupAndUi();
  SpritePtr GetSprite(const std::string& definition, const std::string& configuration) const;
  // The option the dropdown shows; null when there is none.
  const SpawningOptionData* Selected() const;

 private:
  std::shared_ptr<Level> CurrentLevel() const { return round ? round->currentLevel : nullptr; }
  void InitEntryView(std::int32_t index);
  void HideSurplusRows(std::size_t used);
  void SetDropdownOptions();
  std::vector<engine::Subscription> subscriptions_;

  GAME_INJECT(View, events, round, grid)
};

GAME_TYPE_NAME(SpawningSetEntryView, "SpawningSetEntryView")
GAME_TYPE_NAME(SpawningSetConfigView, "SpawningSetConfigView")
GAME_TYPE_NAME(SpawningSetsEditorView, "SpawningSetsEditorView")
