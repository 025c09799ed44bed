/*
 * Fits the board into its UI rectangle, converts screen points to cells, and looks after
 * background tiles and sprite alphas. Cell centres lie on whole local coordinates, so the visible
 * board spans -0.5 to size - 0.5 on each axis; scaling, the UI overlay and the rounding to cells
 * all rely on this. The grid must be set before ScaleAndCenterBoard, which sets the transform that
 * the conversions read.
 */
#include "puzzle_engine/presentation/board_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reference_visitor.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/rounding.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/presentation/sprite_views.h"

void BoardView::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("boardCamera", boardCamera, false);
  visit("entitiesContainer", entitiesContainer);
  visit("boardContainer", boardContainer, false);
}

// Remembered alphas are keyed by renderer instance, so they are dropped together with the views
// they describe. Stored backgrounds are left to DestroyBackgrounds.
void BoardView::Clear() {
  originalSpriteAlphaValues.clear();
  if (entitiesContainer) BlueprintLoader::DeleteChildren(*entitiesContainer);
}

void BoardView::ScaleAndCenterBoard() {
  if (!grid || !boardContainer) return;
  const auto corners = boardContainer->GetWorldCorners();
  const float w = corners[2].x - corners[0].x, h = corners[2].y - corners[0].y;
  // At least one column and one row, so an empty grid cannot cause a division by zero below.
  const auto columns = static_cast<float>(std::max(grid->size.x, 1));
  const auto rows = static_cast<float>(std::max(RequiredHeight(), 1));
  // A rectangle of 9 by 10 units with 9 columns and 8 visible rows gives min(1, 1.25) = 1, so the
  // width decides.
  const float s = std::min(w / columns, h / rows);
  auto& t = transform();
  t.localScale = {s, s, 1.f};
  const engine::Vector3 centre{(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f,
                               t.position().z};
  // The transform's origin is the centre of cell (0, 0), not the board's corner. With 9 columns at
  // scale 1 it therefore sits (9 - 1) / 2 = 4 units left of the rectangle's centre.
  t.SetPosition({centre.x - s * (columns - 1.f) / 2.f, centre.y - s * (rows - 1.f) / 2.f, centre.z});
}

void BoardView::ScaleRectTransformToFullBoard(engine::RectTransform& rect, const engine::Canvas& canvas) const {
  if (!grid || !boardCamera) return;
  const float columns = static_cast<float>(grid->size.x), rows = static_cast<float>(RequiredHeight());
  // Half a cell beyond the first and last cell centres, so the rectangle reaches the outer edges
  // of the tiles.
  const engine::Vector3 low = transform().TransformPoint({-0.5f, -0.5f, 0.f});
  const engine::Vector3 high = transform().TransformPoint({columns - 0.5f, rows - 0.5f, 0.f});
  const engine::Vector2 a = boardCamera->WorldToScreenPoint(low).xy(), b = boardCamera->WorldToScreenPoint(high).xy();
  // Converts screen pixels to canvas units: 600 pixels at a factor of 2 become 300 units. A factor
  // of 0 or less counts as 1.
  const float scale = canvas.scaleFactor() > 0.f ? canvas.scaleFactor() : 1.f;
  // With both anchors on one point, sizeDelta is the rectangle's full size and not an addition to
  // its parent's.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {std::abs(b.x - a.x) / scale, std::abs(b.y - a.y) / scale};
  rect.transform().SetPosition(canvas.ScreenToWorld({(a.x + b.x) / 2.f, (a.y + b.y) / 2.f}));
}

engine::Vector2 BoardView::LocalPointForScreenPoint(engine::Vector2 screenPoint) const {
  if (!boardCamera) return {};
  const engine::Vector3 world = boardCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.f});
  const engine::Vector3 local = transform().InverseTransformPoint(world);
  return {local.x, local.y};
}

