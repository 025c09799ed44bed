#pragma once
// Pictures hidden under background fields: a field written "H" + shape id + the real
// field's letter and configuration ("H3b1") belongs to shape 3; when the last field of a
// shape is destroyed the picture grows, flies to the objective list and the "HiddenShape"
// objective advances. In the editor, one brush per shape, and the shapes kept whole while
// the level is painted: a shape is on the board, removed but restorable, or gone.
//
// Wire it ahead of BackgroundField on InitField: it rewrites the definition.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/assets/configuration.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/features/goals/hidden_shape_model.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/util/ordered_map.h"
#include "puzzle_engine/views/view_factory.h"

class HiddenShape : public Feature {
 public:
  using Shape = std::vector<IntVector2>;  // cell offsets from the bottom-left corner
  using Models = OrderedMap<std::int32_t, std::shared_ptr<HiddenShapeModel>>;
  class HiddenShapeBrush;  // hidden_shape_brush.h

  static constexpr const char* ObjectiveType = "HiddenShape";
  static constexpr const char* kBlueprint = "Entities/HiddenShape";

  ViewFactory* viewFactory = nullptr;
  Pool* pool = nullptr;
  Round* round = nullptr;
  IObjectiveListView* objectiveListView = nullptr;  // none without such a screen part
  Grid* grid = nullptr;
  Configuration* configuration = nullptr;
  DelayedActionSystem* delayedActionSystem = nullptr;
  BoardView* boardView = nullptr;
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;  // only while the level editor runs

  Models hiddenShapes;  // by id, in the order the ids were met
  std::vector<std::shared_ptr<HiddenShapeModel>> hiddenShapesToRemove;
  std::shared_ptr<Objective> objective;
  engine::Ref<engine::Camera> objectiveCanvasCamera;  // looked up on first use
  std::shared_ptr<AssetProxy<engine::GameObject>> hiddenShapeView;

  // Offsets listed row by row from the bottom, each row from the left; the shape pictures
  // follow this order.
  static inline const std::array<Shape, 21> possibleShapes{{
      {{0, 0}, {1, 0}},
      {{0, 0}, {0, 1}},
      {{0, 0}, {1, 0}, {2, 0}},
      {{0, 0}, {0, 1}, {0, 2}},
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
      {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
      {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
      {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}},
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}},
      {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
      {{0, 0}, {0, 1}, {1, 1}, {0, 2}},
      {{1, 0}, {0, 1}, {1, 1}, {1, 2}},
      {{0, 0}, {1, 0}, {2, 0}, {1, 1}},
      {{1, 0}, {0, 1}, {1, 1}, {2, 1}},
      {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}},
      {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}},
      {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}},
      {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}},
      {{2, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
  }};

  virtual ~HiddenShape() = default;
  void OnCreated() override;

  void OnInitField(const std::shared_ptr<Entity>& e);
  void OnLevelInitialized();
  void FindAndUpdateObjective();
  void OnAssetsLoaded();
  void CreateView(HiddenShapeModel& model);
  static std::int32_t FindShapeIndex(const HiddenShapeModel& model);
  void CenterSprite(HiddenShapeModel& model);
  void OnEntityDestroyed(const std::shared_ptr<Entity>& entity);
  // Grows the picture, then shrinks it on its way to the objective list; the completion
  // runs after uncoverLength + flyingLength of board time, with or without a view.
  virtual void ScaleHiddenShapeAndFlyToObjectiveView(const engine::Ref<engine::GameObject>& view,
                                                     std::function<void()> completion);

  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives);
  void OnLevelEditorInitField(const std::shared_ptr<Entity>& e);
  bool OnLevelEditorSerializeEntity(const std::shared_ptr<Entity>& e, std::string& serialized);
  void OnLevelEditorEntityReplaced(const std::shared_ptr<Entity>& old, const std::shared_ptr<Entity>& replacement);
  void OnLevelEditorPainted(IntVector2 cell);
  void OnLevelEditorBoardViewCreated();
  bool OnLevelEditorUpdateAutoAmountObjective(const std::shared_ptr<Objective>& progressObjective);

  static bool IsBackgroundFieldWithoutHiddenShape(const std::shared_ptr<Entity>& e);

  GAME_INJECT(Feature, viewFactory, pool, round, objectiveListView, grid, configuration, delayedActionSystem,
              boardView, levelEditorViewConfig)

 private:
  float UncoverLength() const;
  float FlyingLength() const;
  // The live field-layer entity standing on the cell, if any.
  std::shared_ptr<Entity> FieldAt(IntVector2 cell) const;
  engine::Vector3 ObjectiveTarget();

  // Shapes taken off by the paint now being reported: its own painted event must not end
  // their chance to come back (that is for the next paint on one of their cells).
  std::vector<std::shared_ptr<HiddenShapeModel>> removedByThisPaint;
};

GAME_TYPE_NAME(HiddenShape, "HiddenShape")
