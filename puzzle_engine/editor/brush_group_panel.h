#pragma once
// The editor's brush panel: shows the selected group's current brush, turns the frame's
// board touches into strokes (each cell painted once per stroke; a failed cell is tried
// again when the stroke reaches it again), moves the preview with the mouse, switches
// brushes by key and fades the sorting layers the current brush does not paint.
// Nothing reacts to keys while a text field is being edited (InputMode).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/views/view_factory.h"

class BrushGroupPanel : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Image> brushImage;
  engine::Ref<engine::Button> previous, next, clear;
  engine::Ref<engine::Toggle> fadeOtherSortingLayersToggle, deleteEmptyRowsAndColumnsToggle;
  engine::Ref<engine::GameObject> brushClearOverlay;
  engine::Ref<engine::Label> brushName;
  engine::Ref<BoardView> boardView;
  engine::Ref<engine::SpriteRenderer> brushPreview;  // follows the pointer over the board
  // Whether a touch or the mouse over an interface element paints nothing (the editor
  // scene, whose panels lie over cells the board may grow into).
  bool ignoreTouchesOverInterface = false;
  engine::Ref<engine::GameObject> brushPreviewClearOverlay;
  // Injected from the board injector at initialisation.
  std::shared_ptr<ViewFactory> viewFactory;
  std::shared_ptr<Round> round;
  std::shared_ptr<LevelEditor> levelEditor;
  std::shared_ptr<Events> events;
  std::shared_ptr<Grid> grid;

  std::shared_ptr<BrushGroup> brushGroup;
  bool initalised = false;
  std::vector<IntVector2> lastPaintedGridPositions;  // the current stroke's cells

  // Selects a group (null hides the brush picture, the preview and the panel).
  void SetBrushGroup(std::shared_ptr<BrushGroup> group);
  // Shows the current brush's picture and name in the panel and the preview.
  void UpdateBrush();
  // Field 400, Item 500, Cover 600, Flying 800, anything else 300.
  static int GetSortingLayerIdForGridLayer(std::int32_t gridLayer);
  // Fades every sorting layer but the current brush's while the fade toggle is on.
  void UpdateSortingLayerVisibility();

  // Keys, then the frame's touches (TouchInput::touches), then the mouse preview.
  void Update() override;
  void OnEnable() override;

  // The cell under a screen point: through the board camera into the board view's local
  // space, each coordinate rounded half to even. None without a board view or camera.
  std::optional<IntVector2> CellAt(engine::Vector2 screen) const;
  static bool IsValidGridPosition(IntVector2 cell) {
    return cell.x >= 0 && cell.x < Grid::maxSize.x && cell.y >= 0 && cell.y < Grid::maxSize.y;
  }

 private:
  void Initialise();
  void HandleKeys();
  void PaintTouches();
  void FollowMouse();
  std::vector<engine::Subscription> subscriptions_;
};

GAME_TYPE_NAME(BrushGroupPanel, "BrushGroupPanel")
