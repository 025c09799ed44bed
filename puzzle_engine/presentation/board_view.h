#pragma once
// The root under which all entity views live. It fits the board into the rectangle kept
// for it: one scale for both axes, the smaller of width / columns and height / visible
// rows (so a tall board never overflows), and the visible cells centred.
#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/vector2.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/grid/int_vector2.h"

class BoardView : public engine::Copyable<BoardView> {
 public:
  std::shared_ptr<Grid> grid;  // set by the view factory for each level
  engine::Ref<engine::Camera> boardCamera;
  engine::Ref<engine::GameObject> entitiesContainer;
  engine::Ref<engine::RectTransform> boardContainer;
  float requiredBoardWidth = 17.7f;
  float horizontalUIOffset = 1.7f;

  // The grid's rows less the hidden spawner row.
  virtual std::int32_t RequiredHeight() const { return grid ? grid->size.y - 1 : 0; }
  // Forgets remembered alphas and deletes every entity view.
  void Clear();
  void ScaleAndCenterBoard();
  // Places and sizes a UI rectangle of that canvas over the visible board as the board
  // camera shows it (centred anchors and pivot).
  void ScaleRectTransformToFullBoard(engine::RectTransform& rect, const engine::Canvas& canvas) const;
  // The cell under a screen point (not checked against the grid).
  IntVector2 GridPositionForScreenPoint(engine::Vector2 screenPoint) const;
  // The point of the board's local space (one unit a cell) under a screen point.
  engine::Vector2 LocalPointForScreenPoint(engine::Vector2 screenPoint) const;

  engine::Ref<engine::GameObject> GetBackgroundAtPos(IntVector2 cell) const;
  void UpdateBackgroundAtPos(IntVector2 cell, engine::Ref<engine::GameObject> background);
  void DestroyBackgrounds();
  // The node board background tiles hang under, made when first asked for.
  engine::Ref<engine::GameObject> backgroundsContainer() { return BackgroundsContainer(); }

  // The editor's layer highlight: renderers of other layers at half their first-seen alpha.
  void UpdateSpriteLayerVisibility(int sortingLayer);
  void UpdateSortingLayerVisibilityToOriginalValues();
  // Changes only the renderer's alpha.
  static void ReplaceColor(engine::SpriteRenderer& renderer, float alpha) { renderer.color.a = alpha; }

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  engine::Ref<engine::GameObject> BackgroundsContainer();
  float OriginalAlpha(engine::SpriteRenderer& renderer);

  engine::Ref<engine::GameObject> backgrounds_;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> boardBackgrounds;  // [x][y]
  std::map<int, float> originalSpriteAlphaValues;
};

GAME_TYPE_NAME(BoardView, "BoardView")
