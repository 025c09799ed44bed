/*
 * Keeps the list of objects to update and runs them once per Update call, newest first. Additions
 * and ordinary removals wait in queues that the next Update applies before it walks; immediate
 * removals change the lists at once. The lists share Slot objects, so clearing a slot's live flag
 * also reaches a walk already in progress. All state sits in one function-local static with no
 * locking, so calls must not overlap across threads.
 */
#include "puzzle_engine/kernel/update_manager.h"

#include <algorithm>

#include "engine/core/object.h"

namespace {

struct Slot {
  IUpdatable* updatable = nullptr;
  std::shared_ptr<IUpdatable> life;
  // Points into the object that life owns, so it stays valid as long as the slot does, even after
  // the world has destroyed the object.
  const engine::Object* worldObject = nullptr;  // set when the updatable is one
  bool live = true;  // false once removed; a walk in progress skips it
  bool Gone() const { return worldObject && worldObject->IsDestroyed(); }
};

struct State {
  std::vector<std::shared_ptr<Slot>> updatables;
  std::vector<IUpdatable*> updatablesToRemove;
  std::vector<std::shared_ptr<Slot>> updatablesToAdd;
  std::vector<std::shared_ptr<Slot>> walk;  // reused by Update
  bool walking = false;
};

State& state() {
  static State s;
  return s;
}

bool Queued(const std::vector<IUpdatable*>& queue, const IUpdatable* u) {
  return std::find(queue.begin(), queue.end(), u) != queue.end();
}

std::vector<IUpdatable*> Pointers(const std::vector<std::shared_ptr<Slot>>& slots) {
  std::vector<IUpdatable*> out;
  for (const auto& s : slots)
    if (!s->Gone()) out.push_back(s->updatable);
  return out;
}

}  // namespace

void UpdateManager::AddUpdatable(const std::shared_ptr<IUpdatable>& updatable) {
  if (!updatable) return;
  auto slot = std::make_shared<Slot>();
  slot->updatable = updatable.get();
  slot->life = updatable;
  // Null for an updatable that is no engine object; such a slot never counts as gone.
  slot->worldObject = dynamic_cast<const engine::Object*>(updatable.get());
  state().updatablesToAdd.push_back(std::move(slot));
}

void UpdateManager::RemoveUpdatable(const IUpdatable* updatable) {
  // The pointer is only compared with slots and never dereferenced here, so nothing is modified
  // through it.
  state().updatablesToRemove.push_back(const_cast<IUpdatable*>(updatable));
}

void UpdateManager::RemoveUpdatableImmediately(const IUpdatable* updatable) {
  auto& s = state();
  auto drop = [&](std::vector<std::shared_ptr<Slot>>& slots) {
    std::erase_if(slots, [&](const std::shared_ptr<Slot>& slot) {
      if (slot->updatable != updatable) return false;
      slot->live = false;
      return true;
    });
  };
  drop(s.updatables);
  drop(s.updatablesToAdd);
  std::erase(s.updatablesToRemove, updatable);
}

void UpdateManager::ClearUpdatables(bool immediately) {
  auto& s = state();
  // Pending additions are untouched by either form of clearing and still join at the next Update.
  if (immediately) {
    for (auto& slot : s.updatables) slot->live = false;
    s.updatables.clear();
    return;
  }
  for (auto& slot : s.updatables) s.updatablesToRemove.push_back(slot->updatable);
}

void UpdateManager::Update() {
  auto& s = state();
  if (!s.updatablesToRemove.empty()) {
    // Going backwards, an erase shifts only slots already visited.
    for (auto i = s.updatables.size(); i-- > 0;) {
      auto& slot = s.updatables[i];
      if (Queued(s.updatablesToRemove, slot->updatable)) {
        slot->live = false;
        s.updatables.erase(s.updatables.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    s.updatablesToRemove.clear();
  }
  std::erase_if(s.updatables, [](const std::shared_ptr<Slot>& slot) {
    if (!slot->Gone()) return false;
    slot->live = false;
    return true;
  });
  // Additions join after the removals are applied, so an object removed and added again between
  // two updates stays.
  for (auto& slot : s.updatablesToAdd) s.updatables.push_back(std::move(slot));
  s.updatablesToAdd.clear();

  // Walk a snapshot, so that an immediate removal from inside an Update neither shifts the
  // walk nor lets a removed updatable run.
  std::vector<std::shared_ptr<Slot>> nested;
  // A nested Update gets its own vector, because reassigning the shared one would break the outer
  // walk.
  auto& walk = s.walking ? nested : s.walk;
  bool outer = !s.walking;
  s.walking = true;
  walk.assign(s.updatables.begin(), s.updatables.end());
  try {
    for (auto i = walk.size(); i-- > 0;) {
      const auto& slot = walk[i];
      if (!slot->live || slot->Gone()) continue;
      // The slot's reference keeps it alive should its Update remove it.
      std::shared_ptr<IUpdatable> keep = slot->life;
      keep->Update();
    }
  } catch (...) {
    if (outer) {
      // Without this reset, every later Update would take itself for a nested one.
      s.walking = false;
      walk.clear();
    }
    throw;
  }
  if (outer) {
    s.walking = false;
    // Drops the snapshot's references, so a removed updatable is not kept alive until the next
    // frame.
    walk.clear();
  }
}

std::vector<IUpdatable*> UpdateManager::updatables() { return Pointers(state().updatables); }
std::vector<IUpdatable*> UpdateManager::updatablesToAdd() { return Pointers(state().updatablesToAdd); }
std::vector<IUpdatable*> UpdateManager::updatablesToRemove() { return state().updatablesToRemove; }
