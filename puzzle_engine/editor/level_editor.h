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


class LevelEditor : public Controller {
 public:
  // While true, newly created entities keep their painted colours.
  bool inEditMode = false;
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
