#pragma once
// Cuts the board into rectangular trickling areas from the level's layout, holes being
// walls, and gives each the direction of its spawners (Events.CreateGridAreas). Only for a
// level whose trickling setting asks for several areas; otherwise one downward area.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/level_editor_additional_config_view.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/features/gravity/directional_trickling.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/trickling_area.h"

class DetectTricklingArea : public Feature {
 public:
  using AreaList = std::vector<std::shared_ptr<TricklingArea>>;
  // Cell (x, y) of the board at x * height + y: the area it belongs to, if any.
  using AreaMap = std::vector<std::shared_ptr<TricklingArea>>;

  Grid* grid = nullptr;
  DirectionalTrickling* directionalTrickling = nullptr;
  Round* round = nullptr;
  Events* events = nullptr;

  std::shared_ptr<TricklingAreas> OnCreateGridAreas();
  // A level is loaded and its trickling setting has MultipleAreas.
  bool IsConfigured() const;
  // The area crawled from the start cell: rows upward from it, each row to the right,
  // until a row is empty for it (see IsLineEmpty). Appends it to `created`.
  void CrawlAreaAt(std::int32_t x, std::int32_t y, AreaMap& map, AreaList& created) const;
  // The area is at least two rows high and every field of the row from min.x to
  // max.x - 1 is a hole (the column max.x is not looked at).
  bool IsLineEmpty(std::int32_t y, const TricklingArea* area) const;
  void MarkSelfContainedAreas(const AreaList& areas) const;
  // An area takes the bounding box of every listed one it intersects or that, like it,
  // is not self-contained; those leave the list. Directions stay each area's own.
  static AreaList MergeIntersectingAreas(const AreaList& areas);
  void ResolveBaseDirection(TricklingArea& area);
  void OnLevelEditorExtendAdditionalConfigView(const std::shared_ptr<LevelEditorAdditionalConfigView>& configView,
                                               engine::LayoutGroup* layout);

 private:
  bool LineClosed(std::int32_t fromX, std::int32_t toX, std::int32_t fromY, std::int32_t toY) const;

  GAME_INJECT(Feature, grid, directionalTrickling, round, events)
};

GAME_TYPE_NAME(DetectTricklingArea, "DetectTricklingArea")
