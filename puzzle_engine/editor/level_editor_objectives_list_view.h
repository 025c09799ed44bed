#pragma once
// The editor's objectives panel: a dropdown of the objectives the features offer (those
// the level has left out), an add button, and one row per objective of the current level
// with its target (typed, or counted from the board when automatic) and what is left.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/subscription.h"
#include "engine/ui/ui_event.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/level/objective.h"

class LevelEditorObjectiveView : public engine::Copyable<LevelEditorObjectiveView, View> {
 public:
  // Injected.
  std::shared_ptr<Grid> grid;
  std::shared_ptr<LevelEditor> levelEditor;
  // Set in the scene.
  engine::Ref<engine::Label> objectiveName;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Label> currentAmount;
  engine::Ref<engine::Button> deleteButton;
  engine::Ref<engine::Button> autoButton;

  std::shared_ptr<Objective> levelObjective;  // in the level data
  std::shared_ptr<Objective> roundObjective;  // its twin in the round's progress

  // Binds the amount field (and registers it as a text field).
  void Awake() override;
  void Init(std::shared_ptr<Objective> level, std::shared_ptr<Objective> progress);
  // An integer text becomes both targets; -1 switches to the automatic amount.
  void UpdateObjective(const std::string& text);
  void SwitchAutoAmount();
  // The amount left, and a round target below the level's shown in the field.
  void FixedUpdate() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("objectiveName", objectiveName, false);
    visit("inputField", inputField, false);
    visit("currentAmount", currentAmount, false);
    visit("deleteButton", deleteButton, false);
    visit("autoButton", autoButton, false);
  }

 private:
  void ShowMode();
  engine::OwnedSubscription endEdit_, autoClick_;

  GAME_INJECT(View, grid, levelEditor)
};

class LevelEditorObjectivesListView : public IObjectiveListView {
 public:
  // Injected.
  std::shared_ptr<Round> round;
  std::shared_ptr<Events> events;
  std::shared_ptr<Grid> grid;
  std::shared_ptr<LevelEditor> levelEditor;
  // Set in the scene.
  engine::Ref<engine::Dropdown> possibleObjectivesDropdown;
  engine::Ref<engine::Button> addButton;
  engine::Ref<LevelEditorObjectiveView> blueprint;  // inactive template of a row
  engine::Ref<engine::GameObject> objectivesPanel;

  std::vector<std::shared_ptr<Objective>> possibleObjectives;  // features append theirs
  std::vector<engine::Ref<LevelEditorObjectiveView>> objectiveViews;

  // An option of the dropdown: its objective (the text is the objective's).
  struct ObjectiveOptionData {
    std::shared_ptr<Objective> objective;
    std::string text() const { return objective->ToString(); }
  };
  std::vector<ObjectiveOptionData> options;  // the dropdown's options, in its order

  // Injects itself, binds the add button, hides the row template and lets the features
  // offer their objectives.
  void Awake() override;
  // The dropdown from the offered objectives (by type, then colour number, ordinal), one
  // row per objective of the current level.
  void Init() override;
  engine::Vector3 GetPositionOfObjectiveView(const std::shared_ptr<Objective>& objective) override;
  engine::Ref<engine::GameObject> ObjectivesContainer() override;

  void AddObjectiveFromDropdown();
  void AddObjectiveView(const std::shared_ptr<Objective>& level, const std::shared_ptr<Objective>& progress);
  void DeleteObjectiveFromLevel(LevelEditorObjectiveView& row);

 private:
  void SetDropdownOptions();
  engine::Subscription addClick_;
  std::vector<engine::Subscription> rowClicks_;

  GAME_INJECT(IObjectiveListView, round, events, grid, levelEditor)
};

GAME_TYPE_NAME(LevelEditorObjectiveView, "LevelEditorObjectiveView")
GAME_TYPE_NAME(LevelEditorObjectivesListView, "LevelEditorObjectivesListView")