// Rounding picks the nearest cell centre: 2.4 gives 2 and 2.6 gives 3. Exact halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
IntVector2 BoardView::GridPositionForScreenPoint(engine::Vector2 screenPoint) const {
  if (!boardCamera) return {};
  const engine::Vector2 local = LocalPointForScreenPoint(screenPoint);
  return IntVector2(static_cast<std::int32_t>(engine::RoundHalfEven(local.x)),
                    static_cast<std::int32_t>(engine::RoundHalfEven(local.y)));
}

engine::Ref<engine::GameObject> BoardView::BackgroundsContainer() {
  if (!backgrounds_) {
    backgrounds_ = engine::GameObject::Create("backgrounds");
    backgrounds_->SetParent(&gameObject(), false);
  }
  return backgrounds_;
}

void BoardView::DestroyBackgrounds() {
  if (backgrounds_) engine::Object::Destroy(&*backgrounds_);
  // Emptying the reference makes the next BackgroundsContainer call build a new node instead of
  // using the destroyed one.
  backgrounds_ = {};
  boardBackgrounds.clear();
}

// Cells outside the stored table give an empty reference, so callers need no range check of their
// own.
engine::Ref<engine::GameObject> BoardView::GetBackgroundAtPos(IntVector2 cell) const {
  if (cell.x < 0 || cell.y < 0 || static_cast<std::size_t>(cell.x) >= boardBackgrounds.size()) return {};
  const auto& column = boardBackgrounds[static_cast<std::size_t>(cell.x)];
  if (static_cast<std::size_t>(cell.y) >= column.size()) return {};
  return column[static_cast<std::size_t>(cell.y)];
}

void BoardView::UpdateBackgroundAtPos(IntVector2 cell, engine::Ref<engine::GameObject> background) {
  if (cell.x < 0 || cell.y < 0) return;
  const auto x = static_cast<std::size_t>(cell.x), y = static_cast<std::size_t>(cell.y);
  // Grow to hold the cell, keeping what is stored.
  const std::size_t height = std::max(boardBackgrounds.empty() ? 0 : boardBackgrounds[0].size(), y + 1);
  if (boardBackgrounds.size() < x + 1) boardBackgrounds.resize(x + 1);
  // Every column gets the same height, which lets column 0 stand for the table's height above. A
  // table of 2 by 3 asked for cell (4, 1) grows to 5 columns of 3.
  for (auto& column : boardBackgrounds) column.resize(std::max(column.size(), height));
  auto& slot = boardBackgrounds[x][y];
  // A replaced tile is destroyed, but storing the same tile again must not destroy it.
  if (slot && slot != background) engine::Object::Destroy(&*slot);
  slot = background;
  if (background) {
    if (background->parent() == nullptr) background->SetParent(&*BackgroundsContainer(), false);
    // Alternates two sprites like a chessboard: cell (2, 3) shows sprite 1, cell (2, 4) sprite 0.
    if (auto view = background->GetComponent<SpriteView>()) view->SetSprite(static_cast<std::int32_t>((x + y) % 2));
  }
}

// try_emplace keeps the first alpha it saw. A renderer first met at 0.8 still answers 0.8 after
// being dimmed to 0.4, so repeated highlights do not fade it further.
float BoardView::OriginalAlpha(engine::SpriteRenderer& renderer) {
  auto [it, added] = originalSpriteAlphaValues.try_emplace(renderer.GetInstanceID(), renderer.color.a);
  return it->second;
}

void BoardView::UpdateSpriteLayerVisibility(int sortingLayer) {
  if (!entitiesContainer) return;
  for (auto& renderer : entitiesContainer->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    const float original = OriginalAlpha(*renderer);
    ReplaceColor(*renderer, renderer->sortingLayer == sortingLayer ? original : original / 2.f);
  }
}

void BoardView::UpdateSortingLayerVisibilityToOriginalValues() {
  if (!entitiesContainer) return;
  for (auto& renderer : entitiesContainer->GetComponentsInChildren<engine::SpriteRenderer>(true))
    ReplaceColor(*renderer, OriginalAlpha(*renderer));
}
