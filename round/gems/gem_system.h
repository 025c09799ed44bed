#pragma once
// The round's gem groups: the flood fill over the Item layer that turns a tapped gem into
// its group, and the list of every valid group on the board, kept current incrementally
// (each known group is checked again from its first item; only gems outside every known
// group are flood-filled) with a report for each group that changed or vanished.
//
// Only the four orthogonal neighbours connect; the flood fill compares with the start
// gem's colour and visits left, right, down, up, so a group's first item is where the
// fill started and the rest follow in that order. The top row is the hidden spawner row.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/kernel/model.h"
#include "puzzle_engine/util/ordered_map.h"
#include "round/support/gem_group.h"

class GemSystem : public Model {
 public:
  using RemovedGemGroup = std::function<void(const std::shared_ptr<GemGroup>&)>;
  using AlteredGemGroup = std::function<void(const std::shared_ptr<GemGroup>& previous,
                                             const std::shared_ptr<GemGroup>& current)>;
  using GemGroupMap = OrderedMap<std::string, std::shared_ptr<GemGroup>>;

  static constexpr int ValidMinNumGems = GemGroup::ValidMinNumGems;
  static constexpr int MinSizeBigGemGroup = GemGroup::MinSizeBigGemGroup;
  static constexpr int MinSizeMidGemGroup = GemGroup::MinSizeMidGemGroup;

  // The valid groups known on the board, by id, in the order they were found.
  GemGroupMap GemGroups;

  // The item's group (maxItems above 0 caps it): a resting gem's flood fill, otherwise
  // the item alone (a diamond, a special piece or a moving gem).
  std::shared_ptr<GemGroup> AssembleGemGroup(const std::shared_ptr<Entity>& item, int maxItems);
  // None unless the item is a resting gem whose flood fill finds three or more.
  std::shared_ptr<GemGroup> AssembleValidGemGroup(const std::shared_ptr<Entity>& item, int maxItems);
  // The flood fill's group only when it holds exactly size gems.
  std::shared_ptr<GemGroup> AssembleGemGroupWithSize(const std::shared_ptr<Entity>& item, int size);

  // Brings GemGroups up to date; each callback may be absent.
  void UpdateGemGroupList(const RemovedGemGroup& removed, const AlteredGemGroup& altered);
  const GemGroupMap& GetOrCreateGemGroups(const RemovedGemGroup& removed, const AlteredGemGroup& altered);

  bool IsPartOfGemGroup(const std::shared_ptr<Entity>& entity) const;
  // The first group of the list that holds the entity.
  bool IsPartOfGemGroup(const std::shared_ptr<Entity>& entity, std::shared_ptr<GemGroup>& group) const;

 private:
  static bool IsRestingGem(const std::shared_ptr<Entity>& e);
  // Flood fill into _assembled from the item's cell with its colour (cleared first).
  void Fill(const Entity& item, int maxItems);
  void Fill(int x, int y, EntityColor color, int maxItems);
  bool Visited(int x, int y) const { return _visit[Cell(x, y)] == _visitStamp; }
  std::size_t Cell(int x, int y) const { return static_cast<std::size_t>(x * grid->size.y + y); }
  void NextFill();
  void NextScan();
  // The fill holds exactly the gems of the group.
  bool SameGems(const GemGroup& group) const;
  bool IsKnownMember(const Entity* entity) const;

  // What an update reads of one entity; two equal snapshots of the board and the groups
  // mean a second update would change nothing, so it is skipped.
  struct EntityState {
    const void* object = nullptr;  // the entity, or a group
    IntVector2 at;
    EntityColor color = EntityColor::None;
    bool gem = false;
    bool moving = false;
    bool groupItem = false;
    bool operator==(const EntityState&) const = default;
  };
  static EntityState StateOf(const Entity* e);
  // Fills `out` with the cells' and the groups' states; answers whether they equal the
  // ones the last update left behind.
  bool SnapshotBoard(std::vector<EntityState>& out);
  // Appends each group as its address and size, then its items' states.
  void AddGroups(std::vector<EntityState>& out) const;
  void SetItems();
  void UpdateGemGroupListNow(const RemovedGemGroup& removed, const AlteredGemGroup& altered);
  // After an update that left a known board: marks the cells whose state changed since and
  // their neighbours (_near); false when the groups themselves were changed from outside.
  bool MarkChangedCells();
  // A group none of whose cells or their neighbours changed: its fill finds it again.
  bool Untouched(const GemGroup& group) const;
  const std::shared_ptr<Entity>& Item(int x, int y) const {
    return _items ? _items->cell(Cell(x, y)) : grid->GetItem(x, y);
  }

  // Scratch reused by every call: the gems of the current fill in the order found, the
  // cells visited by it (a stamp per cell), the cells placed during one scan, the known
  // groups' members (sorted) and the snapshot of the known groups.
  std::vector<std::shared_ptr<Entity>> _assembledGroup;
  std::vector<std::size_t> _assembledCells;
  std::vector<std::uint32_t> _visit;
  std::uint32_t _visitStamp = 0;
  std::vector<std::uint32_t> _reminder;
  std::uint32_t _reminderStamp = 0;
  std::vector<const Entity*> _members;
  std::vector<std::shared_ptr<GemGroup>> _groupKeyList;  // a snapshot of the groups by key order
  // Groups the update dropped, and those of them no one else held, kept for new groups so
  // that a frame that finds groups again allocates nothing.
  std::shared_ptr<GemGroup> NewGroup(const std::vector<std::shared_ptr<Entity>>& items);
  void KeepForReuse();
  std::vector<std::shared_ptr<GemGroup>> _droppedGroups;
  std::vector<std::shared_ptr<GemGroup>> _spareGroups;
  std::vector<std::int32_t> _idScratch;
  std::vector<EntityState> _boardAfterUpdate;  // valid when _boardKnown
  std::vector<EntityState> _boardNow;
  bool _boardKnown = false;
  bool _reported = false;  // a callback ran during the update
  std::vector<std::uint32_t> _near;  // stamped: changed, or next to a changed cell
  std::uint32_t _nearStamp = 0;
  std::vector<std::uint32_t> _small;  // stamped: filled in this scan, fewer than three
  std::uint32_t _smallStamp = 0;
  bool _incremental = false;
  // Per cell, from the scan of this update and of the last one: the other cell of the fill
  // of fewer than three it was part of, -1 for a fill of one, -2 for none.
  std::vector<std::int32_t> _smallFill[2];
  int _smallFillNow = 0;
  const Array2D<std::shared_ptr<Entity>>* _items = nullptr;  // the item layer, when laid out as Cell

  Grid* grid = nullptr;
  GAME_INJECT(Model, grid)
};

GAME_TYPE_NAME(GemSystem, "GemSystem")
