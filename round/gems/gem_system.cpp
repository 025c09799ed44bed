#include "round/gems/gem_system.h"

#include <algorithm>

#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<GemSystem>(), true);

// Advances a stamp over its cells: a fresh stamp marks nothing, so no clearing per use.
void NextStamp(std::vector<std::uint32_t>& cells, std::uint32_t& stamp, std::size_t count) {
  if (cells.size() != count) {
    cells.assign(count, 0);
    stamp = 0;
  }
  if (++stamp == 0) {
    std::fill(cells.begin(), cells.end(), 0);
    stamp = 1;
  }
}
}  // namespace

// type == "Gem" without a library call: the flood fill asks it of every cell it touches.
static bool IsGemType(const std::string& type) {
  return type.size() == 3 && type[0] == 'G' && type[1] == 'e' && type[2] == 'm';
}

bool GemSystem::IsRestingGem(const std::shared_ptr<Entity>& e) { return e && IsGemType(e->type) && !e->move.active; }

void GemSystem::SetItems() {
  const EntityMatrix& items = grid->items();
  _items = items.isSet() && items.entries->GetLength(0) == grid->size.x && items.entries->GetLength(1) == grid->size.y
               ? items.entries.get()
               : nullptr;
}

void GemSystem::NextFill() {
  SetItems();
  NextStamp(_visit, _visitStamp, static_cast<std::size_t>(grid->size.x * grid->size.y));
  _assembledGroup.clear();
  _assembledCells.clear();
}

void GemSystem::NextScan() {
  NextStamp(_reminder, _reminderStamp, static_cast<std::size_t>(grid->size.x * grid->size.y));
}

void GemSystem::Fill(const Entity& item, int maxItems) {
  NextFill();
  const IntVector2 at = item.gridPosition();
  if (!grid->IsValidPosition(at)) return;
  Fill(at.x, at.y, item.color, maxItems);
}

void GemSystem::Fill(int x, int y, EntityColor color, int maxItems) {
  if (maxItems > 0 && static_cast<int>(_assembledGroup.size()) >= maxItems) return;
  const auto& e = Item(x, y);
  if (!e || !IsGemType(e->type) || e->move.active || e->color != color || Visited(x, y)) return;
  _visit[Cell(x, y)] = _visitStamp;
  _assembledGroup.push_back(e);
  _assembledCells.push_back(Cell(x, y));
  if (x > 0) Fill(x - 1, y, color, maxItems);
  if (x < grid->size.x - 1) Fill(x + 1, y, color, maxItems);
  if (y > 0) Fill(x, y - 1, color, maxItems);
  if (y < grid->size.y - 1) Fill(x, y + 1, color, maxItems);
}

std::shared_ptr<GemGroup> GemSystem::AssembleGemGroup(const std::shared_ptr<Entity>& item, int maxItems) {
  if (!IsRestingGem(item)) return std::make_shared<GemGroup>(std::vector<std::shared_ptr<Entity>>{item});
  Fill(*item, maxItems);
  return std::make_shared<GemGroup>(_assembledGroup);
}

std::shared_ptr<GemGroup> GemSystem::AssembleValidGemGroup(const std::shared_ptr<Entity>& item, int maxItems) {
  if (!IsRestingGem(item)) return nullptr;
  Fill(*item, maxItems);
  if (_assembledGroup.size() <= 2) return nullptr;
  return std::make_shared<GemGroup>(_assembledGroup);
}

std::shared_ptr<GemGroup> GemSystem::AssembleGemGroupWithSize(const std::shared_ptr<Entity>& item, int size) {
  if (!IsRestingGem(item)) return nullptr;
  Fill(*item, 0);
  if (static_cast<int>(_assembledGroup.size()) != size) return nullptr;
  return std::make_shared<GemGroup>(_assembledGroup);
}

bool GemSystem::SameGems(const GemGroup& group) const {
  if (group.Items.size() != _assembledGroup.size()) return false;
  for (const auto& e : _assembledGroup)
    if (!group.Contains(e)) return false;
  return true;
}

bool GemSystem::IsKnownMember(const Entity* entity) const {
  return std::binary_search(_members.begin(), _members.end(), entity);
}

GemSystem::EntityState GemSystem::StateOf(const Entity* e) {
  if (!e) return {};
  return {e, e->gridPosition(), e->color, IsGemType(e->type), e->move.active, e->IsGroupItem};
}

