#pragma once
// Portals ("P" + id on the Field layer): odd ids are entrances, even ids exits; 1 and 2
// are pair 1, 3 and 4 pair 2, and so on. A trickling piece resting on the cell above an
// entrance is taken through and becomes the next piece its exit emits (an exit is a
// spawner that emits only from its queue); a copy of it slides into the entrance and is
// removed when it arrives. Ids of 0 or less are configured like exits but are no portal.
// In the editor: numbered entrance and exit brushes, and a line from every exit to its
// entrance while a portal brush is selected.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/particles/line_renderer.h"
#include "engine/render/color.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brush_group_panel.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/systems/move_system.h"

class Portal : public Feature {
 public:
  static constexpr const char* Entrance = "Entrance";
  static constexpr const char* Exit = "Exit";
  static constexpr const char* PORTAL_BRUSH_GROUP = "Portals";
  static constexpr float kDisappearDuration = 0.12f;
  static constexpr int kLineSortingOrder = 2147483647;

  Grid* grid = nullptr;
  Pool* pool = nullptr;
  MoveSystem* moveSystem = nullptr;
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;  // only while the level editor runs
  BrushGroupPanel* brushGroupPanel = nullptr;              // only while the level editor runs
  BoardView* boardView = nullptr;
  LevelEditor* levelEditor = nullptr;
  Events* events = nullptr;

  // One numbered entrance or exit.
  class PortalBrush : public ABrush {
   public:
    // view: the editor's entrance or exit view, copied (inactive) under the board view as the preview.
    PortalBrush(std::int32_t id, SpritePtr sprite, engine::Color color, const EntityView* view,
                BoardView* board = nullptr);

    std::int32_t index = 0;  // the portal id it paints
    engine::Color color = engine::Color::white();
    BoardView* boardView = nullptr;
    BrushGroupPanel* brushGroupPanel = nullptr;
    std::weak_ptr<BrushGroup> brushes;  // the group it belongs to

    // Paints; then the other portal of this id goes, the group moves on to its next brush
    // (after an entrance, the matching exit) and an entrance's line follows the preview.
    bool Paint(IntVector2 cell) override;
  };

  // Play.
  void OnInitField(const std::shared_ptr<Entity>& e);
  void OnLevelInitialized();
  void OnTryFillSpawnQueue(const std::shared_ptr<Entity>& field);
  void OnEntityArrived(const std::shared_ptr<Entity>& e);
  // Editor.
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);
  void OnLevelEditorBrushGroupSelected(const std::shared_ptr<BrushGroup>& group);
  void OnLevelEditorInitField(const std::shared_ptr<Entity>& e);
  void OnLevelEditorLevelInitialized();
  void OnLevelEditorEntityReplaced(const std::shared_ptr<Entity>& old, const std::shared_ptr<Entity>& replacement);

  static bool IsEntrance(std::int32_t id) { return id > 0 && id % 2 == 1; }
  static bool IsExit(std::int32_t id) { return id > 0 && id % 2 == 0; }
  static bool IsPortal(const std::shared_ptr<Entity>& field) { return field && field->portal.id > 0; }
  static bool IsPortalEntrance(const std::shared_ptr<Entity>& field) { return field && IsEntrance(field->portal.id); }
  static bool IsPortalExit(const std::shared_ptr<Entity>& field) { return field && IsExit(field->portal.id); }
  // (id + 1) / 2 for an entrance, id / 2 otherwise.
  static std::int32_t PairNumber(std::int32_t id) { return IsEntrance(id) ? (id + 1) / 2 : id / 2; }
  // The Field layer's sorting layer.
  static int SortingLayerId();

  // Takes p off the cell above the entrance into the exit's queue; a copy slides into the entrance.
  void Teleport(const std::shared_ptr<Entity>& p, const std::shared_ptr<Entity>& entrance,
                const std::shared_ptr<Entity>& exit);
  // Destroys the portal and its view's node, then raises LevelEditorEntityReplaced (portal, none).
  static void DeletePortal(const std::shared_ptr<Entity>& portal, Pool& pool, Events& events);
  void AssignPortalOtherAndDrawLine(const std::shared_ptr<Entity>& entrance, const std::shared_ptr<Entity>& exit);
  // The line's sorting, and its colour: the base colour darkened by id / 30.
  static void BackgroundLineRenderer(engine::LineRenderer& line, int sortingLayer, std::int32_t id);
  // Six points from the entrance at (dx, dy) to the exit at the origin, in local space.
  static void ComputeLineRendererPositions(engine::LineRenderer& line, float dx, float dy);
  // While painting an exit, the entrance's line follows the preview.
  static engine::Coroutine UpdateLineRendererPositions(std::shared_ptr<Pool> pool, std::shared_ptr<Entity> entrance,
                                                       engine::Ref<engine::GameObject> preview,
                                                       std::shared_ptr<BrushGroup> group, BoardView* boardView,
                                                       BrushGroupPanel* panel);
  // The panel's current group holds a portal brush.
  bool IsUsingPortalBrush() const;

  // The base colour of every line, taken from the first line coloured in this run.
  static std::optional<engine::Color> baseLineColor;

 private:
  static void PairAndDrawSorted(Portal& self, std::vector<std::shared_ptr<Entity>> portals, bool drawLines);
  static engine::Ref<engine::LineRenderer> LineOf(const std::shared_ptr<Entity>& exit);

  GAME_INJECT(Feature, grid, pool, moveSystem, levelEditorViewConfig, brushGroupPanel, boardView, levelEditor, events)
};

GAME_TYPE_NAME(Portal, "Portal")
