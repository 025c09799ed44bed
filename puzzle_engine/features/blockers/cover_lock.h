#pragma once
// How a cover locks the item under it: the item's flags of the cover's set are recorded
// in the cover's lockedComponents (a fresh entity used only as a record) and switched off
// on the item; releasing copies the record back onto the item then standing on the cell.
// Interactable and matchable are recorded as canInteract and canMatch (false for an item
// being removed).
#include <cstdint>
#include <memory>

#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brushes.h"

class ArrivingSystem;
class Pool;

namespace CoverLock {

enum Flag : std::uint32_t {
  kTargetable = 1u << 0,  // colorRemover.targetable
  kHittableByNeighbors = 1u << 1,
  kTrickling = 1u << 2,
  kTriggerByDoubleTapping = 1u << 3,
  kInteractable = 1u << 4,
  kPossibleSpawnPosition = 1u << 5,
  kMatchable = 1u << 6,
  kCanBeReshuffled = 1u << 7,
};

inline constexpr std::uint32_t kBoxFlags = kTargetable | kHittableByNeighbors | kTrickling | kTriggerByDoubleTapping |
                                           kInteractable | kPossibleSpawnPosition | kMatchable;
inline constexpr std::uint32_t kDirtFlags =
    kTrickling | kTriggerByDoubleTapping | kInteractable | kPossibleSpawnPosition | kMatchable;
inline constexpr std::uint32_t kChainFlags = kHittableByNeighbors | kTrickling | kTriggerByDoubleTapping |
                                             kInteractable | kPossibleSpawnPosition | kCanBeReshuffled;
inline constexpr std::uint32_t kIceFlags =
    kTriggerByDoubleTapping | kInteractable | kPossibleSpawnPosition | kCanBeReshuffled;

// Copies the flags of the set from source to target as they are.
void CopyFlags(const Entity& source, Entity& target, std::uint32_t flags);
// Records the item's flags of the set in the cover and switches them off on the item.
void Lock(Entity& cover, Entity& item, std::uint32_t flags);
// Copies the cover's record (when it has one) onto the item.
void Restore(const Entity& cover, Entity& item, std::uint32_t flags);
// The item standing on the cover's cell, if any.
std::shared_ptr<Entity> ItemUnder(const Entity& cover, const Grid& grid);
// Locks under every live cover of the type that has an item on its cell.
void LockAll(const Pool& pool, const std::string& type, std::uint32_t flags, const Grid& grid);
// The release of box-like covers: 0.4 s later, as an action of the item then on the
// cell (dropped when it is gone), the record goes back and the item joins the arrivals.
void ReleaseLater(const Entity& cover, const Grid& grid, ArrivingSystem* arrivingSystem, std::uint32_t flags);

inline constexpr float kReleaseDelay = 0.4f;

// The brush filters of the boxes: no plain blocker below, a plain or heated floor, and
// a gem put into an empty item slot.
FilterRules BoxFilters();

}  // namespace CoverLock