bool GemSystem::SnapshotBoard(std::vector<EntityState>& out) {
  SetItems();
  out.clear();
  const std::vector<EntityState>& before = _boardAfterUpdate;
  bool same = _boardKnown;
  auto add = [&](EntityState state) {
    if (same && (out.size() >= before.size() || !(before[out.size()] == state))) same = false;
    out.push_back(state);
  };
  add({nullptr, grid->size, EntityColor::None, false, false, false});
  for (int x = 0; x < grid->size.x; ++x)
    for (int y = 0; y < grid->size.y; ++y) add(StateOf(Item(x, y).get()));
  if (!same) {
    AddGroups(out);
    return false;
  }
  // Each group as its address and size, then its items' states.
  for (const auto& [id, group] : GemGroups) {
    add({group.get(), IntVector2(group->Size(), 0), EntityColor::None, false, false, false});
    for (const auto& e : group->Items) add(StateOf(e.get()));
  }
  return same && out.size() == before.size();
}

void GemSystem::AddGroups(std::vector<EntityState>& out) const {
  for (const auto& [id, group] : GemGroups) {
    out.push_back({group.get(), IntVector2(group->Size(), 0), EntityColor::None, false, false, false});
    for (const auto& e : group->Items) out.push_back(StateOf(e.get()));
  }
}

void GemSystem::UpdateGemGroupList(const RemovedGemGroup& removed, const AlteredGemGroup& altered) {
  // An update over the board it left behind finds every group as it is and changes
  // nothing; the board is read once to see whether that is the case.
  if (SnapshotBoard(_boardNow)) return;
  _incremental = MarkChangedCells();
  _reported = false;
  _boardKnown = false;
  UpdateGemGroupListNow(removed, altered);
  // A callback may have changed the board while the update ran: the next one runs whole.
  if (_reported) return;
  // The update wrote group-item flags and the list only: the cells' other states stand.
  const std::size_t cells = static_cast<std::size_t>(grid->size.x * grid->size.y);
  _boardNow.resize(cells + 1);
  for (std::size_t i = 1; i <= cells; ++i)
    if (const auto* e = static_cast<const Entity*>(_boardNow[i].object)) _boardNow[i].groupItem = e->IsGroupItem;
  AddGroups(_boardNow);
  std::swap(_boardAfterUpdate, _boardNow);
  _boardKnown = true;
}

bool GemSystem::MarkChangedCells() {
  const std::size_t cells = static_cast<std::size_t>(grid->size.x * grid->size.y);
  if (!_boardKnown || _boardAfterUpdate.size() < cells + 1 || !(_boardNow[0] == _boardAfterUpdate[0])) return false;
  // The groups as the last update left them: the same groups holding the same items.
  if (_boardNow.size() != _boardAfterUpdate.size()) return false;
  for (std::size_t i = cells + 1; i < _boardNow.size(); ++i)
    if (_boardNow[i].object != _boardAfterUpdate[i].object) return false;
  NextStamp(_near, _nearStamp, cells);
  for (int x = 0; x < grid->size.x; ++x)
    for (int y = 0; y < grid->size.y; ++y) {
      const std::size_t i = Cell(x, y);
      if (_boardNow[i + 1] == _boardAfterUpdate[i + 1]) continue;
      _near[i] = _nearStamp;
      if (x > 0) _near[Cell(x - 1, y)] = _nearStamp;
      if (x < grid->size.x - 1) _near[Cell(x + 1, y)] = _nearStamp;
      if (y > 0) _near[Cell(x, y - 1)] = _nearStamp;
      if (y < grid->size.y - 1) _near[Cell(x, y + 1)] = _nearStamp;
    }
  return true;
}

bool GemSystem::Untouched(const GemGroup& group) const {
  for (const auto& e : group.Items) {
    if (!e) return false;
    const IntVector2 at = e->gridPosition();
    if (!grid->IsValidPosition(at) || grid->GetItem(at).get() != e.get() || _near[Cell(at.x, at.y)] == _nearStamp)
      return false;
  }
  return true;
}

