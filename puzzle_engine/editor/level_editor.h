#pragma once
// What the board engine reads of the level editor: whether it paints (edit mode), its
// view settings, and the screen parts of the board-only flow. The editor itself derives
// from these classes.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/kernel/view.h"
#include "puzzle_engine/level/objective.h"


class Events;
class Grid;
class Round;
class LevelEditorAdditionalConfigView;

class LevelEditor : public Controller {
 public:
  // While true, newly created entities keep their painted colours.
  bool inEditMode = false;

  // The board services these operations use; taken from the board injector when unset.
  std::shared_ptr<Events> events;
  std::shared_ptr<Round> round;
  std::shared_ptr<Grid> grid;
  std::shared_ptr<LevelEditorAdditionalConfigView> additionalConfigView;

  // Rebuilds the settings panel: one titled dropdown per dynamic feature group (features
  // may extend each), then every feature's own groups.
  void InitAdditionalConfigViews();
  // Counts the automatic targets of the current level's objectives and of their round twins.
  void UpdateAutoAmountObjectives();
  // With autoAmount (and no feature claiming it): the hit points (at least 1 each) of every
  // entity on the four layers whose objective type is the objective's type.
  void UpdateObjectiveTargetAmount(const std::shared_ptr<Objective>& objective);

 protected:
  // Takes the board services still unset from the board injector.
  void Resolve();
};


// The screen part that lists the round's objectives: a scene component, found by the
// board injector's scene search (none when the screen has no such part).
class IObjectiveListView : public View {
 public:
  // One objective view per objective of the round's progress list, in order.
  virtual void Init() = 0;
  // The world position of the view showing that objective; the origin when none does.
  virtual engine::Vector3 GetPositionOfObjectiveView(const std::shared_ptr<Objective>& objective) = 0;
  virtual engine::Ref<engine::GameObject> ObjectivesContainer() = 0;
};

// The screen part that shows the remaining moves (a scene component, like the list).
class IMovesView : public View {
 public:
  virtual void Init() = 0;
  virtual void FlyToMovesValue(const engine::Ref<engine::GameObject>& target, float duration,
                               bool destroyAfter = true) = 0;
};

GAME_TYPE_NAME(LevelEditor, "LevelEditor")
GAME_TYPE_NAME(IObjectiveListView, "IObjectiveListView")
GAME_TYPE_NAME(IMovesView, "IMovesView")