void GemSystem::UpdateGemGroupListNow(const RemovedGemGroup& removed, const AlteredGemGroup& altered) {
  // 1. Check every known group again from its first item.
  _groupKeyList.clear();
  for (const auto& [id, group] : GemGroups) _groupKeyList.push_back(group);
  for (const auto& old : _groupKeyList) {
    const std::shared_ptr<Entity>& first = old->Items.front();
    if (first && first->move.active) continue;
    // The last update found this group by its fill; nothing it would look at has changed.
    if (_incremental && Untouched(*old)) continue;
    if (IsRestingGem(first)) {
      Fill(*first, 0);
    } else {
      NextFill();
      _assembledGroup.push_back(first);
    }
    if (_assembledGroup.size() > 2) {
      // Equal ids mean the same gems; such a group stays as it is.
      if (old->Size() >= static_cast<int>(_assembledGroup.size()) && SameGems(*old)) continue;
      auto current = NewGroup(_assembledGroup);
      if (!GemGroups.Contains(current->Id)) GemGroups.Set(current->Id, current);
      else _droppedGroups.push_back(current);
      if (altered) altered(old, current), _reported = true;
      if (current->Id != old->Id) {
        GemGroups.Remove(old->Id);
        _droppedGroups.push_back(old);
      }
    } else {
      if (removed) removed(old), _reported = true;
      GemGroups.Remove(old->Id);
      _droppedGroups.push_back(old);
    }
  }
  _groupKeyList.clear();

  // 2. Flood-fill the gems outside every known group, bottom row first, left to right.
  _members.clear();
  for (const auto& [id, group] : GemGroups)
    for (const auto& e : group->Items) _members.push_back(e.get());
  std::sort(_members.begin(), _members.end());
  NextScan();
  const std::size_t cells = static_cast<std::size_t>(grid->size.x * grid->size.y);
  NextStamp(_small, _smallStamp, cells);
  _smallFillNow = 1 - _smallFillNow;
  std::vector<std::int32_t>& now = _smallFill[_smallFillNow];
  std::vector<std::int32_t>& last = _smallFill[1 - _smallFillNow];
  now.assign(cells, -2);
  if (last.size() != cells) _incremental = false;
  NextFill();
  for (int y = 0; y < grid->size.y - 1; ++y)
    for (int x = 0; x < grid->size.x; ++x) {
      const auto& e = Item(x, y);
      if (!e || _reminder[Cell(x, y)] == _reminderStamp || IsKnownMember(e.get())) continue;
      e->IsGroupItem = false;
      // A gem of a fill of fewer than three that starts at its own cell fills the same again.
      const std::size_t cell = Cell(x, y);
      const bool own = e->gridPosition() == IntVector2(x, y);
      if (_small[cell] == _smallStamp && own) continue;
      // So does one whose fill of the last update was that small, with nothing changed around.
      if (_incremental && own && last[cell] != -2 && _near[cell] != _nearStamp &&
          (last[cell] < 0 || _near[static_cast<std::size_t>(last[cell])] != _nearStamp)) {
        now[cell] = last[cell];
        _small[cell] = _smallStamp;
        if (last[cell] >= 0) {
          now[static_cast<std::size_t>(last[cell])] = static_cast<std::int32_t>(cell);
          _small[static_cast<std::size_t>(last[cell])] = _smallStamp;
        }
        continue;
      }
      if (!IsRestingGem(e)) continue;
      Fill(*e, 0);
      if (_assembledGroup.size() <= 2) {
        for (std::size_t i = 0; i < _assembledCells.size(); ++i) {
          _small[_assembledCells[i]] = _smallStamp;
          now[_assembledCells[i]] =
              _assembledCells.size() == 2 ? static_cast<std::int32_t>(_assembledCells[1 - i]) : -1;
        }
        continue;
      }
      auto group = NewGroup(_assembledGroup);
      if (GemGroups.Contains(group->Id)) {
        _droppedGroups.push_back(std::move(group));
        continue;
      }
      GemGroups.Set(group->Id, group);
      for (std::size_t cell : _assembledCells) _reminder[cell] = _reminderStamp;
    }
  KeepForReuse();
}

std::shared_ptr<GemGroup> GemSystem::NewGroup(const std::vector<std::shared_ptr<Entity>>& items) {
  if (_spareGroups.empty()) return std::make_shared<GemGroup>(items);
  std::shared_ptr<GemGroup> group = std::move(_spareGroups.back());
  _spareGroups.pop_back();
  group->Assign(items, _idScratch);
  return group;
}

void GemSystem::KeepForReuse() {
  constexpr std::size_t kSpareGroups = 64;
  for (auto& group : _droppedGroups)
    if (group.use_count() == 1 && _spareGroups.size() < kSpareGroups) {
      group->Items.clear();  // a spare holds no entity
      _spareGroups.push_back(std::move(group));
    }
  _droppedGroups.clear();
}

const GemSystem::GemGroupMap& GemSystem::GetOrCreateGemGroups(const RemovedGemGroup& removed,
                                                              const AlteredGemGroup& altered) {
  if (GemGroups.Empty()) UpdateGemGroupList(removed, altered);
  return GemGroups;
}

bool GemSystem::IsPartOfGemGroup(const std::shared_ptr<Entity>& entity) const {
  std::shared_ptr<GemGroup> group;
  return IsPartOfGemGroup(entity, group);
}

bool GemSystem::IsPartOfGemGroup(const std::shared_ptr<Entity>& entity, std::shared_ptr<GemGroup>& group) const {
  for (const auto& [id, candidate] : GemGroups)
    if (candidate->Contains(entity)) {
      group = candidate;
      return true;
    }
  group = nullptr;
  return false;
}
